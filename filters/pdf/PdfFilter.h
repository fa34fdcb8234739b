#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class CancelSignal;
class Clock;
class Logger;
class UsageReporter;
}

namespace orv::pdf {

inline constexpr std::string_view kUsageLine = "orvfilter_pdf job-id user title copies options [file]\n";

// The world one run of the filter sees.
struct PdfFilterContext {
    std::vector<std::string> args;      // argument vector as CUPS gives it; args[0] is the queue name
    std::optional<std::string> ppdPath; // the PPD environment variable
    std::string dataRoot;               // root of the per-user settings directories
    Logger& log;
    const Clock& clock;
    UsageReporter& usage;               // consent and the usage-statistics post
    CancelSignal& cancel;               // the scheduler's cancel, armed once the job is begun
};

// Six or seven entries, counting the queue name.
bool validArgumentCount(std::size_t argc);

// The settings-file path of the job. A hand run (queue name absent or holding
// "./orvfilter_pcl") takes the PPD's base name as the queue part.
std::optional<std::string> pdfSettingsPath(const PdfFilterContext& ctx);

enum class RunResult { Ok, ReadFailed, WriteFailed, Cancelled };

// One job: usage report (with consent), header, the PDF copied through
// unchanged, trailer. A cancel stops the copy at a chunk boundary; the
// trailer still ends the job.
RunResult runPdfFilter(const PdfFilterContext& ctx, std::istream& in, std::ostream& out);

} // namespace orv::pdf
