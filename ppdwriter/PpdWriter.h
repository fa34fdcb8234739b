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

#include <functional>
#include <string>
#include <string_view>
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

// The scheduler's rule for queue names, which lpadmin and cupsd share: 1 to
// 127 bytes, none of them a control character (below 0x20, or 0x7F), a blank
// or one of / \ ? ' " #. Other bytes, UTF-8 included, are taken.
bool schedulerTakesQueueName(std::string_view name);

// Whether lpadmin would take "-o keyword=..." for more than the default of a
// PPD option: a printer attribute it sends the scheduler (sharing, access
// lists, error and operation policy, quotas, server-side defaults) or a PPD
// line of its own. Compared without regard to ASCII case, as lpadmin looks
// some of them up: names ending in "-default" or "-supported"; names starting
// with "printer-", "job-", "requesting-user-name-", "marker-" or "ppd-"; and
// auth-info-required, compression, cupsIPPSupplies, cupsSNMPSupplies,
// device-uri, document-format, exclude-schemes, include-schemes, member-uris,
// port-monitor, protocol, queued-job-count and raw.
bool lpadminTakesForMore(std::string_view keyword);

// Whether libcups's cupsMarkOptions, which lpadmin marks its "-o" pairs with,
// takes the keyword for other options of the PPD (media for the page size,
// sides for the duplex option, and so on) instead of the option of that name.
// Compared without regard to ASCII case, as libcups compares them: media,
// sides, output-bin, output-mode, print-quality, resolution,
// multiple-document-handling, finishings, print-color-mode, mirror and
// APPrinterPreset.
bool libcupsMapsKeyword(std::string_view keyword);

// The arguments after the program name: the queue, then one keyword=choice
// pair per option (at least one). The reason as text for anything else,
// decided before any file or the scheduler is reached: a queue name the
// scheduler refuses, a pair that is not keyword=choice, a keyword lpadmin
// takes for more than a default or libcups maps onto other options.
std::variant<WriterRequest, std::string> parseWriterArguments(const std::vector<std::string>& args);

// Why the PPD refuses the choices, or the empty text: each must name an
// option of the group "InstallableOptions" (compared exactly, the last such
// group as the application takes it) and one of its choices, each option once.
std::string refusedChoices(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices);

// The first choice that is not its option's default in the PPD, as
// "keyword=choice"; empty when all are.
std::string firstChoiceNotDefault(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices);

// The lines of a PPD as lpadmin reads them: CR, LF or CR LF ends a line, and
// the last line needs no end.
std::vector<std::string_view> ppdLines(std::string_view text);

// The PPD with the *Default lines of the given options (its keyword ending at
// a colon or a blank, as lpadmin reads it) set to their choices, written as
// lpadmin writes them ("*Default<keyword>: <choice>"); every other byte kept.
std::string withDefaults(std::string_view ppd, const std::vector<InstallableChoice>& choices);

// Whether the scheduler's PPD is the uploaded one cut short: its lines are
// the uploaded lines from the start, the last perhaps cut itself, and fewer
// (lpadmin uploads a copy of its own, through /tmp, where its marks rewrite
// a default; a full /tmp cuts that copy). Anything else another program made.
bool cutShortOf(std::string_view uploaded, std::string_view after);

struct WriterOutcome {
    int exitStatus = 1;
    std::string out; // the line for standard output, "\n" ended, or empty
    std::string err; // the line for standard error, "\n" ended, or empty
};

// The whole run: the arguments checked, a private folder for temporary files
// made (TempFolder), the queue's lock taken in lockFolder (QueueLock), the PPD
// the scheduler gives for the queue fetched into memory and the request
// checked against it; the new PPD made in memory (withDefaults); the PPD
// fetched once more right before the upload (afterFirstFetch, when given,
// runs in between: tests change the PPD there as another administrator
// would), and where it changed meanwhile, the request checked against that
// copy and the new PPD made from it instead; that one uploaded
// by one lpadmin run (the program at lpadminPath, "-P" from a descriptor:
// it sends that file itself unless its marks rewrite a default), with the
// ending signals and the deadline held from then on (holdEndings); then the
// PPD fetched again and the outcome says what it holds: the new one, the
// one fetched right before the upload, the new one cut short (then that one
// is uploaded again and checked), or one that something else changed
// meanwhile, which is left as it is. Each step names its stage for the deadline's message (WriterStage);
// an exception ends the run with its one line all the same.
WriterOutcome runPpdWriter(const std::vector<std::string>& args, const std::string& lpadminPath,
                           const std::string& lockFolder, const std::function<void()>& afterFirstFetch = {});

} // namespace orv::ppdwriter
