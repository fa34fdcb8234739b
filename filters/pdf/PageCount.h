#pragma once

#include "common/FdCopy.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace orv::pdf {

// The pages of a PDF, or why there is no count.
struct PageCount {
    std::optional<int> pages;          // the leaves of the page tree, each once
    std::optional<long long> claimed;  // the tree's own /Count, when it is a whole number
    std::string problem;               // set when pages is empty
};

// The bounds of a whole reading by libqpdf, which has none of its own (a
// damaged file of many small objects can take it minutes and gigabytes):
// it runs in a child process with this much more memory than the filter has,
// and is given up after this time.
struct WholeReadLimits {
    std::chrono::milliseconds time{5000};
    std::size_t memory = 512u << 20;
};

// Counts the pages of a whole PDF in memory: the leaves of the page tree,
// each once, whatever its /Count claims (a node met again, through a cycle
// or a shared kid, counts once; nodes past a depth no real tree has are not
// entered). A file whose last cross-reference section is a table holding the
// whole tree has only the tree read (countByLastXrefTable); any other is read
// whole by libqpdf (countWholePdfPages), with the same result. libqpdf is
// opened then, not with the program: it and its libraries would cost every
// job's start more than the copy of a large PDF does, and so would its
// reading of every offset of a large file.
PageCount countPdfPages(std::string_view pdf);
PageCount countWholePdfPages(std::string_view pdf);
// The short way alone: no value where the file is not of that kind.
std::optional<PageCount> countByLastXrefTable(std::string_view pdf);
// The whole reading within the limits, in a child process; stopped (may be
// empty) is asked while it waits and ends it. No count past a limit. Only
// where the process runs no other thread: the child is made by fork.
PageCount countWholePdfPagesBounded(std::string_view pdf, const WholeReadLimits& limits,
                                    const std::function<bool()>& stopped);

// The same for a whole file open for reading, mapped, so only what the count
// reads is read, and the descriptor's offset stays where the copy needs it:
// the short way only, or with the bounded whole reading after it.
std::optional<PageCount> countPdfFileByLastXrefTable(int fd);
PageCount countPdfFilePages(int fd, const WholeReadLimits& limits, const std::function<bool()>& stopped);

// Counts the pages of the job's input as it goes through. A regular file is
// counted the short way from the start, on a thread of its own, while the
// job is copied; anything else (a pipe from the filter before, a socket) can
// be read only once, so what goes through is kept in a nameless temporary
// file and counted at the end. A file the short way cannot count is read
// whole at the end, within the limits.
class InputPageCounter {
public:
    // fd: the input's descriptor, or -1 when the input is no descriptor.
    InputPageCounter(int fd, const std::string& tempDir, const WholeReadLimits& limits = {});
    ~InputPageCounter();
    InputPageCounter(const InputPageCounter&) = delete;
    InputPageCounter& operator=(const InputPageCounter&) = delete;

    // True when the bytes going through must be handed to keep().
    bool keepsCopy() const { return m_keptFd >= 0; }
    void keep(const char* data, std::size_t size);
    // The rest of an input read once moved below the streams, as the copy
    // does for other inputs: each chunk spliced from the input into the kept
    // copy, then sent from there to out by copyFdToStream (same cancel test
    // and error lines). No value, with nothing read, where the kernel will
    // not splice the input (a socket) or either stream is no descriptor's.
    std::optional<FdCopyResult> passRest(std::istream& in, std::ostream& out, std::size_t chunk,
                                         const std::function<bool()>& cancelled);
    // The count once the whole input went through; stopped (may be empty)
    // ends a whole reading that is still going on.
    PageCount result(const std::function<bool()>& stopped = {});

private:
    void keepFailed(int error);

    const WholeReadLimits m_limits;
    std::thread m_thread;
    int m_fileFd = -1;
    std::optional<PageCount> m_fileCount;
    bool m_counting = false;
    int m_keptFd = -1;
    int m_keptReadFd = -1;  // the kept copy read through a description of its own
    std::string m_keepProblem;
};

} // namespace orv::pdf
