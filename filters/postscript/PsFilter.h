#pragma once

#include "common/FilterFrame.h"

#include <cups/ppd.h>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ps {

inline constexpr std::string_view kVersionLine = "Orvfilter 4\n";

// The world one run of the filter sees: the frame every filter shares, and
// the PostScript filter's own places.
struct PsFilterContext : FilterFrame {
    ppd_file_t* ppd;                // the queue's PPD, or null when it could not be had
    std::string tempDir;            // where the spool is made
    std::string markerDir;          // where a watermark marker file may lie
};

enum class Invocation { Run, Version, Invalid };

// Six CUPS arguments (queue name included), or seven with the job's file,
// run a job; "--version" alone asks for the version; anything else is refused.
Invocation classifyArguments(const std::vector<std::string>& args);

enum class RunResult { Ok, SpoolFailed, ReadFailed, WriteFailed, NotPostScript };

// One job: spool the input, gather the options, send the usage report, write
// the job header and the rewritten document.
RunResult runPsFilter(const PsFilterContext& ctx, std::istream& in, std::ostream& out);

} // namespace orv::ps
