#include "filters/pdf/PageCount.h"

#include "common/FdCopy.h"
#include "common/FdStream.h"

#include <qpdf/qpdf-c.h>
#include <qpdf/qpdflogger-c.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <istream>
#include <ostream>
#include <limits>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace orv::pdf {

namespace {

// The few functions of libqpdf's C interface a count needs.
struct QpdfApi {
    decltype(&qpdf_init) init = nullptr;
    decltype(&qpdf_cleanup) cleanup = nullptr;
    decltype(&qpdf_silence_errors) silenceErrors = nullptr;
    decltype(&qpdf_set_suppress_warnings) suppressWarnings = nullptr;
    decltype(&qpdf_read_memory) readMemory = nullptr;
    decltype(&qpdf_get_error) getError = nullptr;
    decltype(&qpdf_get_error_full_text) errorText = nullptr;
    decltype(&qpdf_get_root) root = nullptr;
    decltype(&qpdf_oh_get_key) key = nullptr;
    decltype(&qpdf_oh_is_integer) isInteger = nullptr;
    decltype(&qpdf_oh_get_value_as_int) intValue = nullptr;
    decltype(&qpdf_has_error) hasError = nullptr;

    // Null when the library or one of its functions is not there.
    static const QpdfApi* load()
    {
        static const QpdfApi api = [] {
            QpdfApi a;
            void* lib = ::dlopen(ORV_QPDF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
            if (!lib)
                return a;
            auto bind = [lib](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
            };
            bind(a.init, "qpdf_init");
            bind(a.cleanup, "qpdf_cleanup");
            bind(a.silenceErrors, "qpdf_silence_errors");
            bind(a.suppressWarnings, "qpdf_set_suppress_warnings");
            bind(a.readMemory, "qpdf_read_memory");
            bind(a.getError, "qpdf_get_error");
            bind(a.errorText, "qpdf_get_error_full_text");
            bind(a.root, "qpdf_get_root");
            bind(a.key, "qpdf_oh_get_key");
            bind(a.isInteger, "qpdf_oh_is_integer");
            bind(a.intValue, "qpdf_oh_get_value_as_int");
            bind(a.hasError, "qpdf_has_error");
            // Nothing of libqpdf's may reach standard output (the device's)
            // or standard error (the scheduler's): its own logger is muted.
            decltype(&qpdflogger_default_logger) defaultLogger = nullptr;
            decltype(&qpdflogger_cleanup) loggerCleanup = nullptr;
            decltype(&qpdflogger_set_info) setInfo = nullptr;
            decltype(&qpdflogger_set_warn) setWarn = nullptr;
            decltype(&qpdflogger_set_error) setError = nullptr;
            bind(defaultLogger, "qpdflogger_default_logger");
            bind(loggerCleanup, "qpdflogger_cleanup");
            bind(setInfo, "qpdflogger_set_info");
            bind(setWarn, "qpdflogger_set_warn");
            bind(setError, "qpdflogger_set_error");
            if (!defaultLogger || !loggerCleanup || !setInfo || !setWarn || !setError) {
                a.init = nullptr;
                return a;
            }
            qpdflogger_handle logger = defaultLogger();
            setInfo(logger, qpdf_log_dest_discard, nullptr, nullptr);
            setWarn(logger, qpdf_log_dest_discard, nullptr, nullptr);
            setError(logger, qpdf_log_dest_discard, nullptr, nullptr);
            loggerCleanup(&logger);
            return a;
        }();
        const bool complete = api.init && api.cleanup && api.silenceErrors && api.suppressWarnings &&
                              api.readMemory && api.getError && api.errorText && api.root && api.key &&
                              api.isInteger && api.intValue && api.hasError;
        return complete ? &api : nullptr;
    }
};

// One qpdf handle, freed on every way out, with no error left that libqpdf
// would report at the end.
struct QpdfHandle {
    const QpdfApi& api;
    qpdf_data data = api.init();
    ~QpdfHandle()
    {
        while (api.hasError(data))
            api.getError(data);
        api.cleanup(&data);
    }
};

PageCount noCount(std::string problem)
{
    return PageCount{std::nullopt, std::move(problem)};
}

// A file mapped for reading, unmapped with the object.
struct Mapping {
    void* data = MAP_FAILED;
    std::size_t size = 0;
    ~Mapping()
    {
        if (data != MAP_FAILED)
            ::munmap(data, size);
    }
};

// A count the file has room for: each page is an object of its own.
bool plausible(int pages, std::size_t fileSize)
{
    return pages >= 0 && static_cast<std::size_t>(pages) <= fileSize / 16;
}

constexpr std::string_view kSpace{" \t\r\n\f\0", 6};
constexpr std::size_t kXrefEntry = 20;
// A catalog or page tree root read the short way is at most this long (a
// flat tree of tens of thousands of pages).
constexpr std::size_t kObjectLimit = 1024 * 1024;

// PDF's white-space and delimiter characters, looked up by byte.
struct CharClasses {
    bool space[256] = {};
    bool delimiter[256] = {};
    bool nonPlain[256] = {};  // what may open or close a value inside an array
    constexpr CharClasses()
    {
        for (char c : kSpace)
            space[static_cast<unsigned char>(c)] = delimiter[static_cast<unsigned char>(c)] = true;
        for (char c : std::string_view("()<>[]{}/%"))
            delimiter[static_cast<unsigned char>(c)] = true;
        for (char c : std::string_view("[]()<>%"))
            nonPlain[static_cast<unsigned char>(c)] = true;
    }
};
constexpr CharClasses kClasses;

bool isSpace(char c)
{
    return kClasses.space[static_cast<unsigned char>(c)];
}

bool isDelimiter(char c)
{
    return kClasses.delimiter[static_cast<unsigned char>(c)];
}

std::string_view skipSpace(std::string_view s)
{
    std::size_t n = 0;
    while (n < s.size() && isSpace(s[n]))
        ++n;
    return s.substr(n);
}

// The unsigned decimal number s starts with (at most ten digits, as a
// cross-reference entry's offset has), and s after it.
std::optional<long> takeNumber(std::string_view& s)
{
    std::size_t n = 0;
    long value = 0;
    while (n < s.size() && n <= 10 && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + (s[n++] - '0');
    if (n == 0 || n > 10)
        return std::nullopt;
    s.remove_prefix(n);
    return value;
}

// PDF text read just far enough: blanks and comments, and whole objects
// skipped. Nesting deeper than this is no catalog's or page tree's.
constexpr int kMaxNesting = 64;

std::string_view skipBlank(std::string_view s)
{
    for (;;) {
        s = skipSpace(s);
        if (!s.starts_with('%'))
            return s;
        s.remove_prefix(std::min(s.find_first_of("\r\n"), s.size()));
    }
}

// s after one object (a reference counts as three); no value when s does not start with one.
std::optional<std::string_view> skipObject(std::string_view s, int depth = 0)
{
    s = skipBlank(s);
    if (s.empty() || depth > kMaxNesting)
        return std::nullopt;
    if (s.starts_with('[')) {
        // An array of plain values (a page tree's kids) ends at its first
        // bracket; only one holding strings or nested values is read by token.
        std::size_t stop = 1;
        while (stop < s.size() && !kClasses.nonPlain[static_cast<unsigned char>(s[stop])])
            ++stop;
        if (stop < s.size() && s[stop] == ']')
            return s.substr(stop + 1);
    }
    if (s.starts_with("<<") || s.starts_with('[')) {
        const std::string_view close = s.starts_with('[') ? "]" : ">>";
        s.remove_prefix(s.starts_with('[') ? 1 : 2);
        for (;;) {
            s = skipBlank(s);
            if (s.starts_with(close))
                return s.substr(close.size());
            std::optional<std::string_view> rest = skipObject(s, depth + 1);
            if (!rest)
                return std::nullopt;
            s = *rest;
        }
    }
    if (s.starts_with('<')) {
        const std::size_t end = s.find('>');
        return end == std::string_view::npos ? std::nullopt : std::optional(s.substr(end + 1));
    }
    if (s.starts_with('(')) {
        int open = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '(')
                ++open;
            else if (s[i] == ')' && --open == 0)
                return s.substr(i + 1);
        }
        return std::nullopt;
    }
    if (s.front() == ')' || s.front() == '>' || s.front() == ']' || s.front() == '{' || s.front() == '}')
        return std::nullopt;
    // A name, number or keyword runs to the next delimiter.
    std::size_t end = 1;
    while (end < s.size() && !isDelimiter(s[end]))
        ++end;
    return s.substr(end);
}

// The text of the value of a key at the top level of the dictionary text
// starts with; no value when the key is not there or the text is no dictionary.
std::optional<std::string_view> dictionaryValue(std::string_view text, std::string_view key)
{
    std::string_view s = skipBlank(text);
    if (!s.starts_with("<<"))
        return std::nullopt;
    s.remove_prefix(2);
    for (;;) {
        s = skipBlank(s);
        if (!s.starts_with('/'))
            return std::nullopt;  // the end, or no key where one belongs
        std::size_t end = 1;
        while (end < s.size() && !isDelimiter(s[end]))
            ++end;
        const std::string_view name = s.substr(0, end);
        s.remove_prefix(end);
        if (name == key)
            return s;
        std::optional<std::string_view> rest = skipObject(s);
        if (!rest)
            return std::nullopt;
        s = *rest;
        // A reference is three tokens: "12 0 R".
        std::string_view peek = skipBlank(s);
        if (takeNumber(peek)) {
            peek = skipBlank(peek);
            if (peek.starts_with('R') && (peek.size() == 1 || isDelimiter(peek[1])))
                s = peek.substr(1);
        }
    }
}

struct Reference {
    long id = 0, gen = 0;
};

std::optional<Reference> referenceIn(std::optional<std::string_view> value)
{
    if (!value)
        return std::nullopt;
    std::string_view s = skipBlank(*value);
    std::optional<long> id = takeNumber(s);
    s = skipBlank(s);
    std::optional<long> gen = takeNumber(s);
    s = skipBlank(s);
    if (!id || !gen || !s.starts_with('R') || (s.size() > 1 && !isDelimiter(s[1])))
        return std::nullopt;
    return Reference{*id, *gen};
}

// The short way to the page count, for the common file whose last
// cross-reference section is a table holding the catalog and the page tree's
// root: the trailer, the catalog and the root are read from their offsets,
// the rest of the file never. Reading every offset of a large document first
// (libqpdf's way) costs more than the job's copy. Anything else (a
// cross-reference stream, an object only an older section or an object
// stream holds, text that does not read plainly) gives no value.
class XrefTable {
public:
    explicit XrefTable(std::string_view pdf) : m_pdf(pdf) {}

    std::optional<int> pageCount()
    {
        std::optional<std::string_view> trailer = readTrailer();
        if (!trailer)
            return std::nullopt;
        std::optional<std::string_view> catalog = resolve(referenceIn(dictionaryValue(*trailer, "/Root")));
        if (!catalog)
            return std::nullopt;
        std::optional<std::string_view> pages = resolve(referenceIn(dictionaryValue(*catalog, "/Pages")));
        if (!pages)
            return std::nullopt;
        std::optional<std::string_view> count = dictionaryValue(*pages, "/Count");
        if (!count)
            return std::nullopt;
        std::string_view s = skipBlank(*count);
        std::optional<long> value = takeNumber(s);
        // Not a reference or a number of another kind ("12 0 R", "3.0").
        std::string_view after = skipBlank(s);
        if (!value || *value > std::numeric_limits<int>::max() || (!s.empty() && !isDelimiter(s.front())) ||
            takeNumber(after))
            return std::nullopt;
        return static_cast<int>(*value);
    }

private:
    struct Subsection {
        long first = 0, count = 0;
        std::size_t entries = 0;  // offset of its first entry
    };

    // The table the last "startxref" points at, and the trailer after it.
    std::optional<std::string_view> readTrailer()
    {
        const std::size_t tailFrom = m_pdf.size() > 1024 ? m_pdf.size() - 1024 : 0;
        const std::size_t at = m_pdf.substr(tailFrom).rfind("startxref");
        if (at == std::string_view::npos)
            return std::nullopt;
        std::string_view s = skipSpace(m_pdf.substr(tailFrom + at + 9));
        std::optional<long> offset = takeNumber(s);
        if (!offset || static_cast<std::size_t>(*offset) >= m_pdf.size())
            return std::nullopt;
        s = m_pdf.substr(static_cast<std::size_t>(*offset));
        if (!s.starts_with("xref"))
            return std::nullopt;
        s = skipSpace(s.substr(4));
        while (!s.starts_with("trailer")) {
            Subsection sub;
            std::optional<long> first = takeNumber(s);
            s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));
            std::optional<long> count = takeNumber(s);
            if (!first || !count)
                return std::nullopt;
            // The header line ends with its line end; the entries follow.
            s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));
            if (s.starts_with("\r\n"))
                s.remove_prefix(2);
            else if (s.starts_with('\n') || s.starts_with('\r'))
                s.remove_prefix(1);
            else
                return std::nullopt;
            sub.first = *first;
            sub.count = *count;
            sub.entries = m_pdf.size() - s.size();
            if (static_cast<std::size_t>(*count) > s.size() / kXrefEntry)
                return std::nullopt;
            m_subsections.push_back(sub);
            s = skipSpace(s.substr(static_cast<std::size_t>(*count) * kXrefEntry));
            if (s.empty())
                return std::nullopt;
        }
        s.remove_prefix(7);
        return s.substr(0, std::min(s.size(), kObjectLimit));
    }

    // The text of the object a reference names, where the newest table says it is.
    std::optional<std::string_view> resolve(std::optional<Reference> ref)
    {
        if (!ref)
            return std::nullopt;
        for (const Subsection& sub : m_subsections) {
            if (ref->id < sub.first || ref->id >= sub.first + sub.count)
                continue;
            std::string_view entry = m_pdf.substr(
                sub.entries + static_cast<std::size_t>(ref->id - sub.first) * kXrefEntry, kXrefEntry);
            std::optional<long> offset = takeNumber(entry);
            entry = skipSpace(entry);
            std::optional<long> gen = takeNumber(entry);
            entry = skipSpace(entry);
            if (!offset || gen != ref->gen || !entry.starts_with('n') ||
                static_cast<std::size_t>(*offset) >= m_pdf.size())
                return std::nullopt;
            std::string_view s = m_pdf.substr(static_cast<std::size_t>(*offset));
            std::optional<long> id = takeNumber(s);
            s = skipSpace(s);
            gen = takeNumber(s);
            s = skipSpace(s);
            if (id != ref->id || gen != ref->gen || !s.starts_with("obj"))
                return std::nullopt;
            return s.substr(3, kObjectLimit);
        }
        return std::nullopt;
    }

    std::string_view m_pdf;
    std::vector<Subsection> m_subsections;
};

} // namespace

std::optional<int> countByLastXrefTable(std::string_view pdf)
{
    return XrefTable(pdf).pageCount();
}

PageCount countPdfPages(std::string_view pdf)
{
    std::optional<int> pages = countByLastXrefTable(pdf);
    if (pages && plausible(*pages, pdf.size()))
        return PageCount{pages, {}};
    return countWholePdfPages(pdf);
}

PageCount countWholePdfPages(std::string_view pdf)
{
    const QpdfApi* api = QpdfApi::load();
    if (!api)
        return noCount("libqpdf cannot be loaded");
    QpdfHandle q{*api};
    // Nothing of libqpdf's may reach standard error: the scheduler reads it.
    api->silenceErrors(q.data);
    api->suppressWarnings(q.data, QPDF_TRUE);
    if (api->readMemory(q.data, "job", pdf.data(), pdf.size(), nullptr) & QPDF_ERRORS) {
        std::string text = api->errorText(q.data, api->getError(q.data));
        return noCount(text.empty() ? "not a PDF" : text);
    }
    qpdf_oh count = api->key(q.data, api->key(q.data, api->root(q.data), "/Pages"), "/Count");
    int pages = 0;
    if (!api->isInteger(q.data, count) || !api->intValue(q.data, count, &pages) || pages < 0)
        return noCount("the page tree has no page count");
    if (!plausible(pages, pdf.size()))
        return noCount("the page tree claims " + std::to_string(pages) + " pages");
    return PageCount{pages, {}};
}

PageCount countPdfFilePages(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return noCount(std::strerror(errno));
    if (st.st_size <= 0)
        return noCount("not a PDF");
    Mapping map;
    map.size = static_cast<std::size_t>(st.st_size);
    map.data = ::mmap(nullptr, map.size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map.data == MAP_FAILED)
        return noCount(std::strerror(errno));
    return countPdfPages(std::string_view(static_cast<const char*>(map.data), map.size));
}

InputPageCounter::InputPageCounter(int fd, const std::string& tempDir)
{
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The count runs beside the copy. Every signal stays with the job's
        // own thread: a cancel must interrupt its reads and writes.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        m_thread = std::thread([this, fd] { m_fileCount = countPdfFilePages(fd); });
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        m_counting = true;
        return;
    }
    std::string name = (tempDir.empty() ? std::string("/tmp") : tempDir) + "/orvfilter_pdf-XXXXXX";
    m_keptFd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_keptFd < 0) {
        m_keepProblem = std::string("no temporary file: ") + std::strerror(errno);
        return;
    }
    // Read back by a description of its own, whose offset the writes leave be.
    m_keptReadFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    // Nameless from here on: a cancelled job leaves nothing behind.
    ::unlink(name.c_str());
}

InputPageCounter::~InputPageCounter()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_keptFd >= 0)
        ::close(m_keptFd);
    if (m_keptReadFd >= 0)
        ::close(m_keptReadFd);
}

void InputPageCounter::keep(const char* data, std::size_t size)
{
    if (m_keptFd < 0 || size == 0)
        return;
    if (!writeAllFd(m_keptFd, data, size))
        keepFailed(errno);
}

std::optional<FdCopyResult> InputPageCounter::passRest(std::istream& in, std::ostream& out, std::size_t chunk,
                                                       const std::function<bool()>& cancelled)
{
    auto* source = dynamic_cast<FdInBuf*>(in.rdbuf());
    if (m_keptFd < 0 || m_keptReadFd < 0 || !source || !in || source->drainedDescriptor() < 0 ||
        !dynamic_cast<FdOutBuf*>(out.rdbuf()))
        return std::nullopt;
    const int inFd = source->drainedDescriptor();
    // What went through the streams is kept already and sent: reading back
    // starts after it.
    const off_t kept = ::lseek(m_keptFd, 0, SEEK_CUR);
    if (kept < 0 || ::lseek(m_keptReadFd, kept, SEEK_SET) != kept)
        return std::nullopt;
    // Each chunk costs a splice and two sends: the larger the pipe holds, the
    // fewer (the system's limit may refuse; the pipe's own size then stays).
    ::fcntl(inFd, F_SETPIPE_SZ, static_cast<int>(chunk));
    FdCopyResult total;
    for (;;) {
        if (cancelled()) {
            total.status = FdCopyResult::Status::Cancelled;
            return total;
        }
        const ssize_t got = ::splice(inFd, nullptr, m_keptFd, nullptr, chunk, SPLICE_F_MOVE);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && total.bytes == 0 && (errno == EINVAL || errno == ENOSYS))
            return std::nullopt;  // the kernel will not splice this input: the streams go on
        if (got < 0) {
            // A kept copy that cannot grow (a full disk) is given up, not the job.
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) {
                keepFailed(errno);
                std::optional<FdCopyResult> rest = copyStreamRest(in, out, chunk, cancelled);
                if (rest)
                    rest->bytes += total.bytes;
                return rest;
            }
            total.status = FdCopyResult::Status::ReadFailed;
            total.error = errno;
            return total;
        }
        if (got == 0)
            return total;
        std::optional<FdCopyResult> sent = copyFdToStream(m_keptReadFd, out, chunk, cancelled);
        if (!sent)
            return FdCopyResult{FdCopyResult::Status::WriteFailed, EIO, total.bytes, total.kernelBytes,
                                CopyRoute::ReadWrite};
        total.bytes += sent->bytes;
        total.kernelBytes += sent->kernelBytes;
        total.route = sent->route;
        if (sent->status != FdCopyResult::Status::Done) {
            total.status = sent->status;
            total.error = sent->error;
            return total;
        }
    }
}

void InputPageCounter::keepFailed(int error)
{
    m_keepProblem = std::string("temporary file: ") + std::strerror(error);
    ::close(m_keptFd);
    m_keptFd = -1;
}

PageCount InputPageCounter::result()
{
    if (m_counting) {
        m_thread.join();
        m_counting = false;
        return m_fileCount;
    }
    if (m_keptFd < 0)
        return noCount(m_keepProblem);
    return countPdfFilePages(m_keptFd);
}

} // namespace orv::pdf
