// Copies between descriptors: the kernel routes for each pair of files,
// pipes and sockets, the plain route where the kernel refuses, and failures
// and cancels told as the plain copy tells them.

#include "common/FdCopy.h"
#include "common/FdStream.h"
#include "tests/support/PipeEnds.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace orv {
namespace {

// Bytes of every value, of a length no chunk divides.
std::string pattern(std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 977) % 256);
    return s;
}

enum class End { File, Pipe, Socket };

const char* name(End e)
{
    return e == End::File ? "file" : e == End::Pipe ? "pipe" : "socket";
}

// Input: a file holding data, or a pipe or socket another thread writes data
// into. Output: an empty file, or a pipe or socket another thread drains.
struct CopyRig {
    test::TempDir dir{"orvfdcopy"};
    std::string data;
    UniqueFd inFile;
    UniqueFd outFile;
    std::string outPath;
    std::optional<test::FedInput> fed;
    std::optional<test::DrainedOutput> drained;

    CopyRig(End from, End to, std::string content) : data(std::move(content))
    {
        if (from == End::File)
            inFile = UniqueFd(::open(dir.write("in", data).c_str(), O_RDONLY | O_CLOEXEC));
        else
            fed.emplace(data, from == End::Socket);
        if (to == End::File) {
            outPath = dir.write("out", "");
            outFile = UniqueFd(::open(outPath.c_str(), O_WRONLY | O_CLOEXEC));
        } else {
            drained.emplace(to == End::Socket);
        }
    }

    int in() const { return fed ? fed->fd() : inFile.get(); }
    int out() const { return drained ? drained->fd() : outFile.get(); }

    // Ends the far sides and gives what reached the output.
    std::string finish()
    {
        fed.reset();
        return drained ? drained->finish() : test::readFile(outPath);
    }
};

TEST(FdCopy, EveryPairOfEndsGetsTheSameBytesByTheKernelWhereItCan)
{
    std::signal(SIGPIPE, SIG_IGN);
    struct Case {
        End from;
        End to;
        CopyRoute route;
    };
    const Case cases[] = {
        {End::File, End::File, CopyRoute::CopyFileRange}, {End::File, End::Pipe, CopyRoute::Sendfile},
        {End::File, End::Socket, CopyRoute::Sendfile},    {End::Pipe, End::File, CopyRoute::Splice},
        {End::Pipe, End::Pipe, CopyRoute::Splice},        {End::Pipe, End::Socket, CopyRoute::Splice},
        {End::Socket, End::Pipe, CopyRoute::Splice},      {End::Socket, End::File, CopyRoute::ReadWrite},
        {End::Socket, End::Socket, CopyRoute::ReadWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.from)) + " to " + name(c.to));
        CopyRig rig(c.from, c.to, pattern(1024 * 1024 + 4093));
        ASSERT_EQ(preferredCopyRoute(rig.in(), rig.out()), c.route);
        const FdCopyResult r = copyFdToFd(rig.in(), rig.out(), 64 * 1024, nullptr);
        EXPECT_EQ(r.status, FdCopyResult::Status::Done);
        EXPECT_EQ(r.bytes, rig.data.size());
        // The kernel moved all of it on a kernel route, none of it on the plain one.
        EXPECT_EQ(r.kernelBytes, c.route == CopyRoute::ReadWrite ? 0u : rig.data.size());
        EXPECT_TRUE(rig.finish() == rig.data);
    }
}

// The copy starts where each descriptor stands and ends at the input's end.
TEST(FdCopy, StartsAtTheCurrentPositions)
{
    CopyRig rig(End::File, End::File, pattern(300000));
    ASSERT_EQ(::lseek(rig.in(), 1000, SEEK_SET), 1000);
    ASSERT_TRUE(writeAllFd(rig.out(), "head", 4));
    const FdCopyResult r = copyFdToFd(rig.in(), rig.out(), 4096, nullptr);
    EXPECT_EQ(r.status, FdCopyResult::Status::Done);
    EXPECT_EQ(rig.finish(), "head" + rig.data.substr(1000));
}

// Where the kernel refuses (an output opened for appending, a file that
// reads as empty to it), the plain route copies the same bytes.
TEST(FdCopy, RefusedKernelRoutesFallBackToReadAndWrite)
{
    test::TempDir dir("orvfdcopy");
    const std::string data = pattern(200000);
    const std::string inPath = dir.write("in", data);
    for (CopyRoute route : {CopyRoute::CopyFileRange, CopyRoute::Sendfile, CopyRoute::Splice}) {
        SCOPED_TRACE(static_cast<int>(route));
        const std::string outPath = dir.write("appended", "x");
        UniqueFd in(openReadOnly(inPath));
        UniqueFd out(::open(outPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
        const FdCopyResult r = copyFdToFd(in.get(), out.get(), 65536, nullptr, route);
        EXPECT_EQ(r.status, FdCopyResult::Status::Done);
        EXPECT_EQ(r.route, CopyRoute::ReadWrite);
        EXPECT_EQ(test::readFile(outPath), "x" + data);
    }

    // A kernel file of size 0 that has text: the end the kernel route meets
    // is checked by a plain read.
    const std::string version = test::readFile("/proc/version");
    ASSERT_FALSE(version.empty());
    UniqueFd in(openReadOnly("/proc/version"));
    const std::string outPath = dir.write("version", "");
    UniqueFd out(::open(outPath.c_str(), O_WRONLY | O_CLOEXEC));
    const FdCopyResult r = copyFdToFd(in.get(), out.get(), 65536, nullptr);
    EXPECT_EQ(r.status, FdCopyResult::Status::Done);
    EXPECT_EQ(test::readFile(outPath), version);
}

// A failure on either side is told as the plain copy tells it: which side
// failed and its errno.
TEST(FdCopy, FailuresNameTheSideAndTheReason)
{
    std::signal(SIGPIPE, SIG_IGN);
    test::TempDir dir("orvfdcopy");
    const std::string inPath = dir.write("in", pattern(300000));
    {
        // A reader that went away: the write fails with a broken pipe.
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        UniqueFd readEnd(fds[0]);
        UniqueFd writeEnd(fds[1]);
        readEnd = UniqueFd();
        UniqueFd in(openReadOnly(inPath));
        const FdCopyResult r = copyFdToFd(in.get(), writeEnd.get(), 65536, nullptr);
        EXPECT_EQ(r.status, FdCopyResult::Status::WriteFailed);
        EXPECT_EQ(r.error, EPIPE);
    }
    for (End to : {End::File, End::Pipe}) {
        // Input that cannot be read (a directory), to a file and to a pipe.
        SCOPED_TRACE(name(to));
        CopyRig rig(End::File, to, "");
        UniqueFd in(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const FdCopyResult r = copyFdToFd(in.get(), rig.out(), 65536, nullptr);
        EXPECT_EQ(r.status, FdCopyResult::Status::ReadFailed);
        EXPECT_EQ(r.error, EISDIR);
        EXPECT_EQ(rig.finish(), "");
    }
}

// The cancel is asked before every chunk; a chunk under way is finished.
TEST(FdCopy, CancelStopsAtAChunkBoundary)
{
    for (End to : {End::File, End::Pipe}) {
        SCOPED_TRACE(name(to));
        CopyRig rig(End::File, to, pattern(1024 * 1024));
        int asked = 0;
        const FdCopyResult r =
            copyFdToFd(rig.in(), rig.out(), 65536, [&] { return ++asked > 3; });
        EXPECT_EQ(r.status, FdCopyResult::Status::Cancelled);
        EXPECT_EQ(r.bytes, 3u * 65536);
        EXPECT_EQ(rig.finish(), rig.data.substr(0, 3 * 65536));
    }
}

// Through the streams: what the output stream holds goes first, and a failed
// write leaves the stream failed with its reason.
TEST(FdCopy, StreamCopyFlushesFirstAndFailsTheStream)
{
    std::signal(SIGPIPE, SIG_IGN);
    CopyRig rig(End::File, End::Pipe, pattern(500000));
    FdInBuf inBuf(rig.in());
    FdOutBuf outBuf(rig.out());
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    out << "header";
    const auto r = copyStreamRest(in, out, 65536, nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, FdCopyResult::Status::Done);
    out.flush();
    EXPECT_EQ(rig.finish(), "header" + rig.data);

    // No descriptor under the streams: nothing is done.
    std::istringstream text("abc");
    std::ostringstream sink;
    EXPECT_FALSE(copyStreamRest(text, sink, 65536, nullptr).has_value());
    EXPECT_EQ(sink.str(), "");

    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    UniqueFd closedReader(fds[0]);
    UniqueFd writeEnd(fds[1]);
    closedReader = UniqueFd();
    test::TempDir dir("orvfdcopy");
    UniqueFd input(openReadOnly(dir.write("in", pattern(100000))));
    FdOutBuf brokenBuf(writeEnd.get());
    std::ostream broken(&brokenBuf);
    const auto failed = copyFdToStream(input.get(), broken, 65536, nullptr);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->status, FdCopyResult::Status::WriteFailed);
    EXPECT_TRUE(broken.bad());
    EXPECT_EQ(streamErrorText(broken), std::strerror(EPIPE));
}

} // namespace
} // namespace orv
