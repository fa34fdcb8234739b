#include "tests/filters/postscript/PsTestJobs.h"

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace orv::ps::test {

namespace {

using orv::test::ProcessResult;
using orv::test::ProcessSpec;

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

std::string pstopsJob(std::string_view document, const std::string& options, const std::string& title,
                      const std::string& user)
{
    orv::test::TempDir dir("orvps-job");
    std::string file = dir.write("doc.ps", document);
    ProcessResult r = run("/usr/lib/cups/filter/pstops", {"Office", "12", user, title, "1", options, file},
                          {{"PPD", kTestPpd}, {"CUPS_SERVER", "/nonexistent/cups.sock"}});
    require(r, "pstops");
    return r.out;
}

std::string pdfJob(std::string_view document, const std::vector<std::string>& options)
{
    orv::test::TempDir dir("orvps-pdf");
    std::string ps = dir.write("doc.ps", document);
    std::string pdf = dir.str() + "/doc.pdf";
    require(run("/usr/bin/gs", {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                                "-sOutputFile=" + pdf, ps},
                {}),
            "ps2pdf");
    std::vector<std::string> argv{"cupsfilter", "-p", kTestPpd, "-m", "application/vnd.cups-postscript",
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

int DeviceTrace::pages() const
{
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
        if (line.starts_with("ORVTRACE "))
            trace.events.push_back(line.substr(9));
        else
            trace.errors += line + "\n";
    }
    return trace;
}

} // namespace orv::ps::test
