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
#include <new>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <unordered_set>
#include <utility>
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
    decltype(&qpdf_oh_has_key) hasKey = nullptr;
    decltype(&qpdf_oh_is_dictionary) isDictionary = nullptr;
    decltype(&qpdf_oh_is_array) isArray = nullptr;
    decltype(&qpdf_oh_get_array_n_items) arrayItems = nullptr;
    decltype(&qpdf_oh_get_array_item) arrayItem = nullptr;
    decltype(&qpdf_oh_get_object_id) objectId = nullptr;
    decltype(&qpdf_oh_get_generation) generation = nullptr;
    decltype(&qpdf_oh_get_value_as_longlong) longValue = nullptr;
    decltype(&qpdf_oh_release) release = nullptr;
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
            bind(a.hasKey, "qpdf_oh_has_key");
            bind(a.isDictionary, "qpdf_oh_is_dictionary");
            bind(a.isArray, "qpdf_oh_is_array");
            bind(a.arrayItems, "qpdf_oh_get_array_n_items");
            bind(a.arrayItem, "qpdf_oh_get_array_item");
            bind(a.objectId, "qpdf_oh_get_object_id");
            bind(a.generation, "qpdf_oh_get_generation");
            bind(a.longValue, "qpdf_oh_get_value_as_longlong");
            bind(a.release, "qpdf_oh_release");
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
                              api.hasKey && api.isDictionary && api.isArray && api.arrayItems && api.arrayItem &&
                              api.objectId && api.generation && api.longValue && api.release && api.hasError;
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
    return PageCount{std::nullopt, std::nullopt, std::move(problem)};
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

// The key a dictionary entry starts with (s at its "/"), taken off s.
std::string_view takeKey(std::string_view& s)
{
    std::size_t end = 1;
    while (end < s.size() && !isDelimiter(s[end]))
        ++end;
    const std::string_view name = s.substr(0, end);
    s.remove_prefix(end);
    return name;
}

// The text after a dictionary's value: the object, and with it the rest of a
// reference, which is three tokens ("12 0 R").
std::optional<std::string_view> skipValue(std::string_view s)
{
    std::optional<std::string_view> rest = skipObject(s);
    if (!rest)
        return std::nullopt;
    std::string_view peek = skipBlank(*rest);
    if (takeNumber(peek)) {
        peek = skipBlank(peek);
        if (peek.starts_with('R') && (peek.size() == 1 || isDelimiter(peek[1])))
            return peek.substr(1);
    }
    return rest;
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
        if (takeKey(s) == key)
            return s;
        std::optional<std::string_view> rest = skipValue(s);
        if (!rest)
            return std::nullopt;
        s = *rest;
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

// The values a page tree reader needs from a dictionary, as text.
struct TreeDictionary {
    std::optional<std::string_view> kids, count;
    std::string_view rest;  // the text after the dictionary
};

// Reads the dictionary the text starts with to its end; no value when the
// text is no dictionary or does not read plainly. A key given twice counts
// by its last value, as libqpdf reads it.
std::optional<TreeDictionary> readTreeDictionary(std::string_view text)
{
    TreeDictionary d;
    std::string_view s = skipBlank(text);
    if (!s.starts_with("<<"))
        return std::nullopt;
    s.remove_prefix(2);
    for (;;) {
        s = skipBlank(s);
        if (s.starts_with(">>")) {
            d.rest = s.substr(2);
            return d;
        }
        if (!s.starts_with('/'))
            return std::nullopt;
        const std::string_view name = takeKey(s);
        const std::string_view value = s;
        std::optional<std::string_view> rest = skipValue(s);
        if (!rest)
            return std::nullopt;
        s = *rest;
        if (name == "/Kids")
            d.kids = value.substr(0, value.size() - s.size());
        else if (name == "/Count")
            d.count = value.substr(0, value.size() - s.size());
    }
}

// A whole number written as one ("-3", "12"), not a reference or a number of
// another kind ("12 0 R", "3.0"); no value otherwise.
std::optional<long long> wholeNumber(std::string_view text)
{
    std::string_view s = skipBlank(text);
    const bool negative = s.starts_with('-');
    if (negative || s.starts_with('+'))
        s.remove_prefix(1);
    std::size_t n = 0;
    long long value = 0;
    while (n < s.size() && n < 18 && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + (s[n++] - '0');
    if (n == 0 || n >= 18 || (n < s.size() && !isDelimiter(s[n])) || !skipBlank(s.substr(n)).empty())
        return std::nullopt;
    return negative ? -value : value;
}

// Nodes of a page tree deeper than this are not entered: real trees are a
// few levels deep, and a chain of nodes is no document.
constexpr std::size_t kMaxTreeDepth = 256;

enum class Step { Kid, End, Unreadable };
enum class NodeKind { Node, Leaf, Other };

// Counts the leaves of a page tree below its root, each once: a kid that is
// a dictionary with /Kids is a node whose kids are its array's items, one
// without is a page, anything else no page (libqpdf's rule). A node or page
// met again (a cycle, a shared kid) counts once, and nodes deeper than
// kMaxTreeDepth are not entered. One level of kids is held per depth, so
// memory does not grow with a node's kids. Tree reads the tree: next(kids,
// kid), firstVisit(kid), open(kid, kids) -> the kid's NodeKind; no count
// where it cannot read what it meets.
template <class Tree>
std::optional<int> countLeaves(Tree& tree, typename Tree::Kids rootKids)
{
    std::vector<typename Tree::Kids> path;
    path.push_back(std::move(rootKids));
    int leaves = 0;
    while (!path.empty()) {
        typename Tree::Kid kid{};
        const Step step = tree.next(path.back(), kid);
        if (step == Step::Unreadable)
            return std::nullopt;
        if (step == Step::End) {
            path.pop_back();
            continue;
        }
        if (!tree.firstVisit(kid))
            continue;
        typename Tree::Kids kids{};
        const std::optional<NodeKind> kind = tree.open(kid, kids);
        if (!kind)
            return std::nullopt;
        if (*kind == NodeKind::Leaf && leaves < std::numeric_limits<int>::max())
            ++leaves;
        else if (*kind == NodeKind::Node && path.size() < kMaxTreeDepth)
            path.push_back(std::move(kids));
    }
    return leaves;
}

// The short way to the page count, for the common file whose last
// cross-reference section is a table holding the catalog and the whole page
// tree: the trailer, the catalog and the tree's objects are read from their
// offsets, the rest of the file never. Reading every offset of a large
// document first (libqpdf's way) costs more than the job's copy. Anything
// else (a cross-reference stream, an object only an older section or an
// object stream holds, text that does not read plainly) gives no value.
class XrefTable {
public:
    explicit XrefTable(std::string_view pdf) : m_pdf(pdf), m_budget(2 * pdf.size() + kObjectLimit) {}

    using Kid = Reference;
    using Kids = std::string_view;  // the rest of a kids array's text

    std::optional<PageCount> pageCount()
    {
        std::optional<std::string_view> trailer = readTrailer();
        if (!trailer)
            return std::nullopt;
        std::optional<std::string_view> catalog = resolve(referenceIn(dictionaryValue(*trailer, "/Root")));
        if (!catalog)
            return std::nullopt;
        const std::optional<Reference> rootRef = referenceIn(dictionaryValue(*catalog, "/Pages"));
        if (!rootRef || !firstVisit(*rootRef))
            return std::nullopt;
        // The root is a node, with kids or without.
        Kids rootKids = "]";
        std::optional<TreeDictionary> root;
        if (!open(*rootRef, rootKids, &root) || !root)
            return std::nullopt;
        PageCount result;
        if (root->count) {
            // A reference is read by libqpdf; anything else is no claim.
            if (referenceIn(root->count))
                return std::nullopt;
            result.claimed = wholeNumber(*root->count);
        }
        result.pages = countLeaves(*this, rootKids);
        if (!result.pages)
            return std::nullopt;
        return result;
    }

    Step next(Kids& kids, Kid& kid)
    {
        kids = skipBlank(kids);
        if (kids.starts_with(']'))
            return Step::End;
        std::optional<long> id = takeNumber(kids);
        kids = skipBlank(kids);
        std::optional<long> gen = takeNumber(kids);
        kids = skipBlank(kids);
        if (!id || !gen || !kids.starts_with('R') || (kids.size() > 1 && !isDelimiter(kids[1])))
            return Step::Unreadable;  // a direct object, or no array end in reach
        kids.remove_prefix(1);
        kid = Reference{*id, *gen};
        return Step::Kid;
    }

    // Objects are told apart by number: the table holds one generation of each.
    bool firstVisit(const Kid& kid)
    {
        if (kid.id < 0 || static_cast<std::size_t>(kid.id) >= m_visited.size())
            return true;  // not in the table: open gives up
        auto seen = m_visited[static_cast<std::size_t>(kid.id)];
        if (seen)
            return false;
        seen = true;
        return true;
    }

    std::optional<NodeKind> open(const Kid& kid, Kids& kids, std::optional<TreeDictionary>* read = nullptr)
    {
        std::optional<std::string_view> text = resolve(kid);
        if (!text)
            return std::nullopt;
        std::optional<TreeDictionary> d = readTreeDictionary(*text);
        // A stream or anything but a dictionary is left to libqpdf.
        if (!d || skipBlank(d->rest).starts_with("stream") || !spend(text->size() - d->rest.size()))
            return std::nullopt;
        if (read)
            *read = d;
        if (!d->kids)
            return NodeKind::Leaf;
        // The kids: an array, here or where a reference points.
        std::string_view array = skipBlank(*d->kids);
        if (std::optional<Reference> ref = referenceIn(array)) {
            std::optional<std::string_view> object = resolve(*ref);
            if (!object)
                return std::nullopt;
            array = skipBlank(*object);
        }
        if (!array.starts_with('['))
            return std::nullopt;
        kids = array.substr(1);
        return NodeKind::Node;
    }

private:
    struct Subsection {
        long first = 0, count = 0;
        std::size_t entries = 0;  // offset of its first entry
    };

    // Bytes of object text read, against a budget of twice the file: objects
    // whose texts overlap cannot make the reading grow past it.
    bool spend(std::size_t bytes)
    {
        if (bytes > m_budget)
            return false;
        m_budget -= bytes;
        return true;
    }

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
        std::size_t ids = 0;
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
            // Object numbers past the file's entries are in no table.
            ids = std::max(ids, std::min(static_cast<std::size_t>(*first), m_pdf.size()) +
                                    static_cast<std::size_t>(*count));
            s = skipSpace(s.substr(static_cast<std::size_t>(*count) * kXrefEntry));
            if (s.empty())
                return std::nullopt;
        }
        m_visited.assign(ids, false);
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
    std::vector<bool> m_visited;  // by object number
    std::size_t m_budget;
};

// The page tree as libqpdf reads it. Handles are let go once used, so a
// large tree holds few at a time.
class QpdfTree {
public:
    explicit QpdfTree(const QpdfApi& api, qpdf_data q) : m_api(api), m_q(q) {}

    using Kid = qpdf_oh;
    struct Kids {
        qpdf_oh array = 0;
        int next = 0, size = 0;
    };

    Step next(Kids& kids, Kid& kid)
    {
        if (kids.next >= kids.size) {
            if (kids.array)
                m_api.release(m_q, kids.array);
            return Step::End;
        }
        kid = m_api.arrayItem(m_q, kids.array, kids.next++);
        return Step::Kid;
    }

    bool firstVisit(const Kid& kid)
    {
        const int id = m_api.objectId(m_q, kid);
        if (id <= 0)
            return true;  // a direct object is met once
        const auto key = (static_cast<std::uint64_t>(id) << 32) | static_cast<std::uint32_t>(m_api.generation(m_q, kid));
        if (m_visited.insert(key).second)
            return true;
        m_api.release(m_q, kid);
        return false;
    }

    std::optional<NodeKind> open(const Kid& kid, Kids& kids)
    {
        NodeKind kind = NodeKind::Other;
        if (m_api.isDictionary(m_q, kid)) {
            kind = m_api.hasKey(m_q, kid, "/Kids") ? NodeKind::Node : NodeKind::Leaf;
            if (kind == NodeKind::Node) {
                kids.array = m_api.key(m_q, kid, "/Kids");
                kids.size = m_api.isArray(m_q, kids.array) ? m_api.arrayItems(m_q, kids.array) : 0;
            }
        }
        m_api.release(m_q, kid);
        return kind;
    }

private:
    const QpdfApi& m_api;
    qpdf_data m_q;
    std::unordered_set<std::uint64_t> m_visited;
};

// A file mapped for reading: the whole of it, or nothing with the reason.
std::optional<std::string_view> mapFile(int fd, Mapping& map, std::string& problem)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (st.st_size <= 0) {
        problem = "not a PDF";
        return std::nullopt;
    }
    map.size = static_cast<std::size_t>(st.st_size);
    map.data = ::mmap(nullptr, map.size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map.data == MAP_FAILED) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(map.data), map.size);
}

// The child's answer on its pipe: pages (-1: none), whether a claim was
// read, the claim, the problem's length, then the problem.
struct ChildAnswer {
    std::int64_t pages = -1;
    std::int64_t claimed = 0;
    std::uint32_t hasClaim = 0;
    std::uint32_t problemSize = 0;
};
constexpr std::size_t kProblemLimit = 1024;
// The child's exit status when it ran out of its memory.
constexpr int kOutOfMemory = 3;

void writeAnswer(int fd, const PageCount& count)
{
    ChildAnswer a;
    a.pages = count.pages ? *count.pages : -1;
    a.hasClaim = count.claimed.has_value();
    a.claimed = count.claimed.value_or(0);
    const std::string_view problem = std::string_view(count.problem).substr(0, kProblemLimit);
    a.problemSize = static_cast<std::uint32_t>(problem.size());
    std::string message(reinterpret_cast<const char*>(&a), sizeof a);
    message += problem;
    writeAllFd(fd, message.data(), message.size());
}

std::optional<PageCount> readAnswer(std::string_view message)
{
    ChildAnswer a;
    if (message.size() < sizeof a)
        return std::nullopt;
    std::memcpy(&a, message.data(), sizeof a);
    if (message.size() != sizeof a + a.problemSize || a.pages < -1 || a.pages > std::numeric_limits<int>::max())
        return std::nullopt;
    PageCount count;
    if (a.pages >= 0)
        count.pages = static_cast<int>(a.pages);
    if (a.hasClaim)
        count.claimed = a.claimed;
    count.problem.assign(message.substr(sizeof a));
    return count;
}

// How much memory the process has taken: its data segment and private mappings.
std::optional<std::uint64_t> dataBytes()
{
    const std::string status = [] {
        std::string text;
        UniqueFd fd(openReadOnly("/proc/self/status"));
        char buf[4096];
        for (long n; fd && (n = readSomeFd(fd.get(), buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        return text;
    }();
    const std::size_t at = status.find("\nVmData:");
    if (at == std::string::npos)
        return std::nullopt;
    std::string_view s = skipSpace(std::string_view(status).substr(at + 8));
    std::optional<long> kib = takeNumber(s);
    return kib ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*kib) * 1024) : std::nullopt;
}

// The child's part: libqpdf reads the PDF within the memory limit, and the
// answer goes to the pipe. Nothing of it may reach the device (standard
// output) or the scheduler (standard error).
[[noreturn]] void countInChild(std::string_view pdf, const WholeReadLimits& limits, int answerFd)
{
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd : {0, 1, 2})
        if (null < 0 || ::dup2(null, fd) < 0)
            ::_exit(1);
    // It ends with the thread that waits for it, and a cancel is its parent's.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Processor time too, should the parent stop watching.
    const auto seconds = static_cast<rlim_t>(
        std::chrono::duration_cast<std::chrono::seconds>(limits.time).count() + 1);
    const rlimit cpu{seconds, seconds};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (std::optional<std::uint64_t> used = dataBytes()) {
        const rlimit data{static_cast<rlim_t>(*used + limits.memory), static_cast<rlim_t>(*used + limits.memory)};
        ::setrlimit(RLIMIT_DATA, &data);
    }
    std::set_new_handler([] { ::_exit(kOutOfMemory); });
    writeAnswer(answerFd, countWholePdfPages(pdf));
    ::_exit(0);
}

std::string secondsText(std::chrono::milliseconds time)
{
    const long long ms = time.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

std::optional<PageCount> countByLastXrefTable(std::string_view pdf)
{
    return XrefTable(pdf).pageCount();
}

PageCount countPdfPages(std::string_view pdf)
{
    if (std::optional<PageCount> count = countByLastXrefTable(pdf))
        return *count;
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
    const qpdf_oh root = api->key(q.data, api->root(q.data), "/Pages");
    if (!api->isDictionary(q.data, root))
        return noCount("the document has no page tree");
    PageCount result;
    long long claimed = 0;
    if (api->longValue(q.data, api->key(q.data, root, "/Count"), &claimed))
        result.claimed = claimed;
    // The root is a node, with kids or without.
    QpdfTree tree(*api, q.data);
    QpdfTree::Kids rootKids;
    tree.firstVisit(root);
    tree.open(root, rootKids);
    result.pages = countLeaves(tree, rootKids);
    if (api->hasError(q.data)) {
        std::string text = api->errorText(q.data, api->getError(q.data));
        return noCount(text.empty() ? "the page tree cannot be read" : text);
    }
    return result;
}

PageCount countWholePdfPagesBounded(std::string_view pdf, const WholeReadLimits& limits,
                                    const std::function<bool()>& stopped)
{
    // libqpdf is opened here: the child only runs it.
    if (!QpdfApi::load())
        return noCount("libqpdf cannot be loaded");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return noCount(std::string("no pipe: ") + std::strerror(errno));
    UniqueFd answer(pipeFds[0]);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        countInChild(pdf, limits, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    if (child < 0)
        return noCount(std::string("no process: ") + std::strerror(errno));

    // The answer, until the child closes its end or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    std::string message;
    bool timedOut = false, stop = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{answer.get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (stopped && stopped()) {
            stop = true;
            break;
        }
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buf[4096];
        const long n = readSomeFd(answer.get(), buf, sizeof buf);
        if (n <= 0)
            break;
        if (message.size() < sizeof(ChildAnswer) + kProblemLimit)
            message.append(buf, static_cast<std::size_t>(n));
    }
    if (timedOut || stop)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (stop)
        return noCount("the job was cancelled");
    if (timedOut || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
        return noCount("reading it whole takes more than " + secondsText(limits.time));
    if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory)
        return noCount("reading it whole needs more than " + std::to_string(limits.memory >> 20) + " MiB");
    if (std::optional<PageCount> count = readAnswer(message); count && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return *count;
    return noCount(WIFSIGNALED(status) ? "libqpdf failed reading it (signal " + std::to_string(WTERMSIG(status)) + ")"
                                       : std::string("libqpdf failed reading it"));
}

std::optional<PageCount> countPdfFileByLastXrefTable(int fd)
{
    Mapping map;
    std::string problem;
    std::optional<std::string_view> pdf = mapFile(fd, map, problem);
    return pdf ? countByLastXrefTable(*pdf) : std::nullopt;
}

PageCount countPdfFilePages(int fd, const WholeReadLimits& limits, const std::function<bool()>& stopped)
{
    Mapping map;
    std::string problem;
    std::optional<std::string_view> pdf = mapFile(fd, map, problem);
    if (!pdf)
        return noCount(problem);
    if (std::optional<PageCount> count = countByLastXrefTable(*pdf))
        return *count;
    return countWholePdfPagesBounded(*pdf, limits, stopped);
}

InputPageCounter::InputPageCounter(int fd, const std::string& tempDir, const WholeReadLimits& limits)
    : m_limits(limits)
{
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The short way runs beside the copy. Every signal stays with the
        // job's own thread: a cancel must interrupt its reads and writes.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        m_fileFd = fd;
        m_thread = std::thread([this, fd] { m_fileCount = countPdfFileByLastXrefTable(fd); });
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

PageCount InputPageCounter::result(const std::function<bool()>& stopped)
{
    // A file the short way could not count is read whole now, with the
    // thread gone: the reading's child is made by fork.
    if (m_counting) {
        m_thread.join();
        m_counting = false;
        if (m_fileCount)
            return *m_fileCount;
        Mapping map;
        std::string problem;
        std::optional<std::string_view> pdf = mapFile(m_fileFd, map, problem);
        return pdf ? countWholePdfPagesBounded(*pdf, m_limits, stopped) : noCount(problem);
    }
    if (m_keptFd < 0)
        return noCount(m_keepProblem);
    return countPdfFilePages(m_keptFd, m_limits, stopped);
}

} // namespace orv::pdf
