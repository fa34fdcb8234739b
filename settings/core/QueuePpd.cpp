#include "settings/core/QueuePpd.h"

#include <cups/cups.h>

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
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
    if (QFileInfo(ppd.path).size() > kPpdSizeLimit) {
        ppd.tooLarge = true;
        return ppd;
    }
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
