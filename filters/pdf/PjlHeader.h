#pragma once

#include "filters/pdf/PdfJob.h"

#include <string>
#include <string_view>

namespace orv {
class Clock;
class Logger;
struct UsageReport;
}

namespace orv::pdf {

// The header is bounded to this many bytes, its terminating NUL included.
inline constexpr std::size_t kHeaderMaxBytes = 10240;
// A formatted header line holds at most this many bytes.
inline constexpr std::size_t kLineMaxBytes = 255;
// The finish notice's line carries an address of at most this many bytes whole.
inline constexpr std::size_t kNoticeAddressMaxBytes =
    kLineMaxBytes - std::string_view("@PJL SET OJOBFINISHNOTICE=\"").size() - std::string_view("\"\n").size();

// The PJL job trailer written after the PDF, a cancelled or failed one too.
// The header opens two jobs (the bare "@PJL JOB" line and the named one), so
// it closes both, the named one first.
inline constexpr std::string_view kPjlTrailer = "\033%-12345X@PJL\n@PJL EOJ\n@PJL EOJ\n\033%-12345X";

// Appends text when used + its length stays below kHeaderMaxBytes; otherwise
// logs "Header too long\n" and appends nothing. Returns the bytes added.
std::size_t appendHeader(std::size_t used, std::string& header, std::string_view text, Logger& log);

// Composes the PJL job header for the job.
std::string buildPjlHeader(const PdfJob& job, const Clock& clock, Logger& log);

// Copies the header to the log with the secret values (login password, hold
// key, user-box password) left out.
void echoToLog(std::string_view header, Logger& log);

// The usage report of the job.
UsageReport makeUsageReport(const PdfJob& job, std::string_view user);

} // namespace orv::pdf
