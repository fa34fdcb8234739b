/*
 * Stands a FIFO in for a queue's device so the test controls how fast a filter's output is taken,
 * and uses it to print, cancel in the middle of a job and wait for the job's end.
 */
#include "tests/support/SlowDevice.h"

#include "tests/support/CupsdHarness.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {

SlowDevice::SlowDevice(const std::string& path)
{
    // A leftover file at the path is removed; if mkfifo fails, m_fd stays -1 and ok() reports
    // false.
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0666) != 0)
        return;
    // chmod sets 0666 in full, since mkfifo's mode is reduced by the umask.
    chmod(path.c_str(), 0666);
    // Open before the scheduler does, so its open for writing never waits.
    m_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

SlowDevice::~SlowDevice()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool SlowDevice::readUntil(std::size_t bytes, int timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool writerSeen = false;
    char buf[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        if (bytes && m_data.size() >= bytes)
            return true;
        pollfd p{m_fd, POLLIN, 0};
        poll(&p, 1, 100);
        // The FIFO is non-blocking, so read gives 0 both before any writer opened it and after the
        // last writer closed; writerSeen tells the two apart, and with no data yet read fails with
        // EAGAIN.
        ssize_t n = read(m_fd, buf, sizeof buf);
        if (n > 0) {
            m_data.append(buf, static_cast<std::size_t>(n));
            writerSeen = true;
        } else if (n == 0 && writerSeen && !bytes) {
            return true; // the writer closed: end of the job
        }
    }
    return false;
}

std::string printAndCancel(Cupsd& cupsd, SlowDevice& device, const std::string& queue, const std::string& file,
                           const std::string& user, const std::string& title, int* jobId)
{
    auto job = cupsd.print(queue, file, user, title, {});
    if (!job)
        return cupsd.lastError();
    if (jobId)
        *jobId = *job;
    // 1 << 20 is 1048576 bytes; the cancel is sent only after the filter has written that much.
    if (!device.readUntil(1 << 20, 60))
        return "the device got no mebibyte: " + cupsd.errorLog();
    ProcessResult cancel = cupsd.client("cancel", {std::to_string(*job)});
    if (cancel.exitStatus != 0)
        return "cancel: " + cancel.err;
    if (!device.readUntil(0, 60))
        return "the filter did not close the device: " + cupsd.errorLog();
    std::string state = cupsd.waitForJob(*job);
    return state == "canceled" ? state : state + ": " + cupsd.errorLog();
}

} // namespace orv::test
