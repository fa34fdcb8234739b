// The road in process: job header and document header of real pstops jobs,
// the body passed through byte for byte, the job end (a cancelled job's too),
// the usage report and the failures.

#include "common/Cipher.h"
#include "common/FdStream.h"
#include "filters/postscript/JobHeader.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/support/CancelAfter.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/PipeEnds.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <limits>
#include <optional>

namespace orv::ps {
namespace {

using test::PsRun;

const std::string kUel = "\033%-12345X";

std::string afterEndSetup(const std::string& text)
{
    std::size_t at = text.find("%%EndSetup\n");
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The header comments of a job from its "%!PS-Adobe" line up to "%%EndComments".
std::string commentsOf(const std::string& text)
{
    std::size_t start = text.find("%!PS-Adobe");
    std::size_t end = text.find("%%EndComments\n");
    return text.substr(start, end - start);
}

class PsFilterRoad : public test::LocalAccountSuite {
};

TEST_F(PsFilterRoad, PstopsJobForAnUnknownUser)
{
    PsRun run;
    const std::string title(100, 't');
    std::string job = test::pstopsJob(test::psDocument(3), "", title, "orv-no-such-user");
    // Settings that shape the job are ignored for a user the system does not know.
    orv::test::UserFiles files(run.root.str(), "orv-no-such-user");
    files.write("Office.cfg", "CustomBox=0012\nEMailNotification=a@b.example\nCustomJobName=Other\n");

    ASSERT_EQ(run.run(job, "orv-no-such-user", "", title), RunResult::Ok) << run.log.text();
    const std::string cut(79, 't');
    const std::string expected = "\n" + kUel + "@PJL JOB NAME=\"" + title + "\"\n"
                                 "@PJL COMMENT Orvfilter 4\n"
                                 "@PJL\n"  // the bare line of the job-control code is no rule's
                                 "@PJL SET JOBNAME=\"" + cut + "\"\n"
                                 "@PJL SET USERNAME=\"orv-no-such-user\"\n"
                                 "@PJL ENTER LANGUAGE=POSTSCRIPT\n"
                                 "%!PS-Adobe-3.0\n"
                                 "%%Title: " + cut + "\n"
                                 "%%Creator: orv tests\n";
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    EXPECT_NE(commentsOf(run.output).find("\n%%For: orv-no-such-user\n"), std::string::npos);
    // Every other comment line and the whole rest of the job are the input's.
    std::string in = commentsOf(job), out = commentsOf(run.output);
    auto dropLine = [](std::string s, std::string_view prefix) {
        std::size_t at = s.find(prefix);
        return at == std::string::npos ? s : s.erase(at, s.find('\n', at) + 1 - at);
    };
    for (std::string_view p : {"%%Title: ", "%%For: "}) {
        in = dropLine(in, p);
        out = dropLine(out, p);
    }
    EXPECT_EQ(out, in);
    // The pages and the trailer are the input's, the job end follows.
    EXPECT_EQ(afterEndSetup(run.output), afterEndSetup(job) + std::string(kJobTrailer));
    // The only status lines: a page each for the scheduler's count.
    EXPECT_EQ(run.log.text(), "PAGE: 1 1\nPAGE: 2 1\nPAGE: 3 1\n");
}

TEST_F(PsFilterRoad, PstopsJobForALocalUserCarriesNoticeBoxAndLogin)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    auto name = encryptString("jdoe");
    auto password = encryptString("pa\"ss");
    if (!name || !password)
        GTEST_SKIP() << "the stored-password cipher is not built yet";
    PsRun run;
    const std::string user = s_account->name();
    orv::test::UserFiles files(run.root.str(), user);
    files.write("Office.cfg", "EMailNotification=me@example.org\nCustomBox=0012\nCustomJobName=Weekly \\\"A\\\"\n"
                              "UserLoginName=" + *name + "\nUserLoginPass=" + *password + "\n");
    std::string job = test::pstopsJob(test::psDocument(2), "JCLTimeStamp=On", "Report", user);

    ASSERT_EQ(run.run(job, user), RunResult::Ok) << run.log.text();
    const std::string stamped = "Weekly A 260517 083059";
    const std::string expected = "\n" + kUel + "@PJL JOB NAME=\"Weekly A\"\n"
                                 "@PJL COMMENT Orvfilter 4\n"
                                 "@PJL SET OJOBFINISHNOTICE=\"me@example.org\"\n"
                                 "@PJL\n"
                                 "@PJL SET JOBNAME=\"" + stamped + "\"\n"
                                 "@PJL SET USERNAME=\"" + user + "\"\n"
                                 "@PJL SET HOLD=OUSERBOX\n"
                                 "@PJL SET OUSERBOXID=\"0012\"\n"
                                 "@PJL SET OUSERBOXPASSWORD=\"\"\n"
                                 "@PJL SET OLOGINID=\"jdoe\"\n"
                                 "@PJL SET OLOGINPWD=\"pass\"\n"
                                 "@PJL ENTER LANGUAGE=POSTSCRIPT\n"
                                 "%!PS-Adobe-3.0\n"
                                 "%%Title: " + stamped + "\n";
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    EXPECT_EQ(afterEndSetup(run.output), afterEndSetup(job) + std::string(kJobTrailer));
}

// However many keys the job looks up, its settings file is read once; over
// the size limit it is no file: one warning, not a byte of it read, and the
// job prints without it.
TEST_F(PsFilterRoad, SettingsFileReadOncePerJobAndNotAtAllOverTheLimit)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::string user = s_account->name();
    const std::string job = test::pstopsJob(test::psDocument(2), "", "Report", user);
    for (const long long size : {kSettingsFileLimit, 1LL << 30}) {
        SCOPED_TRACE(size);
        const bool used = size <= kSettingsFileLimit;
        PsRun run;
        orv::test::UserFiles files(run.root.str(), user);
        const std::string path = files.write("Office.cfg", "CustomJobName=Quarterly\n");
        orv::test::makeSparse(path, static_cast<std::uint64_t>(size));
        const std::uint64_t before = orv::test::bytesReadSoFar();
        ASSERT_EQ(run.run(job, user), RunResult::Ok) << run.log.text();
        EXPECT_LE(orv::test::bytesReadSoFar() - before, static_cast<std::uint64_t>(used ? size : 0) + (1u << 20));
        EXPECT_TRUE(run.output.starts_with("\n" + kUel + "@PJL JOB NAME=\"" + (used ? "Quarterly" : "Report") + "\"\n"))
            << run.output.substr(0, 200);
        EXPECT_EQ(afterEndSetup(run.output), afterEndSetup(job) + std::string(kJobTrailer));
        EXPECT_EQ(orv::test::occurrences(run.log.text(),
                                         "WARNING: Ignoring settings file \"" + path + "\": larger than 16 MiB\n"),
                  used ? 0u : 1u)
            << run.log.text();
    }
}

// The model's JobDate choice has no code: the option itself dates the job name.
TEST_F(PsFilterRoad, JobDateOptionDatesTheJobName)
{
    for (const auto& [options, name] : {std::pair<std::string, std::string>{"JobDate=true", "Report 260517 083059"},
                                        {"JobDate=false", "Report"},
                                        {"", "Report"}}) {
        SCOPED_TRACE(options);
        PsRun run;
        std::string job = test::pstopsJob(test::psDocument(1), "", "Report", "orv-no-such-user");
        ASSERT_EQ(run.run(job, "orv-no-such-user", options, "Report"), RunResult::Ok) << run.log.text();
        EXPECT_NE(run.output.find("@PJL SET JOBNAME=\"" + name + "\"\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("%%Title: " + name + "\n"), std::string::npos);
    }
}

TEST_F(PsFilterRoad, OutsideValuesCannotEndAQuotedValueOrStartALine)
{
    PsRun run;
    std::string job = test::psDocument(1);
    ASSERT_EQ(run.run(job, "ev\"il\x7f", "", "x\"\n@PJL SET HOLD=ON\r\x01y"), RunResult::Ok);
    EXPECT_NE(run.output.find("@PJL JOB NAME=\"x@PJL SET HOLD=ONy\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("@PJL SET USERNAME=\"evil\"\n"), std::string::npos);
    EXPECT_NE(run.output.find("%%Title: x@PJL SET HOLD=ONy\n"), std::string::npos);
    EXPECT_EQ(run.output.find("\n@PJL SET HOLD"), std::string::npos);
}

TEST_F(PsFilterRoad, BodyPassesThroughByteForByte)
{
    PsRun run;
    std::string body = "%%BeginProlog\r\n/x (a\0b) def\r%%EndProlog\n";
    body.append(std::string("\0\0\xff\r\r\n", 6));
    for (int i = 0; i < 100000; ++i)
        body += static_cast<char>((i * 7919) % 256);
    body += "\n%%EOF";  // no newline at the very end
    std::string job = "%!PS-Adobe-3.0\r\n%%Title: CR\r\n%%EndComments\n" + body;
    ASSERT_EQ(run.run(job), RunResult::Ok);
    ASSERT_GE(run.output.size(), body.size() + kJobTrailer.size());
    EXPECT_EQ(run.output.substr(run.output.size() - body.size() - kJobTrailer.size()), body + std::string(kJobTrailer));
    EXPECT_NE(run.output.find("%!PS-Adobe-3.0\r\n%%Title: Report\n%%EndComments\n"), std::string::npos);
}

// The job the header opens is closed, and the stream ends with the UEL: the
// filter's own job end follows the document's last byte (pstops's Ctrl-D on
// a PPD without job-control code, the PPD's own job-control end where there
// is one, which the filter cannot count on: a cancel cuts it off), through
// the page engine too.
TEST_F(PsFilterRoad, TheJobTheHeaderOpensIsClosed)
{
    PsRun run;
    const std::string noJcl = test::ppdWithoutJobControl(run.markers);
    const std::string covers = "OmCovermodeRadioButtonState=1 OmCoverModeValue=1";
    const struct {
        const char* name;
        std::string job;
        std::string options;
        std::string end; // the bytes the output ends with
    } cases[] = {
        {"hand-written document", test::psDocument(2), "", "%%EOF\n" + std::string(kJobTrailer)},
        {"pstops, no job control", test::pstopsJob(test::psDocument(2), "", "Report", "alice", noJcl), "",
         "%%EOF\n\004" + std::string(kJobTrailer)},
        {"pstops, the PPD's job control", test::pstopsJob(test::psDocument(2), ""), "",
         "%%EOF\n" + kUel + "@PJL\n@PJL RDYMSG DISPLAY = \"\"\n@PJL EOJ\n" + kUel + std::string(kJobTrailer)},
        {"page engine", test::psDocument(2), covers, "%%EOF\n" + std::string(kJobTrailer)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run.run(c.job, "orv-no-such-user", c.options), RunResult::Ok) << run.log.text();
        EXPECT_TRUE(run.output.ends_with(c.end)) << run.output.substr(run.output.size() - c.end.size() - 40);
        EXPECT_EQ(orv::test::pjlJobFramingProblem(run.output), "");
    }
}

// A cancel stops the document where it comes (between the phases, inside the
// copied pages or the page engine's blocks) and the job still ends: the
// output is the uncancelled job's up to there, then the job end.
// The scheduler counts pages only from the last filter's "PAGE:" lines (pstops
// leaves them to a driver's filter): one for every page side the job sends,
// with the copies the device makes of each, whoever laid the copies out.
TEST_F(PsFilterRoad, PageLinesCountEverySideWithTheDevicesCopies)
{
    auto lines = [](int pages, int copies) {
        std::string text;
        for (int n = 1; n <= pages; ++n)
            text += "PAGE: " + std::to_string(n) + " " + std::to_string(copies) + "\n";
        return text;
    };
    const std::string three = test::psDocument(3);
    // A figure's own page comment is no page of the job.
    const std::string figure = "%%BeginDocument: figure.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%Pages: 1\n"
                               "%%Page: 1 1\n%%EOF\n%%EndDocument\n";
    std::string asked = test::psDocument(2);
    asked.replace(asked.find("%%EndSetup"), 0, "%%BeginFeature: *NumCopies 3\n/#copies 3 def\n%%EndFeature\n");
    const struct {
        const char* name;
        std::string job;
        std::string options;
        std::string expected;
    } cases[] = {
        {"copies asked of the device", test::pstopsJob(three, "", "Report", "alice", test::kTestPpd, 2), "",
         lines(3, 2)},
        {"collated copies laid out", test::pstopsJob(three, "collate=true", "Report", "alice", test::kTestPpd, 2), "",
         lines(6, 1)},
        {"number-up sheets", test::pstopsJob(three, "number-up=2"), "", lines(2, 1)},
        {"copies of the document's own", asked, "", lines(2, 3)},
        {"no setup section", "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%EOF\n", "",
         lines(2, 1)},
        {"figure on every page", test::pstopsJob(test::psDocument(2, "", figure), ""), "", lines(2, 1)},
        {"blank covers and an inserted sheet", test::pstopsJob(three, "", "Report", "alice", test::kTestPpd, 2),
         "OmCovermodeRadioButtonState=2 OmCoverModeValue=32 Pins=On OmPageinsertValue=0 OmPageinsertNums=2",
         lines(6, 2)},
    };
    for (const auto& c : cases) {
        PsRun run;
        ASSERT_EQ(run.run(c.job, "orv-no-such-user", c.options), RunResult::Ok) << c.name << run.log.text();
        EXPECT_EQ(run.log.text(), c.expected) << c.name;
    }
}

// A cancel stops the document where it is and still ends the job. The pages
// that went out whole before it are counted, as a PostScript printer prints
// each page as it arrives: a page is whole once the next one's comment (or
// the trailer) went out, and no page is counted before it is.
TEST_F(PsFilterRoad, CancelStopsTheDocumentAndCountsThePagesSent)
{
    std::string body;
    while (body.size() < 100 * 1024)
        body += "0 0 moveto 1 1 lineto stroke\n";
    const std::string job = test::pstopsJob(test::psDocument(12, "", body), "");
    auto count = [](std::string_view text, std::string_view what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    const struct {
        const char* road;
        std::string options;
        std::vector<int> checks;  // where the cancel comes: 0 after the document header, 2 after the setup
    } cases[] = {
        {"plain", "", {0, 2, 3, 5, 7}},
        {"front cover", "OmCovermodeRadioButtonState=1 OmCoverModeValue=1", {0, 2, 40, 150, 250}},
    };
    for (const auto& c : cases) {
        PsRun whole;
        ASSERT_EQ(whole.run(job, "orv-no-such-user", c.options), RunResult::Ok) << whole.log.text();
        ASSERT_EQ(count(whole.log.text(), "PAGE: "), 12);
        for (int checks : c.checks) {
            SCOPED_TRACE(std::string(c.road) + ", cancel after " + std::to_string(checks));
            PsRun run;
            orv::test::CancelAfter cancel(checks);
            run.cancel = &cancel;
            EXPECT_EQ(run.run(job, "orv-no-such-user", c.options), RunResult::Cancelled) << run.log.text();
            ASSERT_TRUE(run.output.ends_with(kJobTrailer));
            const std::string written = run.output.substr(0, run.output.size() - kJobTrailer.size());
            EXPECT_LT(written.size(), whole.output.size() * 9 / 10);
            EXPECT_TRUE(whole.output.starts_with(written));
            EXPECT_EQ(orv::test::pjlJobFramingProblem(run.output), "");
            const int started = count(written, "\n%%Page: ");
            const int sent = std::max(started - 1, 0) + (count(written, "\n%%Trailer") > 0);
            const int counted = count(run.log.text(), "PAGE: ");
            EXPECT_LE(counted, sent);
            EXPECT_GE(counted, sent - 1);
            EXPECT_EQ(run.log.text(), whole.log.text().substr(0, run.log.text().size()));
        }
    }
}

// A cancel that comes once the whole document went out, at the filter's last
// question, cut nothing off: the output is the whole job's and every page and
// side is counted.
TEST_F(PsFilterRoad, CancelAfterTheWholeDocumentCountsEveryPage)
{
    const std::string job = test::pstopsJob(test::psDocument(3), "");
    for (const char* options : {"", "OmCovermodeRadioButtonState=1 OmCoverModeValue=1"}) {
        SCOPED_TRACE(options);
        PsRun whole;
        orv::test::CancelAfter never(std::numeric_limits<int>::max());
        whole.cancel = &never;
        ASSERT_EQ(whole.run(job, "orv-no-such-user", options), RunResult::Ok) << whole.log.text();
        PsRun run;
        orv::test::CancelAfter cancel(never.asked() - 1);
        run.cancel = &cancel;
        EXPECT_EQ(run.run(job, "orv-no-such-user", options), RunResult::Cancelled);
        EXPECT_EQ(run.output, whole.output);
        EXPECT_EQ(run.log.text(), whole.log.text());
    }
}

TEST_F(PsFilterRoad, ColourAdjustmentVariables)
{
    PsRun run;
    std::string job = test::psDocument(1);
    ASSERT_EQ(run.run(job, "orv-no-such-user", "CaColorSpace=1 Cadj=True CaCR=-1.25 CaMG=0.004 CaYB=3"), RunResult::Ok);
    EXPECT_NE(run.output.find("@PJL COMMENT Orvfilter 4\n@PJL SET ORGBLEVELR=-1.250000\n@PJL SET ORGBLEVELB=3.000000\n"
                              "@PJL SET JOBNAME"),
              std::string::npos)
        << run.output.substr(0, 300);

    ASSERT_EQ(run.run(job, "orv-no-such-user", "Cadj=True CaHr=2 CaHm=-0.5 Cast=10 Cabt=0 Cact=1.5"), RunResult::Ok);
    EXPECT_NE(run.output.find("@PJL COMMENT Orvfilter 4\n@PJL SET OHUER=2.000000\n@PJL SET OHUEM=-0.500000\n"
                              "@PJL SET OSATURATION=10.000000\n@PJL SET OCONTRAST=1.500000\n@PJL SET JOBNAME"),
              std::string::npos)
        << run.output.substr(0, 300);

    ASSERT_EQ(run.run(job, "orv-no-such-user", "Cadj=True CaHueMaster=30 CaHr=2"), RunResult::Ok);
    EXPECT_NE(run.output.find("@PJL SET OHUE=30\n@PJL SET JOBNAME"), std::string::npos);
    // A monochrome job has no balance values to send.
    ASSERT_EQ(run.run(job, "orv-no-such-user", "CaColorSpace=1 ColorModel=Gray CaCR=5"), RunResult::Ok);
    EXPECT_EQ(run.output.find("ORGBLEVEL"), std::string::npos);
}

TEST_F(PsFilterRoad, UsageReportOnlyWithConsentAndBeforeAnyOutput)
{
    PsRun run;
    std::string job = test::pstopsJob(test::psDocument(2), "Duplex=DuplexTumble");
    orv::test::UserFiles files(run.root.str(), "orv-no-such-user");
    files.write("Office.cfg", "CustomAccountID=77\n");

    ASSERT_EQ(run.run(job), RunResult::Ok);
    EXPECT_TRUE(run.usage.sent.empty());
    EXPECT_EQ(run.usage.asked, std::vector<std::string>{"orv-no-such-user"});

    run.usage.consent = true;
    ASSERT_EQ(run.run(job, "orv-no-such-user", "ColorModel=Gray Stpl=Front"), RunResult::Ok);
    ASSERT_EQ(run.usage.sent.size(), 1u);
    const UsageReport& r = run.usage.sent[0];
    EXPECT_EQ(r.userName, "orv-no-such-user");
    EXPECT_EQ(r.printerModel, "Orvalin TestJet S500");
    EXPECT_EQ(r.duplexMode, 2);     // from the document's feature block
    EXPECT_EQ(r.colorMode, 1);
    EXPECT_EQ(r.tonerSave, 0);      // the PPD's default "Off"
    EXPECT_EQ(r.staple, 1);
    EXPECT_EQ(r.punch, 0);
    EXPECT_EQ(r.pdl, 0);
    EXPECT_EQ(r.jobAccounting, 1);  // presence counts for any user
    EXPECT_EQ(r.userLogin, 0);
}

// A stream whose reads fail after some bytes, and one whose writes fail.
class FailingIn final : public std::streambuf {
    std::string m_data = "%!PS-Adobe-3.0\n%%EndComments\n";
    bool m_given = false;

protected:
    int_type underflow() override
    {
        if (!m_given) {
            m_given = true;
            setg(m_data.data(), m_data.data(), m_data.data() + m_data.size());
            return traits_type::to_int_type(m_data[0]);
        }
        throw std::runtime_error("read failed");
    }
};
class FailingOut final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(PsFilterRoad, FailuresAreErrorsNeverSilentSuccess)
{
    PsRun run;
    std::string job = test::psDocument(1);
    std::vector<std::string> args{"Office", "17", "u", "t", "1", ""};

    // No place for the spool.
    PsFilterContext ctx = run.context(args);
    ctx.tempDir = run.tmp.str() + "/missing";
    std::istringstream in(job);
    std::ostringstream out;
    EXPECT_EQ(runPsFilter(ctx, in, out), RunResult::SpoolFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(run.log.text().starts_with("ERROR: Unable to create spool file: ")) << run.log.text();

    run.log.clear();
    FailingIn badIn;
    std::istream failingInput(&badIn);
    std::ostringstream out2;
    EXPECT_EQ(runPsFilter(run.context(args), failingInput, out2), RunResult::ReadFailed);
    EXPECT_EQ(out2.str(), "");
    EXPECT_TRUE(run.log.text().starts_with("ERROR: Unable to read print data")) << run.log.text();

    run.log.clear();
    FailingOut badOut;
    std::ostream failingOutput(&badOut);
    std::istringstream in3(job);
    EXPECT_EQ(runPsFilter(run.context(args), in3, failingOutput), RunResult::WriteFailed);
    EXPECT_TRUE(run.log.text().starts_with("ERROR: Unable to write print data")) << run.log.text();
}

// As main gives them: descriptors under the streams. The kernel fills the
// spool (copy_file_range from a file, splice from a pipe) and copies its rest
// out (sendfile), and the device gets what the streams give; input that
// cannot be read is the same error.
TEST_F(PsFilterRoad, DescriptorsGiveWhatTheStreamsGive)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::string body;
    while (body.size() < 300 * 1024)
        body += "0 0 moveto 1 1 lineto stroke\n";
    std::string job = test::psDocument(2, "", body);
    PsRun reference;
    ASSERT_EQ(reference.run(job, "u"), RunResult::Ok) << reference.log.text();
    for (bool pipeIn : {false, true}) {
        for (bool pipeOut : {false, true}) {
            SCOPED_TRACE(std::string(pipeIn ? "pipe" : "file") + " to " + (pipeOut ? "pipe" : "file"));
            PsRun run;
            std::optional<orv::test::FedInput> fed;
            UniqueFd file;
            if (pipeIn)
                fed.emplace(job);
            else
                file = UniqueFd(openReadOnly(run.tmp.write("job.ps", job)));
            const std::string outPath = run.markers.write("device", "");
            UniqueFd device;
            std::optional<orv::test::DrainedOutput> drained;
            if (pipeOut)
                drained.emplace();
            else
                device = UniqueFd(::open(outPath.c_str(), O_WRONLY | O_CLOEXEC));
            RunResult result;
            {
                FdInBuf inBuf(fed ? fed->fd() : file.get());
                FdOutBuf outBuf(drained ? drained->fd() : device.get());
                std::istream is(&inBuf);
                std::ostream os(&outBuf);
                result = runPsFilter(run.context({"Office", "17", "u", "Report", "1", ""}), is, os);
            }
            fed.reset();
            const std::string received = drained ? drained->finish() : orv::test::readFile(outPath);
            EXPECT_EQ(result, RunResult::Ok) << run.log.text();
            EXPECT_TRUE(received == reference.output);
        }
    }

    PsRun run;
    UniqueFd directory(::open(run.tmp.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FdInBuf inBuf(directory.get());
    std::istream is(&inBuf);
    std::ostringstream os;
    EXPECT_EQ(runPsFilter(run.context({"Office", "17", "u", "Report", "1", ""}), is, os), RunResult::ReadFailed);
    EXPECT_EQ(os.str(), "");
    EXPECT_NE(run.log.text().find("ERROR: Unable to read print data: Is a directory"), std::string::npos)
        << run.log.text();
}

} // namespace
} // namespace orv::ps
