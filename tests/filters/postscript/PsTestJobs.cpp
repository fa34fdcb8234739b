/*
 * Builds PostScript test documents and passes them through outside programs: CUPS pstops,
 * Ghostscript and cupsfilter. Most processes start through run, which applies the filtered
 * environment, optional standard input and a 120-second limit. require turns a nonzero exit into
 * an exception that carries the process's standard error. The rendering helpers write the job into
 * a temporary directory and run Ghostscript with the trace prelude first. They then read back
 * trace lines or the numbered PGM or text pages it wrote. Each temporary directory belongs to one
 * call, so its files are only read inside that call.
 */
#include "tests/filters/postscript/PsTestJobs.h"

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace orv::ps::test {

namespace {

using orv::test::ProcessResult;
using orv::test::ProcessSpec;

// The env map goes through filterEnv before use, and input, when given, becomes the child's
// standard input.
ProcessResult run(const std::string& program, std::vector<std::string> argv, std::map<std::string, std::string> env,
                  std::optional<std::string> input = std::nullopt)
{
    ProcessSpec spec;
    spec.program = program;
    spec.argv = std::move(argv);
    spec.env = orv::test::filterEnv(std::move(env));
    spec.stdinData = std::move(input);
    spec.timeoutSeconds = 120;
    return orv::test::runProcess(spec);
}

// Only the exit status is checked. Output on standard error alone does not fail the step, but it
// is quoted in the exception text.
void require(const ProcessResult& r, const std::string& what)
{
    if (r.exitStatus != 0)
        throw std::runtime_error(what + " failed (" + std::to_string(r.exitStatus) + "): " + r.err);
}

} // namespace

std::string psDocument(int pages, std::string_view extraProlog, std::string_view pageBody)
{
    std::ostringstream s;
    s << "%!PS-Adobe-3.0\n%%Title: Test document\n%%Creator: orv tests\n%%Pages: " << pages
      << "\n%%DocumentMedia: Letter 612 792 0 () ()\n%%EndComments\n%%BeginProlog\n"
      << "/F { /Helvetica findfont 36 scalefont setfont } bind def\n"
      << extraProlog << "%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= pages; ++p)
        s << "%%Page: " << p << ' ' << p << "\nF 72 600 moveto (Page " << p << ") show\n"
          << pageBody << "showpage\n";
    s << "%%Trailer\n%%EOF\n";
    return s.str();
}

std::string psDocumentWithSection(std::string_view section)
{
    std::string document = psDocument(3);
    // With an empty page body, page 2 ends in "showpage\n%%Page: 3 3\n". The section therefore
    // lands after page 2's "(Page 2) show" line and before its showpage, as the last text of that
    // page.
    document.insert(document.find("showpage\n%%Page: 3 3\n"), section);
    return document;
}

std::string embeddedFigure()
{
    return "%%BeginDocument: logo.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 90 90\n%%Pages: 1\n"
           "%%EndComments\n%%Page: 1 1\n0 0 moveto 90 90 lineto stroke\n%%Trailer\n%%EOF\n%%EndDocument\n";
}

std::string fakePageComments(int count)
{
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "%%Page: x" + std::to_string(n) + " " + std::to_string(n) + "\n";
    return text;
}

std::string ppdWithoutJobControl(const orv::test::TempDir& dir)
{
    std::istringstream lines(orv::test::readFile(kTestPpd));
    std::string ppd, line;
    // getline strips each newline, so it is added back. Every line starting with one of the three
    // JCL keywords is dropped, and everything else is kept in order.
    while (std::getline(lines, line))
        if (!line.starts_with("*JCLBegin") && !line.starts_with("*JCLToPSInterpreter") && !line.starts_with("*JCLEnd"))
            ppd += line + "\n";
    return dir.write("no-jcl.ppd", ppd);
}

std::string pstopsJob(std::string_view document, const std::string& options, const std::string& title,
                      const std::string& user, const std::string& ppd, int copies)
{
    orv::test::TempDir dir("orvps-job");
    std::string file = dir.write("doc.ps", document);
    // The arguments follow the CUPS filter order: printer name, job id 12, user, title, copies,
    // options and file. CUPS_SERVER names a socket path under /nonexistent.
    ProcessResult r = run("/usr/lib/cups/filter/pstops",
                          {"Office", "12", user, title, std::to_string(copies), options, file},
                          {{"PPD", ppd}, {"CUPS_SERVER", "/nonexistent/cups.sock"}});
    require(r, "pstops");
    return r.out;
}

std::string pdfJob(std::string_view document, const std::vector<std::string>& options, const std::string& ppd)
{
    orv::test::TempDir dir("orvps-pdf");
    std::string ps = dir.write("doc.ps", document);
    std::string pdf = dir.str() + "/doc.pdf";
    // Ghostscript's pdfwrite device runs under -dSAFER to make the PDF, and a failure here is
    // reported as "ps2pdf".
    require(run("/usr/bin/gs", {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                                "-sOutputFile=" + pdf, ps},
                {}),
            "ps2pdf");
    // Each option becomes its own "-o" pair. "-m" asks for CUPS PostScript as the output type, and
    // the title is fixed to "Report".
    std::vector<std::string> argv{"cupsfilter", "-p", ppd, "-m", "application/vnd.cups-postscript",
                                  "-t", "Report"};
    for (const auto& o : options) {
        argv.push_back("-o");
        argv.push_back(o);
    }
    argv.push_back(pdf);
    ProcessResult r = run("/usr/sbin/cupsfilter", argv, {{"CUPS_SERVER", "/nonexistent/cups.sock"}});
    require(r, "cupsfilter");
    return r.out;
}

std::vector<RoutedJob> jobsByEveryRoute(std::string_view document, const std::vector<std::string>& options,
                                        const std::string& ppd)
{
    std::string joined;
    // The options are joined with single spaces into pstops' one options argument. The first
    // option gets no leading space, so {"a=1","b=2"} gives "a=1 b=2".
    for (const auto& o : options)
        joined += (joined.empty() ? "" : " ") + o;
    std::vector<std::string> poppler = options;
    poppler.push_back("pdftops-renderer=pdftops");
    // The check below depends on this order: index 1 must be the ps2write route and index 2 the
    // poppler route.
    std::vector<RoutedJob> jobs{
        {"pstops", pstopsJob(document, joined, "Report", "alice", ppd)},
        {"ps2write", pdfJob(document, options, ppd)},
        {"poppler", pdfJob(document, poppler, ppd)},
    };
    // pdftops picks its renderer by configuration; the prolog tells which ran.
    if (jobs[1].job.find("(ps2write)") == std::string::npos || jobs[2].job.find("pdfStartPage") == std::string::npos)
        throw std::runtime_error("pdftops did not run the renderer asked for");
    return jobs;
}

int DeviceTrace::pages() const
{
    // The match is by prefix, so any event beginning with "eject" counts as one page.
    return static_cast<int>(matching("eject").size());
}

std::vector<std::string> DeviceTrace::matching(std::string_view prefix) const
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.starts_with(prefix))
            out.push_back(e);
    return out;
}

// Unlike the other helpers, a failing Ghostscript run does not throw here. The exit status is kept
// in the trace for the caller to check.
DeviceTrace renderTrace(std::string_view job)
{
    orv::test::TempDir dir("orvps-gs");
    std::string file = dir.write("job.prn", job);
    ProcessResult r = run("/usr/bin/gs", {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", kTracePrelude, file},
                          {});
    DeviceTrace trace;
    trace.exitStatus = r.exitStatus;
    trace.errors = r.err;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        // The 9 bytes of "ORVTRACE " are cut off. Every other line of standard output joins
        // standard error in errors.
        if (line.starts_with("ORVTRACE "))
            trace.events.push_back(line.substr(9));
        else
            trace.errors += line + "\n";
    }
    return trace;
}

int GrayPage::dark() const
{
    int n = 0;
    // Counts pixel bytes below 128.
    for (unsigned char p : pixels)
        n += p < 128;
    return n;
}

std::vector<GrayPage> renderGrayFiles(const std::vector<std::string>& files, int resolution)
{
    orv::test::TempDir dir("orvps-gray");
    // The files run in one Ghostscript process in the given order, so state set by an earlier file
    // carries into the later ones. Pages come out as p-001.pgm, p-002.pgm and so on.
    std::vector<std::string> argv{"gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pgmraw",
                                  "-r" + std::to_string(resolution), "-sOutputFile=" + dir.str() + "/p-%03d.pgm"};
    argv.insert(argv.end(), files.begin(), files.end());
    ProcessResult r = run("/usr/bin/gs", argv, {});
    require(r, "gs pgm");
    std::vector<GrayPage> pages;
    // Pages are read until the first missing number.
    for (int i = 1;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/p-%03d.pgm", i);
        if (!std::filesystem::exists(dir.str() + name))
            break;
        std::istringstream in(orv::test::readFile(dir.str() + name));
        std::string magic, token;
        GrayPage page;
        int maxval = 0;
        in >> magic;
        // Header fields, skipping comment lines.
        int fields[3];
        // Reads width, height and maxval in that order. A token starting with '#' discards the
        // rest of its line as a comment. maxval is read but not used.
        for (int f = 0; f < 3;) {
            in >> token;
            if (token.starts_with('#')) {
                std::getline(in, token);
                continue;
            }
            fields[f++] = std::stoi(token);
        }
        page.width = fields[0];
        page.height = fields[1];
        maxval = fields[2];
        (void)maxval;
        // Consumes the single whitespace byte after maxval, so the raster starts at the next byte.
        in.get();
        // One byte per pixel. The product is taken in size_t, so width times height is not
        // computed in int.
        page.pixels.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
        in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<GrayPage> renderGray(std::string_view job, int resolution)
{
    orv::test::TempDir dir("orvps-grayjob");
    std::string file = dir.write("job.prn", job);
    // The prelude comes first so that it runs before the job.
    return renderGrayFiles({kTracePrelude, file}, resolution);
}

std::vector<std::string> renderText(std::string_view job)
{
    orv::test::TempDir dir("orvps-textjob");
    const std::string file = dir.write("job.prn", job);
    ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    // This helper builds its own spec instead of calling run, with filterEnv's default environment
    // and no standard input.
    gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=txtwrite", "-sOutputFile=" + dir.str() + "/p-%03d.txt",
               kTracePrelude, file};
    gs.env = orv::test::filterEnv();
    require(orv::test::runProcess(gs), "gs txtwrite");
    std::vector<std::string> texts;
    // The loop only ends by returning at the first missing page file, so a job with no pages gives
    // an empty vector.
    for (int p = 1;; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "/p-%03d.txt", p);
        if (!std::filesystem::exists(dir.str() + name))
            return texts;
        texts.push_back(orv::test::readFile(dir.str() + name));
    }
}

} // namespace orv::ps::test
