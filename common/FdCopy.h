#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

namespace orv {

// How a copy between two descriptors moves its bytes: inside the kernel
// (copy_file_range between regular files, sendfile from a regular file,
// splice to or from a pipe) or through a buffer with read and write.
enum class CopyRoute { CopyFileRange, Sendfile, Splice, ReadWrite };

// The route the kernel is asked first for these two descriptors; ReadWrite
// when no kernel route applies.
CopyRoute preferredCopyRoute(int in, int out);

struct FdCopyResult {
    enum class Status { Done, ReadFailed, WriteFailed, Cancelled };
    Status status = Status::Done;
    int error = 0;              // errno of a failure
    std::uint64_t bytes = 0;       // bytes that reached out
    std::uint64_t kernelBytes = 0; // of them, the bytes the kernel moved
    CopyRoute route = CopyRoute::ReadWrite; // the route the copy ended on
};

// Copies in to out from both descriptors' current positions to the end of
// in, chunk bytes at a time; cancelled is asked before every chunk and stops
// the copy there. The kernel route is tried first; where the kernel refuses
// it, or fails in any way, the rest goes through read and write, which then
// meets a real read or write failure itself and reports it as such, so
// every failure is told as the plain copy tells it. No byte is lost or sent
// twice when the route changes.
FdCopyResult copyFdToFd(int in, int out, std::size_t chunk, const std::function<bool()>& cancelled,
                        CopyRoute first);
inline FdCopyResult copyFdToFd(int in, int out, std::size_t chunk, const std::function<bool()>& cancelled)
{
    return copyFdToFd(in, out, chunk, cancelled, preferredCopyRoute(in, out));
}

// The rest of descriptor in copied to out by copyFdToFd, when out is a
// descriptor stream (FdOutBuf): out is flushed first, and a failed write
// leaves out bad with its errno, as a failed write through the stream would.
// No value when out is no such stream or already failed; nothing is read
// then.
std::optional<FdCopyResult> copyFdToStream(int in, std::ostream& out, std::size_t chunk,
                                           const std::function<bool()>& cancelled);

// The same from a descriptor stream (FdInBuf) that holds no byte read ahead.
std::optional<FdCopyResult> copyStreamRest(std::istream& in, std::ostream& out, std::size_t chunk,
                                           const std::function<bool()>& cancelled);

} // namespace orv
