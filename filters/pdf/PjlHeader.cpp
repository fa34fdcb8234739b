#include "filters/pdf/PjlHeader.h"

#include "common/Clock.h"
#include "common/Logger.h"

namespace orv::pdf {

std::string buildPjlHeader(const PdfJob&, const Clock&, Logger&)
{
    return "\033%-12345X@PJL\n@PJL JOB\n";
}

void echoToLog(std::string_view header, Logger& log)
{
    std::string copy(header);
    copy += '\n';
    log.write(copy);
}

} // namespace orv::pdf
