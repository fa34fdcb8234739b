#pragma once

#include "filters/pdf/PdfJob.h"

#include <string>
#include <string_view>

namespace orv {
class Clock;
class Logger;
}

namespace orv::pdf {

// The header is bounded to this many bytes, its terminating NUL included.
inline constexpr std::size_t kHeaderMaxBytes = 10240;

// The PJL job trailer written after the PDF.
inline constexpr std::string_view kPjlTrailer = "\033%-12345X@PJL\n@PJL EOJ\n\033%-12345X";

// Composes the PJL job header for the job.
std::string buildPjlHeader(const PdfJob& job, const Clock& clock, Logger& log);

// Copies the header to the log with the secret values left out.
void echoToLog(std::string_view header, Logger& log);

} // namespace orv::pdf
