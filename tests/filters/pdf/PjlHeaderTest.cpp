/*
 * Checks the PJL header the PDF filter writes ahead of the PDF data. A golden table pairs options,
 * an optional settings file and optional PPD defaults with expected headers: newPdfJob builds the
 * job, a case may tweak it, and buildPjlHeader renders it with a fixed clock, to be matched byte
 * for byte. Further tests cover cutting job names on UTF-8 boundaries, stripping quotes and line
 * breaks from outside values, the per-line length limit, appendHeader's overall limit, blanking of
 * secrets in echoToLog's log copy, the usage-report mapping, and how a job's own custom values win
 * over the settings file.
 */
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/PjlValue.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::pdf {
namespace {

// A clock fixed at one local time, so every dated job name ends in the same stamp, the one written
// into the expected headers.
FixedClock fixedClock()
{
    return FixedClock(test::localTime(2026, 12, 14, 9, 5, 7));
}

// The lines every header has, around the ones a case adds.
std::string header(const std::string& name, const std::string& body)
{
    // name is quoted exactly as given, so a dated case passes the name with its stamp already
    // appended.
    return kUel + "@PJL\n@PJL JOB\n@PJL JOB NAME=\"" + name + "\"\n" + body + "@PJL ENTER LANGUAGE=PDF\n";
}

struct HeaderCase {
    // Also used as the test's name, through PrintTo and the name generator at 359.
    const char* name;
    std::string options;
    std::string settings; // settings-file content, empty for none
    // When true the test PPD is opened with its defaults applied; otherwise the job is built with
    // a null PPD.
    bool withPpd;
    // Applied to the built job before the header is rendered; null means no change.
    std::function<void(PdfJob&)> tweak;
    std::string expected;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

// Patterns the rows show: two copies are written as QTY=2, but with noColl as COPIES=2; JobDate
// left on appends the stamp to the name; a settings-file OCCollate1 wins over the option's;
// CustomBox 0012 is sent as "12"; Sep=Jog turns JOBOFFSET on; number-up 2 and 4 set OMULTIPAGE to
// TWO and FOUR.
const HeaderCase kHeaderCases[] = {
    {"NothingSet", "", "", false, nullptr,
     header("Report 261214 090507",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"ShortEdgeDuplexCopiesNotCollated", "Duplex=DuplexTumble noColl JobDate=False Resolution=300dpi", "", false,
     nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET COPIES=2\n@PJL SET RESOLUTION=300\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n"
            "@PJL SET OINTRAYSELECT=INTRAY3\n@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"PrivatePrintFromSettingsOverQuickCopy", "OCCollate1=QuickCopy JobDate=false",
     "OCCollate1=Custom1\nAccessCode=4711\n", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"4711\"\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"JobStorageWithHoldKey", "OCCollate1=JobStorage JobDate=false", "AccessCode=0042\n", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"0042\"\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"UserBoxDropsLeadingZeros", "JobDate=false", "OCCollate1=Custom2\nCustomBox=0012\nCustomBoxPassword=pw9\n", false,
     nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET HOLD=OUSERBOX\n@PJL SET OUSERBOXID=\"12\"\n@PJL SET OUSERBOXPASSWORD=\"pw9\"\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"HoldOffProofAndDefaultManager", "OCCollate1=ProofHold OmManagment=Default JobDate=false", "", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET HOLD=PROOF\n@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"ManagerCodeFromSettingsAndNotice", "OmManagment=Default JobDate=false",
     "CustomAccountID=5550001\nEMailNotification=ops@example.org\n", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET OJOBMANAGERCODE=5550001\n@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"NoticeOffWritesNothing", "JobDate=false", "EMailNotification=off\n", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"PaperMediaTray", "PageSize=OficioMX MediaType=Highqlty InputSlot=TX410E ColorModel=CMYK JobDate=false", "",
     false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=COLOR\n"
            "@PJL SET PAPER=FF8.5X13.5\n@PJL SET MEDIATYPE=FINE\n@PJL SET DUPLEX=OFF\n"
            "@PJL SET OINTRAYSELECT=INTRAY5\n@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"BookletTrifoldPunchStaple",
     "OCBooklet=Left FldA=Trifold FldD=FLD2 FldB=FPInside FldC=RIGHTL Pnch=3HolePDF Stpl=Center Sep=Jog "
     "number-up=2 JobDate=false",
     "", false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET OBOOKLET=LEFTBIND\n"
            "@PJL SET OBOOKLETFOLD=THREE-SCROLL\n@PJL SET OBOOKLETCOUNT=2\n@PJL SET OBOOKLETTWOSIDES=INSIDE\n"
            "@PJL SET OBOOKLETRIGHTANDLEFT=LEFTUP\n"
            "@PJL SET FINISH=OPUNCH\n@PJL SET OPUNCHOPTION=MAIN\n@PJL SET OPUNCHPOSITION=FRONT\n"
            "@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=TWO\n"
            "@PJL SET JOBOFFSET=ON\n@PJL SET LPARM:PDF OMULTIPAGE=TWO\n")},
    {"BifoldRightBindingFrontStaple", "OCBooklet=Right FldA=Bifold BFpS=FLD4 Stpl=Front number-up=4 JobDate=false", "",
     false, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET OBOOKLET=RIGHTBIND\n@PJL SET OBOOKLETFOLD=TWO\n@PJL SET OBOOKLETCOUNT=4\n"
            "@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=ONEOPPOSED\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=FOUR\n")},
    {"LoginLines", "JobDate=false", "", false,
     [](PdfJob& j) {
         // Set directly on the job; an empty password is still written, as an empty quoted value.
         j.loginName = "jdoe";
         j.loginPassword = "";
     },
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET OLOGINID=\"jdoe\"\n@PJL SET OLOGINPWD=\"\"\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"CustomJobNameFromSettingsWithDate", "JobName=off", "CustomJobName=Quarterly\n", false, nullptr,
     header("Quarterly 261214 090507",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=MONO\n"
            "@PJL SET PAPER=STATEMENT\n@PJL SET DUPLEX=OFF\n@PJL SET OINTRAYSELECT=INTRAY3\n"
            "@PJL SET JOBOFFSET=OFF\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
    {"PpdDefaults", "JobDate=false", "", true, nullptr,
     header("Report",
            "@PJL SET USERNAME=\"alice\"\n@PJL SET QTY=2\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=COLOR\n"
            "@PJL SET PAPER=LETTER\n@PJL SET MEDIATYPE=PLAIN\n@PJL SET DUPLEX=ON\n@PJL SET BINDING=LONGEDGE\n"
            "@PJL SET OINTRAYSELECT=INTRAY1\n@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=ONEOPPOSED\n"
            "@PJL SET JOBOFFSET=ON\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n")},
};

class PdfHeaderGolden : public ::testing::TestWithParam<HeaderCase> {};

// An empty settings string means no file is written at all, not an empty file; each job is titled
// Report with two copies.
TEST_P(PdfHeaderGolden, MatchesByteForByte)
{
    const HeaderCase& c = GetParam();
    test::TempDir dir;
    std::optional<std::string> settings;
    if (!c.settings.empty())
        settings = dir.write("alice/Office.cfg", c.settings);
    // PpdHandle owns the opened PPD, so ppd.get() stays valid while the job is built; it is null
    // when withPpd is false.
    PpdHandle ppd = c.withPpd ? openPpdWithDefaults(kTestPpd.c_str()) : nullptr;
    StringLogger log;
    PdfJob job = newPdfJob("Report", "alice", 2, c.options, ppd.get(), settings, log);
    if (c.tweak)
        c.tweak(job);
    EXPECT_EQ(buildPjlHeader(job, fixedClock(), log), c.expected);
    // A golden case must build without logging anything, not even a warning.
    EXPECT_EQ(log.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, PdfHeaderGolden, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// n copies of s joined together; n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The cases bear out this rule: without a date the name keeps 78 bytes when the byte at index 79
// is a UTF-8 continuation byte, otherwise 77, and then steps back to the start of any character
// the cut would split. Example: one ASCII byte plus thirty three-byte characters has a lead byte
// at index 79, so the limit is 77, which splits the character at bytes 76 to 78, leaving 76. With
// a date the limits are 64 and 65.
TEST(PdfJobName, CutByTheByteRuleWithoutPartialCharacters)
{
    const std::string thirtyCjk = repeat("\xE6\x97\xA5", 30); // three-byte characters
    struct Case {
        const char* what;
        std::string name;
        bool withDate;
        std::string expected;
    } cases[] = {
        {"100 ASCII bytes keep 77", std::string(100, 'a'), false, std::string(77, 'a')},
        {"78 ASCII bytes keep 77", std::string(78, 'a'), false, std::string(77, 'a')},
        {"77 ASCII bytes are not cut", std::string(77, 'a'), false, std::string(77, 'a')},
        {"continuation byte at 79 keeps 78", std::string(78, 'a') + "\xC3\xA9", false, std::string(78, 'a')},
        {"lead byte at 79 keeps 77", std::string(77, 'a') + "\xC3\xA9\xC3\xA9", false, std::string(77, 'a')},
        {"two-byte text keeps whole characters", repeat("\xC3\xA9", 50), false, repeat("\xC3\xA9", 39)},
        {"CJK aligned keeps 26 characters", thirtyCjk, false, thirtyCjk.substr(0, 78)},
        {"CJK misaligned steps back over the split character", "a" + thirtyCjk, false,
         "a" + thirtyCjk.substr(0, 75)},
        {"dated: 100 ASCII bytes keep 64", std::string(100, 'a'), true, std::string(64, 'a')},
        {"dated: 64 ASCII bytes are not cut", std::string(64, 'a'), true, std::string(64, 'a')},
        {"dated: CJK keeps whole characters", thirtyCjk, true, thirtyCjk.substr(0, 63)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutJobName(c.name, c.withDate), c.expected) << c.what;
}

// The 65 bytes of title, a space, the 13-byte stamp, the 15-byte JOB NAME prefix and the closing
// quote and newline make 96 bytes; the test checks that this longest possible line still ends in
// its newline.
TEST(PdfJobName, DatedLineOfFullLengthKeepsItsNewline)
{
    PdfJob job;
    // A continuation byte at the cut position keeps 65 bytes: the longest line.
    job.title = std::string(65, 'T') + "\xC3\xA9" + std::string(30, 'T');
    StringLogger log;
    std::string h = buildPjlHeader(job, fixedClock(), log);
    std::string line = "@PJL JOB NAME=\"" + std::string(65, 'T') + " 261214 090507\"\n";
    EXPECT_EQ(line.size(), 96u);
    EXPECT_NE(h.find(line + "@PJL SET USERNAME="), std::string::npos) << h;
}

// Every line of a header or its log copy is a PJL line (or the UEL itself).
void expectOnlyPjlLines(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        EXPECT_TRUE(line.empty() || line.starts_with("@PJL ") || line == kUel + "@PJL") << "line: " << line;
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
}

// The expected lines show quotes, CR, LF and DEL stripped while the other characters stay, so any
// injected "@PJL ..." text remains inside the quoted value of its own line.
TEST(PdfHeaderValues, OutsideValuesCannotStartNewLines)
{
    PdfJob job;
    // A zero jobDate turns the stamp off, which is why the expected name line at 437 ends directly
    // after the cleaned title.
    job.jobDate = 0;
    job.title = "Q3 \"final\"\r\n@PJL ENTER LANGUAGE=PCL\n";
    job.user = "eve\"\nPPD: x";
    job.loginName = "jdoe\r\n@PJL";
    job.loginPassword = "pa\"ss\nPPD: x\x7f";
    job.holdCode = 6;
    job.accessCode = "12\n34";
    job.emailNotification = "a@b\r\nc";
    job.managementCode = "77\n@PJL X";
    StringLogger log;
    std::string h = buildPjlHeader(job, fixedClock(), log);
    expectOnlyPjlLines(h);
    EXPECT_NE(h.find("@PJL JOB NAME=\"Q3 final@PJL ENTER LANGUAGE=PCL\"\n"), std::string::npos) << h;
    EXPECT_NE(h.find("@PJL SET USERNAME=\"evePPD: x\"\n"), std::string::npos);
    EXPECT_NE(h.find("@PJL SET OLOGINPWD=\"passPPD: x\"\n"), std::string::npos);
    EXPECT_NE(h.find("@PJL SET OJOBMANAGERCODE=77@PJL X\n"), std::string::npos);

    StringLogger echo;
    // The log copy must keep the same property as the header it copies.
    echoToLog(h, echo);
    expectOnlyPjlLines(echo.text());
}

TEST(PdfHeaderValues, LongValuesAreCutToTheLineLimit)
{
    PdfJob job;
    job.user = std::string(1023, 'u');
    job.emailNotification = std::string(1000, 'e');
    StringLogger log;
    std::string h = buildPjlHeader(job, fixedClock(), log);
    // The line limit is 255 bytes, newline included; the USERNAME prefix with its opening quote is
    // 19 bytes and the closing quote and newline 2 more, leaving 234 for the value.
    std::string user = "@PJL SET USERNAME=\"" + std::string(255 - 21, 'u') + "\"\n";
    EXPECT_EQ(user.size(), 255u);
    EXPECT_NE(h.find(user), std::string::npos);
    // The OJOBFINISHNOTICE prefix with its quotes and newline takes 29 bytes, so 226 bytes of the
    // address remain.
    EXPECT_NE(h.find(std::string(255 - 29, 'e') + "\"\n"), std::string::npos);
    expectOnlyPjlLines(h);
}

TEST(PdfHeaderLog, SecretsAreLeftOutOfTheCopy)
{
    PdfJob job;
    job.jobDate = 0;
    job.holdCode = 6;
    job.accessCode = "4711";
    job.loginName = "jdoe";
    job.loginPassword = "Secr3t!";
    StringLogger log;
    std::string h = buildPjlHeader(job, fixedClock(), log);
    // The header sent to the printer does carry the password; only echoToLog's copy blanks it.
    ASSERT_NE(h.find("Secr3t!"), std::string::npos);
    StringLogger echo;
    echoToLog(h, echo);
    EXPECT_EQ(echo.text().find("Secr3t!"), std::string::npos);
    EXPECT_EQ(echo.text().find("4711"), std::string::npos);
    EXPECT_NE(echo.text().find("@PJL SET OLOGINPWD=\"\"\n"), std::string::npos);
    EXPECT_NE(echo.text().find("@PJL SET HOLDKEY=\"\"\n"), std::string::npos);
    EXPECT_NE(echo.text().find("@PJL SET OLOGINID=\"jdoe\"\n"), std::string::npos);

    // The same job is reused with holdCode 7 and a box password; the access code and login
    // password are still set.
    job.holdCode = 7;
    job.userBoxPassword = "boxpw";
    std::string boxHeader = buildPjlHeader(job, fixedClock(), log);
    StringLogger boxEcho;
    echoToLog(boxHeader, boxEcho);
    EXPECT_EQ(boxEcho.text().find("boxpw"), std::string::npos);
    EXPECT_NE(boxEcho.text().find("@PJL SET OUSERBOXPASSWORD=\"\"\n"), std::string::npos);
    // Everything else is copied as it stands, with one "\n" after it.
    EXPECT_EQ(boxEcho.text().size(), boxHeader.size() - 5 - 7 + 1);
}

// With 10000 bytes already in the header, a 240-byte line (total 10240) is refused, logged once
// and leaves the header as it was; a 239-byte line (total 10239) is still appended, so one refused
// line does not stop shorter ones after it.
TEST(PdfHeaderLimit, LineThatDoesNotFitIsDroppedAndLaterShorterLinesGoOn)
{
    StringLogger log;
    std::string header(10000, 'x');
    EXPECT_EQ(appendHeader(10000, header, std::string(240, 'y'), log), 0u);
    EXPECT_EQ(log.text(), "Header too long\n");
    EXPECT_EQ(appendHeader(10000, header, std::string(239, 'z'), log), 239u);
    EXPECT_EQ(header.size(), 10239u);
}

// The asserted mapping: duplexCode 1 gives duplexMode 2, 2 gives 1, and an unknown 9 gives 0;
// staple code 3 gives 1; management "Default" gives accounting 0 and digits give 1; any login name
// sets userLogin; the PDL is always 2 here.
TEST(PdfUsageReport, MapsTheRecord)
{
    PdfJob job;
    job.modelName = "Orvalin TestJet P400";
    job.duplexCode = 1;
    job.mono = 0;
    job.stapleCode = 3;
    job.managementCode = "Default";
    job.loginName = "jdoe";
    UsageReport r = makeUsageReport(job, "alice");
    EXPECT_EQ(r.userName, "alice");
    EXPECT_EQ(r.printerModel, "Orvalin TestJet P400");
    EXPECT_EQ(r.duplexMode, 2);
    EXPECT_EQ(r.colorMode, 0);
    EXPECT_EQ(r.pdl, 2);
    EXPECT_EQ(r.staple, 1);
    EXPECT_EQ(r.punch, 0);
    EXPECT_EQ(r.jobAccounting, 0);
    EXPECT_EQ(r.userLogin, 1);
    job.duplexCode = 2;
    job.managementCode = "123";
    EXPECT_EQ(makeUsageReport(job, "alice").duplexMode, 1);
    EXPECT_EQ(makeUsageReport(job, "alice").jobAccounting, 1);
    job.duplexCode = 9;
    EXPECT_EQ(makeUsageReport(job, "alice").duplexMode, 0);
}

// A print dialog's custom job name, notice and account ID ("Custom." and the
// value), and lp's bare ones, are the job's own: they win over the settings
// file, whose values stand where the job carries none ("off", "Default", an
// empty custom value). A value the header cannot carry whole is left out with
// one warning, and the settings file's stands in for it; no "Custom." is sent.
TEST(PdfJobOwnValues, WinOverTheSettingsFileAndReachTheHeaderWhole)
{
    const std::string stored = "CustomJobName=Stored\nEMailNotification=stored@example.org\nCustomAccountID=9999\n";
    // 232 bytes, more than the 226 an OJOBFINISHNOTICE line can carry, so the address cannot be
    // sent whole.
    const std::string longAddress = std::string(220, 'a') + "@example.org";
    struct Case {
        std::string options;
        std::string settings;
        std::string name;                  // the job name sent (the date follows it)
        std::optional<std::string> notice; // OJOBFINISHNOTICE
        std::optional<std::string> account;
        std::vector<std::string> warnings = {};
    } cases[] = {
        {"JobName=Custom.Quarterly Email=Custom.me@example.com OmManagment=Custom.1234", "", "Quarterly",
         "me@example.com", "1234"},
        {"JobName=Custom.Quarterly Email=Custom.me@example.com OmManagment=Custom.1234", stored, "Quarterly",
         "me@example.com", "1234"},
        // The settings application's own: the bare address and ID, "off" and "Default".
        {"JobName=off Email=me@example.com OmManagment=1234", stored, "Stored", "me@example.com", "1234"},
        {"JobName=off Email=off OmManagment=Default", stored, "Stored", "stored@example.org", "9999"},
        {"JobName=off Email=off OmManagment=Default", "", "Report", std::nullopt, std::nullopt},
        {"JobName=Custom. Email=Custom. OmManagment=Custom.", stored, "Stored", "stored@example.org", "9999"},
        {"JobName= Email= OmManagment=", "", "Report", std::nullopt, std::nullopt},
        {"JobName=Default Email=Default OmManagment=off", "", "Report", std::nullopt, std::nullopt},
        {"OmManagment=Custom.MG00042", "", "Report", std::nullopt, "00042"},
        {"jobname=custom.Lower email=CUSTOM.me@example.com OMMANAGMENT=Custom.7", "", "Lower", "me@example.com", "7"},
        // What the header cannot carry whole.
        {"OmManagment=Custom.12ab", stored, "Stored", "stored@example.org", "9999", {"Account ID \"12ab\" left out"}},
        {"OmManagment=Custom.123456789", "", "Report", std::nullopt, std::nullopt,
         {"Account ID \"123456789\" left out"}},
        {"Email=\"Custom.a\\\"b@example.com\"", stored, "Stored", "stored@example.org", "9999",
         {"E-mail notice to \"a\"b@example.com\" left out"}},
        {"Email=Custom." + longAddress, "", "Report", std::nullopt, std::nullopt, {"E-mail notice to \"aaaa"}},
        {"JobName=Custom.\\\"\\\"", stored, "Stored", "stored@example.org", "9999", {"Job name \"\"\"\" left out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + " / " + c.settings);
        test::TempDir dir;
        std::optional<std::string> settings;
        if (!c.settings.empty())
            settings = dir.write("alice/Office.cfg", c.settings);
        StringLogger log;
        // One copy and no PPD; only the options and the settings file vary from case to case.
        const PdfJob job = newPdfJob("Report", "alice", 1, c.options, nullptr, settings, log);
        const std::string h = buildPjlHeader(job, fixedClock(), log);
        EXPECT_NE(h.find("@PJL JOB NAME=\"" + c.name + " 261214 090507\"\n"), std::string::npos) << h;
        // The text after prefix up to the end of its line, or nullopt when the header has no such
        // line.
        const auto line = [&](const std::string& prefix) -> std::optional<std::string> {
            const std::size_t at = h.find(prefix);
            if (at == std::string::npos)
                return std::nullopt;
            return h.substr(at + prefix.size(), h.find('\n', at) - at - prefix.size());
        };
        EXPECT_EQ(line("@PJL SET OJOBFINISHNOTICE="), c.notice ? std::optional("\"" + *c.notice + "\"") : std::nullopt);
        EXPECT_EQ(line("@PJL SET OJOBMANAGERCODE="), c.account);
        // The "Custom." prefix must never reach the header, whichever source a value came from.
        EXPECT_EQ(h.find("Custom."), std::string::npos) << h;
        // Warnings are counted so that a case fails on an unexpected extra warning as well as on a
        // missing one.
        std::size_t warnings = 0;
        for (std::size_t at = log.text().find("WARNING: "); at != std::string::npos;
             at = log.text().find("WARNING: ", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warnings.size()) << log.text();
        for (const std::string& w : c.warnings)
            EXPECT_NE(log.text().find("WARNING: " + w), std::string::npos) << log.text();
    }
}

} // namespace
} // namespace orv::pdf
