#pragma once

#include "common/FdCopy.h"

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
    std::optional<int> pages;
    std::string problem;  // set when pages is empty
};

// Counts the pages of a whole PDF in memory: the page tree's own count, which
// may not claim more pages than the file has bytes. A file whose last
// cross-reference section is a table holding the catalog and the page tree
// has only those objects read (countByLastXrefTable); any other is read
// whole by libqpdf (countWholePdfPages), with the same result. libqpdf is
// opened then, not with the program: it and its libraries would cost every
// job's start more than the copy of a large PDF does, and so would its
// reading of every offset of a large file.
PageCount countPdfPages(std::string_view pdf);
PageCount countWholePdfPages(std::string_view pdf);
// The short way alone: no value where the file is not of that kind.
std::optional<int> countByLastXrefTable(std::string_view pdf);

// The same for a whole file open for reading, mapped, so only what the count
// reads is read, and the descriptor's offset stays where the copy needs it.
PageCount countPdfFilePages(int fd);

// Counts the pages of the job's input as it goes through. A regular file is
// counted from the start, on a thread of its own, while the job is copied;
// anything else (a pipe from the filter before, a socket) can be read only
// once, so what goes through is kept in a nameless temporary file and
// counted at the end.
class InputPageCounter {
public:
    // fd: the input's descriptor, or -1 when the input is no descriptor.
    InputPageCounter(int fd, const std::string& tempDir);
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
    // The count once the whole input went through.
    PageCount result();

private:
    void keepFailed(int error);

    std::thread m_thread;
    PageCount m_fileCount;
    bool m_counting = false;
    int m_keptFd = -1;
    int m_keptReadFd = -1;  // the kept copy read through a description of its own
    std::string m_keepProblem;
};

} // namespace orv::pdf
