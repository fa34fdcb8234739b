#pragma once

// Hostile jobs for a filter program, run as the scheduler runs it. The runner
// checks what every filter must keep; each filter's suite keeps its table of
// jobs and the checks of its own device stream.

#include "tests/support/Subprocess.h"

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

struct BadJob {
    std::string name = {};
    std::vector<std::string> args = {}; // after argv[0] "Office"; "{user}" is the test user
    std::string input = {};        // standard input, or the input file's content with asFile
    bool asFile = false;           // the input comes as the seventh argument
    std::string settings = {};     // the user's settings file for the queue
    std::string ppd = {};          // PPD text; empty: the filter's test PPD
    bool ppdMissing = false;       // PPD names a file that does not exist
    std::string tmpdir = {};       // TMPDIR; empty: a fresh folder that must stay empty
    bool closeStdout = false;
    int exitStatus = 0;
    bool errorLine = false;        // standard error holds an "ERROR: " line
    std::string warning = {};      // standard error holds this once ("{ppd}": the PPD's path)
    friend void PrintTo(const BadJob& job, std::ostream* os) { *os << job.name; }
};

// The start of the warning of a filter that prints without the PPD it was given.
inline constexpr std::string_view kPpdNotUsed = "WARNING: Cannot use PPD \"{ppd}\": ";
// A PPD of NUL bytes with CRLF line ends.
inline const std::string kNulBytesCrlfPpd = std::string(40, '\0') + "\r\n" + std::string(40, '\0') + "\r\n";

// A PPD that does not parse, and one that parses but has no option at all.
inline constexpr std::string_view kUnparsablePpd = "*PPD-Adobe: \"4.3\"\n*OpenUI *Duplex: PickOne\n*Duplex None: \"\n";
inline constexpr std::string_view kBareModelPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"BARE.PPD\"\n*Manufacturer: \"Orvalin\"\n"
    "*Product: \"(Bare)\"\n*ModelName: \"Orvalin Bare\"\n*ShortNickName: \"Bare\"\n*NickName: \"Bare\"\n";

// The filter program and what holds for all its jobs.
struct BadJobFilter {
    std::string program;
    std::string testPpd;
    std::map<std::string, std::string> env; // more of the environment than PPD and TMPDIR
    std::vector<std::string> secrets;       // texts standard error must never hold
};

// Runs the job for the user (a settings directory of its own under the test
// data root) and checks that no signal ended it, its exit status, its
// "ERROR: " line, its warning, that no secret reached standard error and that
// nothing was left in TMPDIR. The result is for the filter's own checks.
ProcessResult runBadJob(const BadJobFilter& filter, const BadJob& job, const std::string& user);

} // namespace orv::test
