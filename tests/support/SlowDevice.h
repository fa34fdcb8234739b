#pragma once

#include <cstddef>
#include <string>

namespace orv::test {

// A device that takes data only as fast as the test reads it: a FIFO in place
// of a queue's device file, so a filter blocks in its writes and a cancel
// reaches it while it is inside a job.
class SlowDevice {
public:
    explicit SlowDevice(const std::string& path);
    ~SlowDevice();
    SlowDevice(const SlowDevice&) = delete;
    SlowDevice& operator=(const SlowDevice&) = delete;

    bool ok() const { return m_fd >= 0; }
    const std::string& data() const { return m_data; }

    // Reads until at least `bytes` arrived in all, or until the writer closed
    // when `bytes` is zero; false on time-out.
    bool readUntil(std::size_t bytes, int timeoutSeconds);

private:
    int m_fd = -1;
    std::string m_data;
};

class Cupsd;

// Prints a file with lp on a queue whose device is `device`, lets the device
// take a mebibyte, cancels the job with the real cancel command and reads the
// device until the filter closes it. Returns the job's final state
// ("canceled" when all went well) or what went wrong, with the scheduler's
// log; the job's id in *jobId when asked for.
std::string printAndCancel(Cupsd& cupsd, SlowDevice& device, const std::string& queue, const std::string& file,
                           const std::string& user, const std::string& title, int* jobId = nullptr);

} // namespace orv::test
