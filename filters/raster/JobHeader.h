#pragma once

#include "common/OptionFile.h"
#include "filters/raster/RasterOptions.h"
#include "filters/raster/RasterState.h"

#include <cups/raster.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace orv {
class Clock;
class Logger;
}

namespace orv::raster {

// The universal exit language sequence.
inline constexpr std::string_view kUel = "\033%-12345X";

// A deciphering function: text in, plain text or no value out.
using Decipher = std::function<std::optional<std::string>(std::string_view)>;
// Bytes of a settings value the filter uses (a stored login field excepted).
inline constexpr std::size_t kSettingBytes = 1023;

// Everything the job header is made from.
struct JobHeaderInput {
    std::string_view rawOptions;       // the options argument as given
    std::string_view title;            // argument 3
    std::string_view user;             // argument 2
    const OptionList& options;         // parsed options with the PPD defaults added
    const cups_page_header2_t& page;   // the first page's header
    const SettingsFile& settings;      // the user's settings file for the queue
    const Clock& clock;
    Logger& log;
    Decipher decipherStored;           // stored-password fields of the settings file
    Decipher decipherOption;           // DES login job options
};

// The job name for the JOB line: the raw JobName, or when it is "off" or
// empty the settings file's CustomJobName or the title; cleaned for PJL, cut to
// 77 bytes (64 with the date) without a partial UTF-8 character, then " " and
// the local date and time when JobDate is "true".
std::string rasterJobName(const JobHeaderInput& in);

// Writes the PJL job header with its "!R!" device commands and sets the job's
// decisions in state (rotate, jobName, colorPlanes, bookletOn, duplexOn,
// copiesAsQty, finishingRequested).
void writeJobHeader(std::ostream& out, const JobHeaderInput& in, RasterState& state);

// The colour-adjustment PJL lines from the raw options; says on the log which
// mode was found.
void writeColorAdjustment(std::ostream& out, std::string_view rawOptions, Logger& log);

// Writes the PJL job trailer (also when no page was read).
void writeJobTrailer(std::ostream& out, const RasterState& state);

} // namespace orv::raster
