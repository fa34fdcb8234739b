#pragma once

#include "common/Ppd.h"

#include <string>

namespace orv {
class Logger;
}

namespace orv::ps {

// The queue's PPD: a copy fetched from the scheduler by queue name, which is
// removed as soon as it is open (the open PPD lives in memory); when the
// scheduler has none, or none that opens, the file named by envPpd (never
// removed). A null handle when neither can be opened: the job still prints,
// and a PPD that was there but could not be used is said on the log.
PpdHandle obtainQueuePpd(const std::string& queue, const char* envPpd, Logger& log);

// The code of the PPD's default choice of the option; empty without a PPD,
// such an option or a default among its choices.
std::string defaultChoiceCode(ppd_file_t* ppd, const char* keyword);

} // namespace orv::ps
