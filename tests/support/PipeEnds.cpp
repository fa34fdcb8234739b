/*
 * Gives tests pipe or socket-pair ends backed by a helper thread: FedInput's thread writes a
 * string then closes its end, DrainedOutput's thread reads into a string, and each destructor
 * joins its thread.
 */
#include "tests/support/PipeEnds.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

// A connected pair: [0] to read, [1] to write.
void makePair(bool socket, int fds[2])
{
    const int r = socket ? ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) : ::pipe2(fds, O_CLOEXEC);
    if (r != 0)
        throw std::runtime_error("pipe or socket pair failed");
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

FedInput::FedInput(std::string data, bool socket) : m_data(std::move(data))
{
    int fds[2];
    makePair(socket, fds);
    m_read = fds[0];
    m_write = fds[1];
    m_thread = std::thread([this] {
        const char* p = m_data.data();
        std::size_t left = m_data.size();
        while (left > 0) {
            const ssize_t n = ::write(m_write, p, left);
            // EINTR retries; any other failure, such as the reading end being closed, stops
            // writing, and closing the write end gives the reader end of file.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        closeFd(m_write);
    });
}

FedInput::~FedInput()
{
    // Closing the read end first makes a blocked write fail, so the join cannot wait forever.
    closeFd(m_read);
    m_thread.join();
}

DrainedOutput::DrainedOutput(bool socket, std::size_t closeAfter) : m_closeAfter(closeAfter)
{
    int fds[2];
    makePair(socket, fds);
    m_read = fds[0];
    m_write = fds[1];
    m_thread = std::thread([this] {
        char buffer[65536];
        // The limit is checked between reads, so m_received can pass closeAfter by up to one
        // buffer before the read end is closed.
        while (m_received.size() < m_closeAfter) {
            const ssize_t n = ::read(m_read, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            m_received.append(buffer, static_cast<std::size_t>(n));
        }
        closeFd(m_read);
    });
}

DrainedOutput::~DrainedOutput()
{
    finish();
}

std::string DrainedOutput::finish()
{
    // Closing the write end gives the thread end of file; the joinable check lets the destructor
    // call this again after a test already did.
    closeFd(m_write);
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

} // namespace orv::test
