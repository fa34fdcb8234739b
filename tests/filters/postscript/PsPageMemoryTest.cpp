// Memory of the page engine: a page printed a second time on its backing
// sheet is held once, not copied as it is collected and written. This test
// program counts every byte allocated through operator new, so it runs on its
// own.

#include "tests/filters/postscript/PsRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <streambuf>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t n)
{
    void* p = std::malloc(n + kHeader);
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    std::size_t live = g_live.fetch_add(n) + n;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kHeader;
}

void release(void* p) noexcept
{
    if (!p)
        return;
    char* base = static_cast<char*>(p) - kHeader;
    g_live.fetch_sub(*reinterpret_cast<std::size_t*>(base));
    std::free(base);
}

} // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace orv::ps {
namespace {

// Counts what the filter writes and keeps none of it.
class CountingSink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    int overflow(int c) override
    {
        bytes += c == traits_type::eof() ? 0 : 1;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
};

TEST(PsPageMemory, PageReprintedOnItsBackingSheetIsHeldOnce)
{
    constexpr std::size_t kPage = 16 << 20;
    std::string job = test::pstopsJob(test::psDocument(3), "Tmed=Tray5");
    std::string line = "%" + std::string(98, 'x') + "\n";
    std::string body;
    body.reserve(kPage);
    while (body.size() + line.size() <= kPage)
        body += line;
    std::size_t page2 = job.find("%%Page: 2 2\n");
    ASSERT_NE(page2, std::string::npos);
    job.insert(page2 + 12, body);
    body = std::string();

    test::PsRun run;
    auto ctx = run.context({"Office", "17", "orv-no-such-user", "Report", "1", "OmIntLvValue=2"});
    std::istringstream in(job);
    CountingSink sink;
    std::ostream out(&sink);

    const std::size_t before = g_live.load();
    g_peak.store(before);
    ASSERT_EQ(runPsFilter(ctx, in, out), RunResult::Ok) << run.log.text();
    const std::size_t peak = g_peak.load() - before;

    // Every page went out twice, the large one too.
    EXPECT_GT(sink.bytes, 2 * job.size() - job.size() / 8);
    EXPECT_LT(peak, kPage + kPage / 4) << "peak " << peak << " bytes for a page of " << kPage;
}

} // namespace
} // namespace orv::ps
