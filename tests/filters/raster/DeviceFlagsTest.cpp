// The device flags come from the scheduler's copy of the queue's PPD; a cancel
// that comes while the copy exists must not leave it behind.

#include "filters/raster/DeviceFlags.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orv::raster {
namespace {

volatile std::sig_atomic_t g_termTaken = 0;
volatile std::sig_atomic_t g_copyGoneWhenTaken = 0;
char g_copyDir[512];

extern "C" void onTerm(int)
{
    g_termTaken = 1;
    // rmdir removes only an empty directory: it succeeds once the copy is gone.
    g_copyGoneWhenTaken = ::rmdir(g_copyDir) == 0 ? 1 : 0;
}

// Sets environment variables for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DeviceFlags, SchedulerCopyIsRemovedBeforeACancelIsTaken)
{
    // libcups links its copy to the scheduler's own PPD when that is a local
    // file; here that file is a FIFO, so the scan waits inside the copy until
    // the test has sent its SIGTERM.
    test::TempDir dir("orvflags");
    std::filesystem::create_directories(dir.path() / "root/ppd");
    std::filesystem::create_directories(dir.path() / "copies");
    const std::string fifo = (dir.path() / "root/ppd/OrvSfp.ppd").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string copies = (dir.path() / "copies").string();
    ASSERT_LT(copies.size(), sizeof g_copyDir);
    std::snprintf(g_copyDir, sizeof g_copyDir, "%s", copies.c_str());
    ScopedEnv server("CUPS_SERVER", (dir.path() / "no-scheduler.sock").string());
    ScopedEnv serverRoot("CUPS_SERVERROOT", (dir.path() / "root").string());
    ScopedEnv tmp("TMPDIR", copies);

    struct sigaction action {}, previous {};
    action.sa_handler = onTerm;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGTERM, &action, &previous), 0);
    // Only the fetching thread may take the signal.
    sigset_t term, mask;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &mask);

    DeviceFlags flags;
    std::atomic<bool> done = false;
    std::thread fetcher([&] {
        pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
        flags = fetchDeviceFlags("OrvSfp");
        done = true;
    });
    // The writer end opens once the scan has opened the copy.
    int writer = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (writer < 0 && !done && std::chrono::steady_clock::now() < until) {
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (writer >= 0) {
        pthread_kill(fetcher.native_handle(), SIGTERM);
        const std::string ppd = "*PPD-Adobe: \"4.3\"\n*SFPFlag: True\n*cupsFilter: \"x 0 y\"\n";
        EXPECT_EQ(::write(writer, ppd.data(), ppd.size()), ssize_t(ppd.size()));
        ::close(writer);
    }
    fetcher.join();
    ::sigaction(SIGTERM, &previous, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);

    ASSERT_GE(writer, 0) << "the scan never opened the scheduler's copy";
    EXPECT_TRUE(flags.sfpDevice);
    EXPECT_TRUE(g_termTaken);
    EXPECT_TRUE(g_copyGoneWhenTaken) << "SIGTERM was taken while the copy existed";
}

} // namespace
} // namespace orv::raster
