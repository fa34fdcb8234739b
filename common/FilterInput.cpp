#include "common/FilterInput.h"

#include "common/Logger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace orv {

std::optional<int> openJobInput(const std::string& path, Logger& log)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        log.error("Unable to open input file \"" + path + "\": " + std::strerror(errno));
        return std::nullopt;
    }
    return fd;
}

} // namespace orv
