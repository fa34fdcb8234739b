#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/pdf/PageCount.h"
#include "filters/pdf/PdfFilter.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/CancelAfter.h"
#include "tests/support/PipeEnds.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace orv::pdf {
namespace {

std::tm fixedTime()
{
    return orv::test::localTime(2026, 12, 14, 9, 5, 7);
}

struct FilterRun {
    test::TempDir root{"orvpdf"};
    test::TempDir tmp{"orvpdf-tmp"};
    StringLogger log;
    FixedClock clock{fixedTime()};
    NoUsageReporter usage;
    NoCancel noCancel;
    CancelSignal* cancel = &noCancel;

    PdfFilterContext context(std::vector<std::string> args, std::optional<std::string> ppd = std::nullopt)
    {
        return PdfFilterContext{
            {std::move(args), std::move(ppd), std::nullopt, root.str(), log, clock, usage}, *cancel, tmp.str()};
    }
};

// Binary content with NUL, CR and 0xFF, of a size that is no multiple of any chunk.
std::string binaryPdf(std::size_t size)
{
    std::string s = "%PDF-1.7\n";
    for (std::size_t i = 0; s.size() < size; ++i)
        s += static_cast<char>((i * 131 + 7) % 256);
    s[20] = '\0';
    s[21] = '\r';
    s[22] = '\xff';
    return s;
}

// The PDF rewritten by the qpdf program with its arguments.
std::string qpdfRewrite(const std::string& pdf, std::vector<std::string> args)
{
    test::TempDir dir("orvpdf-qpdf");
    test::ProcessSpec spec;
    spec.program = "/usr/bin/qpdf";
    spec.argv = {"qpdf"};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.argv.push_back(dir.write("in.pdf", pdf));
    spec.argv.push_back(dir.str() + "/out.pdf");
    spec.env = test::filterEnv();
    const test::ProcessResult r = test::runProcess(spec);
    if (r.exitStatus != 0 && r.exitStatus != 3)  // 3: written with warnings
        throw std::runtime_error("qpdf: " + r.err);
    return test::readFile(dir.str() + "/out.pdf");
}

std::string pageLines(int pages, int copies)
{
    std::string lines;
    for (int n = 1; n <= pages; ++n)
        lines += "PAGE: " + std::to_string(n) + " " + std::to_string(copies) + "\n";
    return lines;
}

// The count is the page tree's leaves, each once, whatever its /Count says:
// the short way (the last cross-reference table and the tree's objects) and
// libqpdf's whole reading agree on every kind of file and tree; what neither
// can count is no count.
TEST(PdfPageCount, ShortAndWholeWaysCountTheLeavesOfTheTree)
{
    const std::string three = simplePdf(3);
    std::string shifted = three;
    shifted.insert(shifted.find("1 0 obj"), "% offsets off by a line\n");
    // An update that writes the catalog again: the page tree is in the older section only.
    std::string updated = three;
    const std::size_t catalogAt = updated.size();
    updated += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Lang (en) >>\nendobj\n";
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", catalogAt);
    const std::size_t xref = updated.size();
    updated += "xref\n1 1\n" + std::string(entry) + "trailer\n<< /Size 6 /Root 1 0 R /Prev " +
               three.substr(three.rfind("startxref\n") + 10, three.rfind("\n%%EOF") - three.rfind("startxref\n") - 10) +
               " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const std::string page = "<< /Type /Page /Parent 2 0 R >>";
    // A chain of nodes, each with a page: deeper than any real tree.
    std::vector<std::string> chain{catalog};
    for (int n = 0; n < 300; ++n)
        chain.push_back("<< /Type /Pages /Kids [ " + std::to_string(n + 3) + " 0 R " + std::to_string(n + 303) +
                        " 0 R ] /Count 300 >>");
    chain.push_back("<< /Type /Pages /Kids [ ] /Count 0 >>");
    for (int n = 0; n < 300; ++n)
        chain.push_back(page);

    const struct {
        const char* name;
        std::string pdf;
        std::optional<int> pages;
        std::optional<long long> claimed;
        bool shortWay;  // the short way reads this kind of file
    } cases[] = {
        {"table", three, 3, 3, true},
        {"table, many pages", simplePdf(1300), 1300, 1300, true},
        {"comments, strings and nested values",
         simplePdf(2, "", "/Names << /Dests [ (a) (b\\)>>) <0A> ] >> % /Pages 9 0 R\n"), 2, 2, true},
        {"object streams", qpdfRewrite(three, {"--object-streams=generate"}), 3, 3, false},
        {"offsets off", shifted, 3, 3, false},
        {"updated", updated, 3, 3, false},
        {"no pages", simplePdf(0), 0, 0, true},
        {"claims none of its pages", simplePdf(3, "", "", "0"), 3, 0, true},
        {"claims more pages than it holds", simplePdf(3, "", "", "64"), 3, 64, true},
        {"claims a negative count", simplePdf(3, "", "", "-2"), 3, -2, true},
        {"claims no whole number", simplePdf(3, "", "", "3.0"), 3, std::nullopt, true},
        {"nested nodes",
         pdfOf({catalog, "<< /Type /Pages /Kids [ 3 0 R 4 0 R ] /Count 3 >>",
                "<< /Type /Pages /Parent 2 0 R /Kids [ 5 0 R 6 0 R ] /Count 2 >>", page, page, page}),
         3, 3, true},
        {"a node that holds the root", pdfOf({catalog, "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
                                              "<< /Type /Pages /Kids [ 4 0 R 2 0 R ] /Count 1 >>", page}),
         1, 1, true},
        {"a page listed twice", pdfOf({catalog, "<< /Type /Pages /Kids [ 3 0 R 3 0 R 4 0 R ] /Count 3 >>", page, page}),
         2, 3, true},
        {"a node listed twice", pdfOf({catalog, "<< /Type /Pages /Kids [ 3 0 R 3 0 R ] /Count 4 >>",
                                       "<< /Type /Pages /Kids [ 4 0 R 5 0 R ] /Count 2 >>", page, page}),
         2, 4, true},
        {"a kid that is no dictionary", pdfOf({catalog, "<< /Type /Pages /Kids [ 3 0 R 4 0 R ] /Count 2 >>", page, "42"}),
         1, 2, false},
        {"a chain of nodes", pdfOf(chain), 256, 300, true},
        {"not a PDF", binaryPdf(4096), std::nullopt, std::nullopt, false},
        {"empty", "", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageCount quick = countPdfPages(c.pdf);
        const PageCount whole = countWholePdfPages(c.pdf);
        EXPECT_EQ(quick.pages, c.pages) << quick.problem;
        EXPECT_EQ(whole.pages, c.pages) << whole.problem;
        if (c.pages) {
            EXPECT_EQ(quick.claimed, c.claimed);
            EXPECT_EQ(whole.claimed, c.claimed);
        }
        EXPECT_EQ(countByLastXrefTable(c.pdf).has_value(), c.shortWay);
        EXPECT_EQ(quick.problem.empty(), c.pages.has_value());
    }
}

// The scheduler counts pages only from the last filter's "PAGE:" lines
// (pdftopdf leaves them to a driver's filter): a line for every side the
// device prints, with the copies the header asks of it, whether the input is
// a file (counted beside the copy) or read once (kept aside and counted after
// it). The PDF still goes through unchanged; one the filter cannot count
// gets a warning and no page line.
TEST(PdfFilterRoad, PageLinesCountWhatTheDevicePrints)
{
    const std::string byPdftopdf = "% This file was generated by pdftopdf\n%%PDFTOPDFNumCopies : ";
    // A damaged file of many small objects, without a cross-reference table:
    // libqpdf takes a fifth of a second and 15 MB over it (20 s and 2 GB at 400 MB).
    std::string damaged = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                          "2 0 obj\n<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>\nendobj\n"
                          "3 0 obj\n<< /Type /Page /Parent 2 0 R >>\nendobj\n";
    for (int n = 4; n < 100000; ++n)
        damaged += std::to_string(n) + " 0 obj\n" + std::to_string(n) + "\nendobj\n";
    damaged += "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    using std::chrono::milliseconds;
    const struct {
        const char* name;
        std::string pdf;
        std::string copies;
        std::string options;
        std::string log;
        WholeReadLimits limits = {};
    } cases[] = {
        {"copies left to the device", simplePdf(3, byPdftopdf + "2\n%%PDFTOPDFCollate : false\n"), "2", "",
         pageLines(3, 2)},
        // pdftopdf made the collated copies, a blank page ending each odd one.
        {"copies laid out", simplePdf(8, byPdftopdf + "1\n%%PDFTOPDFCollate : false\n"), "2", "", pageLines(8, 1)},
        {"number-up by the device", simplePdf(3), "2", "number-up=2", pageLines(2, 2)},
        {"copies not a number", simplePdf(3), "x", "", pageLines(3, 1)},
        {"object streams", qpdfRewrite(simplePdf(3), {"--object-streams=generate"}), "1", "", pageLines(3, 1)},
        {"not a PDF", binaryPdf(300 * 1024), "1", "",
         "WARNING: Pages not counted: job: unable to find trailer dictionary while recovering damaged file\n"},
        // The pages the tree holds are counted, whatever it claims.
        {"claims none of its pages", simplePdf(3, "", "", "0"), "1", "",
         "WARNING: The page tree claims 0 pages and holds 3; 3 counted\n" + pageLines(3, 1)},
        {"claims more pages than it holds", simplePdf(3, "", "", "64"), "1", "",
         "WARNING: The page tree claims 64 pages and holds 3; 3 counted\n" + pageLines(3, 1)},
        {"claims no count", simplePdf(3, "", "", "/Three"), "1", "",
         "WARNING: The page tree claims no page count and holds 3; 3 counted\n" + pageLines(3, 1)},
        // Past a bound of the whole reading the job still prints whole, uncounted.
        {"damaged, past the time bound", damaged, "1", "",
         "WARNING: Pages not counted: reading it whole takes more than 20 ms\n", {milliseconds(20), 512u << 20}},
        {"damaged, past the memory bound", damaged, "1", "",
         "WARNING: Pages not counted: reading it whole needs more than 1 MiB\n", {milliseconds(60000), 1u << 20}},
    };
    // The sanitizer's allocator maps its memory ahead of use, out of a data
    // limit's reach: there the time bound alone holds the reading.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool dataLimitHolds = false;
#else
    constexpr bool dataLimitHolds = true;
#endif
    for (const auto& c : cases) {
        if (!dataLimitHolds && std::string_view(c.name).ends_with("memory bound"))
            continue;
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromFile ? ", from a file" : ", read once"));
            FilterRun run;
            std::istringstream text(c.pdf);
            UniqueFd file;
            std::optional<FdInBuf> fileBuf;
            std::istream fileStream(nullptr);
            if (fromFile) {
                file = UniqueFd(openReadOnly(run.root.write("job.pdf", c.pdf)));
                fileBuf.emplace(file.get());
                fileStream.rdbuf(&*fileBuf);
            }
            std::ostringstream out;
            auto ctx = run.context({"Office", "42", "alice", "Report", c.copies, c.options});
            ctx.pageCountLimits = c.limits;
            ASSERT_EQ(runPdfFilter(ctx, fromFile ? fileStream : text, out), RunResult::Ok);
            EXPECT_TRUE(out.str().ends_with("@PJL ENTER LANGUAGE=PDF\n" + c.pdf + kTrailer));
            const std::string log = run.log.text();
            EXPECT_EQ(log.substr(std::min(log.find("PAGE:"), log.find("WARNING:"))), c.log);
            // The copy kept aside is gone with the job.
            EXPECT_TRUE(std::filesystem::is_empty(run.tmp.path()));
        }
    }
}

TEST(PdfFilterRoad, PassesThePdfThroughUnchanged)
{
    FilterRun run;
    std::string pdf = binaryPdf(1024 * 700 + 13);
    std::istringstream in(pdf);
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    std::string output = out.str();
    ASSERT_TRUE(output.starts_with(kHeaderStart));
    ASSERT_TRUE(output.ends_with(kTrailer));
    std::string header = buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt, run.log), run.clock, run.log);
    EXPECT_EQ(output, header + pdf + kTrailer);
    // The header opens two jobs (the bare JOB line and the named one): both are closed.
    EXPECT_EQ(test::pjlJobFramingProblem(output), "");
}

// A PDF that pdftopdf laid out: the header asks for one page per sheet and the
// copies pdftopdf left to the device, and the PDF still goes through unchanged.
TEST(PdfFilterRoad, PdftopdfLayoutIsNotDoneTwice)
{
    FilterRun run;
    const std::string pdf = "%PDF-1.3\n% This file was generated by pdftopdf\n%%PDFTOPDFNumCopies : 1\n"
                            "%%PDFTOPDFCollate : false\n" + binaryPdf(300 * 1024);
    std::istringstream in(pdf);
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "2", "number-up=2"});
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    const std::string output = out.str();
    EXPECT_NE(output.find("@PJL SET QTY=1\n"), std::string::npos);
    EXPECT_NE(output.find("@PJL SET LPARM:PDF OMULTIPAGE=ONE\n"), std::string::npos);
    EXPECT_TRUE(output.ends_with("@PJL ENTER LANGUAGE=PDF\n" + pdf + kTrailer));
}

TEST(PdfFilterRoad, EmptyInputGivesHeaderAndTrailer)
{
    FilterRun run;
    std::istringstream in("");
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    EXPECT_TRUE(out.str().starts_with(kHeaderStart));
    EXPECT_TRUE(out.str().ends_with(kTrailer));
}

// Gives some bytes, then fails as a broken device or file system would.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string data) : m_data(std::move(data))
    {
        setg(m_data.data(), m_data.data(), m_data.data() + m_data.size());
    }

protected:
    // Like the filter's own descriptor buffer: hand over what is there, fail on the next read.
    std::streamsize xsgetn(char* s, std::streamsize n) override
    {
        std::streamsize avail = egptr() - gptr();
        if (avail == 0)
            throw std::system_error(EIO, std::generic_category(), "read");
        std::streamsize take = std::min(avail, n);
        std::copy(gptr(), gptr() + take, s);
        gbump(static_cast<int>(take));
        return take;
    }
    int_type underflow() override { throw std::system_error(EIO, std::generic_category(), "read"); }

private:
    std::string m_data;
};

TEST(PdfFilterRoad, ReadErrorIsReportedAndTrailerStillWritten)
{
    FilterRun run;
    FailingInput buf("%PDF-1.4 partial");
    std::istream in(&buf);
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::ReadFailed);
    EXPECT_TRUE(out.str().ends_with("%PDF-1.4 partial" + kTrailer));
    EXPECT_NE(run.log.text().find("ERROR: Unable to read print data"), std::string::npos);
}

// Accepts a few bytes, then refuses everything.
class FullOutput : public std::streambuf {
protected:
    int_type overflow(int_type ch) override
    {
        if (m_written >= 10)
            return traits_type::eof();
        ++m_written;
        return ch;
    }

private:
    int m_written = 0;
};

TEST(PdfFilterRoad, WriteFailureIsAFailure)
{
    FilterRun run;
    std::istringstream in(binaryPdf(5000));
    FullOutput buf;
    std::ostream out(&buf);
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::WriteFailed);
    EXPECT_NE(run.log.text().find("ERROR: Unable to write print data"), std::string::npos);
}

// A cancel stops the copy at a chunk boundary and the trailer still ends the
// job, also when it comes before the first chunk.
TEST(PdfFilterRoad, CancelStopsAtAChunkBoundaryAndEndsTheJob)
{
    const std::size_t chunk = 256 * 1024;
    const std::string pdf = binaryPdf(5 * chunk + 13);
    for (int chunksBeforeCancel : {0, 2}) {
        SCOPED_TRACE(chunksBeforeCancel);
        FilterRun run;
        test::CancelAfter cancel(chunksBeforeCancel);
        run.cancel = &cancel;
        std::istringstream in(pdf);
        std::ostringstream out;
        auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
        EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::Cancelled);
        std::string header = buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt, run.log), run.clock,
                                            run.log);
        EXPECT_EQ(out.str(), header + pdf.substr(0, std::size_t(chunksBeforeCancel) * chunk) + kTrailer);
        EXPECT_EQ(test::pjlJobFramingProblem(out.str()), "");
        EXPECT_EQ(run.log.text().find("ERROR"), std::string::npos) << run.log.text();
        // A PDF cut short prints nothing: no page is counted, nor missed.
        EXPECT_EQ(run.log.text().find("PAGE:"), std::string::npos) << run.log.text();
        EXPECT_EQ(run.log.text().find("WARNING:"), std::string::npos) << run.log.text();
    }
}

// The job through descriptors, as main gives them to the filter: the input
// a file, a pipe or a socket another thread fills, the output a file or a
// pipe another thread drains (or one whose reader goes away after 600 KiB).
enum class End { File, Pipe, Socket, ClosingPipe };

struct DescriptorRun {
    RunResult result = RunResult::Ok;
    std::string output;
};

DescriptorRun runThroughDescriptors(FilterRun& run, End from, End to, const std::string& pdf)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<test::FedInput> fed;
    UniqueFd file;
    if (from == End::File)
        file = UniqueFd(openReadOnly(run.root.write("job.pdf", pdf)));
    else
        fed.emplace(pdf, from == End::Socket);
    const std::string outPath = run.root.write("device", "");
    UniqueFd device;
    std::optional<test::DrainedOutput> drained;
    if (to == End::File)
        device = UniqueFd(::open(outPath.c_str(), O_WRONLY | O_CLOEXEC));
    else
        drained.emplace(false, to == End::ClosingPipe ? 600 * 1024 : SIZE_MAX);
    DescriptorRun done;
    {
        FdInBuf inBuf(fed ? fed->fd() : file.get());
        FdOutBuf outBuf(drained ? drained->fd() : device.get());
        std::istream is(&inBuf);
        std::ostream os(&outBuf);
        done.result = runPdfFilter(run.context({"Office", "42", "alice", "Report", "1", ""}), is, os);
    }
    fed.reset();
    done.output = drained ? drained->finish() : test::readFile(outPath);
    return done;
}

// Below the streams the kernel moves the body from a file (sendfile into a
// pipe or file); an input read once (a pipe, a socket) goes through read and
// write, kept aside for its page count: the device gets the same bytes on
// every road.
TEST(PdfFilterRoad, DescriptorRoadsGiveTheSameStream)
{
    const std::string pdf = binaryPdf(3 * 256 * 1024 + 4093);
    for (End from : {End::File, End::Pipe, End::Socket}) {
        for (End to : {End::File, End::Pipe}) {
            SCOPED_TRACE(std::to_string(int(from)) + " to " + std::to_string(int(to)));
            FilterRun run;
            const DescriptorRun done = runThroughDescriptors(run, from, to, pdf);
            EXPECT_EQ(done.result, RunResult::Ok) << run.log.text();
            const std::string header =
                buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt, run.log), run.clock, run.log);
            EXPECT_TRUE(done.output == header + pdf + kTrailer);
        }
    }
}

// An input read once is counted on every road below the streams too: spliced
// into the kept copy and sent from there (a pipe), or read and written (a
// socket, which the kernel will not splice into a file).
TEST(PdfFilterRoad, PipedPdfIsCountedOnEveryRoad)
{
    const std::string pdf = simplePdf(3, "%" + std::string(700 * 1024, 'x') + "\n");
    for (End from : {End::Pipe, End::Socket}) {
        for (End to : {End::File, End::Pipe}) {
            SCOPED_TRACE(std::to_string(int(from)) + " to " + std::to_string(int(to)));
            FilterRun run;
            const DescriptorRun done = runThroughDescriptors(run, from, to, pdf);
            EXPECT_EQ(done.result, RunResult::Ok) << run.log.text();
            EXPECT_TRUE(done.output.ends_with("@PJL ENTER LANGUAGE=PDF\n" + pdf + kTrailer));
            EXPECT_TRUE(run.log.text().ends_with(pageLines(3, 1))) << run.log.text().substr(0, 300);
            EXPECT_TRUE(std::filesystem::is_empty(run.tmp.path()));
        }
    }
}

// A kept copy that cannot grow (a full disk; here a file size limit) costs
// the count, not the job: the rest goes on to the device, and one warning
// says why no page was counted.
TEST(PdfFilterRoad, KeptCopyThatCannotGrowLeavesTheJobWhole)
{
    const std::string pdf = simplePdf(3, "%" + std::string(700 * 1024, 'x') + "\n");
    for (End from : {End::Pipe, End::Socket}) {
        SCOPED_TRACE(int(from));
        FilterRun run;
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 300 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const DescriptorRun done = runThroughDescriptors(run, from, End::Pipe, pdf);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(done.result, RunResult::Ok) << run.log.text();
        EXPECT_TRUE(done.output.ends_with("@PJL ENTER LANGUAGE=PDF\n" + pdf + kTrailer));
        const std::string log = run.log.text();
        EXPECT_EQ(log.find("PAGE:"), std::string::npos);
        EXPECT_TRUE(log.ends_with("WARNING: Pages not counted: temporary file: File too large\n")) << log;
    }
}

// Below the streams too a cancel stops at a chunk boundary and the trailer
// ends the job, and a device that went away is a failed write.
TEST(PdfFilterRoad, DescriptorRoadCancelsAndFailsAsTheStreamsDo)
{
    const std::size_t chunk = 256 * 1024;
    const std::string pdf = binaryPdf(5 * chunk + 13);
    {
        FilterRun run;
        test::CancelAfter cancel(2);
        run.cancel = &cancel;
        const DescriptorRun done = runThroughDescriptors(run, End::File, End::Pipe, pdf);
        EXPECT_EQ(done.result, RunResult::Cancelled);
        const std::string header =
            buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt, run.log), run.clock, run.log);
        EXPECT_TRUE(done.output == header + pdf.substr(0, 2 * chunk) + kTrailer);
    }
    for (End from : {End::File, End::Pipe}) {
        FilterRun run;
        const DescriptorRun done = runThroughDescriptors(run, from, End::ClosingPipe, pdf);
        EXPECT_EQ(done.result, RunResult::WriteFailed);
        EXPECT_NE(run.log.text().find("ERROR: Unable to write print data: Broken pipe"), std::string::npos)
            << run.log.text();
    }
}

TEST(PdfSettingsFile, LoadersOverrideOptionsAndPpd)
{
    test::TempDir root;
    std::string path = root.write("alice/Office.cfg",
                                  "OCCollate1=Custom1\n"
                                  "AccessCode=4711\n"
                                  "CustomAccountID=5550001\n"
                                  "CustomJobName=Quarterly\n"
                                  "EMailNotification=off\n"
                                  "CustomBox=0012\n");
    StringLogger log;
    PdfJob job = newPdfJob("Title", "alice", 3, "OCCollate1=QuickCopy OmManagment=Default JobName=off Email=off",
                           nullptr, SettingsFile(path), log);
    EXPECT_EQ(job.holdCode, 6);
    EXPECT_EQ(job.accessCode, "4711");
    EXPECT_EQ(job.managementCode, "5550001");
    EXPECT_EQ(job.jobName, "Quarterly");
    EXPECT_EQ(job.customJobName, 1);
    EXPECT_EQ(job.emailNotification, "off");
    EXPECT_EQ(job.userBoxNumber, 12);
    EXPECT_EQ(job.userBoxPassword, "");
    EXPECT_EQ(job.loginName, "");
}

TEST(PdfSettingsFile, UserBoxAndOtherHoldValues)
{
    test::TempDir root;
    std::string path = root.write("bob/Q.cfg", "OCCollate1=Custom2\nCustomBoxPassword=s3cret\nOCCollate1=Custom1\n");
    StringLogger log;
    PdfJob job = newPdfJob("T", "bob", 1, "", nullptr, SettingsFile(path), log);
    EXPECT_EQ(job.holdCode, 7);
    EXPECT_EQ(job.userBoxPassword, "s3cret");

    std::string other = root.write("bob/R.cfg", "OCCollate1=JobStorage\n");
    EXPECT_EQ(newPdfJob("T", "bob", 1, "OCCollate1=ProofHold", nullptr, SettingsFile(other), log).holdCode, 4);
}

// A hand run reads the settings of the queue the PPD's name gives, once
// saying which PPD.
TEST(PdfSettingsFile, HandRunReadsTheQueueOfThePpdName)
{
    FilterRun run;
    run.root.write("alice/Office.cfg", "CustomJobName=Quarterly\n");
    std::istringstream in("%PDF");
    std::ostringstream out;
    auto ctx = run.context({"./orvfilter_pcl", "1", "alice", "t", "1", ""}, "/etc/cups/ppd/Office.ppd");
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    EXPECT_NE(out.str().find("Quarterly"), std::string::npos) << out.str();
    // The PPD named is not there: that is said first, then which PPD names the queue.
    const std::string& log = run.log.text();
    EXPECT_TRUE(log.starts_with("WARNING: Cannot use PPD \"/etc/cups/ppd/Office.ppd\": ")) << log;
    EXPECT_EQ(test::occurrences(log, "\nPPD: /etc/cups/ppd/Office.ppd\n"), 1u) << log;
    EXPECT_EQ(test::occurrences(log, "PPD:"), 1u);
}

// However many keys the job looks up, its settings file is read once; over
// the size limit it is no file: one warning, not a byte of it read, and the
// job prints without it.
TEST(PdfSettingsFile, ReadOncePerJobAndNotAtAllOverTheLimit)
{
    for (const long long size : {kSettingsFileLimit, 1LL << 30}) {
        SCOPED_TRACE(size);
        const bool used = size <= kSettingsFileLimit;
        FilterRun run;
        const std::string path = run.root.write("alice/Office.cfg", "CustomJobName=Quarterly\n");
        test::makeSparse(path, static_cast<std::uint64_t>(size));
        std::istringstream in("%PDF");
        std::ostringstream out;
        const std::uint64_t before = test::bytesReadSoFar();
        ASSERT_EQ(runPdfFilter(run.context({"Office", "1", "alice", "t", "1", ""}), in, out), RunResult::Ok);
        EXPECT_LE(test::bytesReadSoFar() - before, static_cast<std::uint64_t>(used ? size : 0) + (1u << 20));
        EXPECT_EQ(out.str().find("@PJL JOB NAME=\"Quarterly") != std::string::npos, used) << out.str();
        EXPECT_TRUE(out.str().ends_with("%PDF" + kTrailer));
        EXPECT_EQ(test::occurrences(run.log.text(),
                                    "WARNING: Ignoring settings file \"" + path + "\": larger than 16 MiB\n"),
                  used ? 0u : 1u)
            << run.log.text();
    }
}

} // namespace
} // namespace orv::pdf
