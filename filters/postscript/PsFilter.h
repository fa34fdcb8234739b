#pragma once

#include "common/CancelSignal.h"
#include "common/FilterFrame.h"

#include <cups/ppd.h>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ps {

inline constexpr std::string_view kVersionLine = "Orvfilter 4\n";

// The world one run of the filter sees: the frame every filter shares, the
// PostScript filter's own places and the scheduler's cancel.
struct PsFilterContext : FilterFrame {
    ppd_file_t* ppd;                // the queue's PPD, or null when it could not be had
    std::string tempDir;            // where the spool is made
    std::string markerDir;          // where a watermark marker file may lie
    CancelSignal& cancel;           // armed from the job header on
};

enum class Invocation { Run, Version, Invalid };

// Six CUPS arguments (queue name included), or seven with the job's file,
// run a job; "--version" alone asks for the version; anything else is refused.
Invocation classifyArguments(const std::vector<std::string>& args);

enum class RunResult { Ok, SpoolFailed, ReadFailed, WriteFailed, NotPostScript, Cancelled };

// One job: spool the input, gather the options, send the usage report, write
// the job header, the rewritten document and the job trailer. Once the header
// is out the trailer closes the job whatever happens: a cancel stops the
// document where it is, a read failure where it came.
RunResult runPsFilter(const PsFilterContext& ctx, std::istream& in, std::ostream& out);

} // namespace orv::ps
