// The PostScript filter's phases (job header, document header, prolog, setup,
// page engine) on arbitrary PostScript text, options and settings.
//
// Input fields, "\n"-separated: the options text, the settings file with "|"
// for its line breaks, then the PostScript job.

#include "common/Clock.h"
#include "common/Logger.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/postscript/JobHeader.h"
#include "filters/postscript/PsFilter.h"
#include "filters/postscript/Spool.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include <algorithm>
#include <memory>
#include <set>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orv::fuzz {

namespace {

// The places one fuzzing process uses, removed when it ends.
struct Places {
    std::string base, root, tmp, markers, settings;
    Places()
    {
        char tmpl[] = "/tmp/orvfuzzps-XXXXXX";
        require(mkdtemp(tmpl) != nullptr);
        base = tmpl;
        root = base + "/root";
        tmp = base + "/tmp";
        markers = base + "/markers";
        for (const std::string& dir : {root, root + "/root", tmp, markers})
            require(mkdir(dir.c_str(), 0700) == 0);
        // "root" is an account of every system, so the settings file is read.
        settings = root + "/root/Office.cfg";
    }
    ~Places()
    {
        unlink(settings.c_str());
        for (const std::string& dir : {root + "/root", root, tmp, markers, base})
            rmdir(dir.c_str());
    }
};

bool isEmptyDir(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    int entries = 0;
    while (dirent* e = readdir(dir))
        if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
            ++entries;
    closedir(dir);
    return entries == 0;
}

// Splits text into lines the way the filter reads a job: a line ends at a
// newline, a carriage return, or a carriage return and newline.
std::vector<std::string_view> postScriptLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        std::size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);
    }
    return lines;
}

} // namespace

int fuzzPsJob(const std::uint8_t* data, std::size_t size)
{
    static Places places;
    static PpdHandle ppd = openPpdWithDefaults(ORV_FUZZ_FIXTURES "/ppd/orvalin-ps-test.ppd");

    FuzzInput input(data, size);
    std::string options(input.line());
    std::string settings(input.line());
    std::replace(settings.begin(), settings.end(), '|', '\n');
    std::string job(input.rest());

    int fd = open(places.settings.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0 && writeAllFdForFuzz(fd, settings));
    close(fd);

    // Stepping over the lines the first pass does not look at reaches the
    // lines that reading every line would.
    {
        std::string error;
        std::unique_ptr<ps::Spool> reading = ps::Spool::create(places.tmp, error);
        std::unique_ptr<ps::Spool> skipping = ps::Spool::create(places.tmp, error);
        require(reading && skipping, "spools made");
        for (ps::Spool* spool : {reading.get(), skipping.get()}) {
            std::istringstream copy(job);
            require(spool->fill(copy, error) == ps::Spool::FillResult::Ok && spool->rewind(), "spool filled");
        }
        std::string_view read, skipped;
        for (;;) {
            bool gotRead;
            while ((gotRead = reading->nextLine(read)) && read[0] != '%' && read[0] != 'u') {
            }
            bool gotSkipped = skipping->skipToLineStartingWith("%u") && skipping->nextLine(skipped);
            require(gotRead == gotSkipped && (!gotRead || read == skipped), "skipped lines as read");
            if (!gotRead)
                break;
        }
    }

    FixedClock clock(fixedFuzzTime());
    StringLogger log;
    NoUsageReporter usage;
    NoCancel cancel;
    ps::PsFilterContext ctx{
        {{"Office", "7", "root", "Report", "1", options}, std::nullopt, std::nullopt, places.root, log, clock, usage},
        ppd.get(),
        places.tmp,
        places.markers,
        cancel};
    std::istringstream in(job);
    std::ostringstream out;
    ps::RunResult result = ps::runPsFilter(ctx, in, out);
    // The spool never outlives the job.
    require(isEmptyDir(places.tmp), "spool removed");
    // A job that is no PostScript is refused before a byte is written.
    if (result == ps::RunResult::NotPostScript) {
        require(out.str().empty() && log.text().starts_with("ERROR: "), "refused job writes nothing");
        return 0;
    }
    require(result == ps::RunResult::Ok, "job runs");

    // The job header is an empty line and the UEL; up to the language switch
    // every line the filter wrote itself (not copied from the job) is PJL, so
    // no option or setting value made a line of its own.
    std::string text = out.str();
    require(text.starts_with("\n\033%-12345X@PJL"), "header starts with UEL");
    require(text.ends_with(ps::kJobTrailer), "the job's end last");
    std::size_t end = text.find("\n@PJL ENTER LANGUAGE=POSTSCRIPT\n");
    require(end != std::string::npos, "language switch present");
    ++end;
    std::vector<std::string_view> copied = postScriptLines(job);
    std::set<std::string_view> jobLines(copied.begin(), copied.end());
    for (std::string_view line : postScriptLines(std::string_view(text).substr(1 + 9, end - 1 - 9)))
        require(line.starts_with("@PJL") || jobLines.count(line) > 0, "filter's header lines are PJL");

    // The watermark text the filter writes stays inside its one string, in
    // ASCII: every parenthesis, backslash and byte outside printable ASCII escaped.
    // A job whose last line has no end has the job's end written right after
    // it: that line is still the job's own.
    const bool lastLineOpen = !job.empty() && job.back() != '\n' && job.back() != '\r';
    const std::string_view openLine = lastLineOpen ? copied.back() : std::string_view();
    for (std::string_view line : postScriptLines(text)) {
        if (!line.starts_with("/WMTEXT (") || jobLines.count(line) > 0 ||
            (lastLineOpen && line.starts_with(openLine)))
            continue;
        std::string_view body = line.substr(9);
        std::size_t i = 0;
        for (; i < body.size() && body[i] != ')'; ++i) {
            const auto byte = static_cast<unsigned char>(body[i]);
            require(byte >= 0x20 && byte < 0x7F && byte != '(', "watermark text escaped");
            if (byte == '\\')
                ++i;
        }
        require(body.substr(std::min(i, body.size())) == ") def", "watermark string ends once");
    }
    return 0;
}

} // namespace orv::fuzz
