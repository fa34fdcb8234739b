// orv_bench_scheduler_floor: the least the settings application must ask the
// scheduler at its start: its own queues (which carry every queue's state)
// and one PPD fetch for each; with a queue named, what a switch to it asks:
// the destinations twice (the check for changed printers, the scheduler's own
// queues; then the states, every destination),
// the queue by its name and its PPD; and the least a store of its settings
// costs: one `lpoptions -p QUEUE -o PageSize=Letter -o PageRegion=Letter`
// run, the paper the benchmark's apply chooses (the application stores only
// what differs from the PPD's defaults; the first selection after it removes
// the two again in one run of the same kind); with a second queue named, what
// selecting a queue whose PPD the window refuses asks: the scheduler's own
// queues once (the check for changed printers), the queue by its name and its PPD. Prints
// on standard error:
//   orv-bench dests <ns> <count>   the destinations
//   orv-bench ppd <ns> <fetches>   the PPD fetches together
//   orv-bench switch <ns> <requests>   a switch's requests (with a queue named)
//   orv-bench lpoptions <ns> <options>   the one lpoptions run (with a queue named)
//   orv-bench refused <ns> <requests>   the refused selection's requests (with REFUSED)
// Exit status 1 when a run or a fetch failed.
//
//   orv_bench_scheduler_floor [QUEUE [REFUSED]]

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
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

// A program with its output read to the end, as the application reads it.
bool runProgram(std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[4096];
    while (rc == 0 && read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// "-o PageSize=Letter -o PageRegion=Letter", each where the PPD offers it:
// what the benchmark's apply stores.
std::vector<std::string> chosenOptions(const char* path)
{
    std::vector<std::string> args;
    ppd_file_t* ppd = ppdOpenFile(path);
    if (!ppd)
        return args;
    for (const char* keyword : {"PageSize", "PageRegion"}) {
        ppd_option_t* option = ppdFindOption(ppd, keyword);
        if (option && ppdFindChoice(option, "Letter")) {
            args.emplace_back("-o");
            args.push_back(std::string(keyword) + "=Letter");
        }
    }
    ppdClose(ppd);
    return args;
}

int copyDestination(void* list, unsigned flags, cups_dest_t* dest)
{
    auto* found = static_cast<std::pair<int, cups_dest_t*>*>(list);
    if (!(flags & CUPS_DEST_FLAGS_REMOVED))
        found->first = cupsCopyDest(dest, found->first, &found->second);
    return 1;
}

// The scheduler's own queues as the list and its check ask for them: no
// network search, no wait.
int ownQueues(cups_dest_t** dests)
{
    std::pair<int, cups_dest_t*> found{0, nullptr};
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, 0, nullptr, 0, CUPS_PRINTER_DISCOVERED, copyDestination, &found);
    *dests = found.second;
    return found.first;
}

// What selecting a queue asks the scheduler: the scheduler's own queues (the
// check for changed printers), with two listings then every destination
// (the states), the queue by its name and its PPD, whose copy is removed.
bool selectionRequests(const std::string& queue, int listings)
{
    bool ok = true;
    for (int i = 0; i < listings; ++i) {
        cups_dest_t* dests = nullptr;
        const int listed = i == 0 ? ownQueues(&dests) : cupsGetDests(&dests);
        ok = listed > 0 && ok;
        cupsFreeDests(listed, dests);
    }
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    ok = dest && ok;
    cupsFreeDests(1, dest);
    const char* copy = cupsGetPPD(queue.c_str());
    ok = copy && ok;
    if (copy)
        unlink(copy);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string stored = argc > 1 ? argv[1] : "";
    const std::string refused = argc > 2 ? argv[2] : "";
    std::vector<std::string> storeOptions;
    std::vector<std::string> queues;
    long long from = monotonicNs();
    cups_dest_t* dests = nullptr;
    const int count = ownQueues(&dests);
    for (int i = 0; i < count; ++i)
        queues.emplace_back(dests[i].name);
    cupsFreeDests(count, dests);
    std::fprintf(stderr, "orv-bench dests %lld %zu\n", monotonicNs() - from, queues.size());

    bool ok = true;
    from = monotonicNs();
    for (const std::string& queue : queues) {
        const char* copy = cupsGetPPD(queue.c_str());
        ok = copy && ok;
        if (copy && queue == stored)
            storeOptions = chosenOptions(copy);
        if (copy)
            unlink(copy);
    }
    std::fprintf(stderr, "orv-bench ppd %lld %zu\n", monotonicNs() - from, queues.size());

    if (!stored.empty()) {
        from = monotonicNs();
        ok = selectionRequests(stored, 2) && ok;
        std::fprintf(stderr, "orv-bench switch %lld 4\n", monotonicNs() - from);

        std::vector<std::string> args{"lpoptions", "-p", stored};
        args.insert(args.end(), storeOptions.begin(), storeOptions.end());
        from = monotonicNs();
        ok = !storeOptions.empty() && runProgram(args) && ok;
        std::fprintf(stderr, "orv-bench lpoptions %lld %zu\n", monotonicNs() - from, storeOptions.size() / 2);
    }

    if (!refused.empty()) {
        from = monotonicNs();
        ok = selectionRequests(refused, 1) && ok;
        std::fprintf(stderr, "orv-bench refused %lld 3\n", monotonicNs() - from);
    }
    return ok ? 0 : 1;
}
