#pragma once

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

// A private CUPS scheduler for one test: its own ServerRoot, spool, logs and
// ServerBin (the system's filters and backends plus copies of ours), listening
// on 127.0.0.1 and on a local socket, FileDevice on. Started in the foreground
// as a child process and stopped by the destructor.
class Cupsd {
public:
    struct Options {
        // CUPS filter name (as in a PPD's *cupsFilter line) -> built binary to install under it.
        std::map<std::string, std::string> filters;
        // Extra lines for cupsd.conf.
        std::vector<std::string> extraConf;
        // A folder of model PPDs the scheduler lists (`lpinfo -m`) and makes
        // queues from (`lpadmin -m`) in place of the system's model folder.
        std::string modelDir = {};
    };

    // Null (with the reason in *whyNot) when no cupsd is installed or it does not come up.
    static std::unique_ptr<Cupsd> start(const Options& options, std::string* whyNot = nullptr);
    ~Cupsd();
    Cupsd(const Cupsd&) = delete;
    Cupsd& operator=(const Cupsd&) = delete;

    // "127.0.0.1:<port>"
    std::string tcpAddress() const;
    // The local socket path; clients of this scheduler use it as CUPS_SERVER.
    const std::string& socketPath() const { return m_socket; }
    // Environment for client commands (lpadmin, lp, lpstat, lpoptions) and for
    // filters run by hand against this scheduler.
    std::map<std::string, std::string> clientEnv(std::map<std::string, std::string> extra = {}) const;

    // Runs a CUPS client command (lpadmin, lp, lpstat, cancel, lpoptions) against this scheduler.
    ProcessResult client(const std::string& program, std::vector<std::string> args,
                         std::map<std::string, std::string> extraEnv = {}, int timeoutSeconds = 60) const;

    // Adds an enabled, accepting queue printing to a file (created world-writable
    // beforehand). Returns the device file's path, or no value on failure.
    std::optional<std::string> addQueue(const std::string& name, const std::string& ppdPath);
    // The same with a model the scheduler lists (`lpadmin -m`, a name `lpinfo -m` shows).
    std::optional<std::string> addModelQueue(const std::string& name, const std::string& model);

    // Submits a file with lp; returns the job id, or no value (see lastError()).
    std::optional<int> print(const std::string& queue, const std::string& file, const std::string& user,
                             const std::string& title, const std::vector<std::string>& options = {});

    // Prints the file and returns what reached the device file (emptied
    // first); no value when the job did not complete (see lastError()).
    std::optional<std::string> printAndRead(const std::string& queue, const std::string& device, const std::string& file,
                                            const std::string& user, const std::vector<std::string>& options);

    // Stores the user's defaults for the queue as the settings application
    // does ("lpoptions -p <queue> -o name=value ..."); false on failure.
    bool storeDefaults(const std::string& queue, const std::vector<std::string>& options);

    // Waits until the job has left the queue (completed, cancelled or aborted).
    // Returns its final state text ("completed", "canceled", "aborted") or
    // "timeout". Polls every 50 ms up to the limit; a job that left it is
    // "aborted" once its end has not been logged within 10 seconds more.
    std::string waitForJob(int jobId, int timeoutSeconds = 60);

    // Waits until the job is being processed (a filter runs).
    bool waitForProcessing(int jobId, int timeoutSeconds = 30);

    std::string errorLog() const;
    // The scheduler's page log.
    std::string pageLog() const;
    // The pages the scheduler counted for the job (the impressions the
    // filters' "PAGE:" lines add up to), from the "total" line the page log
    // gets when the job ends; no value without one.
    std::optional<int> loggedPages(int jobId) const;
    const std::string& lastError() const { return m_lastError; }
    const TempDir& dir() const { return m_dir; }

private:
    Cupsd();
    bool launch(const Options& options, std::string* whyNot);
    std::optional<std::string> addFileQueue(const std::string& name, const std::vector<std::string>& ppdArgs);
    std::string jobState(int jobId) const;

    TempDir m_dir{"orvcupsd"};
    std::string m_socket;
    int m_port = 0;
    int m_pid = -1;
    std::string m_lastError;
};

} // namespace orv::test
