#include "ppdwriter/WriterEnvironment.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace orv::ppdwriter {

bool resetWriterEnvironment(bool keepServer)
{
    std::optional<std::string> server;
    if (const char* given = std::getenv("CUPS_SERVER"); keepServer && given)
        server = given;
    if (clearenv() != 0)
        return false;
    if (setenv("PATH", kWriterSearchPath, 1) != 0 || setenv("LC_ALL", "C", 1) != 0)
        return false;
    return !server || setenv("CUPS_SERVER", server->c_str(), 1) == 0;
}

} // namespace orv::ppdwriter
