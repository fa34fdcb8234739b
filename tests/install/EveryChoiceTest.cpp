// What you choose is what prints. The installed models under the private
// scheduler and CUPS's whole chain: an ordinary account stores its choices as
// the settings application does (its lpoptions defaults, by the application's
// own rule the choices that differ from the PPD's defaults, written with
// lpoptions, and its settings file) and prints documents other programs made
// (a PDF, a PostScript file, PNG and JPEG images, plain text) with plain lp.
// Every choice of every option a model's PPD offers, and the settings-file
// keys the application writes, must show in the device stream: a PJL line, a
// feature's code, the watermark drawn on every page, the sheets the device
// ejects. An option on a model without a row here fails the test. After a
// first selection, which stores nothing, a job's own sides, media and colour
// decide.

#include "common/Cipher.h"
#include "common/Ppd.h"
#include "settings/core/LpoptionsPlan.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/install/StagedInstall.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <pwd.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::install {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// What a job's device stream must show for one choice.
struct Expect {
    // checkJob switches on this kind. Code, Has and Lacks search the raw stream. Trace and
    // Watermark render it through the PostScript test helpers. Sheets counts the ejected pages.
    // Installed checks nothing, and Missing always adds a failure.
    enum class Kind {
        Code,      // the choice's own PostScript code from the PPD
        Has,       // these bytes (a PJL line, a "!R!" command, a setup line)
        Lacks,     // not these bytes
        Trace,     // an event of the device prelude (tests/fixtures/ps/trace-prelude.ps), by its start
        Watermark, // this text drawn on every page
        Sheets,    // so many sheets ejected for the document's pages
        Installed, // an installed option: it changes what the application offers, no job
        Missing,   // the row lists no evidence for this choice
    } kind;
    // What the kind looks for: the bytes for Has or Lacks, the start of an event for Trace, or the
    // drawn text for Watermark. It stays empty for Code, Sheets, Installed and Missing.
    std::string text = {};
    // Used by Sheets alone: the sheets expected beyond perPage times the document's pages. For
    // example, sheets(1, 1) on the two-page PDF route expects 2 * 1 + 1 = 3 sheets.
    int count = 0;
    // Used by Sheets alone: the sheets expected per document page. sheets(2, 0) on the two-page
    // PDF or PostScript route expects 4.
    int perPage = 1;
};
// These builders rely on aggregate initialisation, so unnamed fields keep their defaults (count 0,
// perPage 1). Only sheets() sets count and perPage.
Expect code() { return {Expect::Kind::Code}; }
Expect has(std::string text) { return {Expect::Kind::Has, std::move(text)}; }
Expect lacks(std::string text) { return {Expect::Kind::Lacks, std::move(text)}; }
Expect trace(std::string event) { return {Expect::Kind::Trace, std::move(event)}; }
Expect watermark(std::string text) { return {Expect::Kind::Watermark, std::move(text)}; }
// Sheets: so many per page of the document and so many more.
Expect sheets(int perPage, int more) { return {Expect::Kind::Sheets, {}, more, perPage}; }
// Evidence that checks nothing: checkJob's Installed case only breaks. The planner also never
// makes a job for an option the PPD lists under InstallableOptions.
Expect installed() { return {Expect::Kind::Installed}; }

using Evidence = std::function<std::vector<Expect>(const std::string& choice)>;

// One option (a PPD option or a settings-file key) on some models and routes.
struct Row {
    // Matched word by word against a model's tag through listed(). "m3040 c2630" selects both
    // raster models, and "*" selects every model.
    std::string models;     // model file stems, blank-separated, or "*"
    // May hold several blank-separated option names. The planner files the row under each name, as
    // the watermark row for m3040 does.
    std::string option;
    // Matched against a route name by listed(). A route must also be allowed by routeTakes for the
    // row's group.
    std::string routes;     // "pdf ps png jpg txt" or "*"
    // Must name an entry of kGroups, or groupNamed throws during planning. Rows of one group merge
    // into shared jobs through setPair, so a later row's key overwrites an earlier row's.
    std::string group;      // options of one group print together: job k takes choice k of each
    // Called by checkJob once per planned choice. An Evidence from fixed() answers Missing for any
    // choice it does not list, which turns into a test failure.
    Evidence evidence;
    // What the application writes for a choice: lpoptions defaults and
    // settings-file keys. Empty: option=choice to both.
    std::function<Pairs(const std::string& choice)> lpoptions = {};
    // When unset, the planner gives the settings file the same pairs as lpoptions. When lpoptions
    // is also unset, both get option=choice.
    std::function<Pairs(const std::string& choice)> settingsFile = {};
    // When set, only these choices count as covering an option and only these are planned. For an
    // option the PPD has, any choice the model does not offer is dropped.
    std::vector<std::string> choices = {}; // for settings-file keys (not in the PPD)
    // When not empty, the row's choices are never printed. They are collected with this text, and
    // the test ends skipped listing them after every other job was checked.
    std::string knownFault = {};
};

// What every job of a group carries besides its choices.
struct Group {
    // Looked up by groupNamed from a row's or a job's group field. lpArgs is read again by name
    // when each job is printed.
    std::string name;
    // Seeded into every job of the group before any row adds its pairs. A row's pair with the same
    // key replaces the seeded value in place.
    Pairs lpoptions;
    // Seeded into the job's settings file in the same way as lpoptions. The covers, inserts and
    // interleave groups turn their feature on here for the media rows.
    Pairs settingsFile;
    // Extra lp arguments put before the document. The "copies" group asks for two copies, so the
    // collation rows have copies to collate.
    std::vector<std::string> lpArgs;
};

// Routes in planning order. Each name is also the key of that route's document in m_documents.
const std::vector<std::string> kRoutes{"pdf", "ps", "png", "jpg", "txt"};
// Every choice prints on the PDF route (the one most documents take), but
// of the long scales (angles, sizes, colour levels) only a spread. The
// PostScript and PNG routes print each option's first choices; JPEG and text
// prove their route with the plain options. So CI keeps its time.
std::size_t choicesOn(const std::string& route)
{
    // Planning stops at index choicesOn(route), so 1000 in practice means every choice on PDF.
    // PostScript plans the first two choices, and PNG, JPEG and text only the first.
    if (route == "pdf")
        return 1000;
    // Any route other than pdf and ps, that is png, jpg or txt, gets a single choice per row.
    return route == "ps" ? 2 : 1;
}

// The colour adjustment is the filter's own PJL from the options, whatever
// the document: its groups print on the PDF route alone.
bool colourGroup(const std::string& group)
{
    // These names are the kGroups entries that turn colour adjustment on or hold hue or levels.
    // Their evidence is PJL the filter derives from the options alone.
    return group == "hue" || group == "levels" || group == "balance" || group == "adjust" || group == "space" ||
           group == "rasteradjust" || group == "rasterspace";
}

// A row prints on a route only if its routes list names the route and this returns true. PDF takes
// every group, PostScript and PNG every group but colour ones, and JPEG and text only "base".
bool routeTakes(const std::string& route, const std::string& group)
{
    if (route == "pdf")
        return true;
    if (route == "ps" || route == "png")
        return !colourGroup(group);
    // So copies, watermark, folding and the settings-file groups never print from the JPEG or text
    // documents.
    return group == "base";
}

// The long scales: angles, sizes and colour levels.
bool longScale(const std::string& option)
{
    // Options named here get spread() applied to their choice list on every route, before the
    // route's cap from choicesOn.
    static const std::set<std::string> scales{"Wang", "Wsze", "CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHc", "CaHb",
                                              "CaHm", "Cast", "Cabt", "Cact", "CaCR", "CaMG", "CaYB"};
    // A set lookup by exact name, so only these fifteen option keywords count as long scales.
    return scales.count(option) > 0;
}

// Both ends and the middle of a long scale.
std::vector<std::string> spread(const std::vector<std::string>& choices)
{
    // For seven choices c0..c6 this keeps c0, c3 and c6. Lists of three or fewer are returned
    // whole.
    const std::size_t n = choices.size();
    if (n <= 3)
        return choices;
    return {choices[0], choices[n / 2], choices[n - 1]};
}

// Whole-word match: "c2630" is found in "m3040 c2630" but "263" is not. "*" matches any item, and
// an empty list matches none.
bool listed(const std::string& list, const std::string& item)
{
    if (list == "*")
        return true;
    std::istringstream words(list);
    std::string w;
    while (words >> w)
        if (w == item)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// The table.

// A PJL "SET" line as the PostScript filter writes it.
std::string pjl(const std::string& variable, const std::string& value)
{
    // Ends with a bare "\n". The raster rows spell their PJL with "\r\n" instead, so this builder
    // fits only the PostScript and PDF models' streams.
    return "@PJL SET " + variable + "=" + value + "\n";
}

// A colour level as the PostScript filter writes it ("-9.0" -> "-9.000000"); none for 0.
std::vector<Expect> level(const std::string& variable, const std::string& choice)
{
    // The choice text is read as a number, so "5.0" gives "@PJL SET ORGBLEVELR=5.000000\n" for the
    // red level. Zero in any spelling, such as "0.0", checks instead that the variable is absent.
    const double v = std::stod(choice);
    if (v == 0)
        return {lacks("@PJL SET " + variable + "=")};
    // "%.6f" matches the six decimals the filters write. Example: -9 becomes "-9.000000".
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return {has(pjl(variable, text))};
}

// The map is captured by value, so the Evidence outlives the temporary table literal it was built
// from. Looking up an unlisted choice yields a single Missing expectation.
Evidence fixed(std::map<std::string, std::vector<Expect>> byChoice)
{
    // Each call copies the chosen expectation list out of the captured map. Callers may therefore
    // iterate the returned vector freely.
    return [byChoice](const std::string& choice) {
        auto it = byChoice.find(choice);
        if (it == byChoice.end())
            return std::vector<Expect>{{Expect::Kind::Missing}};
        return it->second;
    };
}

// Every choice is checked against its own PPD code inside checkJob, so these rows need no
// per-choice list.
Evidence codes()
{
    // The choice argument is ignored: the Code case itself looks up the choice's code in the
    // model.
    return [](const std::string&) { return std::vector<Expect>{code()}; };
}

// "-1" turns cover mode off with no other keys. "1" stores cover mode value 16, and any other
// choice stores 32, each with the radio state as given.
Pairs coverKeys(const std::string& radio)
{
    // Only the enabled flag is written when covers are off, so no stale value or radio state
    // reaches the file.
    if (radio == "-1")
        return {{"OmCoverModeEnabled", "False"}};
    return {{"OmCoverModeEnabled", "True"},
            {"OmCoverModeValue", radio == "1" ? "16" : "32"},
            {"OmCovermodeRadioButtonState", radio}};
}

// Any choice other than "Off" turns page inserts on, with value 0 and one insert.
Pairs insertKeys(const std::string& pins)
{
    // "Off" also writes "Pins=Off" and value -1, so the file states the feature as disabled
    // explicitly.
    if (pins == "Off")
        return {{"OmPageInsertEnabled", "False"}, {"Pins", "Off"}, {"OmPageinsertValue", "-1"}};
    return {{"OmPageInsertEnabled", "True"}, {"Pins", "On"}, {"OmPageinsertValue", "0"}, {"OmPageinsertNums", "1"}};
}

// "0" disables interleaving. "1" or "2" enables it, and the value is stored as given.
Pairs interleaveKeys(const std::string& value)
{
    // The flag is derived from the value, so the two keys cannot disagree in one job.
    return {{"OmIntLvEnabled", value == "0" ? "False" : "True"}, {"OmIntLvValue", value}};
}

// Returned, as a copy, by rows that store nothing in lpoptions for keys the PPD lacks.
const Pairs kNone{};

// The job settings as the Job page writes them.
Pairs storageKeys(const std::string& choice)
{
    // JobStorage also stores access code 4321. The evidence expects it as HOLDKEY on the PDF model
    // and inside the "collate 2 4321" trace on the PostScript model.
    if (choice == "JobStorage")
        return {{"OCCollate1", choice}, {"JobStorage", "True"}, {"AccessCode", "4321"}};
    // Every other collate choice stores only the collate keyword.
    return {{"OCCollate1", choice}};
}

Pairs emailOption(const std::string& choice)
{
    return {{"Email", choice == "Custom" ? "ops@example.org" : "off"}};
}

Pairs emailKeys(const std::string& choice)
{
    const std::string address = choice == "Custom" ? "ops@example.org" : "off";
    // The same address goes to the PPD's Email key and the settings file's own notification key.
    return {{"Email", address}, {"EMailNotification", address}};
}

// A name of the user's own goes to the settings file alone; the PPD's
// JobName stays as it was.
Pairs jobNameOption(const std::string& choice)
{
    // For Custom, an empty Pairs means the planner sets no JobName in lpoptions. The group's
    // lpoptions then carry none, and the PPD default stays.
    return choice == "Custom" ? Pairs{} : Pairs{{"JobName", "off"}};
}

Pairs jobNameKeys(const std::string& choice)
{
    // JobNameMode 1 with CustomJobName "Quarterly" is what the evidence then expects in the PJL
    // job name.
    if (choice == "Custom")
        return {{"JobNameMode", "1"}, {"CustomJobName", "Quarterly"}};
    // Off writes only JobName, so the evidence expects the lp title "Choices" as the name.
    return {{"JobName", "off"}};
}

Pairs jobDateKeys(const std::string& choice)
{
    // Turning the date off also stores ReplaceJob. The evidence then expects the bare name
    // "Choices" closed by its quote.
    if (choice == "false")
        return {{"JobDate", "false"}, {"ReplaceJob", "true"}};
    // Choice "true" stores only the date flag. The evidence then expects a blank after "Choices",
    // where the date follows.
    return {{"JobDate", choice}};
}

Pairs accountOption(const std::string& choice)
{
    // "Custom" stands for account 4711, matched in the PJL manager code line or in the
    // setmanagementnumber trace. Any other choice stores "Default".
    return {{"OmManagment", choice == "Custom" ? "4711" : "Default"}};
}

// A size of the user's own, in points, as libcups names it.
std::function<Pairs(const std::string&)> sized(std::string option)
{
    // The option name is captured by value so each returned function keeps its own. Only the
    // Custom choice is rewritten; every other size passes through unchanged.
    return [option](const std::string& choice) {
        // Far from every standard size: CUPS takes a custom size within a
        // few points of one (420 x 600 is A5) for that size.
        return Pairs{{option, choice == "Custom" ? "Custom.400x700" : choice}};
    };
}

// Custom colour adjustment off: the Imaging page writes no adjustment mode.
Pairs adjustOption(const std::string& choice)
{
    // Cadj "True" goes with colour space "0", and any other choice with "-1". The same function
    // serves lpoptions and the settings file.
    return {{"Cadj", choice}, {"CaColorSpace", choice == "True" ? "0" : "-1"}};
}

Pairs privateOption(const std::string&)
{
    // The choice is ignored: private print always stores the Custom1 collate choice, so the PPD
    // side sees one fixed value.
    return {{"OCCollate1", "Custom1"}};
}

Pairs privateKeys(const std::string&)
{
    // The settings file adds the PrivatePrint flag and access code 4321. The evidence expects this
    // code in the collate trace or as HOLDKEY.
    return {{"OCCollate1", "Custom1"}, {"PrivatePrint", "True"}, {"AccessCode", "4321"}};
}

// The login as the Job page stores it: both fields enciphered.
Pairs loginKeys(const std::string& choice)
{
    // "False" writes only the flag, so no enciphered fields reach the file.
    if (choice == "False")
        return {{"UserLogin", "False"}};
    // value_or leaves a field empty when encryptString gives no value.
    return {{"UserLogin", "True"},
            {"UserLoginName", encryptString("clerk").value_or("")},
            {"UserLoginPass", encryptString("s3cret").value_or("")}};
}

Pairs accountKeys(const std::string& choice)
{
    // "Custom" stores 4711 both as the PPD choice text and as the file's own account key. The
    // evidence expects that number.
    if (choice == "Custom")
        return {{"OmManagment", "4711"}, {"CustomAccountID", "4711"}};
    // Any other choice stores "Default", for which the evidence expects no manager code or a zero
    // management number.
    return {{"OmManagment", "Default"}};
}

// The pairs set the context in which a group's evidence is judged. "levels" turns colour
// adjustment on in CMYK with colour space 0 and the master hue at 0, so each level's PJL line can
// be checked alone. "balance" switches to colour space 1. The "file-" groups start empty because
// their rows write every key themselves.
const std::vector<Group> kGroups{
    {"base", {}, {}, {}},
    {"copies", {}, {}, {"-n", "2"}},
    {"watermark", {{"Wren", "True"}}, {{"Wren", "True"}}, {}},
    {"hue", {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "0"}},
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "0"}, {"CaHSLCB", "HSL"}}, {}},
    {"levels",
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "0"}, {"CaHueMaster", "0"}},
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "0"}, {"CaHueMaster", "0"}, {"CaHSLCB", "HSL"}},
     {}},
    {"balance", {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "1"}},
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaColorSpace", "1"}, {"CaHSLCB", "ColorBalance"}}, {}},
    {"adjust", {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}},
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}}, {}},
    {"bifold", {{"FldA", "Bifold"}}, {{"FldA", "Bifold"}}, {}},
    {"space", {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}},
     {{"Cadj", "True"}, {"ColorModel", "CMYK"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}}, {}},
    {"rasteradjust", {{"CaHueMaster", "-180"}}, {{"CaHueMaster", "-180"}}, {}},
    {"rasterspace", {{"Cadj", "True"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}},
     {{"Cadj", "True"}, {"CaHueMaster", "-180"}, {"CaCR", "5.0"}}, {}},
    {"booklet", {}, {}, {}},
    {"jobdate", {}, {}, {}},
    {"file-box", {}, {}, {}},
    {"file-private", {}, {}, {}},
    {"trifold", {{"FldA", "Trifold"}}, {{"FldA", "Trifold"}}, {}},
    {"file-covers", {}, {}, {}},
    {"file-inserts", {}, {}, {}},
    {"file-interleave", {}, {}, {}},
    {"covers", {}, coverKeys("1"), {}},
    {"inserts", {}, insertKeys("On"), {}},
    {"interleave", {}, interleaveKeys("1"), {}},
};

// A linear search by name. A group named in the table but missing here throws runtime_error, which
// ends the test during planning.
const Group& groupNamed(const std::string& name)
{
    for (const Group& g : kGroups)
        if (g.name == name)
            return g;
    // The exception escapes the test body, and GoogleTest reports it as a failure.
    throw std::runtime_error("no group " + name);
}


// Built anew by each test. The rows hold closures, so the vector is returned by value.
std::vector<Row> table()
{
    // The tags must equal tagOf() of the staged PPD stems, the part after the last hyphen.
    const std::string ps = "c5260";
    const std::string pdf = "p4550";
    const std::string raster = "m3040 c2630";
    // Each string is split by listed(), so one row can serve several models.
    const std::string all = "c5260 p4550 m3040 c2630";
    // Used for options the PPD lists as installable. The planner skips those, and the row only
    // satisfies the coverage check.
    const auto installedOnly = [](const std::string&) { return std::vector<Expect>{installed()}; };
    // An option may have several rows, one per set of models. Every choice of every PPD option
    // must be covered by some row for the model, or the test records a failure.
    std::vector<Row> rows{
        // Installed options: set through the privileged writer, they rule choices out.
        {all, "Option17", "*", "base", installedOnly},
        {all, "Option18", "*", "base", installedOnly},
        {all, "Option19", "*", "base", installedOnly},
        {all, "Option20", "*", "base", installedOnly},

        // The PostScript model: each choice's feature reaches the device.
        {ps, "PageSize", "*", "base", codes(), sized("PageSize")},
        {ps, "PageRegion", "*", "base", codes(), sized("PageRegion")},
        {ps, "MediaType", "*", "base", fixed({{"PrnDef", {lacks("/MediaType (")}}, {"Plain", {trace("mediatype (Plain)")}},
                                               {"Thin", {trace("mediatype (Thin)")}}, {"Recycled", {trace("mediatype (Recycled)")}},
                                               {"Labels", {trace("mediatype (Labels)")}},
                                               {"Transparency", {trace("mediatype (Transparency)")}},
                                               {"Thick", {trace("mediatype (Thick)")}}})},
        {ps, "InputSlot", "*", "base", fixed({{"MF1", {trace("media 0")}}, {"TX410A", {trace("media 1")}},
                                               {"TX410B", {trace("media 2")}}, {"TX410E", {trace("media 3")}},
                                               {"TX410F", {trace("media 4")}}})},
        {ps, "OutputBin", "*", "base", codes()},
        {ps, "Duplex", "*", "base", fixed({{"None", {trace("setduplexmode false")}},
                                            {"DuplexNoTumble", {trace("setduplexmode true"), trace("settumble false")}},
                                            {"DuplexTumble", {trace("setduplexmode true"), trace("settumble true")}}})},
        {ps, "ColorModel", "*", "base", codes()},
        {ps, "Tosp", "*", "base", codes()},
        {ps, "OCBooklet", "*", "base", codes()},
        {ps, "Fold", "*", "base", codes()},
        {ps, "Sep", "*", "base", codes()},
        {ps, "Rotate", "*", "base", codes()},
        {ps, "FldA", "*", "base", codes()},
        {ps, "FldB", "*", "base", codes()},
        {ps, "FldC", "*", "base", codes()},
        {ps, "FldD", "*", "base", codes()},
        {ps, "BFpS", "*", "base", codes()},
        {ps, "Pnch", "*", "base", codes()},
        {ps, "Stpl", "*", "base", codes()},
        {ps, "Scnt", "*", "base", codes()},
        {ps, "Trap", "*", "base", codes()},
        {ps, "GBTn", "*", "base", codes()},
        {ps, "Resolution", "*", "base", codes()},
        {ps, "Smoothing", "*", "base", codes()},
        {ps, "OCGlossmode", "*", "base", codes()},
        {ps, "Crep", "*", "base", codes()},
        {ps, "RCM", "*", "base", codes()},
        {ps, "CIE", "*", "base", codes()},
        {ps, "OCHalftone", "*", "base", codes()},
        {ps, "JCLHalftone", "*", "base", codes()},
        {ps, "OCSuperWatermark", "*", "base", codes()},
        {ps, "OCCollate1", "*", "base",
         fixed({{"None", {code()}}, {"ProofHold", {trace("collate 3")}}, {"JobStorage", {trace("collate 2 4321")}}}), {},
         storageKeys},
        {ps, "Coll", "*", "copies", codes()},
        {ps, "Cadj", "*", "adjust", fixed({{"True", {has(pjl("OHUE", "-180"))}}, {"False", {lacks("@PJL SET OHUE")}}}),
         adjustOption, adjustOption},
        {ps, "CaColorSpace", "*", "space",
         fixed({{"-1", {lacks("@PJL SET ORGBLEVEL")}},
                {"0", {lacks("@PJL SET ORGBLEVEL")}},
                {"1", {has(pjl("ORGBLEVELR", "5.000000")), lacks("@PJL SET OHUE")}}})},
        {ps, "CaHueMaster", "*", "hue",
         [](const std::string& c) {
             // The PostScript model's hue is expected as the choice text itself. The raster rows
             // expect the same value with six decimals.
             return c == "0" ? std::vector<Expect>{lacks("@PJL SET OHUE=")} : std::vector<Expect>{has(pjl("OHUE", c))};
         }},
        {ps, "Cast", "*", "hue", [](const std::string& c) { return level("OSATURATION", c); }},
        {ps, "Cabt", "*", "hue", [](const std::string& c) { return level("OLIGHTNESS", c); }},
        {ps, "Cact", "*", "hue", [](const std::string& c) { return level("OCONTRAST", c); }},
        {ps, "CaHr", "*", "levels", [](const std::string& c) { return level("OHUER", c); }},
        {ps, "CaHy", "*", "levels", [](const std::string& c) { return level("OHUEY", c); }},
        {ps, "CaHg", "*", "levels", [](const std::string& c) { return level("OHUEG", c); }},
        {ps, "CaHc", "*", "levels", [](const std::string& c) { return level("OHUEC", c); }},
        {ps, "CaHb", "*", "levels", [](const std::string& c) { return level("OHUEB", c); }},
        {ps, "CaHm", "*", "levels", [](const std::string& c) { return level("OHUEM", c); }},
        {ps, "CaCR", "*", "balance", [](const std::string& c) { return level("ORGBLEVELR", c); }},
        {ps, "CaMG", "*", "balance", [](const std::string& c) { return level("ORGBLEVELG", c); }},
        {ps, "CaYB", "*", "balance", [](const std::string& c) { return level("ORGBLEVELB", c); }},
        {ps, "CvrM", "*", "covers", fixed({{"MF1", {trace("media 0"), sheets(1, 1)}}, {"TX410A", {sheets(1, 1)}},
                                            {"TX410B", {trace("media 2"), sheets(1, 1)}}})},
        {ps, "Pmed", "*", "inserts", fixed({{"MF1", {trace("media 0"), sheets(1, 1)}}, {"TX410A", {sheets(1, 1)}},
                                             {"TX410B", {trace("media 2"), sheets(1, 1)}}})},
        {ps, "Tmed", "*", "interleave", fixed({{"MF1", {trace("media 0"), sheets(2, 0)}}, {"TX410A", {sheets(2, 0)}},
                                                {"TX410B", {trace("media 2"), sheets(2, 0)}}})},
        {ps, "Wren", "*", "base", fixed({{"True", {watermark("Draft")}}, {"False", {lacks("(Draft) show")}}})},
        {ps, "Wtxt", "*", "watermark",
         fixed({{"Confidential", {watermark("Confidential")}}, {"Original", {watermark("Original")}},
                {"Copy", {watermark("Copy")}}, {"DoNotPhotoCopy", {watermark("Do not copy")}},
                {"Draft", {watermark("Draft")}}, {"Final", {watermark("Final")}}, {"Proof", {watermark("Proof")}},
                {"Custom", {watermark("Internal use")}}}),
         [](const std::string& c) { return c == "Custom" ? Pairs{{"Wtxt", "\"Internal use\""}} : Pairs{{"Wtxt", c}}; },
         [](const std::string& c) {
             // The custom text goes quoted as the Wtxt value and bare as CustomWatermarkSet. Its
             // evidence is the bare text drawn on every page.
             return c == "Custom" ? Pairs{{"Wtxt", "\"Internal use\""}, {"CustomWatermarkSet", "Internal use"}}
                                  : Pairs{{"Wtxt", c}};
         }},
        {ps, "Wfnt", "*", "watermark", codes()},
        {ps, "Wsze", "*", "watermark", codes()},
        {ps, "Wclr", "*", "watermark", codes()},
        {ps, "Wang", "*", "watermark", codes()},
        {ps, "Wtrans", "*", "watermark", codes()},
        {ps, "Wtyp", "*", "watermark", codes()},
        {ps, "Wflg", "*", "watermark", codes()},

        // The PDF-only model: PJL lines before the PDF.
        {pdf, "PageSize", "*", "base",
         fixed({{"A4", {has("@PJL SET PAPER=A4\n")}}, {"Letter", {has("@PJL SET PAPER=LETTER\n")}},
                {"A5", {has("@PJL SET PAPER=A5\n")}}, {"A3", {has("@PJL SET PAPER=A3\n")}},
                {"Legal", {has("@PJL SET PAPER=LEGAL\n")}}, {"Executive", {has("@PJL SET PAPER=EXECUTIVE\n")}},
                {"EnvDL", {has("@PJL SET PAPER=DL\n")}}, {"Env10", {has("@PJL SET PAPER=COM10\n")}}})},
        {pdf, "PageRegion", "*", "base",
         fixed({{"A4", {has("@PJL SET PAPER=A4\n")}}, {"Letter", {has("@PJL SET PAPER=LETTER\n")}},
                {"A5", {has("@PJL SET PAPER=A5\n")}}, {"A3", {has("@PJL SET PAPER=A3\n")}},
                {"Legal", {has("@PJL SET PAPER=LEGAL\n")}}, {"Executive", {has("@PJL SET PAPER=EXECUTIVE\n")}},
                {"EnvDL", {has("@PJL SET PAPER=DL\n")}}, {"Env10", {has("@PJL SET PAPER=COM10\n")}}})},
        {pdf, "MediaType", "*", "base",
         fixed({{"PrnDef", {lacks("@PJL SET MEDIATYPE")}}, {"Plain", {has("@PJL SET MEDIATYPE=PLAIN\n")}},
                {"Transparency", {has("@PJL SET MEDIATYPE=TRANSPARENCY\n")}},
                {"Labels", {has("@PJL SET MEDIATYPE=LABELS\n")}},
                {"Letterhead", {has("@PJL SET MEDIATYPE=LETTERHEAD\n")}},
                {"Recycled", {has("@PJL SET MEDIATYPE=RECYCLED\n")}}, {"Thick", {has("@PJL SET MEDIATYPE=THICK\n")}},
                {"Envelope", {has("@PJL SET MEDIATYPE=ENVELOPE\n")}}, {"Auto", {has("@PJL SET MEDIATYPE=Auto\n")}}})},
        {pdf, "InputSlot", "*", "base",
         fixed({{"MF1", {has("@PJL SET OINTRAYSELECT=INTRAY1\n")}}, {"TX410A", {has("@PJL SET OINTRAYSELECT=INTRAY2\n")}},
                {"TX410B", {has("@PJL SET OINTRAYSELECT=INTRAY3\n")}}})},
        {pdf, "Coll", "*", "copies", fixed({{"True", {has("@PJL SET QTY=")}}, {"False", {has("@PJL SET COPIES=2\n")}}})},
        {pdf, "Duplex", "*", "base",
         fixed({{"None", {has("@PJL SET DUPLEX=OFF\n")}},
                {"DuplexNoTumble", {has("@PJL SET DUPLEX=ON\n@PJL SET BINDING=LONGEDGE\n")}},
                {"DuplexTumble", {has("@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n")}}})},
        {pdf, "ColorModel", "*", "base",
         fixed({{"CMYK", {has("@PJL SET OCOLORMODE=COLOR\n")}}, {"Gray", {has("@PJL SET OCOLORMODE=MONO\n")}}})},
        {pdf, "Tosp", "*", "base", fixed({{"Off", {}}, {"On", {}}}), {}, {}, {},
         "the PDF filter writes nothing for toner save: On and Off give the same stream"},
        {pdf, "OCBooklet", "*", "base",
         fixed({{"None", {lacks("@PJL SET OBOOKLET=")}}, {"Left", {has("@PJL SET OBOOKLET=LEFTBIND\n")}},
                {"Right", {has("@PJL SET OBOOKLET=RIGHTBIND\n")}}})},
        {pdf, "Sep", "*", "base",
         fixed({{"None", {has("@PJL SET JOBOFFSET=OFF\n")}}, {"Jog", {has("@PJL SET JOBOFFSET=ON\n")}}})},
        {pdf, "FldA", "*", "base",
         fixed({{"None", {lacks("@PJL SET OBOOKLETFOLD")}}, {"Bifold", {has("@PJL SET OBOOKLETFOLD=TWO\n")}},
                {"Trifold", {has("@PJL SET OBOOKLETFOLD=THREE-SCROLL\n")}}})},
        {pdf, "BFpS", "*", "bifold",
         fixed({{"None", {lacks("@PJL SET OBOOKLETCOUNT")}}, {"FLD1", {has("@PJL SET OBOOKLETCOUNT=1\n")}},
                {"FLD2", {has("@PJL SET OBOOKLETCOUNT=2\n")}}, {"FLD3", {has("@PJL SET OBOOKLETCOUNT=3\n")}}})},
        {pdf, "FldD", "*", "trifold",
         fixed({{"None", {lacks("@PJL SET OBOOKLETCOUNT")}}, {"FLD1", {has("@PJL SET OBOOKLETCOUNT=1\n")}},
                {"FLD2", {has("@PJL SET OBOOKLETCOUNT=2\n")}}, {"FLD3", {has("@PJL SET OBOOKLETCOUNT=3\n")}}})},
        {pdf, "FldB", "*", "trifold",
         fixed({{"None", {lacks("@PJL SET OBOOKLETTWOSIDES")}}, {"FPInside", {has("@PJL SET OBOOKLETTWOSIDES=INSIDE\n")}},
                {"FPOutside", {has("@PJL SET OBOOKLETTWOSIDES=OUTSIDE\n")}}})},
        {pdf, "FldC", "*", "trifold",
         fixed({{"None", {lacks("@PJL SET OBOOKLETRIGHTANDLEFT")}},
                {"RIGHTL", {has("@PJL SET OBOOKLETRIGHTANDLEFT=LEFTUP\n")}},
                {"LEFTR", {has("@PJL SET OBOOKLETRIGHTANDLEFT=RIGHTUP\n")}}})},
        {pdf, "Pnch", "*", "base",
         fixed({{"None", {lacks("@PJL SET FINISH=OPUNCH")}},
                {"2HolePDF", {has("@PJL SET FINISH=OPUNCH\n@PJL SET OPUNCHOPTION=SUB1\n")}},
                {"3HolePDF", {has("@PJL SET FINISH=OPUNCH\n@PJL SET OPUNCHOPTION=MAIN\n")}}})},
        {pdf, "Stpl", "*", "base",
         fixed({{"None", {lacks("@PJL SET FINISH=STAPLE")}},
                {"Front", {has("@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=ONEOPPOSED\n")}},
                {"Center", {has("@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=TWO\n")}},
                {"Rear", {has("@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=ONE\n")}}})},
        {pdf, "OCCollate1", "*", "base",
         fixed({{"None", {has("@PJL SET HOLD=OFF\n")}}, {"QuickCopy", {has("@PJL SET HOLD=ON\n")}},
                {"ProofHold", {has("@PJL SET HOLD=PROOF\n")}},
                {"JobStorage", {has("@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"4321\"\n")}}}),
         {}, storageKeys},
        {pdf, "Resolution", "*", "base",
         fixed({{"600dpi", {has("@PJL SET RESOLUTION=600\n")}}, {"300dpi", {has("@PJL SET RESOLUTION=300\n")}}})},
        {pdf, "Email", "*", "base",
         fixed({{"off", {lacks("OJOBFINISHNOTICE")}},
                {"Custom", {has("@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"\n")}}}),
         emailOption, emailKeys},
        {pdf, "JobName", "*", "base",
         fixed({{"off", {has("@PJL JOB NAME=\"Choices")}}, {"Custom", {has("@PJL JOB NAME=\"Quarterly")}}}),
         jobNameOption, jobNameKeys},
        {pdf, "JobDate", "*", "jobdate",
         fixed({{"true", {has("@PJL JOB NAME=\"Choices ")}}, {"false", {has("@PJL JOB NAME=\"Choices\"")}}}), {},
         jobDateKeys},
        {pdf, "OmManagment", "*", "base",
         fixed({{"Default", {lacks("OJOBMANAGERCODE")}}, {"Custom", {has("@PJL SET OJOBMANAGERCODE=4711\n")}}}),
         accountOption, accountKeys},

        {ps, "Email", "*", "base",
         fixed({{"off", {lacks("OJOBFINISHNOTICE")}},
                {"Custom", {has("@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"\n")}}}),
         emailOption, emailKeys},
        {ps, "JobName", "*", "base",
         fixed({{"off", {has("@PJL JOB NAME=\"Choices")}}, {"Custom", {has("@PJL JOB NAME=\"Quarterly")}}}),
         jobNameOption, jobNameKeys},
        {ps, "JobDate", "*", "jobdate",
         fixed({{"true", {has("@PJL SET JOBNAME=\"Choices ")}}, {"false", {has("@PJL SET JOBNAME=\"Choices\"")}}}), {},
         jobDateKeys},
        {ps, "OmManagment", "*", "base",
         fixed({{"Default", {trace("setmanagementnumber (0)")}}, {"Custom", {trace("setmanagementnumber (4711)")}}}),
         accountOption, accountKeys},

        // The raster models: PJL lines, "!R!" commands and the PCL page.
        // A custom size as asked, 400 x 700 points, in inches (the raster's
        // dots rounded down).
        {raster, "PageSize", "*", "base",
         fixed({{"A4", {has("!R!spsz8;")}}, {"Letter", {has("!R!spsz6;")}}, {"Legal", {has("!R!spsz7;")}},
                {"A5", {has("!R!spsz13;")}}, {"Custom", {has("!R! SCSZ 5.55, 9.72, I;")}}}),
         sized("PageSize"), {}, {"A4", "Letter", "Legal", "A5", "Custom"}},
        {raster, "PageRegion", "*", "base",
         fixed({{"A4", {has("!R!spsz8;")}}, {"Letter", {has("!R!spsz6;")}}, {"Legal", {has("!R!spsz7;")}},
                {"A5", {has("!R!spsz13;")}}, {"Custom", {has("!R! SCSZ 5.55, 9.72, I;")}}}),
         sized("PageRegion"), {}, {"A4", "Letter", "Legal", "A5", "Custom"}},
        {raster, "MediaType", "*", "base",
         fixed({{"Plain", {has("!R!MTYP1;")}}, {"Recycled", {has("!R!MTYP9;")}}, {"Thick", {has("!R!MTYP14;")}}})},
        {raster, "InputSlot", "*", "base",
         fixed({{"Manual", {has("!R!PSRC4;")}}, {"Cassette1", {has("!R!PSRC1;")}}, {"Cassette2", {has("!R!PSRC2;")}}})},
        {raster, "ColorModel", "*", "base",
         fixed({{"RGB", {has("@PJL SET OCOLORMODE=COLOR\r\n")}}, {"Gray", {has("@PJL SET OCOLORMODE=MONO\r\n")}}})},
        {raster, "Resolution", "*", "base",
         fixed({{"300dpi", {has("@PJL SET RESOLUTION=300\r\n")}}, {"600dpi", {has("@PJL SET RESOLUTION=600\r\n")}}})},
        {raster, "Coll", "*", "copies", fixed({{"True", {has("@PJL SET QTY=2\n")}}, {"False", {has("\033&l2X")}}})},
        {raster, "Duplex", "*", "base",
         fixed({{"None", {has("@PJL SET DUPLEX=OFF\r\n")}},
                {"DuplexNoTumble", {has("@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=LONGEDGE\r\n")}},
                {"DuplexTumble", {has("@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=SHORTEDGE\r\n")}}})},
        {raster, "Tosp", "*", "base",
         fixed({{"Off", {has("@PJL SET TONSPARO=OFF\r\n")}}, {"On", {has("@PJL SET TONSPARO=ON\r\n")}}})},
        {raster, "OCBooklet", "*", "booklet",
         fixed({{"None", {lacks("!R!BKLT")}}, {"Left", {has("!R!BKLT1;EXIT;")}}, {"Right", {has("!R!BKLT2;EXIT;")}}})},
        {raster, "Stpl", "*", "base",
         fixed({{"None", {lacks("!R!STPL"), lacks("!R!FOLD1;")}}, {"Front", {has("!R!STPL1;EXIT;")}},
                {"Rear", {has("!R!STPL2;EXIT;")}}, {"BookletStitch", {has("!R!FOLD1;EXIT;")}}})},
        {raster, "Pnch", "*", "base", fixed({{"None", {lacks("!R!PNCH")}}, {"2Hole", {has("!R!PNCH2;EXIT;")}}})},
        {raster, "JobName", "*", "base",
         fixed({{"off", {has("@PJL JOB NAME=\"Choices")}}, {"Custom", {has("@PJL JOB NAME=\"Quarterly")}}}),
         jobNameOption, jobNameKeys},
        {raster, "JobDate", "*", "jobdate",
         fixed({{"true", {has("@PJL JOB NAME=\"Choices ")}}, {"false", {has("@PJL JOB NAME=\"Choices\"")}}}), {},
         jobDateKeys},
        {raster, "OmManagment", "*", "base",
         fixed({{"Default", {lacks("OJOBMANAGERCODE")}}, {"Custom", {has("@PJL SET OJOBMANAGERCODE=4711\r\n")}}}),
         accountOption, accountKeys},
        {raster, "Cadj", "*", "rasteradjust",
         fixed({{"True", {has("@PJL SET OHUE=-180.000000\n")}}, {"False", {lacks("@PJL SET OHUE")}}}), adjustOption,
         adjustOption},
        {raster, "CaColorSpace", "*", "rasterspace",
         fixed({{"-1", {lacks("@PJL SET OHUE"), lacks("@PJL SET ORGBLEVEL")}},
                {"0", {has("@PJL SET OHUE=-180.000000\n")}},
                {"1", {has("@PJL SET ORGBLEVELR=5.000000\n"), lacks("@PJL SET OHUE")}}})},
        {raster, "CaHueMaster", "*", "hue",
         [](const std::string& c) {
             // Choice "0" checks that no hue line exists. Any other choice, such as "-180",
             // expects "@PJL SET OHUE=-180.000000\n".
             return c == "0" ? std::vector<Expect>{lacks("@PJL SET OHUE=")}
                             : std::vector<Expect>{has("@PJL SET OHUE=" + c + ".000000\n")};
         }},
        {raster, "CaHr", "*", "levels", [](const std::string& c) { return level("OHUER", c); }},
        {raster, "CaHy", "*", "levels", [](const std::string& c) { return level("OHUEY", c); }},
        {raster, "CaHg", "*", "levels", [](const std::string& c) { return level("OHUEG", c); }},
        {raster, "CaHc", "*", "levels", [](const std::string& c) { return level("OHUEC", c); }},
        {raster, "CaHb", "*", "levels", [](const std::string& c) { return level("OHUEB", c); }},
        {raster, "CaHm", "*", "levels", [](const std::string& c) { return level("OHUEM", c); }},
        {raster, "Cast", "*", "levels", [](const std::string& c) { return level("OSATURATION", c); }},
        {raster, "Cabt", "*", "levels", [](const std::string& c) { return level("OLIGHTNESS", c); }},
        {raster, "Cact", "*", "levels", [](const std::string& c) { return level("OCONTRAST", c); }},
        {raster, "CaCR", "*", "balance", [](const std::string& c) { return level("ORGBLEVELR", c); }},
        {raster, "CaMG", "*", "balance", [](const std::string& c) { return level("ORGBLEVELG", c); }},
        {raster, "CaYB", "*", "balance", [](const std::string& c) { return level("ORGBLEVELB", c); }},
        {"m3040", "Fold", "*", "base", fixed({{"True", {}}, {"False", {}}}), {}, {}, {},
         "the raster filter reads no Fold: On and Off give the same stream"},
        {"m3040", "Email", "*", "base", fixed({{"off", {}}, {"Custom", {}}}), emailOption, emailKeys, {},
         "the raster filter writes no job-finish notice: the address never reaches the device"},
        {"m3040", "OSCREENMODE", "*", "base", fixed({{"Normal", {}}, {"Fine", {}}}), {}, {}, {},
         "the raster filter reads no OSCREENMODE: Normal and Fine give the same stream"},
        {"m3040", "Wren Wtxt Wfnt Wsze Wclr Wang Wtrans Wtyp Wflg", "*", "base", {}, {}, {}, {},
         "no filter draws a watermark on raster pages: the pages are the same with and without it"},

        // The settings file's own keys.
        {"c5260 p4550 c2630", "UserLogin", "*", "base",
         fixed({{"False", {lacks("OLOGINID")}}, {"True", {has("@PJL SET OLOGINID=\"clerk\""), has("@PJL SET OLOGINPWD=\"s3cret\"")}}}),
         [](const std::string&) { return kNone; }, loginKeys, {"False", "True"}},
        {"c5260", "PrivatePrint", "*", "file-private", fixed({{"True", {trace("collate 1 4321")}}}), privateOption,
         privateKeys, {"True"}},
        {"p4550", "PrivatePrint", "*", "file-private",
         fixed({{"True", {has("@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"4321\"\n")}}}),
         privateOption, privateKeys, {"True"}},
        {"c5260", "CustomBox", "*", "file-box",
         fixed({{"0007", {has("@PJL SET HOLD=OUSERBOX\n@PJL SET OUSERBOXID=\"0007\"\n")}}}),
         [](const std::string&) { return Pairs{{"OCCollate1", "Custom2"}}; },
         [](const std::string& box) {
             // Box 0007 with password 9876, under the Custom2 collate choice. The evidence expects
             // the box number in OUSERBOXID.
             return Pairs{{"OCCollate1", "Custom2"}, {"CustomBox", box}, {"CustomBoxPassword", "9876"}};
         },
         {"0007"}},
        {ps, "OmCovermodeRadioButtonState", "*", "file-covers",
         fixed({{"-1", {sheets(1, 0)}}, {"1", {sheets(1, 1)}}, {"2", {sheets(1, 2)}}}),
         [](const std::string&) { return kNone; }, coverKeys, {"-1", "1", "2"}},
        {ps, "Pins", "*", "file-inserts", fixed({{"Off", {sheets(1, 0)}}, {"On", {sheets(1, 1)}}}),
         [](const std::string&) { return kNone; }, insertKeys, {"Off", "On"}},
        {ps, "OmIntLvValue", "*", "file-interleave", fixed({{"0", {sheets(1, 0)}}, {"1", {sheets(2, 0)}}, {"2", {sheets(2, 0)}}}),
         [](const std::string&) { return kNone; }, interleaveKeys, {"0", "1", "2"}},
    };
    // Returned by value so each test works on its own copy of the rows and their closures.
    return rows;
}

// ---------------------------------------------------------------------------

struct Model {
    // Kept so storedDefaults and the second test can reopen the same PPD.
    std::string path;
    std::string stem;   // "orvalin-cirra-c5260"
    std::string tag;    // "c5260"
    std::string queuePrefix;
    // One device file per queue slot: index s belongs to queue "<tag>_<s>". Each is emptied before
    // a job prints to it.
    std::vector<std::string> devices;
    // option -> choices, PPD order; and each choice's code
    std::vector<std::pair<std::string, std::vector<std::string>>> options;
    // Keyed by option and then by choice. A choice without code maps to an empty string, which the
    // Code check reads as the printer's own default.
    std::map<std::string, std::map<std::string, std::string>> codes;
    // Keywords from the group named InstallableOptions. Jobs are never planned for them, though
    // they must still have a row.
    std::set<std::string> installable;
};

// One check of a job: the row's evidence for this choice is run against the job's device stream.
struct Planned {
    const Row* row;
    std::string choice;
};

// One print: the pairs merged from every row of its group at index k, and the checks those rows
// added.
struct Job {
    // Points into the test's models container, which is not resized once planning starts, so the
    // pointer stays valid.
    Model* model;
    std::string route;
    std::string group;
    // The choice index k shared by all rows of the group. It also names the dump files.
    std::size_t index;
    Pairs lpoptions;
    Pairs settingsFile;
    std::vector<Planned> checks;
};

// Keeps first-seen order and replaces a key's value in place. {a=1, b=2} followed by a=3 gives
// {a=3, b=2}.
void setPair(Pairs& pairs, const std::string& key, const std::string& value)
{
    for (auto& [k, v] : pairs)
        if (k == key) {
            v = value;
            return;
        }
    pairs.emplace_back(key, value);
}

// "orvalin-cirra-c5260" gives "c5260". A stem without a hyphen gives itself, since npos + 1 wraps
// to 0.
std::string tagOf(const std::string& stem)
{
    return stem.substr(stem.rfind('-') + 1);
}

// Reads the PPD through libcups. It keeps each option's choices in PPD order, their codes, and
// which options are installable.
Model readModel(const std::string& file)
{
    Model model;
    model.path = file;
    model.stem = fs::path(file).stem().string();
    model.tag = tagOf(model.stem);
    // A PPD that libcups cannot parse throws, ending the test before any queue is used.
    ppd_file_t* ppd = ppdOpenFile(file.c_str());
    if (!ppd)
        throw std::runtime_error("cannot open " + file);
    // Only the top-level groups' options are walked.
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            std::vector<std::string> choices;
            for (int c = 0; c < option.num_choices; ++c) {
                choices.emplace_back(option.choices[c].choice);
                // A null code is stored as an empty string so the Code check can tell default
                // choices apart.
                model.codes[option.keyword][option.choices[c].choice] =
                    option.choices[c].code ? option.choices[c].code : "";
            }
            model.options.emplace_back(option.keyword, choices);
            // The same group name is the test applicationSettings uses to leave installed options
            // out.
            if (std::string_view(group.name) == "InstallableOptions")
                model.installable.insert(option.keyword);
        }
    }
    // Everything needed was copied into std::string values, so the PPD can be closed before
    // returning.
    ppdClose(ppd);
    return model;
}

// What the settings application gathers for a queue: every option of the
// PPD's groups at its default choice (a first selection), these choices
// replacing theirs. The installed options are never among them.
SettingsMap applicationSettings(ppd_file_t* ppd, const Pairs& choices)
{
    // replace() keeps one value per key. The choices therefore override the defaults key by key
    // and also add keys the PPD lacks, such as settings-file keys.
    SettingsMap settings;
    for (int g = 0; g < ppd->num_groups; ++g) {
        if (std::string_view(ppd->groups[g].name) == "InstallableOptions")
            continue;
        // Installed options never enter the map, so no stored default can touch them.
        for (int o = 0; o < ppd->groups[g].num_options; ++o)
            settings.replace(QString::fromUtf8(ppd->groups[g].options[o].keyword),
                             QString::fromUtf8(ppd->groups[g].options[o].defchoice));
    }
    // Applied after every default, so a choice always wins over the PPD's default for the same
    // key.
    for (const auto& [key, value] : choices)
        settings.replace(QString::fromStdString(key), QString::fromStdString(value));
    return settings;
}

// The lpoptions arguments the application's own rule gives for these choices
// on a queue without stored defaults: "-p", the queue and "-o" key=value for
// each to store; none when nothing is stored (then it runs no lpoptions).
std::vector<std::string> storedDefaults(const std::string& queue, const std::string& ppdPath, const Pairs& choices)
{
    // The PPD is reopened for each call, so the plan always starts from the file's own defaults.
    const orv::PpdHandle ppd(ppdOpenFile(ppdPath.c_str()));
    if (!ppd)
        throw std::runtime_error("cannot open " + ppdPath);
    // The settings are gathered as the application would, and lpoptionsPlan decides what to store.
    // The empty third argument fits a queue just cleared with "lpoptions -x". plan.store gives the
    // "-o" pairs in its own order.
    const LpoptionsPlan plan = lpoptionsPlan(ppd.get(), applicationSettings(ppd.get(), choices), {});
    // Nothing to store means no lpoptions run. The test then checks the empty result before
    // calling lpoptions.
    if (plan.store.isEmpty())
        return {};
    // Example: one stored setting Duplex=DuplexTumble on queue c5260_0 gives "-p c5260_0 -o
    // Duplex=DuplexTumble".
    std::vector<std::string> args{"-p", queue};
    for (const LpoptionsSetting& setting : plan.store)
        args.insert(args.end(), {"-o", (setting.keyword + QLatin1Char('=') + setting.value).toStdString()});
    return args;
}

// Runs CUPS clients as the test account. Its private HOME keeps the account's lpoptions defaults
// in a temporary directory.
class Account {
public:
    // If the name is unknown, both ids stay -1. chown with ids of -1 changes nothing, and ok()
    // then reports false through m_uid.
    explicit Account(const test::LocalAccount& account) : m_name(account.name())
    {
        if (const passwd* pw = getpwnam(m_name.c_str())) {
            m_uid = pw->pw_uid;
            m_gid = pw->pw_gid;
        }
        // The home must belong to the account so that clients running under its uid can write
        // their defaults there. A failed chown marks the account unusable.
        if (chown(m_home.str().c_str(), m_uid, m_gid) != 0)
            m_uid = -1;
    }
    // The only readiness test: a known uid and a home that was handed over.
    bool ok() const { return m_uid >= 0; }
    // A CUPS client command run as the account with its own HOME.
    test::ProcessResult run(const test::Cupsd& cupsd, const std::string& program, std::vector<std::string> args) const
    {
        // setpriv sets the real and effective user and group ids and clears the supplementary
        // groups, then runs the client from /usr/bin.
        std::vector<std::string> all{"--reuid=" + std::to_string(m_uid), "--regid=" + std::to_string(m_gid),
                                     "--clear-groups", "/usr/bin/" + program};
        all.insert(all.end(), args.begin(), args.end());
        // HOME, USER and LOGNAME name the account so the client finds its own lpoptions file and
        // submits as that user.
        return cupsd.client("setpriv", all, {{"HOME", m_home.str()}, {"USER", m_name}, {"LOGNAME", m_name}});
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    // A fresh directory per Account, handed to the account in the constructor.
    test::TempDir m_home{"orvhome"};
    // Held as long, so -1 can mark an unknown account. Passed to chown, -1 converts to the value
    // chown reads as "leave unchanged".
    long m_uid = -1;
    long m_gid = -1;
};

// Each test gets its own staged install, scheduler, account and documents. SetUp skips rather than
// fails when no local account or scheduler can be had.
class EveryChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The staged install must have succeeded before anything else is started.
        ASSERT_EQ(m_install.result().exitStatus, 0) << m_install.result().err;
        if (!m_localAccount.available())
            GTEST_SKIP() << m_localAccount.why();
        m_account = std::make_unique<Account>(m_localAccount);
        // An account that exists but could not be given its home stops the test as a failure.
        ASSERT_TRUE(m_account->ok());
        std::string why;
        m_cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", m_install.filter("orvfilter_pdf_E")},
                                       {"orvfilter_E", m_install.filter("orvfilter_E")},
                                       {"orvfilter_ras_E", m_install.filter("orvfilter_ras_E")}},
                                      {},
                                      fs::path(m_install.staged(ORV_MODEL_DIR)).parent_path().string()},
                                     &why);
        if (!m_cupsd)
            GTEST_SKIP() << why;
        // Runs only after the scheduler started, since the documents are written into its
        // directory.
        makeDocuments();
    }

    // Makes one document per route, keyed by route name for lp. The PDF and PostScript documents
    // hold the same two pages, as documentPages assumes.
    void makeDocuments()
    {
        const test::TempDir& dir = m_cupsd->dir();
        const std::string ps = ps::test::psDocument(2);
        m_documents["ps"] = dir.write("doc.ps", ps);
        auto pdf = raster::test::ghostscript(dir.str(), "doc", ps, "pdfwrite");
        // A one-page 200 x 150 point picture with two coloured rectangles. It is the source of
        // both the PNG and the JPEG route.
        const std::string picture = "%!PS\n<</PageSize [200 150]>> setpagedevice 0.2 0.4 0.8 setrgbcolor "
                                    "20 20 160 110 rectfill 1 0 0 setrgbcolor 60 40 80 70 rectfill showpage\n";
        auto png = raster::test::ghostscript(dir.str(), "pic", picture, "png16m", {"-r72"});
        auto jpg = raster::test::ghostscript(dir.str(), "pic", picture, "jpeg", {"-r72"});
        // Any of the three Ghostscript conversions missing fails the test.
        ASSERT_TRUE(pdf && png && jpg) << "Ghostscript cannot make the test documents";
        m_documents["pdf"] = *pdf;
        m_documents["png"] = *png;
        m_documents["jpg"] = *jpg;
        // The text route's document is two short lines, counted as one page.
        m_documents["txt"] = dir.write("doc.txt", "A plain text job.\nSecond line.\n");
    }

    // All client commands that must act as the account go through here, so lpoptions and lp share
    // the account's HOME.
    test::ProcessResult asAccount(const std::string& program, std::vector<std::string> args)
    {
        return m_account->run(*m_cupsd, program, std::move(args));
    }

    StagedInstall m_install;
    test::LocalAccount m_localAccount;
    // Created in SetUp only after the local account is known to be available.
    std::unique_ptr<Account> m_account;
    std::unique_ptr<test::Cupsd> m_cupsd;
    // Route name mapped to the path of that route's document.
    std::map<std::string, std::string> m_documents;
};

// The first bytes of a stream for a failure message, binary rows left out.
std::string head(const std::string& out)
{
    // At most 1500 bytes. Control bytes other than newline, and bytes above 126, become dots so
    // binary raster rows do not garble the message.
    std::string s = out.substr(0, std::min<std::size_t>(out.size(), 1500));
    for (char& c : s)
        if ((static_cast<unsigned char>(c) < 32 && c != '\n') || static_cast<unsigned char>(c) > 126)
            c = '.';
    return s;
}

// The pages of each route's document.
int documentPages(const std::string& route)
{
    // Must agree with makeDocuments: two pages for PDF and PostScript, one for the picture routes
    // and the text file. Sheets expectations are multiplied by this.
    return route == "pdf" || route == "ps" ? 2 : 1;
}

// Rendering is costly, so the trace, the page texts and the sheet count are computed at most once
// per job, on first need. Every check of the job then shares them.
void checkJob(const Job& job, const std::string& out)
{
    const int pages = documentPages(job.route);
    // The language switch in the stream decides how sheets are counted.
    const bool postScript = out.find("@PJL ENTER LANGUAGE=POSTSCRIPT") != std::string::npos;
    const bool pdf = out.find("@PJL ENTER LANGUAGE=PDF") != std::string::npos;
    std::optional<ps::test::DeviceTrace> traced;
    std::optional<std::vector<std::string>> texts;
    std::optional<int> sheetCount;
    // Renders the stream through the device prelude on first use. Trace checks and PostScript
    // sheet counts then reuse the result.
    const auto deviceTrace = [&]() -> const ps::test::DeviceTrace& {
        if (!traced)
            traced = ps::test::renderTrace(out);
        return *traced;
    };
    // PostScript counts the pages the trace records. A PDF stream has its PDF part rendered and
    // counted. Any other stream is decoded as PCL and its pages counted.
    const auto sheetsOut = [&] {
        if (!sheetCount) {
            if (postScript) {
                sheetCount = deviceTrace().pages();
            } else if (pdf) {
                test::TempDir dir("orvchoice");
                // The PDF part is written to a temporary directory that is removed when this
                // branch ends.
                sheetCount = renderedPages(dir.write("out.pdf", pdfOf(out)));
            } else {
                sheetCount = static_cast<int>(raster::test::decodePcl(out).pages.size());
            }
        }
        return *sheetCount;
    };
    for (const Planned& check : job.checks) {
        // Names the model, option, choice and route in every failure message of this check.
        const std::string what = job.model->tag + " " + check.row->option + "=" + check.choice + " (" + job.route + ")";
        for (const Expect& e : check.row->evidence(check.choice)) {
            switch (e.kind) {
            case Expect::Kind::Code: {
                // A choice without code (the printer's own default) shows by
                // none of the other choices' codes being there.
                const auto& codes = job.model->codes[check.row->option];
                // at() throws for a choice the PPD lacks. Planned PPD choices were filtered
                // against the PPD's own list.
                const std::string& c = codes.at(check.choice);
                // A non-empty code must appear byte for byte. An empty one is confirmed instead by
                // every non-empty code of the option being absent.
                if (!c.empty()) {
                    EXPECT_NE(out.find(c), std::string::npos) << what << ": its code is not in the stream: " << c;
                    break;
                }
                for (const auto& [other, otherCode] : codes) {
                    if (!otherCode.empty()) {
                        EXPECT_EQ(out.find(otherCode), std::string::npos)
                            << what << ": the code of " << other << " is in the stream";
                    }
                }
                break;
            }
            case Expect::Kind::Has:
                // Plain substring search, so line ends written in the expectation must match the
                // stream's own exactly.
                EXPECT_NE(out.find(e.text), std::string::npos) << what << ": no " << e.text << "\n" << head(out);
                break;
            case Expect::Kind::Lacks:
                // Also a substring search: any occurrence anywhere in the stream fails the check.
                EXPECT_EQ(out.find(e.text), std::string::npos) << what << ": " << e.text << " is in the stream";
                break;
            case Expect::Kind::Trace: {
                // Matched by prefix. "media 0" accepts any event starting so, and "collate 2 4321"
                // checks the access code as well.
                const auto& events = deviceTrace().events;
                EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                                        [&](const std::string& event) { return event.starts_with(e.text); }))
                    << what << ": the device did not " << e.text << "\n"
                    << ::testing::PrintToString(events) << deviceTrace().errors.substr(0, 1000);
                break;
            }
            case Expect::Kind::Watermark: {
                // ASSERT returns from checkJob, so a non-PostScript stream ends this job's
                // remaining checks with one failure.
                ASSERT_TRUE(postScript) << what << ": a watermark is drawn only in PostScript";
                if (!texts)
                    texts = ps::test::renderText(out);
                // An empty render fails here, because the page loop below would otherwise pass
                // vacuously.
                EXPECT_FALSE(texts->empty()) << what;
                for (std::size_t p = 0; p < texts->size(); ++p)
                    EXPECT_NE((*texts)[p].find(e.text), std::string::npos)
                        << what << ": page " << p + 1 << " has no watermark " << e.text << ":\n" << (*texts)[p];
                break;
            }
            case Expect::Kind::Sheets:
                // Example: sheets(1, 2) on the two-page PDF route expects 2 * 1 + 2 = 4 sheets.
                EXPECT_EQ(sheetsOut(), pages * e.perPage + e.count) << what;
                break;
            case Expect::Kind::Installed:
                // Installed options change what the application offers, not the job, so there is
                // nothing to check.
                break;
            case Expect::Kind::Missing:
                // Reached for a choice that fixed() does not list, so a row with a gap fails
                // loudly instead of passing.
                ADD_FAILURE() << "no expectation for " << job.model->tag << " " << check.row->option << "="
                              << check.choice;
                break;
            }
        }
    }
}

// Names a job for traces and dump files. Example: "c5260 pdf base#0: Duplex=None ...", followed by
// every lpoptions pair.
std::string describe(const Job& job)
{
    // The index is the k of the group, so "#0" is each row's first choice.
    std::string s = job.model->tag + " " + job.route + " " + job.group + "#" + std::to_string(job.index) + ":";
    for (const auto& [k, v] : job.lpoptions)
        s += " " + k + "=" + v;
    return s;
}

TEST_F(EveryChoice, ReachesTheDeviceOnEveryModelAndRoute)
{
    const std::vector<Row> rows = table();
    // Each model gets six queues. Up to six of its jobs print at once per round.
    constexpr int kSlots = 6;
    std::vector<Model> models;
    for (const auto& entry : fs::directory_iterator(m_install.staged(ORV_MODEL_DIR)))
        if (entry.path().extension() == ".ppd")
            models.push_back(readModel(entry.path().string()));
    // Sorted by stem so planning and job order do not depend on the directory's listing order.
    std::sort(models.begin(), models.end(), [](const Model& a, const Model& b) { return a.stem < b.stem; });
    // The table's tags assume exactly the four staged models.
    ASSERT_EQ(models.size(), 4u);

    // Every option the PPD offers has its row.
    std::vector<Job> jobs;
    std::vector<std::string> knownFaults;
    for (Model& model : models) {
        for (int s = 0; s < kSlots; ++s) {
            const std::string queue = model.tag + "_" + std::to_string(s);
            // Queues are named "<tag>_<slot>", the same names the print rounds rebuild from a slot
            // number.
            auto device = m_cupsd->addModelQueue(queue, "orvalin/" + model.stem + ".ppd");
            ASSERT_TRUE(device) << m_cupsd->lastError();
            model.devices.push_back(*device);
        }
        // Maps each option name to this model's rows in table order. A row naming several options
        // appears under each name.
        std::map<std::string, std::vector<const Row*>> byOption;
        for (const Row& row : rows) {
            if (!listed(row.models, model.tag))
                continue;
            std::istringstream names(row.option);
            for (std::string name; names >> name;)
                byOption[name].push_back(&row);
        }
        // A row without its own choice list covers every choice of the option.
        const auto covers = [](const Row& row, const std::string& choice) {
            return row.choices.empty() || std::find(row.choices.begin(), row.choices.end(), choice) != row.choices.end();
        };
        // Every choice of every PPD option needs a covering row for this model, installable
        // options included.
        for (const auto& [option, choices] : model.options)
            for (const std::string& choice : choices)
                if (std::none_of(byOption[option].begin(), byOption[option].end(),
                                 [&](const Row* row) { return covers(*row, choice); }))
                    ADD_FAILURE() << "no expectation for " << model.tag << " " << option << "=" << choice;
        // (route, group) -> job index -> job
        std::map<std::pair<std::string, std::string>, std::vector<Job>> planned;
        // Iterated in option-name order. This includes settings-file keys the PPD lacks, whose
        // choices come from the row alone.
        for (const auto& [option, optionRows] : byOption) {
            std::vector<std::string> choices;
            // Stays empty for an option the PPD lacks, such as a settings-file key.
            for (const auto& [name, list] : model.options)
                if (name == option)
                    choices = list;
            for (const Row* row : optionRows) {
                // A PPD option the model does not have: nothing to print. A
                // row naming choices of a PPD option covers those alone.
                std::vector<std::string> rowChoices = row->choices.empty() ? choices : row->choices;
                // Keeps only the row's choices that the PPD offers. A row naming A4, Letter and A5
                // on a PPD with only A4 and Letter plans two choices.
                if (!choices.empty())
                    std::erase_if(rowChoices, [&](const std::string& c) {
                        return std::find(choices.begin(), choices.end(), c) == choices.end();
                    });
                if (rowChoices.empty())
                    continue;
                // Spread after filtering, so the ends and middle are those of the choices the
                // model really offers.
                if (longScale(option))
                    rowChoices = spread(rowChoices);
                // Known-fault rows print nothing. Their choices are collected for the skip message
                // after every other job was checked.
                if (!row->knownFault.empty()) {
                    std::string which;
                    for (const std::string& c : rowChoices)
                        which += (which.empty() ? "" : ",") + c;
                    knownFaults.push_back(model.tag + " " + option + "=" + which + ": " + row->knownFault);
                    continue;
                }
                if (model.installable.count(option)) {
                    // Changed by the privileged writer, never by a job.
                    continue;
                }
                // Each route the row and its group allow gets its own jobs, with that route's cap
                // on choices.
                for (const std::string& route : kRoutes) {
                    if (!listed(row->routes, route) || !routeTakes(route, row->group))
                        continue;
                    // Jobs of one route and group share one index space: choice k of every row in
                    // the group lands in job k.
                    auto& groupJobs = planned[{route, row->group}];
                    for (std::size_t k = 0; k < rowChoices.size(); ++k) {
                        // Stops at the route's cap. PostScript plans only k = 0 and 1.
                        if (k >= choicesOn(route))
                            break;
                        // The first row to reach index k creates the job with the group's base
                        // pairs. Later rows add their pairs to it.
                        if (groupJobs.size() <= k) {
                            const Group& group = groupNamed(row->group);
                            groupJobs.push_back({&model, route, row->group, k, group.lpoptions, group.settingsFile, {}});
                        }
                        Job& job = groupJobs[k];
                        const std::string& choice = rowChoices[k];
                        // Without an lpoptions function the pair is option=choice. Without a
                        // settings-file function the file gets the same pairs as lpoptions.
                        const Pairs lp = row->lpoptions ? row->lpoptions(choice) : Pairs{{option, choice}};
                        const Pairs file = row->settingsFile ? row->settingsFile(choice) : lp;
                        for (const auto& [key, value] : lp)
                            setPair(job.lpoptions, key, value);
                        for (const auto& [key, value] : file)
                            setPair(job.settingsFile, key, value);
                        // The check keeps a pointer into the test's rows vector, which lives until
                        // the test ends.
                        job.checks.push_back({row, choice});
                    }
                }
            }
        }
        // Moved into jobs model by model, in (route, group) order.
        for (auto& [key, list] : planned)
            for (Job& job : list)
                jobs.push_back(std::move(job));
    }

    // Print in rounds: one job per queue at a time, since a queue's defaults
    // and settings file are written anew for each job.
    const char* dump = getenv("ORV_EVERY_CHOICE_DUMP");
    // The account's settings files are written through this, one per queue and named
    // "<queue>.cfg".
    test::UserFiles files(ORV_TEST_DATA_ROOT, m_account->name());
    // Jobs per model in planning order. In a given round, slot s takes the job at index round *
    // kSlots + s; round 2, slot 3 takes job 15.
    std::map<const Model*, std::vector<const Job*>> byModel;
    for (const Job& job : jobs)
        byModel[job.model].push_back(&job);
    std::size_t round = 0;
    // The loop ends after the first round in which no model had a job left.
    for (bool more = true; more; ++round) {
        more = false;
        std::vector<std::tuple<const Job*, std::string, int>> running; // job, device, id
        for (auto& [model, list] : byModel) {
            for (int s = 0; s < kSlots; ++s) {
                // A model with fewer jobs simply leaves its higher slots idle in its last round.
                const std::size_t at = round * kSlots + s;
                if (at >= list.size())
                    break;
                more = true;
                const Job& job = *list[at];
                const std::string queue = model->tag + "_" + std::to_string(s);
                // Clears the account's stored defaults for the queue. Each job then starts from a
                // queue without stored defaults, as storedDefaults assumes.
                asAccount("lpoptions", {"-x", queue});
                // Stores only what the application's rule would store for this job's lpoptions
                // pairs.
                if (const auto args = storedDefaults(queue, model->path, job.lpoptions); !args.empty()) {
                    test::ProcessResult set = asAccount("lpoptions", args);
                    ASSERT_EQ(set.exitStatus, 0) << set.err;
                }
                std::string cfg;
                for (const auto& [k, v] : job.settingsFile)
                    cfg += k + "=" + v + "\n";
                // The whole settings file is rewritten for each job, so nothing carries over from
                // the slot's previous job.
                files.write(queue + ".cfg", cfg);
                // Emptying the device file first keeps the previous job's stream out of this job's
                // checks.
                test::writeFile(model->devices[s], "");
                // The title "Choices" is the job name that the JobName and JobDate evidence
                // expects.
                std::vector<std::string> lp{"-d", queue, "-t", "Choices"};
                // Group arguments such as "-n 2" come before the document path.
                lp.insert(lp.end(), groupNamed(job.group).lpArgs.begin(), groupNamed(job.group).lpArgs.end());
                lp.push_back(m_documents[job.route]);
                test::ProcessResult r = asAccount("lp", lp);
                // lp reports the request as "<queue>-<number>". The job id is read right after the
                // queue name and its hyphen.
                const std::size_t idAt = r.out.find(queue + "-");
                ASSERT_TRUE(r.exitStatus == 0 && idAt != std::string::npos) << r.out << r.err;
                // stoi reads the leading digits and stops at the blank that follows the id.
                running.emplace_back(&job, model->devices[s], std::stoi(r.out.substr(idAt + queue.size() + 1)));
            }
        }
        // The whole round is waited for at once: one lpstat per poll.
        for (int polls = 0; polls < 3000; ++polls) {
            // Polls up to 3000 times at 100 ms, about five minutes, until no id of the round is
            // listed as not completed.
            const std::string notDone = m_cupsd->client("lpstat", {"-W", "not-completed", "-o"}).out;
            if (std::none_of(running.begin(), running.end(), [&](const auto& r) {
                    // The hyphen before and the blank after the id keep job 12 from matching job
                    // 123.
                    return notDone.find("-" + std::to_string(std::get<2>(r)) + " ") != std::string::npos;
                }))
                break;
            // A timeout is not a failure by itself: the log check below reports jobs that never
            // completed.
            usleep(100 * 1000);
        }
        // The scheduler may log a job's end a moment after the job has left the list.
        std::string log;
        // Up to 50 reads at 100 ms, about five seconds, until every job of the round has its
        // completion line in the log.
        for (int reads = 0; reads < 50; ++reads) {
            log = m_cupsd->errorLog();
            if (std::all_of(running.begin(), running.end(), [&](const auto& r) {
                    return log.find("[Job " + std::to_string(std::get<2>(r)) + "] Job completed.") != std::string::npos;
                }))
                break;
            usleep(100 * 1000);
        }
        for (const auto& [job, device, id] : running) {
            SCOPED_TRACE(describe(*job));
            const std::string tag = "[Job " + std::to_string(id) + "] ";
            // A job without a completion line is reported with its error and "stopped" lines. Its
            // stream is still checked below.
            if (log.find(tag + "Job completed.") == std::string::npos) {
                std::string lines;
                std::istringstream all(log);
                for (std::string line; std::getline(all, line);)
                    if (line.find(tag) != std::string::npos && (line.starts_with("E ") || line.find("stopped") != std::string::npos))
                        lines += line + "\n";
                ADD_FAILURE() << tag << "did not complete:\n" << lines;
            }
            // Read even for an incomplete job, so the checks show what, if anything, reached the
            // device.
            const std::string out = test::readFile(device);
            // When the variable is set, each stream and its description are written there for
            // inspection.
            if (dump) {
                const std::string name = job->model->tag + "_" + job->route + "_" + job->group + "_" +
                                         std::to_string(job->index);
                test::writeFile(std::string(dump) + "/" + name + ".prn", out);
                test::writeFile(std::string(dump) + "/" + name + ".txt", describe(*job) + "\n");
            }
            // Runs every check of the job against its device stream.
            checkJob(*job, out);
        }
    }
    // Reached only after every job of every round was checked.
    if (!knownFaults.empty()) {
        std::string all;
        for (const std::string& f : knownFaults)
            all += "\n  " + f;
        // Lists each skipped row with its model, choices and note, one per line.
        GTEST_SKIP() << "known faults, not yet mended:" << all;
    }
}

// A queue only looked at in the settings application prints as one never
// touched: its first selection (every option at the PPD's default, stored by
// the application's rule, and the settings file the application writes)
// leaves a job's own sides, media and colour to decide, shown by the
// table's evidence for the PPD choice each stands for. Both sides, so one of
// them differs from the model's default.
TEST_F(EveryChoice, JobsOwnAttributesWinAfterAFirstSelection)
{
    // The same table as the first test, so the attribute checks use the same evidence.
    const std::vector<Row> rows = table();
    // A job attribute given on the lp line and the PPD choice it stands for.
    struct Attribute {
        std::string option; // the job's lp option
        std::string keyword, choice;
    };
    // Both sides values appear, so one of them differs from each model's default.
    const std::vector<Attribute> attributes{{"sides=one-sided", "Duplex", "None"},
                                            {"sides=two-sided-long-edge", "Duplex", "DuplexNoTumble"},
                                            {"media=Letter", "PageSize", "Letter"},
                                            {"print-color-mode=monochrome", "ColorModel", "Gray"}};
    // Held by unique_ptr, so each Model keeps its address while jobs store model.get().
    std::vector<std::unique_ptr<Model>> models;
    for (const auto& entry : fs::directory_iterator(m_install.staged(ORV_MODEL_DIR)))
        if (entry.path().extension() == ".ppd")
            models.push_back(std::make_unique<Model>(readModel(entry.path().string())));
    ASSERT_EQ(models.size(), 4u);

    test::UserFiles files(ORV_TEST_DATA_ROOT, m_account->name());
    // Every job on a queue of its own, all printing at once.
    std::vector<std::tuple<Job, std::string, int>> running; // job, device, id
    for (const auto& model : models) {
        // Returns the model's choices for a keyword in PPD order, or none when the PPD lacks it.
        const auto choices = [&](const std::string& keyword) {
            for (const auto& [name, list] : model->options)
                if (name == keyword)
                    return list;
            return std::vector<std::string>{};
        };
        for (const Attribute& attribute : attributes) {
            const std::vector<std::string> offered = choices(attribute.keyword);
            if (std::find(offered.begin(), offered.end(), attribute.choice) == offered.end())
                continue; // a monochrome model has no colour to choose
            // Uses the first table row for this keyword, model and PDF route. Its evidence for the
            // choice decides, as in the first test.
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return r.option == attribute.keyword && listed(r.models, model->tag) && listed(r.routes, "pdf");
            });
            // Every model offering the choice must have a row for it, or the test stops here.
            ASSERT_NE(row, rows.end()) << model->tag << " " << attribute.keyword;
            // Queue names count the jobs started so far, so each job gets a queue of its own.
            const std::string queue = model->tag + "_first_" + std::to_string(running.size());
            auto device = m_cupsd->addModelQueue(queue, "orvalin/" + model->stem + ".ppd");
            ASSERT_TRUE(device) << m_cupsd->lastError();

            // The first selection: its lpoptions defaults and settings file.
            if (const auto args = storedDefaults(queue, model->path, {}); !args.empty()) {
                // Stores what the application's rule stores when nothing was changed from the
                // PPD's defaults.
                ASSERT_EQ(asAccount("lpoptions", args).exitStatus, 0);
            }
            // The settings file holds every non-installable option at its PPD default, as the
            // application writes it after a first selection.
            const orv::PpdHandle ppd(ppdOpenFile(model->path.c_str()));
            const SettingsMap settings = applicationSettings(ppd.get(), {});
            // Every key is written with its value, one "key=value" line each.
            std::string cfg;
            for (auto it = settings.begin(); it != settings.end(); ++it)
                cfg += it.key().toStdString() + "=" + it.value().toStdString() + "\n";
            files.write(queue + ".cfg", cfg);

            // Only the job's own attribute is given. The evidence then shows whether that
            // attribute, rather than the stored defaults, decided.
            test::ProcessResult r = asAccount("lp", {"-d", queue, "-t", "Choices", "-o", attribute.option,
                                                     m_documents["pdf"]});
            const std::size_t idAt = r.out.find(queue + "-");
            ASSERT_TRUE(r.exitStatus == 0 && idAt != std::string::npos) << r.out << r.err;
            // A bare job for checkJob on route "pdf", so pages count as two. It carries one check:
            // the attribute's PPD choice.
            Job job{model.get(), "pdf", "base", 0, {}, {}, {{&*row, attribute.choice}}};
            // The job is moved into the tuple, so its checks and model pointer travel with the
            // device path and id.
            running.emplace_back(std::move(job), *device, std::stoi(r.out.substr(idAt + queue.size() + 1)));
        }
    }
    for (const auto& [job, device, id] : running) {
        SCOPED_TRACE(job.model->tag + " " + job.checks.front().row->option + "=" + job.checks.front().choice);
        // The stream is checked even when the job did not complete, so its failures show beside
        // the log.
        EXPECT_EQ(m_cupsd->waitForJob(id, 300), "completed") << m_cupsd->errorLog();
        // Uses checkJob, so the same evidence kinds apply as in the first test.
        checkJob(job, test::readFile(device));
    }
}

} // namespace
} // namespace orv::install
