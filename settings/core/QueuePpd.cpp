#include "settings/core/QueuePpd.h"

#include <cups/cups.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <string_view>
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

void OptionLineCounter::add(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c == '\n' || c == '\r') {
            judgeLineStart();
            m_atLineStart = true;
            continue;
        }
        if (!m_atLineStart)
            continue;
        m_start[m_startSize++] = c;
        if (m_startSize == static_cast<int>(sizeof m_start))
            judgeLineStart();
    }
}

int OptionLineCounter::finish()
{
    judgeLineStart();
    return m_count;
}

void OptionLineCounter::judgeLineStart()
{
    if (!m_atLineStart)
        return;
    const std::string_view start(m_start, static_cast<std::size_t>(m_startSize));
    for (const std::string_view keyword : {std::string_view("*OpenUI"), std::string_view("*JCLOpenUI")}) {
        // The keyword ends at white space, a colon or the line's end, as the parser's does.
        if (start.starts_with(keyword) && (start.size() == keyword.size() ||
                                           std::string_view(" \t\f\v:").find(start[keyword.size()]) != std::string_view::npos))
            ++m_count;
    }
    m_atLineStart = false;
    m_startSize = 0;
}

int countOptionLines(QIODevice& ppd, int stopAfter, qint64 maxBytes)
{
    OptionLineCounter counter;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qint64 left = maxBytes; left > 0 && counter.count() < stopAfter;) {
        const qint64 got = ppd.read(piece.data(), std::min<qint64>(left, piece.size()));
        if (got <= 0)
            break;
        counter.add(QByteArrayView(piece.constData(), got));
        left -= got;
    }
    return std::min(counter.finish(), stopAfter);
}

int countOptionLines(QByteArrayView ppd, int stopAfter)
{
    OptionLineCounter counter;
    constexpr qsizetype kPiece = 64 * 1024;
    for (qsizetype at = 0; at < ppd.size() && counter.count() < stopAfter; at += kPiece)
        counter.add(ppd.sliced(at, std::min(kPiece, ppd.size() - at)));
    return std::min(counter.finish(), stopAfter);
}

namespace {

// Why the window may not parse the file: its size, then its option lines.
// A file that cannot be read is left to the parser, which finds nothing either.
PpdRefusal refusalOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PpdRefusal::None;
    if (file.size() > kPpdSizeLimit)
        return PpdRefusal::TooLarge;
    if (countOptionLines(file, kPpdOptionLimit + 1, kPpdSizeLimit) > kPpdOptionLimit)
        return PpdRefusal::TooManyOptions;
    return PpdRefusal::None;
}

orv::PpdHandle openPpd(const QString& path)
{
    return orv::PpdHandle(ppdOpenFile(QFile::encodeName(path).constData()));
}

} // namespace

QueuePpd openQueuePpd(const QString& queue, const CupsVersion& version)
{
    QueuePpd ppd;
    // An empty name would ask libcups for the default destination.
    if (queue.isEmpty())
        return ppd;
    const QByteArray name = queue.toUtf8();
    if (!fetchesPpdFromScheduler(version)) {
        ppd.path = serverPpdPath(queue);
    } else {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return ppd;
        cupsFreeDests(1, dest);
        const char* copy = cupsGetPPD(name.constData());
        if (!copy)
            return ppd;
        ppd.copy = TemporaryFile(QFile::decodeName(copy));
        ppd.path = ppd.copy.path();
    }
    ppd.refusal = refusalOf(ppd.path);
    if (ppd.refusal != PpdRefusal::None)
        return ppd;
    ppd.current = openPpd(ppd.path);
    ppd.installable = openPpd(ppd.path);
    return ppd;
}

void markGroupDefaults(ppd_file_t* ppd)
{
    if (!ppd)
        return;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            ppdMarkOption(ppd, group.options[o].keyword, group.options[o].defchoice);
    }
}
