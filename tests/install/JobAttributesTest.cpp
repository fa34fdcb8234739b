// A job's own collation, sides, media and colour reach the device as the job
// asked on every installed model: no choice of another option (its default
// above all) undoes them. Read from what the device acts on before the first
// page: the PostScript model's stream run by Ghostscript with the device
// prelude (the last page-device setting before the first page is ejected),
// the PDF model's PJL header, the raster models' PJL and PCL page set-up.

#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/install/StagedInstall.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace orv::install {
namespace {

// What the device was told to do with the job.
struct DeviceSettings {
    std::optional<bool> collated;
    std::string sides;              // "one-sided", "long-edge" or "short-edge"
    std::string paper;              // "A4", "Letter", "A5", or what was found
    std::optional<bool> colour;     // none where the model has no colour to choose
};

std::string paperOfPoints(const std::string& size)
{
    if (size == "[595 842]")
        return "A4";
    if (size == "[612 792]")
        return "Letter";
    if (size == "[420 595]")
        return "A5";
    return size;
}

std::string sidesOf(bool duplex, bool tumble)
{
    return !duplex ? "one-sided" : tumble ? "short-edge" : "long-edge";
}

// The PostScript model: the last setting of each before the first page ends.
DeviceSettings fromPostScript(const std::string& out)
{
    DeviceSettings found;
    bool duplex = false, tumble = false;
    const ps::test::DeviceTrace trace = ps::test::renderTrace(out);
    for (const std::string& e : trace.events) {
        if (e == "eject")
            break;
        if (e.starts_with("pagedevice Collate "))
            found.collated = e.ends_with("true");
        else if (e.starts_with("setduplexmode ") || e.starts_with("pagedevice Duplex "))
            duplex = e.ends_with("true");
        else if (e.starts_with("settumble ") || e.starts_with("pagedevice Tumble "))
            tumble = e.ends_with("true");
        else if (e.starts_with("pagedevice PageSize "))
            found.paper = paperOfPoints(e.substr(20));
        else if (e.starts_with("pagedevice ProcessColorModel "))
            found.colour = !e.ends_with("/DeviceGray");
    }
    found.sides = sidesOf(duplex, tumble);
    return found;
}

// The PDF model: the PJL header before the PDF.
DeviceSettings fromPdfHeader(const std::string& out)
{
    DeviceSettings found;
    bool duplex = false, tumble = false;
    std::istringstream lines(out.substr(0, out.find("@PJL ENTER LANGUAGE=PDF")));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("@PJL SET QTY="))
            found.collated = true;
        else if (line.starts_with("@PJL SET COPIES="))
            found.collated = false;
        else if (line.starts_with("@PJL SET DUPLEX="))
            duplex = line == "@PJL SET DUPLEX=ON";
        else if (line.starts_with("@PJL SET BINDING="))
            tumble = line == "@PJL SET BINDING=SHORTEDGE";
        else if (line.starts_with("@PJL SET PAPER="))
            found.paper = line.substr(15) == "LETTER" ? "Letter" : line.substr(15);
        else if (line.starts_with("@PJL SET OCOLORMODE="))
            found.colour = line == "@PJL SET OCOLORMODE=COLOR";
    }
    found.sides = sidesOf(duplex, tumble);
    return found;
}

// The raster models: the PJL header, then the first page's set-up (its
// paper command and the device's own copies, "&l<n>X").
DeviceSettings fromPcl(const std::string& out)
{
    DeviceSettings found;
    bool duplex = false, tumble = false;
    const raster::test::DecodedJob job = raster::test::decodePcl(out);
    EXPECT_EQ(job.error, "");
    for (std::string line : job.pjl) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.starts_with("@PJL SET QTY="))
            found.collated = true;
        else if (line.starts_with("@PJL SET DUPLEX="))
            duplex = line == "@PJL SET DUPLEX=ON";
        else if (line.starts_with("@PJL SET BINDING="))
            tumble = line == "@PJL SET BINDING=SHORTEDGE";
        else if (line.starts_with("@PJL SET OCOLORMODE="))
            found.colour = line == "@PJL SET OCOLORMODE=COLOR";
    }
    found.sides = sidesOf(duplex, tumble);
    if (job.pages.empty())
        return found;
    const raster::test::DecodedPage& first = job.pages.front();
    for (const std::string& command : first.commands)
        if (command.starts_with("&l") && command.ends_with("X") && command != "&l1X")
            found.collated = false; // the device makes the copies page by page
    for (const std::string& command : first.device) {
        if (command.find("spsz8;") != std::string::npos)
            found.paper = "A4";
        else if (command.find("spsz6;") != std::string::npos)
            found.paper = "Letter";
        else if (command.find("spsz13;") != std::string::npos)
            found.paper = "A5";
    }
    return found;
}

struct ModelRoad {
    std::string file;
    DeviceSettings (*read)(const std::string&);
    std::string colourChoice; // the model's own colour choice; empty: a monochrome model
};

const std::vector<ModelRoad> kModelRoads{
    {"orvalin-cirra-c5260.ppd", fromPostScript, "ColorModel=CMYK"},
    {"orvalin-cirra-p4550.ppd", fromPdfHeader, "ColorModel=CMYK"},
    {"jxmevo-lumo-m3040.ppd", fromPcl, ""},
    {"dalmorin-vesta-c2630.ppd", fromPcl, "ColorModel=RGB"},
};

// The attributes a job asks for: the standard ones, or the model's own
// options (with its colour choice when asked).
struct Asked {
    std::string name;
    std::vector<std::string> options;
    bool modelColour;
    DeviceSettings expected;
};

const std::vector<Asked> kAskedOfEveryModel{
    {"UncollatedByTheStandardAttribute",
     {"copies=3", "collate=false", "sides=two-sided-long-edge", "media=Letter", "print-color-mode=monochrome"},
     false,
     {false, "long-edge", "Letter", false}},
    {"UncollatedByTheModelsOptions", {"copies=3", "Coll=False", "Duplex=None", "PageSize=A5"}, true,
     {false, "one-sided", "A5", true}},
    {"CollatedInColour", {"copies=2", "collate=true", "sides=two-sided-short-edge", "media=A4", "print-color-mode=color"},
     false,
     {true, "short-edge", "A4", true}},
};

TEST(JobAttributes, ReachTheDeviceAsAskedOnEveryModel)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    std::string why;
    auto cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", install.filter("orvfilter_pdf_E")},
                                      {"orvfilter_E", install.filter("orvfilter_E")},
                                      {"orvfilter_ras_E", install.filter("orvfilter_ras_E")}},
                                     {},
                                     fs::path(install.staged(ORV_MODEL_DIR)).parent_path().string()},
                                    &why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto pdf = raster::test::ghostscript(cupsd->dir().str(), "doc", ps::test::psDocument(2), "pdfwrite");
    ASSERT_TRUE(pdf) << "Ghostscript cannot make the test document";

    // Every job on a queue of its own, all printing at once.
    struct Running {
        const ModelRoad* model;
        const Asked* asked;
        std::string device;
        int id;
    };
    std::vector<Running> running;
    for (const ModelRoad& model : kModelRoads) {
        for (const Asked& asked : kAskedOfEveryModel) {
            const std::string queue = "Q" + std::to_string(running.size());
            auto device = cupsd->addModelQueue(queue, "orvalin/" + model.file);
            ASSERT_TRUE(device) << cupsd->lastError();
            std::vector<std::string> options = asked.options;
            if (asked.modelColour && !model.colourChoice.empty())
                options.push_back(model.colourChoice);
            auto id = cupsd->print(queue, *pdf, "orvattr", "Attributes", options);
            ASSERT_TRUE(id) << cupsd->lastError();
            running.push_back({&model, &asked, *device, *id});
        }
    }
    for (const Running& job : running) {
        SCOPED_TRACE(job.model->file + " " + job.asked->name);
        ASSERT_EQ(cupsd->waitForJob(job.id, 300), "completed") << cupsd->errorLog();
        const DeviceSettings found = job.model->read(test::readFile(job.device));
        const DeviceSettings& expected = job.asked->expected;
        EXPECT_EQ(found.collated, expected.collated);
        EXPECT_EQ(found.sides, expected.sides);
        EXPECT_EQ(found.paper, expected.paper);
        EXPECT_EQ(found.colour, job.model->colourChoice.empty() ? std::nullopt : expected.colour);
    }
}

} // namespace
} // namespace orv::install
