/*
 * Table-driven tests for how newPdfJob turns a CUPS option string, an optional PPD and a copy
 * count into a PdfJob record, and for how applyPdftopdfLayout revises copies and number-up from
 * the head of a PDF. Each table feeds a parameterised suite in which a row gives the input and
 * only the record fields it asserts, compared as text through test::fields. One table also checks
 * what cupsParseOptions itself reads from the same string, so the record's behaviour stays tied to
 * libcups. Further suites cover collation precedence, the colour request against edited copies of
 * the test PPD, and the PJL name lookups.
 */
#include "common/Logger.h"
#include "common/Ppd.h"
#include "filters/pdf/PdfOptions.h"
#include "tests/filters/pdf/PdfJobFields.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <map>
#include <optional>
#include <string>

namespace orv::pdf {
namespace {

// The name becomes the test's suffix through the instantiation lambda and through PrintTo, so it
// must be a valid gtest identifier and unique within kCases.
struct OptionCase {
    const char* name;
    std::string options;
    // When true, kTestPpd is opened with its defaults applied, so PPD defaults fill any field the
    // options leave alone. When false, the record starts from newPdfJob's fresh values.
    bool withPpd;
    std::map<std::string, std::string> expected; // only the fields that matter
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

// Worked rows: "Resolution=300dpi Resolution=1200dpi" keeps only the last value, so resolution300
// falls back to 0. "noColl" yields copiesNotCollated 1, while a bare "Coll" yields 0. In
// EscapedBlanks the backslash-escaped blanks keep the whole run inside JobName, so the Duplex and
// nocollate text in it is never read as options and duplexCode stays 0.
const OptionCase kCases[] = {
    {"RunsOfBlanksAndNoPrefix", "Duplex=DuplexTumble  noColl PageSize=A5", false,
     {{"duplexCode", "1"}, {"copiesNotCollated", "1"}, {"paperCode", "7"}}},
    {"BareCollIsTrue", "Coll", false, {{"copiesNotCollated", "0"}}},
    {"LeadingAndTrailingBlanks", "   Sep=Jog   ", false, {{"jobOffset", "1"}}},
    {"BareNoneIsKeywordNe", "none", false, {{"copiesNotCollated", "0"}, {"paperCode", "0"}}},
    {"Resolution300", "Resolution=300dpi", false, {{"resolution300", "1"}}},
    {"Resolution600And1200Are600", "Resolution=300dpi Resolution=1200dpi", false, {{"resolution300", "0"}}},
    {"EmptyResolutionIs600", "Resolution=300dpi Resolution=", false, {{"resolution300", "0"}}},
    {"ColorModel", "ColorModel=CMYK", false, {{"mono", "0"}}},
    {"UnknownColorModelKeepsMono", "ColorModel=RGB", false, {{"mono", "1"}}},
    {"CustomJobName", "JobName=Custom.Report", false, {{"jobName", "Report"}, {"customJobName", "1"}}},
    // libcups keeps the last value of a repeated name.
    {"JobNameOffLast", "JobName=Custom.Report JobName=off", false, {{"jobName", ""}, {"customJobName", "0"}}},
    {"EmptyJobNameIsNone", "JobName=", false, {{"jobName", ""}, {"customJobName", "0"}}},
    {"EmptyCustomJobNameIsNone", "JobName=Custom.", false, {{"jobName", ""}, {"customJobName", "0"}}},
    {"JobDate", "JobDate=False", false, {{"jobDate", "0"}}},
    {"JobDateLower", "JobDate=false JobDate=true", false, {{"jobDate", "1"}}},
    {"ManagementCodeDropsMG", "OmManagment=MG12345", false, {{"managementCode", "12345"}}},
    {"ManagementCodeDefault", "OmManagment=Default", false, {{"managementCode", ""}}},
    {"ManagementCodeCustom", "OmManagment=Custom.MG1234", false, {{"managementCode", "1234"}}},
    {"NumberUp", "number-up=4", false, {{"numberUp", "4"}}},
    {"NumberUpOtherIsOne", "number-up=3", false, {{"numberUp", "1"}}},
    {"UnknownPageSizeKeepsCode", "PageSize=Custom.10x10", true, {{"paperCode", "25"}}},
    {"PaperTableEnvelope", "PageSize=EnvMonarch", false, {{"paperCode", "19"}}},
    {"PaperTableStatement", "PageSize=Statement", false, {{"paperCode", "27"}}},
    {"MediaAuto", "MediaType=Auto", false, {{"mediaTypeCode", "25"}}},
    {"MediaUser8", "MediaType=User8", false, {{"mediaTypeCode", "24"}}},
    {"TrayTable", "InputSlot=TX410F", false, {{"traySelectCode", "4"}}},
    {"HoldCodes", "OCCollate1=QuickCopy", false, {{"holdCode", "3"}}},
    {"HoldCustomOnlyFromSettings", "OCCollate1=Custom1", false, {{"holdCode", "0"}}},
    {"Finishing", "Stpl=Rear Pnch=2HolePDFEUR OCBooklet=Right FldA=Trifold FldB=FPOutside FldC=LEFTR FldD=FLD3 BFpS=FLD5",
     false,
     {{"stapleCode", "3"}, {"punchCode", "1"}, {"bookletCode", "2"}, {"foldCode", "2"}, {"foldSideCode", "2"},
      {"foldDirectionCode", "2"}, {"trifoldSheets", "3"}, {"bifoldSheets", "5"}}},
    // A job name is cut for its line only (PjlHeader), not as a choice.
    {"JobNameKeptWhole", "JobName=" + std::string(70, 'n'), false, {{"jobName", std::string(70, 'n')}}},
    {"KeywordCutTo63Bytes", std::string(70, 'k') + "=1", false, {{"paperCode", "0"}}},
    // A value as libcups reads it: its quoted or escaped blanks are no separators.
    {"QuotedValue", "JobName=\"Custom.My Report\" Coll=False", false,
     {{"jobName", "My Report"}, {"copiesNotCollated", "1"}}},
    {"EscapedBlanks", "JobName=Custom.Q3\\ Duplex=DuplexTumble\\ nocollate Sep=Jog", false,
     {{"jobName", "Q3 Duplex=DuplexTumble nocollate"}, {"duplexCode", "0"}, {"copiesNotCollated", "0"},
      {"jobOffset", "1"}}},
    {"SingleQuotesAndEscapes", "JobName='Custom.It\\'s \"Q3\"'", false, {{"jobName", "It's \"Q3\""}}},
    // The test PPD's defaults: Letter, long-edge duplex, colour, MF1, Plain, front staple, jog.
    {"PpdDefaults", "", true,
     {{"paperCode", "25"}, {"duplexCode", "2"}, {"mono", "0"}, {"traySelectCode", "5"}, {"mediaTypeCode", "1"},
      {"stapleCode", "1"}, {"jobOffset", "1"}, {"holdCode", "0"}, {"resolution300", "0"}}},
    {"OptionsOverridePpdDefaults", "Duplex=None PageSize=A4 ColorModel=Gray Stpl=None", true,
     {{"paperCode", "6"}, {"duplexCode", "0"}, {"mono", "1"}, {"stapleCode", "0"}, {"jobOffset", "1"}}},
};

class PdfOptionParsing : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PdfOptionParsing, SetsTheRecordFields)
{
    const OptionCase& c = GetParam();
    // Rows without a PPD pass ppd.get() as nullptr, which exercises newPdfJob's no-PPD path.
    PpdHandle ppd = c.withPpd ? openPpdWithDefaults(kTestPpd.c_str()) : nullptr;
    if (c.withPpd) {
        // Stops the row before newPdfJob if the test PPD fails to open, so a missing fixture
        // cannot pass as a null-PPD run.
        ASSERT_NE(ppd, nullptr);
    }
    StringLogger log;
    // The copy count is fixed at 1 and the log is collected but never inspected.
    PdfJob job = newPdfJob("Title", "user", 1, c.options, ppd.get(), std::nullopt, log);
    auto actual = test::fields(job);
    // Only the row's listed fields are compared. Fields a row omits may hold anything without
    // failing it.
    for (const auto& [field, value] : c.expected)
        EXPECT_EQ(actual.at(field), value) << field;
}

// The lambda makes each row's name the test name's suffix, for example
// Table/PdfOptionParsing.SetsTheRecordFields/PpdDefaults.
INSTANTIATE_TEST_SUITE_P(Table, PdfOptionParsing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Option strings as libcups reads them: each row says what cupsParseOptions
// makes of the names that matter (checked against libcups itself, so the row
// cannot drift from it), and what the record then holds.
struct LibcupsCase {
    const char* name;
    std::string options;
    std::map<std::string, std::optional<std::string>> libcups; // cupsGetOption's value, or none
    // The record fields expected after newPdfJob reads the same string with no PPD.
    std::map<std::string, std::string> expected;
    friend void PrintTo(const LibcupsCase& c, std::ostream* os) { *os << c.name; }
};

// BlankAfterTheEqualsSign: libcups reads JobName as empty and Custom.Q3 as a separate name set to
// "true", so the record gets no custom job name. NoWithAValueIsAName: "noColl=True" defines a name
// noColl rather than negating Coll, so copiesNotCollated stays 0.
const LibcupsCase kLibcupsCases[] = {
    {"NamesInAnyCase", "duplex=DuplexTumble STPL=Front pagesize=A5 Jobname=Custom.Q3 ommanagment=Custom.12",
     {{"Duplex", "DuplexTumble"}, {"Stpl", "Front"}, {"PageSize", "A5"}, {"JobName", "Custom.Q3"},
      {"OmManagment", "Custom.12"}},
     {{"duplexCode", "1"}, {"stapleCode", "1"}, {"paperCode", "7"}, {"jobName", "Q3"}, {"customJobName", "1"},
      {"managementCode", "12"}}},
    {"BlankBeforeTheEqualsSign", "JobName =Custom.Q3 Sep=Jog", {{"JobName", "Custom.Q3"}, {"Sep", "Jog"}},
     {{"jobName", "Q3"}, {"customJobName", "1"}, {"jobOffset", "1"}}},
    {"BlankAfterTheEqualsSign", "JobName= Custom.Q3", {{"JobName", ""}, {"Custom.Q3", "true"}},
     {{"jobName", ""}, {"customJobName", "0"}}},
    {"WholeTextInBraces", "{Duplex=DuplexTumble Sep=Jog}", {{"Duplex", "DuplexTumble"}, {"Sep", "Jog"}},
     {{"duplexCode", "1"}, {"jobOffset", "1"}}},
    {"CustomValueInBraces", "JobName={Name=Q3} Email={Address=me@example.com}",
     {{"JobName", "{Name=Q3}"}, {"Email", "{Address=me@example.com}"}},
     {{"jobName", "Q3"}, {"emailNotification", "me@example.com"}}},
    {"RepeatedNameInAnyCaseLastWins", "Duplex=DuplexTumble Stpl=Front duplex=None",
     {{"Duplex", "None"}, {"Stpl", "Front"}}, {{"duplexCode", "0"}, {"stapleCode", "1"}}},
    {"LaterEmptyValue", "Resolution=300dpi RESOLUTION= JobName=Custom.Q3 JobName=",
     {{"Resolution", ""}, {"JobName", ""}}, {{"resolution300", "0"}, {"customJobName", "0"}}},
    {"NoBeforeANameInAnyCase", "NoColl Sep=Jog", {{"Coll", "false"}, {"NoColl", std::nullopt}},
     {{"copiesNotCollated", "1"}, {"jobOffset", "1"}}},
    {"NoWithAValueIsAName", "noColl=True", {{"Coll", std::nullopt}, {"noColl", "True"}}, {{"copiesNotCollated", "0"}}},
    {"QuotedBlanksStayInTheValue", "JobName=\"Custom.Q3 Duplex=DuplexTumble\"",
     {{"JobName", "Custom.Q3 Duplex=DuplexTumble"}, {"Duplex", std::nullopt}},
     {{"jobName", "Q3 Duplex=DuplexTumble"}, {"duplexCode", "0"}}},
};

class PdfLibcupsReading : public ::testing::TestWithParam<LibcupsCase> {};

TEST_P(PdfLibcupsReading, TheRecordHoldsWhatLibcupsReads)
{
    const LibcupsCase& c = GetParam();
    cups_option_t* options = nullptr;
    // Starts from zero existing options. cupsParseOptions allocates the array that cupsFreeOptions
    // releases below.
    const int count = cupsParseOptions(c.options.c_str(), 0, &options);
    for (const auto& [name, value] : c.libcups) {
        // The lookup always uses the canonical spelling. Rows such as NamesInAnyCase therefore
        // expect a hit for "Duplex" even when the text wrote "duplex=".
        const char* read = cupsGetOption(name.c_str(), count, options);
        // A null result maps to std::nullopt, which lets a row assert that a name is absent, such
        // as NoColl after the "no" prefix is stripped.
        EXPECT_EQ(read ? std::optional<std::string>(read) : std::nullopt, value) << "libcups reads " << name;
    }
    cupsFreeOptions(count, options);
    StringLogger log;
    // newPdfJob parses the raw string itself, with no PPD, so its result is compared against
    // libcups' reading only through the rows' expectations.
    const auto actual = test::fields(newPdfJob("Title", "user", 1, c.options, nullptr, std::nullopt, log));
    for (const auto& [field, value] : c.expected)
        EXPECT_EQ(actual.at(field), value) << field;
}

INSTANTIATE_TEST_SUITE_P(Table, PdfLibcupsReading, ::testing::ValuesIn(kLibcupsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Collation: Coll in any case; without Coll in the job, the standard collate
// option (as "collate=..." or the scheduler's "nocollate") before any PPD default.
struct CollationCase {
    const char* name;
    const char* options;
    const char* ppdDefault; // the test PPD's Coll default, or none without a PPD
    // The expected value after newPdfJob with 3 copies: 1 for uncollated copies and 0 for collated
    // copies, judging by the row names.
    int copiesNotCollated;
    friend void PrintTo(const CollationCase& c, std::ostream* os) { *os << c.name; }
};

// Precedence in these rows: a collate request wins over Coll on either side of it; "nocollate
// Coll=True" gives 1. An uncollated multiple-document-handling value beats Coll=True, and a
// collated one beats Coll=False. When only Coll or nothing is given, the PPD default holds, and
// with no PPD "copies=3" alone gives 0.
const CollationCase kCollationCases[] = {
    {"CollFalseLower", "Coll=false", nullptr, 1},
    {"CollFalseUpper", "Coll=FALSE", nullptr, 1},
    {"CollTrueLowerAfterFalse", "Coll=False Coll=true", nullptr, 0},
    {"CollateFalseBeatsPpdDefault", "collate=false", "True", 1},
    {"SchedulersNocollate", "nocollate", "True", 1},
    {"CollateAnyCase", "collate=False", nullptr, 1},
    {"CollateTrueBeatsPpdDefault", "collate=true", "False", 0},
    // A stored Coll comes with every job: the job's own request wins over it.
    {"CollateWinsOverCollBefore", "nocollate Coll=True", nullptr, 1},
    {"CollateWinsOverCollAfter", "Coll=True collate=false", nullptr, 1},
    {"CollateTrueWinsOverCollFalse", "Coll=False collate", "False", 0},
    {"UncollatedDocumentHandling", "Coll=True multiple-document-handling=separate-documents-uncollated-copies", nullptr, 1},
    {"CollatedDocumentHandling", "multiple-document-handling=separate-documents-collated-copies Coll=False", nullptr, 0},
    {"CollateBeforeDocumentHandling", "nocollate multiple-document-handling=separate-documents-collated-copies", nullptr, 1},
    {"NeitherKeepsPpdDefault", "", "False", 1},
    {"UnknownCollateKeepsPpdDefault", "collate=maybe", "False", 1},
    {"NeitherWithoutPpdIsCollated", "copies=3", nullptr, 0},
};

class PdfCollation : public ::testing::TestWithParam<CollationCase> {};

TEST_P(PdfCollation, CopiesAsCopiesOrQuantity)
{
    const CollationCase& c = GetParam();
    // Holds the generated PPD for rows that set ppdDefault; rows without a default never open a
    // PPD.
    orv::test::TempDir dir("orvpdfcoll");
    PpdHandle ppd;
    if (c.ppdDefault) {
        // Builds a PPD from kTestPpd plus a Coll option block whose default is the row's value,
        // then opens it with defaults applied.
        ppd = openPpdWithDefaults(
            orv::test::ppdWithOption(dir, kTestPpd, orv::test::collOptionBlock(c.ppdDefault)).c_str());
        ASSERT_NE(ppd, nullptr);
    }
    StringLogger log;
    // The copy count is 3 in every row, so only collation decides the asserted field.
    EXPECT_EQ(newPdfJob("T", "u", 3, c.options, ppd.get(), std::nullopt, log).copiesNotCollated, c.copiesNotCollated);
}

INSTANTIATE_TEST_SUITE_P(Table, PdfCollation, ::testing::ValuesIn(kCollationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The job's print-color-mode: the scheduler maps only monochrome to
// ColorModel, so colour asked of a model whose default is Gray must count
// here, unless the job names a ColorModel of its own.
struct ColourCase {
    const char* name;
    const char* options;
    const char* ppdDefault; // the test PPD's ColorModel default, or nullptr: no ColorModel
    int mono;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

// print-color-mode=color over a Gray default gives mono 0. A ColorModel named in the options wins
// wherever it sits. An unknown mode, or a PPD with no ColorModel choice, leaves mono at 1.
const ColourCase kColourCases[] = {
    {"ColourOverGrayDefault", "print-color-mode=color", "Gray", 0},
    {"MonochromeOverColourDefault", "print-color-mode=monochrome", "CMYK", 1},
    {"OwnColorModelAfterWins", "print-color-mode=color ColorModel=Gray", "Gray", 1},
    {"OwnColorModelBeforeWins", "ColorModel=Gray print-color-mode=color", "CMYK", 1},
    {"UnknownModeKeepsDefault", "print-color-mode=auto", "Gray", 1},
    {"NoColourChoiceStaysMono", "print-color-mode=color", nullptr, 1},
};

class PdfColourRequest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PdfColourRequest, StandardRequestWhereNoColorModelIsGiven)
{
    const ColourCase& c = GetParam();
    orv::test::TempDir dir("orvpdfcolour");
    // The test PPD is copied as text and edited, so each row gets its own ColorModel default
    // without a separate fixture.
    std::string text = orv::test::readFile(kTestPpd);
    const std::string line = "*DefaultColorModel: CMYK\n";
    const std::size_t at = text.find(line);
    // The test PPD must contain this exact default line. Otherwise the row stops here rather than
    // running against an unedited PPD.
    ASSERT_NE(at, std::string::npos);
    if (c.ppdDefault) {
        // Swaps only the default value and keeps the rest of the ColorModel block.
        text.replace(at, line.size(), "*DefaultColorModel: " + std::string(c.ppdDefault) + "\n");
    } else {
        // For rows with no ColorModel, the whole UI block is cut. rfind goes back from the default
        // line to its OpenUI, then the find goes forward to CloseUI, and the erase removes both
        // ends inclusive.
        const std::size_t open = text.rfind("*OpenUI *ColorModel", at);
        const std::string close = "*CloseUI: *ColorModel\n";
        text.erase(open, text.find(close, at) + close.size() - open);
    }
    // The edited text is written into the temp dir, and the returned path is what gets opened.
    PpdHandle ppd = openPpdWithDefaults(dir.write("colour.ppd", text).c_str());
    ASSERT_NE(ppd, nullptr);
    StringLogger log;
    EXPECT_EQ(newPdfJob("T", "u", 1, c.options, ppd.get(), std::nullopt, log).mono, c.mono);
}

INSTANTIATE_TEST_SUITE_P(Table, PdfColourRequest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// pdftopdf's leading comments: its copies go to the device and its pages are
// laid out (number-up done); any other PDF keeps the job's own values.
struct LayoutCase {
    const char* name;
    std::string head;
    // These are the expected values after applyPdftopdfLayout. The job always starts with 3 copies
    // and number-up=4.
    int copies;
    int numberUp;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// A NumCopies comment before the first object sets copies from it and numberUp to 1.
// CarriageReturns shows that CRLF endings and a high-byte comment line still allow this, and that
// no "generated by" line is needed. A comment after "1 0 obj", a non-number, a comment cut short,
// or empty input leaves 3 and 4.
const LayoutCase kLayoutCases[] = {
    {"HardwareCopies", "%PDF-1.3\n% This file was generated by pdftopdf\n%%PDFTOPDFNumCopies : 2\n"
                       "%%PDFTOPDFCollate : false\n1 0 obj\n", 2, 1},
    {"CollatedBySoftware", "%PDF-1.3\n%%PDFTOPDFNumCopies : 1\n%%PDFTOPDFCollate : false\n", 1, 1},
    {"CarriageReturns", "%PDF-1.3\r\n%\xe2\xe3\xcf\xd3\r\n%%PDFTOPDFNumCopies : 5\r\n", 5, 1},
    {"OtherPdf", "%PDF-1.7\n%\xbf\xf7\xa2\xfe\n1 0 obj\n", 3, 4},
    {"CommentPastTheFirstObject", "%PDF-1.3\n1 0 obj\n%%PDFTOPDFNumCopies : 2\n", 3, 4},
    {"NotANumber", "%PDF-1.3\n%%PDFTOPDFNumCopies : two\n", 3, 4},
    {"CutInTheComment", "%PDF-1.3\n%%PDFTOPDFNum", 3, 4},
    {"Empty", "", 3, 4},
};

class PdftopdfLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PdftopdfLayout, CopiesAndNumberUpOnce)
{
    const LayoutCase& c = GetParam();
    StringLogger log;
    // number-up=4 is one of the accepted values, per the NumberUp row, so the record starts with
    // numberUp 4.
    PdfJob job = newPdfJob("T", "u", 3, "number-up=4", nullptr, std::nullopt, log);
    // Updates the record in place from the given leading text only.
    applyPdftopdfLayout(job, c.head);
    EXPECT_EQ(job.copies, c.copies);
    EXPECT_EQ(job.numberUp, c.numberUp);
}

INSTANTIATE_TEST_SUITE_P(Table, PdftopdfLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With empty options and no PPD, numberUp is 0. This contrasts with NumberUpOtherIsOne, where an
// unaccepted number-up gives 1. mono and jobDate start at 1, and copies equals the count passed
// in.
TEST(PdfOptionParsing, FreshRecordDefaults)
{
    StringLogger log;
    PdfJob job = newPdfJob("T", "u", 2, "", nullptr, std::nullopt, log);
    EXPECT_EQ(job.mono, 1);
    EXPECT_EQ(job.jobDate, 1);
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.numberUp, 0);
    EXPECT_EQ(job.modelName, "");
}

TEST(PdfOptionParsing, ModelNameFromPpd)
{
    PpdHandle ppd = openPpdWithDefaults(kTestPpd.c_str());
    ASSERT_NE(ppd, nullptr);
    StringLogger log;
    // Unlike FreshRecordDefaults, a PPD supplies the model name, and the test expects the test
    // PPD's model name.
    PdfJob job = newPdfJob("T", "u", 1, "", ppd.get(), std::nullopt, log);
    EXPECT_EQ(job.modelName, "Orvalin TestJet P400");
}

// Codes outside each table fall back to a fixed text. Paper codes 0 and 22 give the same name,
// media code 0 gives an empty name, and tray codes 0 and 9 give the same name.
TEST(PdfPjlNames, CodesMapToPjlTexts)
{
    EXPECT_EQ(pjlPaperName(0), "STATEMENT");
    EXPECT_EQ(pjlPaperName(22), "STATEMENT");
    EXPECT_EQ(pjlPaperName(3), "FF8.5X13.5");
    EXPECT_EQ(pjlPaperName(23), "LEDGER");
    EXPECT_EQ(pjlMediaTypeName(0), "");
    EXPECT_EQ(pjlMediaTypeName(16), "FINE");
    EXPECT_EQ(pjlMediaTypeName(25), "Auto");
    EXPECT_EQ(pjlTrayName(0), "INTRAY3");
    EXPECT_EQ(pjlTrayName(5), "INTRAY1");
    EXPECT_EQ(pjlTrayName(9), "INTRAY3");
}

} // namespace
} // namespace orv::pdf
