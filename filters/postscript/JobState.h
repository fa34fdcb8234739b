#pragma once

// The state of one job in three records, each written by one part of the run:
// the job's choices (options, then the user's settings file), the facts of the
// document (the first pass), and the sheet media the setup captures for the
// page engine. Whatever comes later reads them as const&.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class Clock;
class Logger;
}

namespace orv::ps {

class JobOptions;
class UserSettings;

// Text fields hold at most this many bytes (cut without splitting a character).
inline constexpr std::size_t kMaxFieldBytes = 5119;
// A watermark text given as the job's Wtxt option keeps at most this many bytes.
inline constexpr std::size_t kMaxWatermarkOptionBytes = 63;
// A job-finish notice address the job carries is sent only whole, up to this many bytes.
inline constexpr std::size_t kMaxNoticeAddressBytes = 1023;

// The cover mode (covermodeCode) is a bit set of these: document pages
// printed on the covers, or blank covers.
enum CoverBit : int {
    kFrontOutside = 1,        // a page printed on the outside of the front cover
    kFrontInside = 2,         // a page printed on its inside
    kBackOutside = 4,         // a page printed on the outside of the back cover
    kBackInside = 8,          // a page printed on its inside
    kBlankFront = 16,         // a blank front cover
    kBlankFrontAndBack = 32,  // blank front and back covers

    kFrontPrinted = kFrontOutside | kFrontInside,  // pages on the front cover
    kBackPrinted = kBackOutside | kBackInside,     // pages on the back cover
    kBlankCovers = kBlankFront | kBlankFrontAndBack,
    kAnyCover = kFrontPrinted | kBackPrinted | kBlankCovers,
};

// Page insert modes (pageinsertCode): a sheet of the insert paper before each
// listed page. The value is the number as chosen: any negative number is off,
// and a number above 3 turns inserts on (their paper leaves the setup, the
// pages go through the engine) without a mode, so no sheet goes in.
enum class PageInsertMode : int {
    Off = -1,
    BlankSheet = 0,        // a blank sheet
    PageOnSheet = 1,       // the listed page printed on the sheet
    PageOnBack = 2,        // the listed page printed on the sheet's back
    PagesOnBothSides = 3,  // the listed page and, where it can, the next on the sheet's two sides
};

inline bool pageInsertsOn(PageInsertMode mode)
{
    return static_cast<int>(mode) >= 0;
}

// Transparency interleave modes (transparencyinterleavingCode), the number as
// chosen: any other than 0 takes the backing paper out of the setup; only the
// two named modes insert sheets.
enum class InterleaveMode : int {
    Off = 0,
    BlankBacking = 1,    // a blank backing sheet after every page
    PrintedBacking = 2,  // every page printed again on a backing sheet
};

enum class DuplexMode { OneSided, Tumble, NoTumble };  // Duplex None, DuplexTumble, DuplexNoTumble

// The job's choices: the job options, then the user's settings file. Fixed
// once both are applied.
struct JobChoices {
    std::string title;            // job name as it goes to the device
    bool ownJobName = false;      // the title is the job's own JobName, which the settings file leaves
    std::string username;         // user name of the job (unescaped)
    int rotation = 0;             // job option Rot (7 asks for the collate feature)
    bool accessCodeFlag = false;  // a hold access code is known
    bool accountFlag = false;     // the settings file holds CustomAccountID
    std::optional<std::string> accountId;        // the setup's account number: the job's own, else the settings file's
    std::optional<std::string> ownFinishNotice;  // the job-finish notice address the job's own Email carries
    int nup = 0;                  // pages per sheet as the job asked
    bool jobDateOn = false;       // option JobDate: the job name carries the date and time

    bool watermarkOn = false;         // option Wren: the watermark prolog wanted
    std::string watermarkCustomText;  // the user's own watermark text; empty for the built-in ones
    std::string watermarkDefaultCode; // for a job whose own custom text is empty: the PPD's default text's code
    bool orientationFlag = false;     // the macOS client turned the page from its first orientation
    bool borderFlag = false;          // the job has a "page-border" option

    int covermodeCode = 0;            // CoverBit values
    bool frontAndBackCovers = false;  // the cover choice is front and back (radio state 2)
    PageInsertMode pageinsertCode = PageInsertMode::Off;
    bool pageinsertOn = false;    // Pins is "On"; the mode above is what counts
    std::string pageinsertValue;  // comma-separated pages of the inserts
    InterleaveMode transparencyinterleavingCode = InterleaveMode::Off;

    DuplexMode duplexNum = DuplexMode::OneSided;
    std::optional<bool> collateRequest;  // the job's own collation request, over the setup's Coll
    std::string inputSlot;  // job option InputSlot

    bool colorAdjustmentOn = false;  // option Cadj
    bool colorJob = false;           // a colour job (else monochrome)
    double brightnessValue = 0, contrastValue = 0;
    int brightnessMonoValue = 0, contrastMonoValue = 0;  // truncated toward zero
    int hueMaster = 0;
    double hueRed = 0, hueYellow = 0, hueGreen = 0, hueCyan = 0, hueBlue = 0, hueMagenta = 0;
    double saturationValue = 0;
    double cyanRed = 0, magentaGreen = 0, yellowBlue = 0;

    bool duplex() const { return duplexNum != DuplexMode::OneSided; }
    // A monochrome job with brightness or contrast set.
    bool monoAdjustment() const { return !colorJob && (brightnessMonoValue != 0 || contrastMonoValue != 0); }
    // The page end of the sheets the filter adds: with a page border, the
    // showpage pstops kept as ESPshowpage.
    std::string_view pageEnd() const { return borderFlag ? "ESPshowpage" : "showpage"; }
};

// Bytes of the spool from begin up to (not including) end.
struct SpoolRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool operator==(const SpoolRange&) const = default;
};

// What the first pass learns from the document (a "/Pages " line in front of
// the prolog may still give the page count).
struct DocumentFacts {
    int pageCount = 0;              // from the last "%%Pages:" after "%%BeginSetup"
    // Where each "%%Page:" line outside embedded documents and binary data
    // starts in the spool: the pages the document ejects.
    std::vector<std::uint64_t> pageStarts;
    // Where each "%%Trailer" line outside them starts: the document's own
    // trailers (one per copy when pstops repeats the document).
    std::vector<std::uint64_t> trailerStarts;
    // The embedded documents and binary data outside any other, in order:
    // bytes nothing may be inserted into.
    std::vector<SpoolRange> sections;
    int deviceCopies = 1;           // the copies its NumCopies feature asks of the device
    bool pageDeviceLocked = false;  // the job turns setpagedevice off (pstops does for number-up)
};

// The PostScript the setup cuts out of the document or builds from it for the
// sheets of the page engine.
struct SheetMedia {
    std::string frontCoverStr, backCoverStr;  // the cover sheets
    std::string cvmediaStr;    // selects the job's own paper again after a sheet
    std::string timediaStr;    // selects the backing sheet's paper (Tmed)
    std::string pimediaStr;    // selects the inserted sheet's paper (Pmed)
    std::string inputTrayStr;  // the job's InputSlot code as captured
    std::string mediaTypeStr;  // the job's MediaType code as captured
};

// The arguments and places the option parsing needs.
struct JobArguments {
    std::string_view jobId;
    std::string_view user;
    std::string_view title;
    std::string_view options;  // the options argument as given
    std::string markerDir;     // where a watermark marker file may lie ("/tmp")
    std::string_view watermarkDefaultCode = {};  // the code of the PPD's default Wtxt choice
};

// The text unescaped and cut to a field, as a title is stored.
std::string jobTitle(std::string_view text);

// The watermark marker file of a job: markerDir + "/" + job id + "_" + title,
// or no value when that name would hold "/" or be "." or "..".
std::optional<std::string> watermarkMarkerPath(const JobArguments& args);

// True (and the file removed) when the marker is a regular file; links and
// anything else are neither followed nor removed.
bool takeWatermarkMarker(const JobArguments& args);

// The job's choices from the option list and the arguments. The job name,
// notice address, account ID and watermark text are read from the options
// argument alone, as the job carries them; one that cannot be sent is left out
// with a warning on the log.
JobChoices parseJobOptions(const JobOptions& options, const JobArguments& args, Logger& log);

// Applies the user's settings file (local accounts only); a job name or
// account ID the job carries stays.
void applyOptionFileOverrides(JobChoices& choices, const UserSettings& settings);

// The cover mode as the setup and the page engine use it: a one-page document
// drops the bits it cannot use.
int coverModeFor(const JobChoices& choices, const DocumentFacts& document);

// The title cut for a device job name of size - 1 bytes with room for a blank
// and the local time "%y%m%d %H%M%S".
std::string timestampedJobName(std::string_view title, const Clock& clock, std::size_t size);

// The text cut to the field size.
std::string fieldText(std::string_view text);

} // namespace orv::ps
