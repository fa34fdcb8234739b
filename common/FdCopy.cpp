#include "common/FdCopy.h"

#include "common/FdStream.h"

#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <memory>
#include <ostream>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

enum class Kind { File, Pipe, Other };

Kind kindOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Kind::Other;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISFIFO(st.st_mode))
        return Kind::Pipe;
    return Kind::Other;
}

// One kernel step of at most size bytes: the count moved, 0 at the end of
// in, -1 with errno set.
ssize_t kernelStep(CopyRoute route, int in, int out, std::size_t size)
{
    switch (route) {
    case CopyRoute::CopyFileRange:
        return ::copy_file_range(in, nullptr, out, nullptr, size, 0);
    case CopyRoute::Sendfile:
        return ::sendfile(out, in, nullptr, size);
    case CopyRoute::Splice:
        return ::splice(in, nullptr, out, nullptr, size, SPLICE_F_MOVE);
    case CopyRoute::ReadWrite:
        break;
    }
    errno = EINVAL;
    return -1;
}

// Reads up to size bytes (all of them unless the input ends) and writes
// them. False at the end of the input or on a failure, which result then
// tells.
bool plainStep(int in, int out, char* buffer, std::size_t size, FdCopyResult& result)
{
    std::size_t got = 0;
    while (got < size) {
        const long n = readSomeFd(in, buffer + got, size - got);
        if (n < 0) {
            result.status = FdCopyResult::Status::ReadFailed;
            result.error = errno;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > 0 && !writeAllFd(out, buffer, got)) {
        result.status = FdCopyResult::Status::WriteFailed;
        result.error = errno ? errno : EIO;
        return false;
    }
    result.bytes += got;
    return got == size && result.status == FdCopyResult::Status::Done;
}

} // namespace

CopyRoute preferredCopyRoute(int in, int out)
{
    const Kind from = kindOf(in);
    const Kind to = kindOf(out);
    if (from == Kind::File)
        return to == Kind::File ? CopyRoute::CopyFileRange : CopyRoute::Sendfile;
    if (from == Kind::Pipe || to == Kind::Pipe)
        return CopyRoute::Splice;
    return CopyRoute::ReadWrite;
}

FdCopyResult copyFdToFd(int in, int out, std::size_t chunk, const std::function<bool()>& cancelled,
                        CopyRoute first)
{
    FdCopyResult result;
    result.route = first;
    // A pipe out that holds a whole chunk lets each kernel step move one,
    // with one wake-up of the reader instead of four (the default holds
    // 64 KiB). Where the system refuses, the pipe stays as it is.
    if (first != CopyRoute::ReadWrite && kindOf(out) == Kind::Pipe && ::fcntl(out, F_GETPIPE_SZ) < static_cast<int>(chunk))
        ::fcntl(out, F_SETPIPE_SZ, static_cast<int>(chunk));
    std::unique_ptr<char[]> buffer; // made when the plain route is first needed
    for (;;) {
        if (cancelled && cancelled()) {
            result.status = FdCopyResult::Status::Cancelled;
            return result;
        }
        std::size_t left = chunk;
        if (result.route != CopyRoute::ReadWrite) {
            // A chunk through the kernel, in as many steps as it takes; a
            // signal does not cut it short, as it would not cut a write.
            while (left > 0) {
                const ssize_t n = kernelStep(result.route, in, out, left);
                if (n > 0) {
                    left -= static_cast<std::size_t>(n);
                    result.bytes += static_cast<std::size_t>(n);
                    result.kernelBytes += static_cast<std::size_t>(n);
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                // Refused, failed or at the end: the plain route finishes the
                // chunk, meets the failure itself or confirms the end (some
                // files read as empty to the kernel routes).
                result.route = CopyRoute::ReadWrite;
                break;
            }
            if (left == 0)
                continue;
        }
        if (!buffer)
            buffer = std::make_unique<char[]>(chunk);
        if (!plainStep(in, out, buffer.get(), left, result))
            return result;
    }
}

std::optional<FdCopyResult> copyFdToStream(int in, std::ostream& out, std::size_t chunk,
                                           const std::function<bool()>& cancelled)
{
    auto* target = dynamic_cast<FdOutBuf*>(out.rdbuf());
    if (!target || !out)
        return std::nullopt;
    const int outFd = target->flushedDescriptor();
    if (outFd < 0) {
        out.setstate(std::ios::badbit);
        return std::nullopt;
    }
    FdCopyResult result = copyFdToFd(in, outFd, chunk, cancelled);
    if (result.status == FdCopyResult::Status::WriteFailed) {
        target->setFailed(result.error);
        out.setstate(std::ios::badbit);
    }
    return result;
}

std::optional<FdCopyResult> copyStreamRest(std::istream& in, std::ostream& out, std::size_t chunk,
                                           const std::function<bool()>& cancelled)
{
    auto* source = dynamic_cast<FdInBuf*>(in.rdbuf());
    if (!source || !in || source->drainedDescriptor() < 0)
        return std::nullopt;
    return copyFdToStream(source->drainedDescriptor(), out, chunk, cancelled);
}

} // namespace orv
