#pragma once

// orvPPDWrite_E, the privileged PPD writer: makes the given choices of a
// queue's installable options the defaults of the queue's PPD, through the
// scheduler (lpadmin), so the next fetch of the PPD shows them. The settings
// application starts it with superuser rights through sudo or su.
//
// Contract, which lets either method tell success from failure: it never
// reads its standard input; on success it writes one line on standard output
// and nothing on standard error, exit status 0; on failure one line on
// standard error, nothing on standard output, exit status 1. A request with
// anything wrong in it is refused whole, before anything changes.

#include <cups/ppd.h>

#include <string>
#include <variant>
#include <vector>

namespace orv::ppdwriter {

inline constexpr const char* kProgramName = "orvPPDWrite_E";

struct InstallableChoice {
    std::string keyword;
    std::string choice;
};

struct WriterRequest {
    std::string queue;
    std::vector<InstallableChoice> choices; // in the order given
};

// The arguments after the program name: the queue, then one keyword=choice
// pair per option (at least one). The reason as text for anything else.
std::variant<WriterRequest, std::string> parseWriterArguments(const std::vector<std::string>& args);

// Why the PPD refuses the choices, or the empty text: each must name an
// option of the group "InstallableOptions" (compared exactly, the last such
// group as the application takes it) and one of its choices, each option once.
std::string refusedChoices(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices);

// The first choice that is not its option's default in the PPD, as
// "keyword=choice"; empty when all are.
std::string firstChoiceNotDefault(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices);

struct WriterOutcome {
    int exitStatus = 1;
    std::string out; // the line for standard output, "\n" ended, or empty
    std::string err; // the line for standard error, "\n" ended, or empty
};

// The whole run: the request checked against the PPD the scheduler gives for
// the queue, one lpadmin run (the program at lpadminPath) with every pair, the
// PPD fetched again to see that it took them.
WriterOutcome runPpdWriter(const std::vector<std::string>& args, const std::string& lpadminPath);

} // namespace orv::ppdwriter
