// What a print dialog sends reaches the device on every installed model: the
// custom job name, e-mail notice and account ID ("JobName=Custom.Quarterly"),
// the custom watermark text and page size, as the job carries them, beside a
// settings file or without one, and option names in any case. Read back from
// each model's device stream under the private scheduler; no "Custom." ever
// reaches the device.

#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/install/StagedInstall.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace orv::install {
namespace {

// What the device was told: the job name, the finish notice's address, the
// account ID and, where the model has them, the watermark and a custom size.
struct Told {
    std::string jobName;               // of the first JOB line
    std::optional<std::string> notice; // OJOBFINISHNOTICE
    std::optional<std::string> account;
    std::optional<std::string> watermark; // every page's, the PostScript model only
    std::string paper;                    // a custom size as the device takes it
};

// The value of the first line that begins with prefix, up to the line's end
// (a quote before it dropped); no value without such a line.
std::optional<std::string> valueAfter(const std::string& out, const std::string& prefix)
{
    const std::size_t at = out.find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    std::string value = out.substr(at + prefix.size(), out.find('\n', at) - at - prefix.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == '"'))
        value.pop_back();
    return value;
}

// The job name without the date and time the model may add ("%y%m%d %H%M%S").
std::string undated(std::string name)
{
    if (name.size() > 14 && name[name.size() - 14] == ' ' && name[name.size() - 7] == ' ')
        name.resize(name.size() - 14);
    return name;
}

Told toldInPostScript(const std::string& out)
{
    Told told;
    told.jobName = undated(valueAfter(out, "@PJL JOB NAME=\"").value_or(""));
    told.notice = valueAfter(out, "@PJL SET OJOBFINISHNOTICE=\"");
    const ps::test::DeviceTrace trace = ps::test::renderTrace(out);
    // The last of each before the first page is ejected.
    for (const std::string& e : trace.events) {
        if (e == "eject")
            break;
        if (e.starts_with("setmanagementnumber ("))
            told.account = e.substr(21, e.size() - 22);
        else if (e.starts_with("pagedevice PageSize "))
            told.paper = e.substr(20);
    }
    if (told.account == "0")
        told.account.reset(); // the PPD's own "no account"
    // The watermark every page shows: the text the first page shows, when each page has it.
    const std::vector<std::string> pages = ps::test::renderText(out);
    for (const char* text : {"Secret", "Draft", "Custom"})
        if (!pages.empty() && std::all_of(pages.begin(), pages.end(), [&](const std::string& page) {
                return page.find(text) != std::string::npos;
            }))
            told.watermark = told.watermark.value_or("") + text;
    return told;
}

Told toldInPdfHeader(const std::string& out)
{
    const std::string header = out.substr(0, out.find("@PJL ENTER LANGUAGE=PDF"));
    Told told;
    told.jobName = undated(valueAfter(header, "@PJL JOB NAME=\"").value_or(""));
    told.notice = valueAfter(header, "@PJL SET OJOBFINISHNOTICE=\"");
    told.account = valueAfter(header, "@PJL SET OJOBMANAGERCODE=");
    return told;
}

Told toldInPcl(const std::string& out)
{
    Told told;
    const raster::test::DecodedJob job = raster::test::decodePcl(out);
    EXPECT_EQ(job.error, "");
    std::string pjl;
    for (const std::string& line : job.pjl)
        pjl += line;
    told.jobName = undated(valueAfter(pjl, "@PJL JOB NAME=\"").value_or(""));
    told.notice = valueAfter(pjl, "@PJL SET OJOBFINISHNOTICE=\"");
    told.account = valueAfter(pjl, "@PJL SET OJOBMANAGERCODE=");
    if (!job.pages.empty())
        for (const std::string& command : job.pages.front().device)
            if (const std::size_t at = command.find("SCSZ "); at != std::string::npos)
                told.paper = command.substr(at + 5, command.find(", I;") - at - 5);
    return told;
}

// The scheduler's log lines of one job that are not debugging lines.
std::string jobLog(const test::Cupsd& cupsd, int id)
{
    std::string lines;
    std::istringstream log(cupsd.errorLog());
    for (std::string line; std::getline(log, line);)
        if (!line.starts_with("D ") && line.find("[Job " + std::to_string(id) + "]") != std::string::npos)
            lines += line + "\n";
    return lines;
}

struct DialogModel {
    std::string file;
    Told (*read)(const std::string&);
    bool notice;           // the model sends a job-finish notice
    std::vector<std::string> extra; // the model's own custom values, asked with the others
};

const std::vector<DialogModel> kDialogModels{
    {"orvalin-cirra-c5260.ppd", toldInPostScript, true, {"Wren=True", "Wtxt=Custom.Secret", "PageSize=Custom.432x720"}},
    {"orvalin-cirra-p4550.ppd", toldInPdfHeader, true, {}},
    {"jxmevo-lumo-m3040.ppd", toldInPcl, false, {"PageSize=Custom.432x720"}},
    {"dalmorin-vesta-c2630.ppd", toldInPcl, false, {}},
};

// The settings file's other values, as the settings application writes them.
const std::string kStored = "CustomJobName=Stored\nEMailNotification=stored@example.org\n"
                            "OmManagment=9999\nCustomAccountID=9999\n";

struct DialogCase {
    std::string name;
    std::vector<std::string> options;
    bool withSettings;
    Told expected; // the notice only where the model sends one; watermark and paper only with extra
};

const std::vector<DialogCase> kDialogCases{
    {"CustomValues",
     {"JobName=Custom.Quarterly", "Email=Custom.me@example.com", "OmManagment=Custom.1234"},
     false,
     {"Quarterly", "me@example.com", "1234", "Secret", "[432 720]"}},
    {"CustomValuesBesideASettingsFile",
     {"JobName=Custom.Quarterly", "Email=Custom.me@example.com", "OmManagment=Custom.1234"},
     true,
     {"Quarterly", "me@example.com", "1234", "Secret", "[432 720]"}},
    {"OffAndDefaultLeaveTheSettingsFile",
     {"JobName=off", "Email=off", "OmManagment=Default"},
     true,
     {"Stored", "stored@example.org", "9999", "Secret", "[432 720]"}},
    {"EmptyCustomValuesAreNone",
     {"JobName=Custom.", "Email=Custom.", "OmManagment=Custom."},
     false,
     {"Dialog", std::nullopt, std::nullopt, "Draft", "[432 720]"}},
};

// The options of a PPD that take a custom value ("*CustomJobName True/...").
std::set<std::string> customOptions(const std::string& ppd)
{
    std::set<std::string> options;
    std::istringstream text(test::readFile(ppd));
    for (std::string line; std::getline(text, line);) {
        const std::size_t end = line.find(" True");
        if (line.starts_with("*Custom") && end != std::string::npos && line.find_first_of(" :") == end)
            options.insert(line.substr(7, end - 7));
    }
    return options;
}

// The options a case list asks of a model as custom values.
std::set<std::string> askedCustom(const DialogModel& model)
{
    std::set<std::string> asked;
    std::vector<std::string> options = model.extra;
    for (const DialogCase& c : kDialogCases)
        options.insert(options.end(), c.options.begin(), c.options.end());
    for (const std::string& option : options)
        if (const std::size_t eq = option.find("=Custom."); eq != std::string::npos)
            asked.insert(option.substr(0, eq));
    return asked;
}

TEST(DialogValues, ReachTheDeviceOnEveryModel)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    // Every custom value a model's PPD offers is asked below.
    for (const DialogModel& model : kDialogModels) {
        const std::set<std::string> offered = customOptions(install.staged(ORV_MODEL_DIR) + "/" + model.file);
        const std::set<std::string> asked = askedCustom(model);
        for (const std::string& option : offered)
            EXPECT_TRUE(asked.contains(option)) << model.file << " offers a custom " << option << " no case asks";
    }
    test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    std::string why;
    auto cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", install.filter("orvfilter_pdf_E")},
                                      {"orvfilter_E", install.filter("orvfilter_E")},
                                      {"orvfilter_ras_E", install.filter("orvfilter_ras_E")}},
                                     {},
                                     fs::path(install.staged(ORV_MODEL_DIR)).parent_path().string()},
                                    &why);
    if (!cupsd)
        GTEST_SKIP() << why;
    // A PDF for the models that print it; the PostScript model takes the
    // same pages as PostScript, straight to pstops (a PDF comes the same way
    // after pdftops, which adds only time here).
    const std::string ps = cupsd->dir().write("doc.ps", ps::test::psDocument(2));
    auto pdf = raster::test::ghostscript(cupsd->dir().str(), "doc", ps::test::psDocument(2), "pdfwrite");
    ASSERT_TRUE(pdf) << "Ghostscript cannot make the test document";
    test::UserFiles files(ORV_TEST_DATA_ROOT, account.name());

    // Every job on a queue of its own, all printing at once.
    struct Running {
        const DialogModel* model;
        const DialogCase* asked;
        std::string device;
        int id;
    };
    std::vector<Running> running;
    for (const DialogModel& model : kDialogModels) {
        for (const DialogCase& asked : kDialogCases) {
            const std::string queue = "Q" + std::to_string(running.size());
            auto device = cupsd->addModelQueue(queue, "orvalin/" + model.file);
            ASSERT_TRUE(device) << cupsd->lastError();
            if (asked.withSettings)
                files.write(queue + ".cfg", kStored);
            std::vector<std::string> options = asked.options;
            for (const std::string& extra : model.extra) {
                // The case's empty custom text.
                std::string option = extra;
                if (asked.name == "EmptyCustomValuesAreNone" && option.starts_with("Wtxt="))
                    option = "Wtxt=Custom.";
                options.push_back(option);
            }
            auto id = cupsd->print(queue, model.read == toldInPostScript ? ps : *pdf, account.name(), "Dialog",
                                   options);
            ASSERT_TRUE(id) << cupsd->lastError();
            running.push_back({&model, &asked, *device, *id});
        }
    }
    for (const Running& job : running) {
        SCOPED_TRACE(job.model->file + " " + job.asked->name);
        const std::string state = cupsd->waitForJob(job.id, 300);
        EXPECT_EQ(state, "completed") << jobLog(*cupsd, job.id);
        if (state != "completed")
            continue;
        const std::string out = test::readFile(job.device);
        if (const char* dump = getenv("ORV_DIALOG_VALUES_DUMP"))
            test::writeFile(std::string(dump) + "/" + std::to_string(job.id) + ".prn", out);
        EXPECT_EQ(out.find("Custom."), std::string::npos) << "a custom value reached the device whole";
        const Told told = job.model->read(out);
        const Told& expected = job.asked->expected;
        EXPECT_EQ(told.jobName, expected.jobName);
        EXPECT_EQ(told.notice, job.model->notice ? expected.notice : std::nullopt);
        // A model without the notice says so when the job carries an address.
        if (!job.model->notice && expected.notice && !job.asked->withSettings) {
            const std::string log = jobLog(*cupsd, job.id);
            EXPECT_TRUE(log.find("W ") != std::string::npos && log.find("me@example.com") != std::string::npos &&
                        log.find("left out") != std::string::npos)
                << log;
        }
        EXPECT_EQ(told.account, expected.account);
        const bool customSize = std::find(job.model->extra.begin(), job.model->extra.end(),
                                          "PageSize=Custom.432x720") != job.model->extra.end();
        if (job.model->read == toldInPostScript) {
            EXPECT_EQ(told.watermark, expected.watermark);
        }
        if (customSize) {
            // 6 x 10 inches, in the raster models' "!R!" command in inches.
            EXPECT_EQ(told.paper, job.model->read == toldInPcl ? "6.00, 10.00" : expected.paper);
        }
    }
}

} // namespace
} // namespace orv::install
