#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class Clock;
}

namespace orv::ps {

class JobOptions;
class UserSettings;

// Text fields hold at most this many bytes (cut without splitting a character).
inline constexpr std::size_t kMaxFieldBytes = 5119;

// Job title, user name and counters.
struct JobInfo {
    int accessCodeFlag = 0;      // a hold access code is known
    std::string title;           // job name as it goes to the device
    int rotation = 0;            // job option Rot
    int accountFlag = 0;         // the settings file holds CustomAccountID
    int pageCount = 0;           // pages of the document
    std::string firstPageLabel;  // label of the page whose ordinal is 1, as the document writes it
    std::string username;        // user name of the job (unescaped)
};

// Everything the phases decide on; one per run.
struct JobState {
    JobInfo jobInfo;
    std::string watermarkCode = "Off";
    std::string watermarkCustomText;
    int covermodeCode = 0;
    int covermodeButtonState = 0;
    int transparencyinterleavingCode = 0;
    int pageinsertCode = 0;
    int duplexNum = 0;
    int nup = 0;
    std::string adjustmentCode;
    int colorMode = 0;
    double brightnessValue = 0, contrastValue = 0;
    int brightnessMonoValue = 0, contrastMonoValue = 0;
    int hueMaster = 0;
    double hueRed = 0, hueYellow = 0, hueGreen = 0, hueCyan = 0, hueBlue = 0, hueMagenta = 0;
    double saturationValue = 0;
    double cyanRed = 0, magentaGreen = 0, yellowBlue = 0;
    std::string inputSlot;
    std::string pageinsertValue;
    std::string pageinsertState;
    std::string frontCoverStr, backCoverStr;
    std::string cvmediaStr, timediaStr, pimediaStr;
    std::string inputTrayStr, mediaTypeStr;
    int duplexFlag = 0;
    int pdfFlag = 0;
    int orientationFlag = 0;
    int borderFlag = 0;
    bool pageDeviceLocked = false; // the job turned setpagedevice off; our sheets use the saved one
};

// The arguments and places the option parsing needs.
struct JobArguments {
    std::string_view jobId;
    std::string_view user;
    std::string_view title;
    std::string_view options;  // the options argument as given
    std::string markerDir;     // where a watermark marker file may lie ("/tmp")
};

// Stores an unescaped copy of the text as the title.
void setJobTitle(JobInfo& info, std::string_view text);

// The watermark marker file of a job: markerDir + "/" + job id + "_" + title,
// or no value when that name would hold "/" or be "." or "..".
std::optional<std::string> watermarkMarkerPath(const JobArguments& args);

// True (and the file removed) when the marker is a regular file; links and
// anything else are neither followed nor removed.
bool takeWatermarkMarker(const JobArguments& args);

// Fills the job state from the option list and the arguments.
JobState parseJobOptions(const JobOptions& options, const JobArguments& args);

// Applies the user's settings file (local accounts only).
void applyOptionFileOverrides(JobState& state, const JobArguments& args, const UserSettings& settings);

// The title cut for a device job name of size - 1 bytes with room for a blank
// and the local time "%y%m%d %H%M%S".
std::string timestampedJobName(const JobState& state, const Clock& clock, std::size_t size);

// The text cut to the field size.
std::string fieldText(std::string_view text);

} // namespace orv::ps
