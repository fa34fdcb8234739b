// The PJL job header with its "!R!" device commands, and the trailer: golden
// bytes for whole headers, exact lines (with their line ends) for the rest.

#include "common/Clock.h"
#include "common/Logger.h"
#include "filters/raster/JobHeader.h"
#include "filters/raster/LoginCipher.h"
#include "tests/filters/raster/RasterStreams.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <unistd.h>

namespace orv::raster {
namespace {

// The PJL universal exit language sequence. In the header it follows the first !R! command, and in
// the trailer it comes on both sides of the EOJ and RDYMSG lines.
const std::string kUelText = "\033%-12345X";

std::tm fixedTime()
{
    // A frozen local time, so the stamp that JobDate adds to a name reads the same on every run.
    return orv::test::localTime(2024, 3, 5, 14, 7, 9);
}

// Deciphers DES login options with the key of the committed vectors, so the
// header does not depend on the package setting.
std::optional<std::string> vectorKeyDecipher(std::string_view hex)
{
    // The login cases' hex values decipher only under these two blocks. run passes this function,
    // so the header does not depend on the packaged key.
    return loginOptionDecipher(hex, *desBlockFromHex("5e2a91c7d04b3f68"), *desBlockFromHex("a13c5e7f9b2d4608"));
}

// One job's inputs. The defaults make the mono golden job: a one-bit K page whose last header
// argument shows up as RESOLUTION=600, neither device flag set, no settings, title Report, user
// alice. Each case changes only what it tests.
struct Job {
    std::string raw;
    cups_page_header2_t page = test::makeHeader(CUPS_CSPACE_K, 1, 100, 100, 600);
    bool sfp = false;
    bool mono = false;
    std::map<std::string, std::string, std::less<>> settings;
    std::string title = "Report";
    std::string user = "alice";
};

struct Result {
    std::string header;
    std::string trailer;
    std::string log;
    JobHeaderPlan plan;
    RasterState state;
};

// Runs the whole chain once. It plans the header from the job's inputs, builds the header bytes,
// then writes the trailer from the state the plan left, and returns everything, the log included,
// for the test to check.
Result run(const Job& job)
{
    FixedClock clock(fixedTime());
    StringLogger log;
    OptionList options(job.raw);
    const OptionList jobOptions(job.raw);
    Result r;
    // The device flags come from the case instead of from the queue's PPD.
    r.state.device = DeviceFlags{job.sfp, job.mono};
    // These are the values the stored-login lookup finds. The stored-login case expects bob and
    // secret, so the quote and CR LF held in P1 must not reach OLOGINPWD. The std::less<>
    // comparator lets find take the string_view field directly.
    std::map<std::string, std::string, std::less<>> stored = {
        {"N1", "bob"}, {"P1", "se\"cr\r\net"}};
    orv::test::TempDir dir("orvjobheader");
    std::string lines;
    for (const auto& [key, value] : job.settings)
        lines += key + "=" + value + "\n";
    // Each run writes its own settings file of key=value lines in a fresh directory, with the
    // running user named as its owner.
    const SettingsFile settings(dir.write("Office.cfg", lines), FileOwners(geteuid()));
    JobHeaderInput in{
        jobOptions,
        job.title,
        job.user,
        options,
        job.page,
        settings,
        clock,
        log,
        [&](std::string_view field) -> std::optional<std::string> {
            // A field that is not stored gives nullopt; the BAD case relies on this, and a login
            // name that cannot be found leaves OLOGINID out.
            auto it = stored.find(field);
            return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        vectorKeyDecipher,
    };
    r.plan = planJobHeader(in, r.state.device);
    // writeJobTrailer reads the job state, so the plan's job part is copied in first. The EOJ name
    // comes from it, and so does the leading JOBT line of an SFP booklet.
    r.state.job = r.plan.job;
    r.header = buildJobHeader(r.plan);
    std::ostringstream trailer;
    writeJobTrailer(trailer, r.state);
    r.trailer = trailer.str();
    r.log = log.text();
    return r;
}

TEST(JobHeader, MonoJobGolden)
{
    Result r = run(Job{});
    // The golden bytes pin every line end: JOB NAME and USERNAME end in LF alone, and the other
    // PJL lines end in CR LF. ESC E follows ENTER LANGUAGE, ahead of the !R! commands.
    EXPECT_EQ(r.header, "!R!SEM6;EXIT;" + kUelText
                            + "@PJL COMMENT Version 1.0\r\n"
                              "@PJL JOB NAME=\"Report\"\n"
                              "@PJL SET TONSPARO=OFF\r\n"
                              "@PJL SET BITSPERPIXEL=1\r\n"
                              "@PJL SET OCOLORMODE=MONO\r\n"
                              "@PJL SET OCOLORPRODUCT=PRNSET\r\n"
                              "@PJL SET DUPLEX=OFF\r\n"
                              "@PJL SET USERNAME=\"alice\"\n"
                              "@PJL SET RESOLUTION=600\r\n"
                              "@PJL ENTER LANGUAGE=PCL\r\n"
                              "\033E!R!PSRC100;EXIT;!R!MTYP0;EXIT;");
    EXPECT_EQ(r.trailer, kUelText + "@PJL EOJ NAME=\"Report\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n" + kUelText);
    // With no colour adjustment option, the log consists of exactly this one line.
    EXPECT_EQ(r.log, "No color adjustment\n");
    EXPECT_EQ(r.state.job.colorPlanes, 1);
    EXPECT_FALSE(r.state.job.duplexOn);
}

// A colour RGB page on an SFP device. The booklet turns duplex on with short-edge binding even
// though the page asks for no duplex, and two collated copies become QTY=2 with HOLD=OFF.
TEST(JobHeader, SfpColourBookletGolden)
{
    Job job;
    job.raw = "OCBooklet=Left Coll=True";
    job.sfp = true;
    job.page = test::makeHeader(CUPS_CSPACE_RGB, 8, 100, 100, 600);
    job.page.NumCopies = 2;
    Result r = run(job);
    EXPECT_EQ(r.header, "!R!SEM6;EXIT;" + kUelText
                            + "@PJL COMMENT Version 1.0\r\n"
                              "@PJL JOB NAME=\"Report\"\n"
                              "@PJL SET TONSPARO=OFF\r\n"
                              "@PJL SET BITSPERPIXEL=1\r\n"
                              "@PJL SET OCOLORMODE=COLOR\r\n"
                              "@PJL SET OCOLORPRODUCT=PRNSET\r\n"
                              "@PJL SET DUPLEX=ON\r\n"
                              "@PJL SET BINDING=SHORTEDGE\r\n"
                              "@PJL SET QTY=2\n"
                              "@PJL SET HOLD=OFF\n"
                              "@PJL SET USERNAME=\"alice\"\n"
                              "@PJL SET RESOLUTION=600\r\n"
                              "@PJL ENTER LANGUAGE=PCL\r\n"
                              "\033E!R!PSRC100;EXIT;!R!MTYP0;EXIT;!R!JOBT;EXIT;!R!BKLT1;EXIT;!R!JOBS0,2,2,0;EXIT;");
    // The trailer opens with the same JOBT command the header sent.
    EXPECT_EQ(r.trailer,
              "!R!JOBT;EXIT;" + kUelText + "@PJL EOJ NAME=\"Report\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n" + kUelText);
    EXPECT_TRUE(r.state.job.duplexOn && r.state.job.bookletOn && r.state.job.copiesAsQty);
    // Three colour planes for an 8-bit RGB page, against one for the K page of the mono golden.
    EXPECT_EQ(r.state.job.colorPlanes, 3);
}

TEST(JobHeader, LinesForEachKindOfJob)
{
    // Present strings often run into a neighbouring line, which pins order and line ends as well
    // as content. A non-empty log must be the whole log; logHas is a part the log must contain.
    struct Case {
        const char* name;
        Job job;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        std::string log = {};
        std::string logHas = {};
    };
    auto raw = [](const char* text) {
        Job j;
        j.raw = text;
        return j;
    };
    auto withSettings = [](const char* text, std::map<std::string, std::string, std::less<>> s) {
        Job j;
        j.raw = text;
        j.settings = std::move(s);
        return j;
    };
    // These jobs change page header fields, which the raw options text cannot set.
    Job copies3 = raw("");
    copies3.page.NumCopies = 3;
    Job collated3 = raw("Coll=true");
    collated3.page.NumCopies = 3;
    Job tumble = raw("");
    tumble.page.Duplex = CUPS_TRUE;
    tumble.page.Tumble = CUPS_TRUE;
    Job longEdge = raw("");
    longEdge.page.Duplex = CUPS_TRUE;
    Job media = raw("");
    // Tray 3 gives PSRC3. Media type 100 drops the MTYP command that the default job sends as
    // MTYP0.
    media.page.MediaPosition = 3;
    media.page.cupsMediaType = 100;
    // An RGB page asking for Vivid on a mono device still gets BITSPERPIXEL=1, but neither a
    // colour mode nor a colour product line.
    Job monoDevice = raw("Colorreprod=Vivid");
    monoDevice.mono = true;
    monoDevice.page = test::makeHeader(CUPS_CSPACE_RGB, 8, 10, 10);
    Job sfpStaple = raw("Stpl=Front");
    sfpStaple.sfp = true;

    // Among the cases: an MG prefix is cut from a management code and leading zeros stay (MG00123
    // gives 00123, Custom.MG0042 gives 0042). An access code loses its quote and CR LF, leaving
    // 1234. Any Tosp level except Off turns toner save on, and OCTonsparo wins over Tosp. A login
    // password without a login name adds nothing.
    const Case cases[] = {
        {"copies not collated", copies3, {}, {"QTY"}},
        {"copies collated", collated3, {"@PJL SET QTY=3\n@PJL SET HOLD=OFF\n@PJL SET USERNAME"}, {}},
        {"private print", raw("OCCollate1=PrivatePrint AccessCodeValue='12\"3\r\n4'"),
         {"@PJL SET HOLD=ON\r\n@PJL SET HOLDTYPE=PRIVATE\r\n@PJL SET HOLDKEY=\"1234\"\r\n@PJL SET USERNAME"}, {}},
        {"job storage holds nothing", raw("OCCollate1=JobStorage AccessCodeValue=1234"), {}, {"HOLD=ON", "HOLDKEY"}},
        {"management code MG", raw("OmManagment=MG00123"),
         {"@PJL JOB NAME=\"Report\"\n@PJL SET OJOBMANAGERCODE=00123\r\n@PJL SET TONSPARO"}, {}},
        {"management code Custom.", raw("OmManagment=Custom.42"), {"@PJL SET OJOBMANAGERCODE=42\r\n"}, {}},
        {"management code Default", raw("OmManagment=MGDefault"), {}, {"OJOBMANAGERCODE"}},
        {"management code from settings", withSettings("", {{"OmManagment", "777"}}),
         {"@PJL SET OJOBMANAGERCODE=777\r\n@PJL SET TONSPARO"}, {}},
        {"settings Default", withSettings("", {{"OmManagment", "Default"}}), {}, {"OJOBMANAGERCODE"}},
        {"raw code wins over settings", withSettings("OmManagment=MG5", {{"OmManagment", "777"}}),
         {"OJOBMANAGERCODE=5\r\n"}, {"777"}},
        // A print dialog's custom value in any case; none ("Default", an
        // empty custom value) or one the printer cannot take (not 1 to 8
        // digits, said on the log) leaves the settings file's, never a part.
        {"custom code wins over settings", withSettings("ommanagment=Custom.MG0042", {{"OmManagment", "777"}}),
         {"@PJL SET OJOBMANAGERCODE=0042\r\n"}, {"777"}},
        {"Default leaves the settings file", withSettings("OmManagment=Default", {{"OmManagment", "777"}}),
         {"@PJL SET OJOBMANAGERCODE=777\r\n"}, {}},
        {"empty custom code leaves the settings file", withSettings("OmManagment=Custom.", {{"OmManagment", "777"}}),
         {"@PJL SET OJOBMANAGERCODE=777\r\n"}, {}},
        {"code not digits", withSettings("OmManagment=Custom.12ab", {{"OmManagment", "777"}}),
         {"@PJL SET OJOBMANAGERCODE=777\r\n"}, {"OJOBMANAGERCODE=12"}, {},
         "WARNING: Account ID \"12ab\" left out: the printer takes 1 to 8 digits\n"},
        {"code of nine digits", raw("OmManagment=Custom.123456789"), {}, {"OJOBMANAGERCODE"}, {},
         "WARNING: Account ID \"123456789\" left out"},
        // No raster job carries a finish notice: an address the job sends is said to be left out.
        {"notice address", raw("Email=Custom.me@example.com"), {}, {"OJOBFINISHNOTICE", "me@example"}, {},
         "WARNING: E-mail notice to \"me@example.com\" left out"},
        {"notice off", raw("Email=off"), {}, {"OJOBFINISHNOTICE"}, {}, {}},
        {"management code value option", raw("ManagementCodeValue=55"),
         {"@PJL SET OJOBMANAGERCODE=55\r\n@PJL SET USERNAME"}, {}},
        {"management code value Default", raw("ManagementCodeValue=Default"), {}, {"OJOBMANAGERCODE"}},
        {"HSL master only", raw("CaColorSpace=0 CaHueMaster=2 Cast=5"),
         {"@PJL SET TONSPARO=OFF\r\n@PJL SET OHUE=2.000000\n@PJL SET BITSPERPIXEL=1\r\n"}, {"OSATURATION"},
         "HSL detected\n"},
        {"HSL components", raw("CaColorSpace=0 CaHueMaster=0.004 CaHr=-3 Cast=1.5 Cact=0.001"),
         {"@PJL SET OHUER=-3.000000\n@PJL SET OSATURATION=1.500000\n@PJL SET BITSPERPIXEL"}, {"OHUE=", "OCONTRAST"},
         "HSL detected\n"},
        {"colour balance", raw("CaColorSpace=1 CaCR=1 CaYB=-2"),
         {"@PJL SET ORGBLEVELR=1.000000\n@PJL SET ORGBLEVELB=-2.000000\n@PJL SET BITSPERPIXEL"}, {"ORGBLEVELG"},
         "CB detected\n"},
        {"finishing", raw("Stpl=CenterFoo Pnch=2Hole FldA=Trifold FldB=FPOutside FldC=LEFTR FldD=FLD3 BFpS=FLD2 Scnt=Each12"),
         {"!R!MTYP0;EXIT;!R!BLFD1;EXIT;!R!BLIO1;EXIT;!R!BLLR R;EXIT;!R!SBLC3;EXIT;!R!SBLC2;EXIT;!R!STPL3;EXIT;"
          "!R!STPC12;EXIT;!R!PNCH2;EXIT;"},
         {"JOBT", "OTRY3"}},
        {"booklet stitch and EUR punch", raw("Stpl=BookletStitch Pnch=3Hole FldA=Bifold FldC=RIGHTL"),
         {"!R!BLFD0;EXIT;!R!BLLR L;EXIT;!R!FOLD1;EXIT;!R!PNCH1;EXIT;"}, {}},
        {"SFP staple", sfpStaple, {"!R!OTRY3;EXIT;!R!JOBT;EXIT;!R!STPL1;EXIT;!R!JOBS0,1,2,0;EXIT;"}, {}},
        {"mono device", monoDevice, {"@PJL SET BITSPERPIXEL=1\r\n@PJL SET DUPLEX=OFF"}, {"OCOLORMODE", "OCOLORPRODUCT"}},
        {"login options, password absent", raw("OmUserLoginIDValue=cc986076dcfd304d"),
         {"@PJL SET OLOGINID=\"alice\"\r\n@PJL SET OLOGINPWD=\"\"\r\n@PJL SET USERNAME"}, {}},
        {"login options with password", raw("OmUserLoginIDValue=cc986076dcfd304d OmUserLoginPasswordValue=e420f19f0e615f06"),
         {"@PJL SET OLOGINID=\"alice\"\r\n@PJL SET OLOGINPWD=\"pass\"\r\n"}, {}},
        {"login password empty", raw("OmUserLoginIDValue=cc986076dcfd304d OmUserLoginPasswordValue="),
         {"OLOGINID=\"alice\"\r\n@PJL SET USERNAME"}, {"OLOGINPWD"}},
        {"login name not hexadecimal blocks", raw("OmUserLoginIDValue=abc"), {"@PJL SET OLOGINPWD=\"\"\r\n"},
         {"OLOGINID"}},
        {"password alone is ignored", raw("OmUserLoginPasswordValue=e420f19f0e615f06"), {}, {"OLOGIN"}},
        {"stored logins", withSettings("", {{"UserLoginName", "N1"}, {"UserLoginPass", "P1"}}),
         {"@PJL JOB NAME=\"Report\"\n@PJL SET OLOGINID=\"bob\"\r\n@PJL SET OLOGINPWD=\"secret\"\r\n@PJL SET TONSPARO"},
         {}},
        {"stored login that does not decipher", withSettings("", {{"UserLoginName", "BAD"}}), {}, {"OLOGINID"}},
        {"duplex short edge", tumble, {"@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=SHORTEDGE\r\n"}, {}},
        {"duplex long edge", longEdge, {"@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=LONGEDGE\r\n"}, {}},
        {"feeding edge", raw("OCFeedingEdge=ShortEdge"), {"@PJL SET OFEEDEDGE=SHORTEDGE\r\n"}, {}},
        {"toner save and product", raw("OCTonsparo=ON Colorreprod=Vivid"),
         {"@PJL SET TONSPARO=ON\r\n", "@PJL SET OCOLORPRODUCT=Vivid\r\n"}, {}},
        {"toner save from Tosp", raw("Tosp=Level3"), {"@PJL SET TONSPARO=ON\r\n"}, {}},
        {"toner save Tosp off", raw("Tosp=Off"), {"@PJL SET TONSPARO=OFF\r\n"}, {}},
        {"OCTonsparo before Tosp", raw("OCTonsparo=OFF Tosp=On"), {"@PJL SET TONSPARO=OFF\r\n"}, {}},
        {"tray and media type", media, {"!R!PSRC3;EXIT;"}, {"MTYP"}},
    };
    // Each case runs the whole chain on its own, with its own settings file and clock.
    for (const Case& c : cases) {
        Result r = run(c.job);
        for (const std::string& p : c.present)
            EXPECT_NE(r.header.find(p), std::string::npos) << c.name << ": missing " << p << "\n" << r.header;
        for (const std::string& a : c.absent)
            EXPECT_EQ(r.header.find(a), std::string::npos) << c.name << ": unexpected " << a;
        if (!c.log.empty()) {
            EXPECT_EQ(r.log, c.log) << c.name;
        }
        // A WARNING line must appear exactly when logHas is non-empty. With an empty logHas the
        // next check always passes, because find of an empty string returns 0.
        EXPECT_EQ(r.log.find("WARNING:") != std::string::npos, !c.logHas.empty()) << c.name << ": " << r.log;
        EXPECT_NE(r.log.find(c.logHas), std::string::npos) << c.name << ": " << r.log;
    }
}

// Names are cut to 77 bytes, or to 64 when the date stamp follows, and never inside a UTF-8
// character: 77 a's followed by a three-byte euro sign keep only the 77 a's. Only JobDate=true in
// lower case adds the date.
TEST(JobName, SourceCutAndDate)
{
    const std::string a77(77, 'a');
    const std::string a78(78, 'a');
    struct Case {
        const char* name;
        std::string raw;
        std::map<std::string, std::string, std::less<>> settings;
        std::string title;
        std::string expected;
    } cases[] = {
        {"title", "", {}, "Report", "Report"},
        {"title with date", "JobName=off JobDate=true", {}, "Report", "Report 240305 140709"},
        {"custom name from settings", "JobName=off", {{"CustomJobName", "Quarterly"}}, "Report", "Quarterly"},
        {"raw name wins", "JobName=Budget", {{"CustomJobName", "Quarterly"}}, "Report", "Budget"},
        // A print dialog's custom name is the name; an empty one, or
        // "Default", is none: the settings file's or the title.
        {"custom name wins", "JobName=Custom.Budget", {{"CustomJobName", "Quarterly"}}, "Report", "Budget"},
        {"custom name in any case", "jobname=custom.Budget", {}, "Report", "Budget"},
        {"empty custom name is none", "JobName=Custom.", {}, "Report", "Report"},
        {"Default is none", "JobName=Default", {{"CustomJobName", "Quarterly"}}, "Report", "Quarterly"},
        {"JobDate other than true", "JobDate=True", {}, "Report", "Report"},
        {"title with quote and CR LF", "", {}, "Bad \"Title\r\n@PJL SET X=1", "Bad Title@PJL SET X=1"},
        {"100 ASCII bytes keep 77", "", {}, std::string(100, 'a'), a77},
        {"100 ASCII bytes with date keep 64", "JobDate=true", {}, std::string(100, 'a'),
         std::string(64, 'a') + " 240305 140709"},
        {"78 bytes keep 77", "", {}, a78, a77},
        {"continuation at 79 keeps 78", "", {}, a78 + "\xC3\xA9" + std::string(20, 'b'), a78},
        {"three-byte character over the cut", "", {}, a77 + "\xE2\x82\xAC" + std::string(20, 'b'), a77},
    };
    for (const Case& c : cases) {
        Job job;
        job.raw = c.raw;
        job.settings = c.settings;
        job.title = c.title;
        Result r = run(job);
        // The name must agree in three places: the state, the header's JOB NAME line ending in LF,
        // and the trailer's EOJ line ending in CR LF.
        EXPECT_EQ(r.state.job.jobName, c.expected) << c.name;
        EXPECT_NE(r.header.find("@PJL JOB NAME=\"" + c.expected + "\"\n"), std::string::npos) << c.name;
        EXPECT_NE(r.trailer.find("@PJL EOJ NAME=\"" + c.expected + "\"\r\n"), std::string::npos) << c.name;
    }
}

// A user name and an option value each carry a quote and a line break. Both are taken out, so the
// injected text stays inside the line it arrived in and never starts a line of its own.
TEST(JobHeader, OutsideValuesCannotStartPjlCommands)
{
    Job job;
    job.user = "eve\"\n@PJL SET X=1";
    job.raw = "OCTonsparo='ON\r\n@PJL SET Y=2'";
    Result r = run(job);
    EXPECT_NE(r.header.find("@PJL SET USERNAME=\"eve@PJL SET X=1\"\n"), std::string::npos);
    EXPECT_NE(r.header.find("@PJL SET TONSPARO=ON@PJL SET Y=2\r\n"), std::string::npos);
    EXPECT_EQ(r.header.find("\n@PJL SET X"), std::string::npos);
    EXPECT_EQ(r.header.find("\n@PJL SET Y"), std::string::npos);
}

// A default state, as when no page was planned: the trailer still closes the job, with an empty
// name in EOJ.
TEST(JobTrailer, NoPageStillEndsTheJob)
{
    RasterState state;
    std::ostringstream out;
    writeJobTrailer(out, state);
    EXPECT_EQ(out.str(), kUelText + "@PJL EOJ NAME=\"\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n" + kUelText);
}

} // namespace
} // namespace orv::raster
