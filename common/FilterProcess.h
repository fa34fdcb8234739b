#pragma once

#include "common/Clock.h"
#include "common/FilterFrame.h"
#include "common/Logger.h"
#include "common/UsageReport.h"

namespace orv {

// What every filter's main() sets up before its run: unbuffered standard
// error, the machine's clock, the package's usage reporter (consent under the
// package's data root, the post over HTTPS) and the frame of the run from the
// argument vector and the PPD and USER variables.
class FilterProcess {
public:
    FilterProcess(int argc, char* argv[]);
    FilterProcess(const FilterProcess&) = delete;
    FilterProcess& operator=(const FilterProcess&) = delete;

    StderrLogger log;
    SystemClock clock;
    PackageUsageReporter usage;
    FilterFrame frame;
};

// A closed pipe downstream must be an error the filter reports, not a silent
// death: SIGPIPE is ignored, so the write fails instead.
void ignoreClosedPipes();

} // namespace orv
