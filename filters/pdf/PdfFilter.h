#pragma once

#include "common/FilterFrame.h"

#include <iosfwd>
#include <string_view>

namespace orv {
class CancelSignal;
}

namespace orv::pdf {

inline constexpr std::string_view kUsageLine = "orvfilter_pdf job-id user title copies options [file]\n";

// The world one run of the filter sees: the frame every filter shares, and
// the scheduler's cancel, armed once the job is begun.
struct PdfFilterContext : FilterFrame {
    CancelSignal& cancel;
};

enum class RunResult { Ok, ReadFailed, WriteFailed, Cancelled };

// One job: usage report (with consent), header, the PDF copied through
// unchanged, trailer. A cancel stops the copy at a chunk boundary; the
// trailer still ends the job.
RunResult runPdfFilter(const PdfFilterContext& ctx, std::istream& in, std::ostream& out);

} // namespace orv::pdf
