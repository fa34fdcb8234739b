// The spool's line and block reading, and the first pass over it.

#include "filters/postscript/FirstPass.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/Spool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sstream>

namespace orv::ps {
namespace {

std::unique_ptr<Spool> spoolOf(const std::string& data, const test::TempDir& dir)
{
    std::string error;
    auto spool = Spool::create(dir.str(), error);
    EXPECT_TRUE(spool) << error;
    std::istringstream in(data);
    EXPECT_EQ(spool->fill(in, error), Spool::FillResult::Ok);
    EXPECT_TRUE(spool->rewind());
    return spool;
}

std::vector<std::string> allLines(Spool& spool)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (spool.nextLine(line))
        lines.emplace_back(line);
    return lines;
}

TEST(PsSpool, LinesEndAtNewlineCarriageReturnOrBoth)
{
    test::TempDir dir;
    std::string data = std::string("a\nb\r\nc\rd\0e\n", 11) + "last";
    auto spool = spoolOf(data, dir);
    std::vector<std::string> expected{"a\n", "b\r\n", "c\r", std::string("d\0e\n", 4), "last"};
    EXPECT_EQ(allLines(*spool), expected);
}

TEST(PsSpool, LongLinesArriveInPiecesAndBlocksFollowTheLines)
{
    test::TempDir dir;
    std::string longLine(Spool::kMaxLine * 2 + 10, 'x');
    std::string data = "first\n" + longLine + "\n";
    for (int i = 0; i < 40000; ++i)
        data += "line " + std::to_string(i) + "\r\n";
    auto spool = spoolOf(data, dir);

    std::string_view line;
    ASSERT_TRUE(spool->nextLine(line));
    EXPECT_EQ(line, "first\n");
    for (std::size_t expectedSize : {Spool::kMaxLine, Spool::kMaxLine, std::size_t(11)}) {
        ASSERT_TRUE(spool->nextLine(line));
        EXPECT_EQ(line.size(), expectedSize);
    }
    // The rest by blocks, from exactly where the lines stopped.
    std::string rest;
    char block[4095];
    while (std::size_t n = spool->readBlock(block, sizeof block))
        rest.append(block, n);
    EXPECT_EQ(rest, data.substr(6 + longLine.size() + 1));
}

TEST(PsSpool, LeavesNoFileBehind)
{
    test::TempDir dir;
    auto spool = spoolOf("%!PS\n", dir);
    DIR* d = opendir(dir.str().c_str());
    int entries = 0;
    while (dirent* e = readdir(d))
        if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
            ++entries;
    closedir(d);
    EXPECT_EQ(entries, 0);

    std::string error;
    EXPECT_FALSE(Spool::create(dir.str() + "/missing", error));
    EXPECT_FALSE(error.empty());
}

TEST(PsFirstPass, FeaturesPagesAndFirstLabel)
{
    test::TempDir dir;
    const std::string doc =
        "%!PS-Adobe-3.0\n%%Pages: (atend)\n%%BeginFeature: *InputSlot Ignored\n"  // before the setup: not scanned
        "%%BeginSetup\n"
        "%%BeginFeature: *Duplex DuplexTumble\n%%EndFeature\n"
        "%%BeginFeature: *InputSlot Tray2\r\n%%EndFeature\n"
        "%%BeginFeature: *MediaType Plain extra\n"  // the choice is the second word whole
        "%%BeginFeature: *Lonely\n"                 // no choice: nothing added
        "%%EndSetup\n%%Page: 3 1\n%%Page: 4 2\n%%Trailer\n%%Pages: 1234567\n%%EOF\n"
        "%%Pages: 9\n";  // after the end of the document: not scanned
    auto spool = spoolOf(doc, dir);
    JobOptions options = JobOptions::parse("Duplex=None");
    FirstPassResult r = scanSpool(*spool, options);
    EXPECT_EQ(r.pageCount, 12345);  // five digits at most
    EXPECT_EQ(r.firstPageLabel, "3");
    EXPECT_EQ(options.get("Duplex"), "None");  // the job's own choice stays
    EXPECT_EQ(options.get("InputSlot"), "Tray2");
    EXPECT_EQ(options.get("MediaType"), "Plain");
    EXPECT_FALSE(options.has("Lonely"));

    std::string label;
    int ordinal = 0;
    EXPECT_TRUE(parsePageLine("%%Page: (1) 1\n", label, ordinal));
    EXPECT_EQ(label, "(1)");
    EXPECT_EQ(ordinal, 1);
    EXPECT_FALSE(parsePageLine("%%Page: 1\n", label, ordinal));
}

TEST(PsFirstPass, DocumentWithoutSetupAddsNothing)
{
    test::TempDir dir;
    auto spool = spoolOf("%!PS\n%%BeginFeature: *Duplex None\n%%Pages: 2\n", dir);
    JobOptions options;
    FirstPassResult r = scanSpool(*spool, options);
    EXPECT_EQ(r.pageCount, 0);
    EXPECT_TRUE(options.all().empty());
}

} // namespace
} // namespace orv::ps
