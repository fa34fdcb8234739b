#include "ppdwriter/PpdWriter.h"

#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/Ppd.h"
#include "ppdwriter/ChildRun.h"
#include "ppdwriter/Deadline.h"
#include "ppdwriter/QueueLock.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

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

// What cupsMarkOptions takes for other options of the PPD, in lower case.
constexpr std::array<std::string_view, 11> kMappedKeywords{
    "media",      "sides",       "output-bin",       "output-mode", "print-quality",  "resolution",
    "multiple-document-handling", "finishings", "print-color-mode", "mirror",      "apprinterpreset"};

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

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

// The scheduler's PPD of a queue, held in memory (a memfd) rather than in a
// file of /tmp: no full disk or file-size limit can cut it short, so it can be
// compared with what lpadmin left and uploaded again as it was.
struct PpdCopy {
    UniqueFd fd;
    std::string text;
};

// The queue's PPD as the scheduler serves it, the name percent-encoded.
std::string ppdResource(const std::string& queue)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string resource = "/printers/";
    for (const char c : queue) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            resource += c;
        } else {
            resource += '%';
            resource += kHex[byte >> 4];
            resource += kHex[byte & 0xF];
        }
    }
    return resource + ".ppd";
}

// A copy in memory of the text, for lpadmin to read as a file.
std::optional<PpdCopy> memoryCopy(const std::string& queue, std::string text, std::string* problem)
{
    PpdCopy copy{UniqueFd(memfd_create("orvPPDWrite_E-ppd", MFD_CLOEXEC)), std::move(text)};
    if (!copy.fd || !writeAllFd(copy.fd.get(), copy.text.data(), copy.text.size())) {
        *problem = "no room in memory for the PPD of queue " + quoted(queue);
        return std::nullopt;
    }
    return copy;
}

std::optional<PpdCopy> fetchQueuePpd(const std::string& queue, std::string* problem)
{
    PpdCopy copy{UniqueFd(memfd_create("orvPPDWrite_E-ppd", MFD_CLOEXEC)), {}};
    if (!copy.fd) {
        *problem = "no room in memory for the PPD of queue " + quoted(queue);
        return std::nullopt;
    }
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    const http_status_t status =
        http ? cupsGetFd(http, ppdResource(queue).c_str(), copy.fd.get()) : HTTP_STATUS_SERVICE_UNAVAILABLE;
    httpClose(http);
    if (status != HTTP_STATUS_OK) {
        // libcups keeps why it could not connect, too.
        const std::string cause = http ? std::string(cupsLastErrorString())
                                       : "no connection to " + std::string(cupsServer()) + ": " + cupsLastErrorString();
        *problem = "the scheduler has no PPD of queue " + quoted(queue) + " (" + forLog(cause) + ")";
        return std::nullopt;
    }
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = pread(copy.fd.get(), buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *problem = "the PPD of queue " + quoted(queue) + " cannot be read";
            return std::nullopt;
        }
        if (got == 0)
            break;
        copy.text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return copy;
}

// Parses the copy and hands it to check, whose text comes back; no value,
// with the reason in *problem, when it cannot be read as a PPD.
std::optional<std::string> checkPpd(const std::string& queue, const PpdCopy& copy,
                                    const std::function<std::string(ppd_file_t*)>& check, std::string* problem)
{
    // A descriptor of its own for libcups to close; the copy is read from its start.
    const int fd = fcntl(copy.fd.get(), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
        lseek(fd, 0, SEEK_SET);
    cups_file_t* file = fd >= 0 ? cupsFileOpenFd(fd, "r") : nullptr;
    if (!file && fd >= 0)
        close(fd);
    PpdHandle ppd(file ? ppdOpen2(file) : nullptr);
    if (file)
        cupsFileClose(file);
    if (!ppd) {
        *problem = "the PPD of queue " + quoted(queue) + " cannot be read";
        return std::nullopt;
    }
    ppdMarkDefaults(ppd.get());
    return check(ppd.get());
}

// Uploads the PPD from before again, as it was: lpadmin -P reads it from the
// descriptor handed over; then the scheduler must give it back line for line.
// The reason when it does not.
std::string putBack(const std::string& queue, const PpdCopy& before, const std::string& lpadminPath)
{
    enterStage(WriterStage::PuttingBack);
    const ChildResult lpadmin = runChild(
        lpadminPath, {"lpadmin", "-p", queue, "-P", "/proc/self/fd/" + std::to_string(kHandedFd)}, before.fd.get());
    if (!lpadmin.started || lpadmin.exitStatus != 0)
        return "lpadmin failed";
    enterStage(WriterStage::CheckingPpd);
    std::string problem;
    const std::optional<PpdCopy> again = fetchQueuePpd(queue, &problem);
    if (!again)
        return problem;
    if (ppdLines(again->text) != ppdLines(before.text))
        return "the scheduler gives another PPD";
    return {};
}

// lpadmin's keyword of a *Default line ends at a colon or a blank.
bool isDefaultLineOf(std::string_view line, const std::string& keyword)
{
    const std::string head = "*Default" + keyword;
    return line.starts_with(head) && line.size() > head.size() &&
           (line[head.size()] == ':' || line[head.size()] == ' ' || line[head.size()] == '\t');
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
    const std::string lower = lowerAscii(keyword);
    const auto endsWith = [&](std::string_view suffix) { return lower.ends_with(suffix); };
    const auto startsWith = [&](std::string_view prefix) { return lower.starts_with(prefix); };
    return std::any_of(kAttributeSuffixes.begin(), kAttributeSuffixes.end(), endsWith) ||
           std::any_of(kAttributePrefixes.begin(), kAttributePrefixes.end(), startsWith) ||
           std::find(kAttributeNames.begin(), kAttributeNames.end(), lower) != kAttributeNames.end();
}

bool libcupsMapsKeyword(std::string_view keyword)
{
    return std::find(kMappedKeywords.begin(), kMappedKeywords.end(), lowerAscii(keyword)) != kMappedKeywords.end();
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
        // lpadmin marks its pairs through libcups, which would set other options for these.
        if (libcupsMapsKeyword(keyword))
            return quoted(keyword) + " is refused: libcups takes it for other options of the PPD";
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

std::vector<std::string_view> ppdLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        lines.push_back(text.substr(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string withDefaults(std::string_view ppd, const std::vector<InstallableChoice>& choices)
{
    std::string made;
    made.reserve(ppd.size());
    for (std::size_t start = 0; start < ppd.size();) {
        std::size_t end = ppd.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = ppd.size();
        const std::string_view line = ppd.substr(start, end - start);
        const auto asked = std::find_if(choices.begin(), choices.end(),
                                        [&](const InstallableChoice& c) { return isDefaultLineOf(line, c.keyword); });
        if (asked != choices.end())
            made += "*Default" + asked->keyword + ": " + asked->choice;
        else
            made += line;
        // The line's own end, CR LF included, goes with it.
        std::size_t next = end;
        if (end < ppd.size())
            next += ppd[end] == '\r' && end + 1 < ppd.size() && ppd[end + 1] == '\n' ? 2 : 1;
        made += ppd.substr(end, next - end);
        start = next;
    }
    return made;
}

bool cutShortOf(std::string_view uploaded, std::string_view after)
{
    const std::vector<std::string_view> sent = ppdLines(uploaded);
    const std::vector<std::string_view> got = ppdLines(after);
    if (got.size() > sent.size() || got == sent)
        return false;
    if (got.empty())
        return true;
    const std::size_t last = got.size() - 1;
    return std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(last), sent.begin()) &&
           sent[last].starts_with(got[last]) && (got.size() < sent.size() || got[last].size() < sent[last].size());
}

namespace {

// What lpadmin's run tells about itself, for a message: empty when it ended well.
std::string lpadminTrouble(const ChildResult& lpadmin, const std::string& queue)
{
    if (lpadmin.exitStatus == 0)
        return {};
    if (const std::optional<int> ending = heldEnding(); ending && lpadmin.exitStatus < 0)
        return *ending == SIGALRM ? "lpadmin did not finish in time"
                                  : "lpadmin was stopped: the writer was asked to end";
    const std::string said = lpadmin.output.substr(0, lpadmin.output.find('\n'));
    return "lpadmin failed for queue " + queue + (said.empty() ? "" : ": " + forLog(said));
}

// The request checked against the copy and the new PPD made from it in
// memory: lpadmin sends it as it is, so no copy in a full /tmp cuts it. Read
// back, it must show every choice. The refusal's outcome otherwise.
std::variant<PpdCopy, WriterOutcome> madeFrom(const WriterRequest& request, const PpdCopy& base)
{
    std::string problem;
    enterStage(WriterStage::ReadingPpd);
    const std::optional<std::string> refused = checkPpd(
        request.queue, base, [&](ppd_file_t* ppd) { return refusedChoices(ppd, request.choices); }, &problem);
    if (!refused)
        return failure(problem);
    if (!refused->empty())
        return failure(*refused);
    std::optional<PpdCopy> made = memoryCopy(request.queue, withDefaults(base.text, request.choices), &problem);
    if (!made)
        return failure(problem);
    const std::optional<std::string> untaken = checkPpd(
        request.queue, *made, [&](ppd_file_t* ppd) { return firstChoiceNotDefault(ppd, request.choices); },
        &problem);
    if (!untaken)
        return failure(problem);
    if (!untaken->empty())
        return failure("the PPD of queue " + quoted(request.queue) + " cannot take " + forLog(*untaken) +
                       "; the PPD was not changed");
    return std::move(*made);
}

// The run itself; *uploading is set from the moment lpadmin may upload.
WriterOutcome writeDefaults(const std::vector<std::string>& args, const std::string& lpadminPath,
                            const std::string& lockFolder, const std::function<void()>& afterFirstFetch,
                            bool* uploading)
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
    // Whatever this run uploads is made from what it fetches next: no other
    // run on the queue may upload in between.
    const QueueLock lock(lockFolder, request.queue);
    if (!lock.held())
        return failure(lock.problem());

    // Everything is checked before anything changes.
    std::string problem;
    enterStage(WriterStage::FetchingPpd);
    std::optional<PpdCopy> before = fetchQueuePpd(request.queue, &problem);
    if (!before)
        return failure(problem);
    std::variant<PpdCopy, WriterOutcome> made = madeFrom(request, *before);
    if (auto* refusal = std::get_if<WriterOutcome>(&made))
        return *refusal;
    if (afterFirstFetch)
        afterFirstFetch();
    // The scheduler offers no compare-and-swap, and another administrator
    // (lpadmin -o, the web page) may have changed the PPD since: what is
    // uploaded is made from the copy of right now, checked the same way, so
    // only a change that lands during the upload itself can still be undone.
    enterStage(WriterStage::FetchingPpd);
    std::optional<PpdCopy> fresh = fetchQueuePpd(request.queue, &problem);
    if (!fresh)
        return failure(problem + "; the PPD was not changed");
    if (ppdLines(fresh->text) != ppdLines(before->text)) {
        before = std::move(fresh);
        made = madeFrom(request, *before);
        if (auto* refusal = std::get_if<WriterOutcome>(&made))
            return *refusal;
    }
    const PpdCopy& upload = std::get<PpdCopy>(made);
    const std::string done = "Installable options of queue " + queue + " set: " + pairsText(request.choices) + "\n";
    if (ppdLines(upload.text) == ppdLines(before->text))
        return {0, done, {}};

    // From here the PPD may change: an ending waits until the outcome says
    // what it holds.
    holdEndings();
    *uploading = true;
    enterStage(WriterStage::RunningLpadmin);
    const ChildResult lpadmin = runChild(
        lpadminPath, {"lpadmin", "-p", request.queue, "-P", "/proc/self/fd/" + std::to_string(kHandedFd)},
        upload.fd.get());
    if (!lpadmin.started)
        return failure(forLog(lpadminPath) + " cannot be started");
    const std::string trouble = lpadminTrouble(lpadmin, queue);
    const std::string lead = trouble.empty() ? std::string() : trouble + "; ";

    enterStage(WriterStage::CheckingPpd);
    const std::optional<PpdCopy> after = fetchQueuePpd(request.queue, &problem);
    if (!after)
        return failure(lead + problem + "; whether lpadmin changed the PPD is not known");
    if (ppdLines(after->text) == ppdLines(upload.text))
        return {0, done, {}};
    if (ppdLines(after->text) == ppdLines(before->text)) {
        if (!trouble.empty())
            return failure(trouble + "; the PPD was not changed");
        const std::optional<std::string> missed = checkPpd(
            request.queue, *before, [&](ppd_file_t* ppd) { return firstChoiceNotDefault(ppd, request.choices); },
            &problem);
        return failure("the PPD of queue " + queue + " did not take " + forLog(missed.value_or("the new defaults")) +
                       "; the PPD was not changed");
    }
    // A copy lpadmin cut short is this run's own doing: the former PPD goes
    // back. Anything else another program changed meanwhile: it stays.
    if (cutShortOf(upload.text, after->text)) {
        const std::string wrong = lead + "lpadmin uploaded the PPD of queue " + queue + " cut short";
        const std::string notBack = putBack(request.queue, *before, lpadminPath);
        if (!notBack.empty())
            return failure(wrong + "; putting it back as it was failed: " + notBack);
        return failure(wrong + "; it was put back as it was: the PPD was not changed");
    }
    const std::optional<std::string> missed = checkPpd(
        request.queue, *after, [&](ppd_file_t* ppd) { return firstChoiceNotDefault(ppd, request.choices); },
        &problem);
    const std::string holds = !missed          ? "cannot be read"
                              : missed->empty() ? "holds the new defaults"
                                                : "does not hold " + forLog(*missed);
    return failure(lead + "the PPD of queue " + queue +
                   " is not the one this run uploaded: something else changed it meanwhile; it was left as it is and " +
                   holds);
}

} // namespace

WriterOutcome runPpdWriter(const std::vector<std::string>& args, const std::string& lpadminPath,
                           const std::string& lockFolder, const std::function<void()>& afterFirstFetch)
{
    bool uploading = false;
    try {
        return writeDefaults(args, lpadminPath, lockFolder, afterFirstFetch, &uploading);
    } catch (const std::exception& e) {
        return failure(std::string("the writer failed: ") + forLog(e.what()) +
                       (uploading ? "; what the queue's PPD now holds is not known" : "; the PPD was not changed"));
    }
}

} // namespace orv::ppdwriter
