#include "ppdwriter/PpdWriter.h"

#include "common/Logger.h"
#include "common/Ppd.h"
#include "common/SchedulerPpd.h"
#include "ppdwriter/ChildRun.h"
#include "ppdwriter/Deadline.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

namespace orv::ppdwriter {

namespace {

// CUPS takes printer names of at most 127 bytes.
constexpr std::size_t kMaxQueueBytes = 127;

// Besides control characters and the blank, the bytes no printer name holds.
constexpr std::string_view kBytesNoQueueHolds = "/\\?'\"#";

// What lpadmin takes for more than a PPD option's default, in lower case:
// libcups sends every "-o" name ending so, and every name of its printer and
// operation attributes, to the scheduler as an attribute of the queue ...
constexpr std::array<std::string_view, 2> kAttributeSuffixes{"-default", "-supported"};
constexpr std::array<std::string_view, 5> kAttributePrefixes{"printer-", "job-", "requesting-user-name-", "marker-",
                                                             "ppd-"};
// ... with these, of which lpadmin itself turns protocol into port-monitor
// and writes the supply switches as PPD lines; document-format and raw set
// the request's format.
constexpr std::array<std::string_view, 13> kAttributeNames{
    "auth-info-required", "compression",     "cupsippsupplies", "cupssnmpsupplies", "device-uri",
    "document-format",    "exclude-schemes", "include-schemes", "member-uris",      "port-monitor",
    "protocol",           "queued-job-count", "raw"};

std::string quoted(std::string_view text)
{
    return "\"" + forLog(text) + "\"";
}

WriterOutcome failure(const std::string& message)
{
    return {1, {}, std::string(kProgramName) + ": " + message + "\n"};
}

ppd_group_t* installableGroup(ppd_file_t* ppd)
{
    ppd_group_t* found = nullptr;
    for (int g = 0; g < ppd->num_groups; ++g) {
        if (std::strcmp(ppd->groups[g].name, "InstallableOptions") == 0)
            found = &ppd->groups[g];
    }
    return found;
}

ppd_option_t* groupOption(ppd_group_t* group, const std::string& keyword)
{
    for (int o = 0; group && o < group->num_options; ++o) {
        if (keyword == group->options[o].keyword)
            return &group->options[o];
    }
    return nullptr;
}

bool hasChoice(const ppd_option_t& option, const std::string& choice)
{
    for (int c = 0; c < option.num_choices; ++c) {
        if (choice == option.choices[c].choice)
            return true;
    }
    return false;
}

// Opens the scheduler's PPD of the queue and hands it to check, whose text
// comes back; no value, with the reason in *problem, when the scheduler
// gives no PPD or one that cannot be read.
std::optional<std::string> withQueuePpd(const std::string& queue,
                                        const std::function<std::string(ppd_file_t*)>& check, std::string* problem)
{
    std::optional<std::string> answer;
    enterStage(WriterStage::FetchingPpd);
    const bool fetched = useSchedulerPpd(queue, [&](const std::string& path) {
        enterStage(WriterStage::ReadingPpd);
        if (PpdHandle ppd = openPpdWithDefaults(path.c_str()))
            answer = check(ppd.get());
    });
    if (!fetched)
        *problem = "the scheduler has no PPD of queue " + quoted(queue) + " (" + forLog(cupsLastErrorString()) + ")";
    else if (!answer)
        *problem = "the PPD of queue " + quoted(queue) + " cannot be read";
    return answer;
}

std::string pairsText(const std::vector<InstallableChoice>& choices)
{
    std::string text;
    for (const InstallableChoice& c : choices)
        text += (text.empty() ? "" : " ") + forLog(c.keyword) + "=" + forLog(c.choice);
    return text;
}

} // namespace

bool schedulerTakesQueueName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxQueueBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F || kBytesNoQueueHolds.find(c) != std::string_view::npos;
    });
}

bool lpadminTakesForMore(std::string_view keyword)
{
    std::string lower(keyword);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    const auto endsWith = [&](std::string_view suffix) { return lower.ends_with(suffix); };
    const auto startsWith = [&](std::string_view prefix) { return lower.starts_with(prefix); };
    return std::any_of(kAttributeSuffixes.begin(), kAttributeSuffixes.end(), endsWith) ||
           std::any_of(kAttributePrefixes.begin(), kAttributePrefixes.end(), startsWith) ||
           std::find(kAttributeNames.begin(), kAttributeNames.end(), lower) != kAttributeNames.end();
}

std::variant<WriterRequest, std::string> parseWriterArguments(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return std::string("usage: ") + kProgramName + " QUEUE KEYWORD=CHOICE...";
    WriterRequest request;
    request.queue = args[0];
    if (request.queue.empty() || request.queue.size() > kMaxQueueBytes)
        return "no queue is named " + quoted(request.queue);
    // A name the scheduler refuses would still be looked up as a file
    // (<server root>/ppd/<name>.ppd) and asked for before lpadmin refused it.
    if (!schedulerTakesQueueName(request.queue))
        return quoted(request.queue) +
               " cannot name a queue: it holds a blank, a control character or one of / \\ ? ' \" #";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::size_t equals = args[i].find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == args[i].size())
            return quoted(args[i]) + " is not KEYWORD=CHOICE";
        const std::string keyword = args[i].substr(0, equals);
        // Only a pair that changes nothing but a PPD default goes to lpadmin.
        if (lpadminTakesForMore(keyword))
            return quoted(keyword) + " is refused: lpadmin takes it for more than a PPD option's default";
        request.choices.push_back({keyword, args[i].substr(equals + 1)});
    }
    return request;
}

std::string refusedChoices(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices)
{
    ppd_group_t* group = installableGroup(ppd);
    std::set<std::string> seen;
    for (const InstallableChoice& c : choices) {
        const ppd_option_t* option = groupOption(group, c.keyword);
        if (!option)
            return quoted(c.keyword) + " is no installable option of the queue";
        if (!hasChoice(*option, c.choice))
            return quoted(c.choice) + " is no choice of " + quoted(c.keyword);
        if (!seen.insert(c.keyword).second)
            return quoted(c.keyword) + " is given twice";
    }
    return {};
}

std::string firstChoiceNotDefault(ppd_file_t* ppd, const std::vector<InstallableChoice>& choices)
{
    ppd_group_t* group = installableGroup(ppd);
    for (const InstallableChoice& c : choices) {
        const ppd_option_t* option = groupOption(group, c.keyword);
        if (!option || c.choice != option->defchoice)
            return c.keyword + "=" + c.choice;
    }
    return {};
}

WriterOutcome runPpdWriter(const std::vector<std::string>& args, const std::string& lpadminPath)
{
    auto parsed = parseWriterArguments(args);
    if (auto* reason = std::get_if<std::string>(&parsed))
        return failure(*reason);
    const WriterRequest& request = std::get<WriterRequest>(parsed);
    const std::string queue = quoted(request.queue);
    // Every temporary file of the run, libcups's and lpadmin's, goes into a
    // folder of its own, removed on every way out, the deadline's included.
    const TempFolder temp;
    if (!temp.made())
        return failure("no folder for temporary files can be made in /tmp");

    // Everything is checked before anything changes.
    std::string problem;
    const std::optional<std::string> refused = withQueuePpd(
        request.queue, [&](ppd_file_t* ppd) { return refusedChoices(ppd, request.choices); }, &problem);
    if (!refused)
        return failure(problem);
    if (!refused->empty())
        return failure(*refused);

    // One lpadmin run takes every pair; each is one argument, no shell.
    std::vector<std::string> argv{"lpadmin", "-p", request.queue};
    for (const InstallableChoice& c : request.choices) {
        argv.push_back("-o");
        argv.push_back(c.keyword + "=" + c.choice);
    }
    enterStage(WriterStage::RunningLpadmin);
    const ChildResult lpadmin = runChild(lpadminPath, argv);
    if (!lpadmin.started)
        return failure(forLog(lpadminPath) + " cannot be started");
    if (lpadmin.exitStatus != 0) {
        const std::string said = lpadmin.output.substr(0, lpadmin.output.find('\n'));
        return failure("lpadmin failed for queue " + queue + (said.empty() ? "" : ": " + forLog(said)));
    }

    // The next fetch must show the new defaults.
    const std::optional<std::string> missed = withQueuePpd(
        request.queue, [&](ppd_file_t* ppd) { return firstChoiceNotDefault(ppd, request.choices); }, &problem);
    if (!missed)
        return failure(problem);
    if (!missed->empty())
        return failure("the PPD of queue " + queue + " did not take " + forLog(*missed));
    return {0, "Installable options of queue " + queue + " set: " + pairsText(request.choices) + "\n", {}};
}

} // namespace orv::ppdwriter
