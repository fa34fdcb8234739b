// orv_bench_scheduler_floor: the least the settings application must ask the
// scheduler at its start: the destinations, one `lpstat -p QUEUE` run and one
// PPD fetch for each. Prints on standard error:
//   orv-bench dests <ns> <count>   the destinations
//   orv-bench lpstat <ns> <runs>   the lpstat runs together
//   orv-bench ppd <ns> <fetches>   the PPD fetches together
// Exit status 1 when a run or a fetch failed.

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// lpstat with its output read to the end, as the application reads it.
bool runLpstat(const std::string& queue)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = "lpstat", option = "-p", name = queue;
    char* argv[] = {program.data(), option.data(), name.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "lpstat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[4096];
    while (rc == 0 && read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main()
{
    std::vector<std::string> queues;
    long long from = monotonicNs();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i)
        queues.emplace_back(dests[i].name);
    cupsFreeDests(count, dests);
    std::fprintf(stderr, "orv-bench dests %lld %zu\n", monotonicNs() - from, queues.size());

    bool ok = true;
    from = monotonicNs();
    for (const std::string& queue : queues)
        ok = runLpstat(queue) && ok;
    std::fprintf(stderr, "orv-bench lpstat %lld %zu\n", monotonicNs() - from, queues.size());

    from = monotonicNs();
    for (const std::string& queue : queues) {
        const char* copy = cupsGetPPD(queue.c_str());
        ok = copy && ok;
        if (copy)
            unlink(copy);
    }
    std::fprintf(stderr, "orv-bench ppd %lld %zu\n", monotonicNs() - from, queues.size());
    return ok ? 0 : 1;
}
