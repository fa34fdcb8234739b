#pragma once

#include "common/OptionFile.h"
#include "filters/raster/DeviceFlags.h"
#include "filters/raster/RasterOptions.h"
#include "filters/raster/RasterState.h"

#include <cups/raster.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
    const OptionList& jobOptions;      // the options argument alone: what the job itself carries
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

// One colour-adjustment line: a PJL variable and its value.
struct ColorAdjustment {
    std::string_view variable;
    float value;
};

enum class Staple { None, Front, Rear, Center, BookletStitch };

// The finisher's choices; each number is the one its "!R!" command carries.
struct Finishing {
    std::optional<int> bookletBinding; // BKLT: 1 left (OCBooklet Left), 2 right
    std::optional<int> fold;           // BLFD: 0 bifold, 1 trifold (FldA)
    std::optional<int> foldSide;       // BLIO: 0 printed side inside, 1 outside (FldB)
    std::optional<char> foldDirection; // BLLR: 'L' right to left, 'R' left to right (FldC)
    std::optional<int> trifoldSheets;  // SBLC: sheets per set, 1 to 5 (FldD)
    std::optional<int> bifoldSheets;   // SBLC: sheets per set, 1 to 5 (BFpS)
    Staple staple = Staple::None;      // Stpl
    std::optional<int> stapleSets;     // STPC: the number after "Each" (Scnt)
    std::optional<int> punch;          // PNCH: 2 for 2Hole and 4Hole, 1 for 2HoleEUR and 3Hole (Pnch)
};

// The job header decided: the job's decisions and every value its lines
// carry, as read and deciphered; cleaning for PJL is left to the text.
struct JobHeaderPlan {
    JobDecisions job;
    DeviceFlags device;
    std::optional<std::string> storedLoginName;     // settings file, deciphered
    std::optional<std::string> storedLoginPassword; // settings file, deciphered
    std::string managementCode;                     // OmManagment or the settings file, digits; empty: no line
    std::string tonerSave;                          // OCTonsparo, else "OFF"
    std::vector<ColorAdjustment> colorAdjustment;
    std::string colorProduct;                       // Colorreprod, else "PRNSET"; not for a mono device
    std::string_view binding;                       // "LONGEDGE" or "SHORTEDGE"; empty when one-sided
    std::string_view feedEdge;                      // "LONGEDGE" or "SHORTEDGE"; empty: no line
    unsigned copies = 1;                            // the first page's copy count
    std::string managementCodeValue;                // ManagementCodeValue, digits; empty: no line
    std::optional<std::string> optionLoginName;     // OmUserLoginIDValue, deciphered
    std::optional<std::string> optionLoginPassword; // OmUserLoginPasswordValue deciphered; empty when absent
    std::optional<std::string> holdKey;             // private print: the access code's digits
    std::string user;
    unsigned resolution = 0;
    unsigned mediaSource = 100;                     // the first page's media position, 0 as 100
    std::optional<unsigned> mediaType;              // the first page's media type when at most 99
    Finishing finishing;
};

// The job name for the JOB line: the job's own JobName without a leading
// "Custom.", or when it carries none ("off", "Default", empty) the settings
// file's CustomJobName or the title; cleaned for PJL, cut to 77 bytes (64 with
// the date) without a partial UTF-8 character, then " " and the local date and
// time when JobDate is "true".
std::string rasterJobName(const JobHeaderInput& in);

// Decides the job header: reads the options, the settings file (each lookup
// logged) and the first page's header, deciphers the logins and says on the
// log which colour adjustment was found. Writes nothing to the printer.
JobHeaderPlan planJobHeader(const JobHeaderInput& in, const DeviceFlags& device);

// The PJL job header with its "!R!" device commands, from the plan alone.
std::string buildJobHeader(const JobHeaderPlan& plan);

// Writes the PJL job trailer (also when no page was read).
void writeJobTrailer(std::ostream& out, const RasterState& state);

} // namespace orv::raster
