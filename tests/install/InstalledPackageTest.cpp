// The package as `cmake --install` lays it out, under the real scheduler: the
// three filters installed under the names the PPDs use, three queues, PDF,
// PostScript and raster jobs printed with lp by a local user with a settings
// file, each device file checked; and a raster job cancelled mid-page. And the
// settings application: its three editions, desktop entry, icon and data root,
// and the privileged writer at its configured path.

#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/install/StagedInstall.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/SlowDevice.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::install {
namespace {

const std::string kFixtures = ORV_TEST_FIXTURES "/ppd/";
const std::string kPjlTrailer = "\033%-12345X@PJL\n@PJL EOJ\n@PJL EOJ\n\033%-12345X";

class InstalledPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_install.result().exitStatus, 0) << m_install.result().err;
        for (const char* name : {"orvfilter_pdf_E", "orvfilter_E", "orvfilter_ras_E"})
            ASSERT_EQ(access(m_install.filter(name).c_str(), X_OK), 0) << name << " is not installed";
        if (!m_account.available())
            GTEST_SKIP() << m_account.why();
        std::string why;
        m_cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", m_install.filter("orvfilter_pdf_E")},
                                       {"orvfilter_E", m_install.filter("orvfilter_E")},
                                       {"orvfilter_ras_E", m_install.filter("orvfilter_ras_E")}},
                                      {}},
                                     &why);
        if (!m_cupsd)
            GTEST_SKIP() << why;
        m_pdf = raster::test::ghostscript(m_cupsd->dir().str(), "doc",
                                           "%!PS\n/Helvetica findfont 30 scalefont setfont\n"
                                           "1 1 3 { /n exch def 72 700 moveto (Page ) show n 1 string cvs show\n"
                                           "72 100 200 n 100 mul rectfill showpage } for\n",
                                           "pdfwrite");
        if (!m_pdf)
            GTEST_SKIP() << "Ghostscript cannot make the test document";
    }

    StagedInstall m_install;
    test::LocalAccount m_account;
    std::unique_ptr<test::Cupsd> m_cupsd;
    std::optional<std::string> m_pdf;
};

TEST_F(InstalledPackage, EveryQueuePrintsWhatItTakes)
{
    test::UserFiles files(ORV_TEST_DATA_ROOT, m_account.name());
    for (const char* queue : {"OrvPdf", "OrvPs", "OrvRas"})
        files.write(std::string(queue) + ".cfg", "CustomJobName=Quarterly\nEMailNotification=ops@example.org\n");
    auto pdfQueue = m_cupsd->addQueue("OrvPdf", kFixtures + "orvalin-pdf-test.ppd");
    auto psQueue = m_cupsd->addQueue("OrvPs", kFixtures + "orvalin-ps-test.ppd");
    auto rasQueue = m_cupsd->addQueue("OrvRas", kFixtures + "orvalin-raster-test.ppd");
    ASSERT_TRUE(pdfQueue && psQueue && rasQueue) << m_cupsd->lastError();

    const std::string ps = m_cupsd->dir().write(
        "doc.ps", "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%Page: 1 1\n72 72 moveto 300 300 lineto stroke "
                  "showpage\n%%Page: 2 2\n72 72 200 200 rectfill showpage\n%%EOF\n");
    cups_page_header2_t k8 = raster::test::makeHeader(CUPS_CSPACE_K, 8, 300, 200, 300);
    const std::string ras = m_cupsd->dir().write(
        "doc.ras", raster::test::writeRaster({raster::test::makePage(k8, [](unsigned b, unsigned y) {
            return static_cast<std::uint8_t>(b + y);
        })}));

    struct Job {
        std::string queue, file, device;
        int pages;
    };
    const std::vector<Job> jobs{
        {"OrvPdf", *m_pdf, *pdfQueue, 3}, {"OrvPs", *m_pdf, *psQueue, 3}, {"OrvRas", *m_pdf, *rasQueue, 3},
        {"OrvPs", ps, *psQueue, 2},       {"OrvRas", ps, *rasQueue, 2},   {"OrvRas", ras, *rasQueue, 1},
    };
    for (const Job& j : jobs) {
        SCOPED_TRACE(j.queue + " " + fs::path(j.file).filename().string());
        auto id = m_cupsd->print(j.queue, j.file, m_account.name(), "Report", {});
        ASSERT_TRUE(id) << m_cupsd->lastError();
        ASSERT_EQ(m_cupsd->waitForJob(*id), "completed") << m_cupsd->errorLog();
        const std::string out = test::readFile(j.device);
        // Every job a header opens is closed, whatever the road.
        EXPECT_EQ(test::pjlJobFramingProblem(out), "");
        if (j.queue == "OrvPdf") {
            // The PDF goes through byte for byte, behind the header and before the trailer.
            const std::string pdf = test::readFile(j.file);
            EXPECT_NE(out.find("@PJL JOB NAME=\"Quarterly "), std::string::npos);
            EXPECT_NE(out.find("@PJL SET USERNAME=\"" + m_account.name() + "\"\n"), std::string::npos);
            EXPECT_NE(out.find("@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"\n"), std::string::npos);
            EXPECT_TRUE(out.ends_with("@PJL ENTER LANGUAGE=PDF\n" + pdf + kPjlTrailer));
        } else if (j.queue == "OrvPs") {
            EXPECT_TRUE(out.starts_with("\n\033%-12345X@PJL JOB NAME=\"Quarterly\"\n")) << out.substr(0, 200);
            EXPECT_NE(out.find("@PJL SET USERNAME=\"" + m_account.name() + "\"\n"), std::string::npos);
            EXPECT_NE(out.find("@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS-Adobe-3.0"), std::string::npos);
            EXPECT_EQ(renderedPages(j.device), j.pages);
        } else {
            raster::test::DecodedJob decoded = raster::test::decodePcl(out);
            EXPECT_EQ(decoded.error, "");
            EXPECT_EQ(decoded.pages.size(), static_cast<std::size_t>(j.pages));
            EXPECT_NE(out.find("@PJL SET USERNAME=\"" + m_account.name() + "\"\n"), std::string::npos);
            EXPECT_TRUE(out.ends_with("@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X"));
        }
    }
}

TEST_F(InstalledPackage, CancelledRasterJobLeavesACleanDeviceStream)
{
    auto device = m_cupsd->addQueue("OrvRas", kFixtures + "orvalin-raster-test.ppd");
    ASSERT_TRUE(device) << m_cupsd->lastError();
    test::SlowDevice printer(*device);
    ASSERT_TRUE(printer.ok());
    // Colour pages far larger than the pipe, so the filter waits inside page 1
    // for the device while the cancel comes.
    cups_page_header2_t rgb = raster::test::makeHeader(CUPS_CSPACE_RGB, 8, 1200, 1700, 300);
    raster::test::TestPage page{rgb, {}};
    for (unsigned y = 0; y < rgb.cupsHeight; ++y)
        page.rows.push_back(raster::test::randomRow(rgb.cupsBytesPerLine, y));
    const std::string file = m_cupsd->dir().write("big.ras", raster::test::writeRaster({page, page}));

    ASSERT_EQ(test::printAndCancel(*m_cupsd, printer, "OrvRas", file, m_account.name(), "Big"), "canceled");

    const std::string& out = printer.data();
    raster::test::DecodedJob decoded = raster::test::decodePcl(out);
    EXPECT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.pages.size(), 1u);
    EXPECT_TRUE(decoded.pages.back().rasterEnded);
    // A cancelled job ends with the printer reset and then the job trailer.
    EXPECT_TRUE(out.ends_with("\033E\033%-12345X@PJL EOJ NAME=\"Big\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X"));
    EXPECT_EQ(test::pjlJobFramingProblem(out), "");
}

// The partner editions are the maker's program under their own names: hard
// links, or copies where links are refused, never symbolic links (the edition
// is the file name the program resolves for itself).
TEST(InstalledApplication, EditionsDesktopEntryIconAndDataRoot)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    const std::string bin = install.staged(ORV_INSTALL_BINDIR "/");
    struct stat maker {};
    ASSERT_EQ(lstat((bin + "orvdialog4").c_str(), &maker), 0);
    ASSERT_TRUE(S_ISREG(maker.st_mode));
    EXPECT_EQ(maker.st_mode & 0777, 0755u);
    const std::string program = test::readFile(bin + "orvdialog4");
    for (const char* edition : {"orvdialog4", "jx_mevo_dialog4", "dalmorin_dialog4"}) {
        SCOPED_TRACE(edition);
        struct stat st {};
        ASSERT_EQ(lstat((bin + edition).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (st.st_ino != maker.st_ino) {
            EXPECT_EQ(test::readFile(bin + edition), program);
        }
        // Each starts without any display for its consent switch ("-t" last: nothing is written).
        test::ProcessSpec spec;
        spec.program = bin + edition;
        spec.argv = {edition, "-t"};
        spec.env = test::filterEnv({{"USER", "nobody-" + std::to_string(getpid())}});
        test::ProcessResult r = test::runProcess(spec);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }

    // A menu entry per edition: its own name, its program and its own icon,
    // valid by the desktop entry rules.
    std::set<std::string> names;
    std::set<std::string> icons;
    for (const char* edition : {"orvdialog4", "jx_mevo_dialog4", "dalmorin_dialog4"}) {
        SCOPED_TRACE(edition);
        const std::string path = install.staged(ORV_INSTALL_DATADIR "/applications/") + edition + ".desktop";
        const std::string entry = test::readFile(path);
        EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
        EXPECT_NE(entry.find("\nExec=" + std::string(edition) + "\n"), std::string::npos);
        EXPECT_NE(entry.find("\nIcon=" + std::string(edition) + "\n"), std::string::npos);
        const std::size_t name = entry.find("\nName=");
        ASSERT_NE(name, std::string::npos);
        names.insert(entry.substr(name + 6, entry.find('\n', name + 1) - name - 6));
        const std::string icon = test::readFile(install.staged(ORV_INSTALL_DATADIR "/icons/hicolor/scalable/apps/") +
                                                edition + ".svg");
        EXPECT_NE(icon.find("<svg"), std::string::npos);
        icons.insert(icon);
        if (access("/usr/bin/desktop-file-validate", X_OK) == 0) {
            test::ProcessSpec validate;
            validate.program = "/usr/bin/desktop-file-validate";
            validate.argv = {"desktop-file-validate", path};
            const test::ProcessResult r = test::runProcess(validate);
            EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_EQ(names.size(), 3u) << "the editions' entries share a name";
    EXPECT_EQ(icons.size(), 3u) << "the editions' entries share an icon";

    // Every account can make its own directory in the data root; the setgid
    // bit gives what they write the group lp, whose filters read it.
    struct stat root {};
    ASSERT_EQ(stat(install.staged(ORV_TEST_DATA_ROOT).c_str(), &root), 0);
    EXPECT_TRUE(S_ISDIR(root.st_mode));
    EXPECT_EQ(root.st_mode & 07777, 03777u);
    const group* lp = getgrnam("lp");
    if (geteuid() == 0 && lp) {
        EXPECT_EQ(root.st_gid, lp->gr_gid);
    }
}

// The privileged writer lies at the path the application starts it by, and
// answers a call without options with its usage line alone.
TEST(InstalledApplication, PrivilegedWriterAtItsConfiguredPath)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    const std::string writer = install.staged(ORV_PPD_WRITER_PATH);
    struct stat st {};
    ASSERT_EQ(lstat(writer.c_str(), &st), 0) << writer;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    test::ProcessSpec spec;
    spec.program = writer;
    spec.argv = {"orvPPDWrite_E", "some_queue"};
    spec.env = test::filterEnv();
    const test::ProcessResult r = test::runProcess(spec);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orvPPDWrite_E: usage: orvPPDWrite_E QUEUE KEYWORD=CHOICE...\n");
}

} // namespace
} // namespace orv::install
