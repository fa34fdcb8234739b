#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::test {
class TempDir;
}

namespace orv::ps::test {

inline const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-ps-test.ppd";
inline const std::string kTracePrelude = ORV_TEST_FIXTURES "/ps/trace-prelude.ps";

// A hand-written DSC document of the given number of pages, each showing its
// number; extraProlog goes into the prolog, pageBody into every page.
std::string psDocument(int pages, std::string_view extraProlog = "", std::string_view pageBody = "");

// A three-page document whose second page carries the text after its own
// (a binary or data section, say).
std::string psDocumentWithSection(std::string_view section);

// An EPS figure embedded as groff and dvips embed one, with a page comment,
// trailer and "%%EOF" of its own.
std::string embeddedFigure();

// Page comments that are nothing but comments wherever they stand, labelled
// x1, x2, ... (for binary and data sections that must hide them).
std::string fakePageComments(int count);

// A copy of the test PPD in dir without its job-control code, as the models
// are: pstops then ends a job with Ctrl-D after "%%EOF" and no PJL.
std::string ppdWithoutJobControl(const orv::test::TempDir& dir);

// The document as CUPS hands it to the filter: run through CUPS's own pstops
// with the test PPD (or another), the job options (PJL lines, features,
// trailer) and the job's copies.
std::string pstopsJob(std::string_view document, const std::string& options, const std::string& title = "Report",
                      const std::string& user = "alice", const std::string& ppd = kTestPpd, int copies = 1);

// A PDF made from the document by Ghostscript, turned into a CUPS PostScript
// job by cupsfilter (pdftops, then pstops) with the test PPD (or another).
std::string pdfJob(std::string_view document, const std::vector<std::string>& options,
                   const std::string& ppd = kTestPpd);

// The document as a CUPS PostScript job, made each way a print server makes
// one: "pstops" (the PostScript through pstops), "ps2write" and "poppler" (a
// PDF of it through CUPS's pdftops with that renderer, then pstops).
struct RoutedJob {
    std::string route;
    std::string job;
};
std::vector<RoutedJob> jobsByEveryRoute(std::string_view document, const std::vector<std::string>& options,
                                        const std::string& ppd = kTestPpd);

// What Ghostscript, standing in for the device, did with a job: the trace
// lines of the prelude ("eject", "media 3", "setduplexmode true", ...).
struct DeviceTrace {
    int exitStatus = -1;
    std::vector<std::string> events;
    std::string errors;  // standard error and anything Ghostscript printed besides the trace
    int pages() const;
    std::vector<std::string> matching(std::string_view prefix) const;
};
DeviceTrace renderTrace(std::string_view job);

// The pages of a job rendered in gray by Ghostscript (with the prelude), as
// counts of dark pixels: where ink is.
struct GrayPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int dark() const;
};
std::vector<GrayPage> renderGray(std::string_view job, int resolution = 20);
// The text Ghostscript (with the prelude) finds on each page of a job.
std::vector<std::string> renderText(std::string_view job);
// The same for PostScript files run in order (resources on their own).
std::vector<GrayPage> renderGrayFiles(const std::vector<std::string>& files, int resolution = 20);

} // namespace orv::ps::test
