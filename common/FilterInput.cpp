/*
 * Opens a job's input, the seventh argument's file or standard input, logging an error when the
 * file fails to open.
 */
#include "common/FilterInput.h"

#include "common/FdStream.h"
#include "common/Logger.h"

#include <cerrno>
#include <cstring>

namespace orv {

std::optional<int> openJobInput(const std::string& path, Logger& log)
{
    int fd = openReadOnly(path);
    if (fd < 0) {
        log.error("Unable to open input file \"" + path + "\": " + std::strerror(errno));
        return std::nullopt;
    }
    return fd;
}

std::optional<int> openJobInputOrStdin(int argc, char* argv[], Logger& log)
{
    // Any count other than seven uses descriptor 0 without opening anything.
    return argc == 7 ? openJobInput(argv[6], log) : std::optional<int>(0);
}

} // namespace orv
