#include "settings/core/QueuePpd.h"

#include "settings/core/PpdAccess.h"

#include <cups/cups.h>

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        reset();
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

void TemporaryFile::reset()
{
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
    m_path.clear();
}

QString cupsServerRootPath()
{
    // libcups ignores the variable in a set-id program; so do we.
    const bool setId = getuid() != geteuid() || getgid() != getegid();
    const char* root = setId ? nullptr : std::getenv("CUPS_SERVERROOT");
    return root && *root ? QFile::decodeName(root) : QStringLiteral("/etc/cups");
}

QString serverPpdPath(const QString& queue)
{
    return cupsServerRootPath() + QStringLiteral("/ppd/") + queue + QStringLiteral(".ppd");
}

namespace {

bool endsKeyword(char c)
{
    return std::string_view(" \t\f\v:").find(c) != std::string_view::npos;
}

// The line starts with "*<keyword>" whole: the keyword ends there, at white
// space or a colon, as the parser's does.
bool startsWithKeyword(std::string_view line, std::string_view keyword)
{
    return line.size() > keyword.size() && line[0] == '*' && line.substr(1, keyword.size()) == keyword &&
           (line.size() == keyword.size() + 1 || endsKeyword(line[keyword.size() + 1]));
}

// The main keyword of a "*..." line: up to white space or a colon.
std::string_view keywordOf(std::string_view line)
{
    std::size_t end = 1;
    while (end < line.size() && !endsKeyword(line[end]))
        ++end;
    return line.substr(1, end - 1);
}

// "*<keyword> <option word>": a line of that keyword that names a choice or
// a page size.
bool hasOptionWord(std::string_view line, std::string_view keyword)
{
    return line.size() > keyword.size() + 1 && (line[keyword.size() + 1] == ' ' || line[keyword.size() + 1] == '\t');
}

// A line libcups looks an option up for through all options: the default of
// another option than the open one, a custom option or its parameter.
bool isOptionLookup(std::string_view keyword, std::string_view open)
{
    for (const std::string_view prefix : {std::string_view("Default"), std::string_view("Custom"),
                                          std::string_view("ParamCustom")}) {
        if (keyword.size() > prefix.size() && keyword.starts_with(prefix))
            return prefix != "Default" || keyword.substr(prefix.size()) != open;
    }
    return false;
}

bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// "*ll.<keyword>" or "*ll_CC.<keyword>": a text in another language.
bool isTranslationLine(std::string_view line)
{
    if (line.size() < 5 || line[0] != '*' || !isLower(line[1]) || !isLower(line[2]))
        return false;
    if (line[3] == '.')
        return !endsKeyword(line[4]);
    return line.size() > 7 && line[3] == '_' && isUpper(line[4]) && isUpper(line[5]) && line[6] == '.' &&
           !endsKeyword(line[7]);
}

// The option keyword of an "*OpenUI *<keyword>/<text>: <kind>" line.
std::string_view openedKeyword(std::string_view line, std::size_t after)
{
    std::size_t at = after;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == ':'))
        ++at;
    if (at < line.size() && line[at] == '*')
        ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != '/' && !endsKeyword(line[end]))
        ++end;
    return line.substr(at, end - at);
}

} // namespace

void PpdLineCounter::add(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c == '\n' || c == '\r') {
            // CR LF ends one line.
            if (c == '\r' || !m_afterCr)
                endLine();
            m_afterCr = c == '\r';
            continue;
        }
        m_afterCr = false;
        m_inLine = true;
        if (!m_atLineStart)
            continue;
        m_start[m_startSize++] = c;
        if (m_startSize == static_cast<int>(sizeof m_start))
            judgeLineStart();
    }
}

const PpdLineCounts& PpdLineCounter::finish()
{
    if (m_inLine)
        endLine();
    return m_counts;
}

void PpdLineCounter::endLine()
{
    judgeLineStart();
    ++m_counts.lines;
    m_atLineStart = true;
    m_inLine = false;
}

void PpdLineCounter::judgeLineStart()
{
    if (!m_atLineStart)
        return;
    const std::string_view line(m_start, static_cast<std::size_t>(m_startSize));
    m_atLineStart = false;
    m_startSize = 0;
    if (line.empty() || line[0] != '*' || (line.size() > 1 && line[1] == '%'))
        return;
    ++m_counts.keywordLines;
    const std::string_view open(m_open, static_cast<std::size_t>(m_openSize));
    for (const std::string_view keyword : {std::string_view("OpenUI"), std::string_view("JCLOpenUI")}) {
        if (startsWithKeyword(line, keyword)) {
            ++m_counts.options;
            const std::string_view opened = openedKeyword(line, keyword.size() + 1);
            m_openSize = static_cast<int>(opened.size());
            std::copy(opened.begin(), opened.end(), m_open);
            if (!opened.empty())
                m_optionKeywords.emplace(opened);
            return;
        }
    }
    const std::string_view keyword = keywordOf(line);
    if (keyword == "CloseUI" || keyword == "JCLCloseUI") {
        m_openSize = 0;
    } else if (keyword == "OpenGroup" || keyword == "OpenSubGroup") {
        ++m_counts.groups;
    } else if (isOptionLookup(keyword, open)) {
        ++m_counts.options;
    } else if (!keyword.empty() && hasOptionWord(line, keyword) &&
               (keyword == open || keyword == "PageSize" || keyword == "PageRegion" || keyword == "ImageableArea" ||
                keyword == "PaperDimension" || m_optionKeywords.contains(std::string(keyword)))) {
        ++m_counts.choices;
    } else if (keyword == "UIConstraints" || keyword == "NonUIConstraints" || keyword == "cupsUIConstraints") {
        ++m_counts.constraints;
    } else if (isTranslationLine(line)) {
        ++m_counts.translations;
    }
}

namespace {

// Reads the text in pieces until `enough` says the counts are enough.
template <typename Read, typename Enough>
const PpdLineCounts& countLines(PpdLineCounter& counter, Read read, Enough enough)
{
    for (;;) {
        if (enough(counter.counts()))
            break;
        const QByteArrayView piece = read();
        if (piece.isEmpty())
            break;
        counter.add(piece);
    }
    return counter.finish();
}

// Reads pieces of the device, at most maxBytes of it.
struct DeviceReader {
    QIODevice& device;
    qint64 left;
    QByteArray piece = QByteArray(64 * 1024, Qt::Uninitialized);

    QByteArrayView operator()()
    {
        const qint64 got = left > 0 ? device.read(piece.data(), std::min<qint64>(left, piece.size())) : 0;
        if (got <= 0)
            return {};
        left -= got;
        return QByteArrayView(piece.constData(), got);
    }
};

struct TextReader {
    QByteArrayView text;
    qsizetype at = 0;

    QByteArrayView operator()()
    {
        constexpr qsizetype kPiece = 64 * 1024;
        const QByteArrayView piece = text.sliced(at, std::min(kPiece, text.size() - at));
        at += piece.size();
        return piece;
    }
};

bool passesALimit(const PpdLineCounts& counts)
{
    return refusalOfCounts(counts) != PpdRefusal::None;
}

} // namespace

int countOptionLines(QIODevice& ppd, int stopAfter, qint64 maxBytes)
{
    PpdLineCounter counter;
    const PpdLineCounts& counts = countLines(counter, DeviceReader{ppd, maxBytes},
                                             [&](const PpdLineCounts& c) { return c.options >= stopAfter; });
    return std::min(counts.options, stopAfter);
}

int countOptionLines(QByteArrayView ppd, int stopAfter)
{
    PpdLineCounter counter;
    const PpdLineCounts& counts =
        countLines(counter, TextReader{ppd}, [&](const PpdLineCounts& c) { return c.options >= stopAfter; });
    return std::min(counts.options, stopAfter);
}

PpdRefusal refusalOfCounts(const PpdLineCounts& counts)
{
    if (counts.options > kPpdOptionLimit)
        return PpdRefusal::TooManyOptions;
    if (counts.choices > kPpdChoiceLimit)
        return PpdRefusal::TooManyChoices;
    if (counts.constraints > kPpdConstraintLimit)
        return PpdRefusal::TooManyConstraints;
    if (counts.translations > kPpdTranslationLimit)
        return PpdRefusal::TooManyTranslations;
    if (counts.groups > kPpdGroupLimit)
        return PpdRefusal::TooManyGroups;
    if (counts.keywordLines > kPpdKeywordLineLimit)
        return PpdRefusal::TooManyKeywordLines;
    if (counts.lines > kPpdLineLimit)
        return PpdRefusal::TooManyLines;
    return PpdRefusal::None;
}

PpdRefusal ppdRefusal(QIODevice& ppd)
{
    if (ppd.size() > kPpdSizeLimit)
        return PpdRefusal::TooLarge;
    PpdLineCounter counter;
    return refusalOfCounts(countLines(counter, DeviceReader{ppd, kPpdSizeLimit + 1}, passesALimit));
}

PpdRefusal ppdRefusal(QByteArrayView ppd)
{
    if (ppd.size() > kPpdSizeLimit)
        return PpdRefusal::TooLarge;
    PpdLineCounter counter;
    return refusalOfCounts(countLines(counter, TextReader{ppd}, passesALimit));
}

namespace {

// One parse of the open file from its start; the descriptor stays ours.
orv::PpdHandle parseFrom(int fd)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return {};
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return {};
    cups_file_t* file = cupsFileOpenFd(own, "r");
    if (!file) {
        ::close(own);
        return {};
    }
    orv::PpdHandle ppd(ppdOpen2(file));
    cupsFileClose(file);
    return ppd;
}

} // namespace

QueuePpd openQueuePpd(const QString& queue, const CupsVersion& version)
{
    QueuePpd ppd;
    // An empty name would ask libcups for the default destination.
    if (queue.isEmpty())
        return ppd;
    const QByteArray name = queue.toUtf8();
    TemporaryFile copy;
    if (!fetchesPpdFromScheduler(version)) {
        ppd.path = serverPpdPath(queue);
    } else {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return ppd;
        cupsFreeDests(1, dest);
        const char* fetched = cupsGetPPD(name.constData());
        if (!fetched)
            return ppd;
        copy = TemporaryFile(QFile::decodeName(fetched));
        ppd.path = copy.path();
    }
    // The copy goes as soon as it is open (twice: each parse below reads at
    // its own offset): whatever ends the program from here on (SIGKILL too)
    // leaves nothing behind, and the reads take as long as they take.
    const QByteArray path = QFile::encodeName(ppd.path);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const int second = fd < 0 ? -1 : ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    copy.reset();
    const auto closeSecond = qScopeGuard([second] {
        if (second >= 0)
            ::close(second);
    });
    if (fd < 0)
        return ppd;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ppd;
    }
    ppd.refusal = ppdRefusal(file);
    if (ppd.refusal != PpdRefusal::None)
        return ppd;
    // The two parses run at once: near the limits each takes tens of
    // milliseconds (one after the other where no thread can be had).
    std::thread other;
    if (second >= 0) {
        try {
            other = std::thread([&ppd, second] { ppd.installable = parseFrom(second); });
        } catch (const std::system_error&) {
        }
    }
    ppd.current = parseFrom(fd);
    if (other.joinable())
        other.join();
    else
        ppd.installable = parseFrom(second >= 0 ? second : fd);
    return ppd;
}

void markGroupDefaults(ppd_file_t* ppd)
{
    if (!ppd)
        return;
    std::vector<std::pair<QByteArray, QByteArray>> marks;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            marks.emplace_back(QByteArray(group.options[o].keyword), QByteArray(group.options[o].defchoice));
    }
    orv::ppd::markChoices(ppd, marks);
}
