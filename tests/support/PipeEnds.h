#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace orv::test {

// Data a thread of its own writes into a pipe (or a socket pair) and then
// closes its end: the other end, fd(), is a job's input. Writing ignores a
// closed reader, so the test ignores SIGPIPE.
class FedInput {
public:
    explicit FedInput(std::string data, bool socket = false);
    // Closes the reading end (a writer still at work meets a closed pipe)
    // and waits for the thread.
    ~FedInput();
    FedInput(const FedInput&) = delete;
    FedInput& operator=(const FedInput&) = delete;

    int fd() const { return m_read; }

private:
    std::string m_data;
    int m_read = -1;
    int m_write = -1;
    std::thread m_thread;
};

// A pipe (or a socket pair) a thread of its own drains into a string: the
// other end, fd(), is a job's output. With closeAfter the thread closes its
// end once it holds that many bytes, as a device that goes away.
class DrainedOutput {
public:
    explicit DrainedOutput(bool socket = false, std::size_t closeAfter = SIZE_MAX);
    ~DrainedOutput();
    DrainedOutput(const DrainedOutput&) = delete;
    DrainedOutput& operator=(const DrainedOutput&) = delete;

    int fd() const { return m_write; }

    // Closes the writing end and gives what arrived.
    std::string finish();

private:
    std::string m_received;
    int m_read = -1;
    int m_write = -1;
    std::size_t m_closeAfter;
    std::thread m_thread;
};

} // namespace orv::test
