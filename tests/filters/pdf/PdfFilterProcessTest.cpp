// The filter binary run as CUPS runs it: a subprocess with the six or seven
// arguments and PPD in the environment, and once through CUPS's own cupsfilter.

#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace orv::pdf {
namespace {

// Checks the installed filter binary from outside, as CUPS would start it. Most tests go through
// runFilter, which sets PPD to the test PPD in the environment. Each test then checks the exit
// status, the bytes on standard output and the lines on standard error. The pass-through tests
// require the PDF to sit unchanged between the PJL header start and the trailer. The last test
// runs the filter under a cupsfilter whose ServerBin is a private directory.
const std::string kFilter = ORV_PDF_FILTER_BIN;
const std::string kUsage = "orvfilter_pdf job-id user title copies options [file]\n";

// Every byte value from 0 to 255 appears, plus NUL, CR, 0xFF and 0xFE at the end, so any byte the
// filter translates or drops makes the body comparison fail.
std::string binaryPdf()
{
    std::string s = "%PDF-1.4\n";
    for (int i = 0; i < 3000; ++i)
        s += static_cast<char>(i % 256);
    s += std::string("\0\r\n\xff\xfe", 5);
    s += "%%EOF\r";
    return s; // 3020 bytes: not a multiple of 1024
}

// The argument list is passed as the filter's whole argv, so its first element stands where a
// queue name goes; stdin is left alone unless data is given.
test::ProcessResult runFilter(std::vector<std::string> args, std::optional<std::string> stdinData = std::nullopt)
{
    test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = std::move(args);
    spec.env = test::filterEnv({{"PPD", kTestPpd}});
    spec.stdinData = std::move(stdinData);
    return runProcess(spec);
}

TEST(PdfFilterProcess, WrongArgumentCountsGiveTheUsageLine)
{
    // resize keeps the first count elements of the eight-element list, so 5 is one short of the
    // six-argument form and 8 is one past the seven-argument form.
    for (std::size_t count : {1u, 5u, 8u}) {
        std::vector<std::string> args{"Office", "1", "alice", "title", "1", "", "file", "extra"};
        args.resize(count);
        test::ProcessResult r = runFilter(args, "%PDF-1.4\n");
        EXPECT_EQ(r.exitStatus, 1) << count;
        EXPECT_EQ(r.out, "") << count;
        EXPECT_EQ(r.err, kUsage) << count;
    }
}

TEST(PdfFilterProcess, BinaryFileArgumentPassesThroughByteForByte)
{
    test::TempDir dir;
    std::string pdf = binaryPdf();
    std::string file = dir.write("job.pdf", pdf);
    test::ProcessResult r = runFilter({"Office", "7", "alice", "Report", "1", "", file});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    ASSERT_TRUE(r.out.starts_with(kHeaderStart));
    ASSERT_TRUE(r.out.ends_with(kTrailer));
    // The body is taken as the pdf.size() bytes just before the trailer, so the check does not
    // depend on the header's length.
    std::string body = r.out.substr(r.out.size() - kTrailer.size() - pdf.size(), pdf.size());
    EXPECT_EQ(body, pdf);
}

TEST(PdfFilterProcess, StandardInputPassesThroughByteForByte)
{
    std::string pdf = binaryPdf();
    // Six arguments and no file name: the filter reads the job from standard input.
    test::ProcessResult r = runFilter({"Office", "7", "alice", "Report", "1", ""}, pdf);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with(pdf + kTrailer));
}

TEST(PdfFilterProcess, UnopenableInputFileIsAnError)
{
    test::TempDir dir;
    std::string missing = dir.str() + "/missing.pdf";
    test::ProcessResult r = runFilter({"Office", "7", "alice", "Report", "1", "", missing});
    EXPECT_EQ(r.exitStatus, 1);
    // Empty output shows the open fails before any header is written.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ERROR: Unable to open input file \"" + missing + "\": No such file or directory\n");
}

// A directory opens but cannot be read: the read error must not pass for the end of the job.
TEST(PdfFilterProcess, ReadErrorFailsTheJobAfterTheTrailer)
{
    test::TempDir dir;
    // The directory itself is given as the job file.
    test::ProcessResult r = runFilter({"Office", "7", "alice", "Report", "1", "", dir.str()});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_TRUE(r.out.starts_with(kHeaderStart));
    EXPECT_TRUE(r.out.ends_with(kTrailer));
    EXPECT_NE(r.err.find("ERROR: Unable to read print data: Is a directory"), std::string::npos) << r.err;
}

TEST(PdfFilterProcess, ClosedOutputIsAnErrorNotASignal)
{
    test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = {"Office", "7", "alice", "Report", "1", ""};
    spec.env = test::filterEnv({{"PPD", kTestPpd}});
    // 4 MiB is more than a pipe holds, so the filter is still writing when it finds standard
    // output closed; signal 0 shows SIGPIPE did not end it.
    spec.stdinData = std::string(4 * 1024 * 1024, 'x');
    spec.closeStdout = true;
    test::ProcessResult r = runProcess(spec);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("ERROR: Unable to write print data"), std::string::npos) << r.err;
}

// A settings file that never ends and a consent file nobody writes: neither
// may hold the job. Both are named on standard error and read as absent.
TEST(PdfFilterProcess, SettingsAndConsentThatAreNoRegularFilesLeaveTheJobGoing)
{
    test::UserFiles user(ORV_TEST_DATA_ROOT, test::uniqueUserName("pdfspecial"));
    // A link to /dev/zero never reaches end of file, and opening the FIFO for reading blocks with
    // no writer; the 20-second timeout bounds the run if either one held the job.
    std::filesystem::create_symlink("/dev/zero", user.dir() + "/Office.cfg");
    ASSERT_EQ(mkfifo((user.dir() + "/Settings").c_str(), 0644), 0);
    test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = {"Office", "7", user.user(), "Report", "1", ""};
    spec.env = test::filterEnv({{"PPD", kTestPpd}});
    spec.stdinData = binaryPdf();
    spec.timeoutSeconds = 20;
    test::ProcessResult r = runProcess(spec);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find("@PJL JOB NAME=\"Report"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with(binaryPdf() + kTrailer));
    EXPECT_NE(r.err.find("WARNING: Cannot read settings file \"" + user.dir() + "/Office.cfg\": it is a symbolic link\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("WARNING: Cannot read consent file \"" + user.dir() + "/Settings\": it is not a regular file\n"),
              std::string::npos)
        << r.err;
}

// CUPS's own cupsfilter picks our filter from the PPD's *cupsFilter line.
TEST(PdfFilterProcess, RunsUnderCupsfilter)
{
    if (access("/usr/sbin/cupsfilter", X_OK) != 0)
        GTEST_SKIP() << "cupsfilter is not installed";
    test::TempDir dir("orvcupsfilter");
    std::filesystem::create_directories(dir.path() / "sb/filter");
    // cupsfilter looks for filters in ServerBin's filter directory, so the link gives the binary
    // the name the PPD asks for; the cups-files.conf below sets ServerBin to this directory and is
    // passed with -c.
    std::filesystem::create_symlink(kFilter, dir.path() / "sb/filter/orvfilter_pdf_E");
    std::string conf = dir.write("cups-files.conf", "ServerBin " + dir.str() + "/sb\n");
    std::string pdf = binaryPdf();
    std::string file = dir.write("job.pdf", pdf);

    test::ProcessSpec spec;
    spec.program = "/usr/sbin/cupsfilter";
    // -m gives the output type to reach and -e lets cupsfilter use the filters the PPD lists.
    spec.argv = {"cupsfilter", "-c", conf, "-p", kTestPpd, "-m", "printer/foo", "-e", file};
    spec.env = test::filterEnv();
    test::ProcessResult r = runProcess(spec);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with(kHeaderStart));
    EXPECT_TRUE(r.out.ends_with(pdf + kTrailer));
}

} // namespace
} // namespace orv::pdf
