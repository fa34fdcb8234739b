#pragma once

#include "common/FilterFrame.h"
#include "filters/pdf/PageCount.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace orv {
class CancelSignal;
}

namespace orv::pdf {

inline constexpr std::string_view kUsageLine = "orvfilter_pdf job-id user title copies options [file]\n";

// The world one run of the filter sees: the frame every filter shares, the
// scheduler's cancel, armed once the job is begun, and where a copy of an
// input that cannot be read twice is kept for its page count.
struct PdfFilterContext : FilterFrame {
    CancelSignal& cancel;
    std::string tempDir = "/tmp";
    WholeReadLimits pageCountLimits = {};  // the page count's reading of a PDF the short way cannot count
};

enum class RunResult { Ok, ReadFailed, WriteFailed, Cancelled };

// One job: usage report (with consent), header, the PDF copied through
// unchanged, trailer. A cancel stops the copy at a chunk boundary; the
// trailer still ends the job. A job sent whole gets a "PAGE:" line for every
// page side the device prints, with the copies it makes of each (and one
// "WARNING:" line where the page tree claims another count than it holds); a
// PDF whose pages cannot be counted gets one "WARNING:" line instead.
RunResult runPdfFilter(const PdfFilterContext& ctx, std::istream& in, std::ostream& out);

} // namespace orv::pdf
