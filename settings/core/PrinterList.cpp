#include "settings/core/PrinterList.h"

#include "common/Ppd.h"
#include "common/SchedulerPpd.h"
#include "settings/core/CupsCommands.h"

#include <cups/cups.h>

#include <QFile>
#include <QHash>

#include <cstring>
#include <string_view>

namespace {

// The package's filters as the PPDs name them.
constexpr const char* kFilterNames[] = {"orvfilter_E", "orvfilter_ras_E", "orvfilter_pdf_E"};

bool namesPackageFilter(const char* line)
{
    for (const char* name : kFilterNames) {
        if (std::strstr(line, name))
            return true;
    }
    return false;
}

// The makers of the package's models; the device ID then picks the edition.
bool isPackageMaker(const char* manufacturer)
{
    return manufacturer && (std::strcmp(manufacturer, "Orvalin") == 0 || std::strcmp(manufacturer, "JX/MEVO") == 0 ||
                            std::strcmp(manufacturer, "Dalmorin") == 0);
}

// The value after a PPD line's keyword, when the line is that keyword's.
bool keywordValue(const QByteArray& line, std::string_view keyword, QByteArray& value)
{
    if (!line.startsWith(QByteArrayView(keyword.data(), static_cast<qsizetype>(keyword.size()))))
        return false;
    const qsizetype after = static_cast<qsizetype>(keyword.size());
    if (line.size() <= after || (line[after] != ':' && line[after] != ' ' && line[after] != '\t'))
        return false;
    const qsizetype colon = line.indexOf(':', after);
    value = colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed();
    return true;
}

// The rows the queue's PPD gives, none when the scheduler hands out no PPD.
// The first lines decide whether the PPD can be the edition's at all; only
// then is it parsed. Queues made from one model hand out the same text:
// `known` keeps the rows of each text read so far, so each is parsed once.
int rowsOfQueue(const char* queue, Edition edition, QHash<QByteArray, int>& known, int& parsed)
{
    int rows = 0;
    orv::useSchedulerPpd(queue, [&](const std::string& path) {
        QFile copy(QFile::decodeName(path.c_str()));
        if (!copy.open(QIODevice::ReadOnly))
            return;
        const bool tooLarge = copy.size() > kPpdSizeLimit;
        // The header lines come first; a huge file is looked at no further.
        if (!headMayList(readPpdHead(copy.fileName(), tooLarge ? 1024 * 1024 : kPpdSizeLimit), edition))
            return;
        if (tooLarge) {
            rows = 1;
            return;
        }
        const QByteArray text = copy.readAll();
        if (const auto seen = known.constFind(text); !text.isEmpty() && seen != known.cend()) {
            rows = *seen;
            return;
        }
        orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
        ++parsed;
        rows = listingRowCount(ppd.get(), edition);
        if (!text.isEmpty())
            known.insert(text, rows);
    });
    return rows;
}

// The destinations of the default server, freed when it goes.
class Destinations {
public:
    Destinations() : m_count(cupsGetDests(&m_dests)) {}
    ~Destinations() { cupsFreeDests(m_count, m_dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    const cups_dest_t* begin() const { return m_dests; }
    const cups_dest_t* end() const { return m_dests + m_count; }

private:
    cups_dest_t* m_dests = nullptr;
    int m_count;
};

} // namespace

QSet<QString> cupsDestinationNames()
{
    QSet<QString> names;
    for (const cups_dest_t& dest : Destinations())
        names.insert(QString::fromUtf8(dest.name));
    return names;
}

PpdHead readPpdHead(const QString& path, long long maxBytes)
{
    PpdHead head;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return head;
    bool manufacturer = false, deviceId = false;
    long long read = 0;
    // Only a line's start matters: a long line is read in pieces, its rest skipped.
    constexpr qint64 kLineStart = 512;
    bool atLineStart = true;
    while (read < maxBytes && !(manufacturer && deviceId) && !file.atEnd()) {
        QByteArray line = file.readLine(kLineStart);
        if (line.isEmpty())
            break;
        read += line.size();
        const bool wasLineStart = atLineStart;
        atLineStart = line.endsWith('\n') || line.endsWith('\r');
        // The parser takes a CR alone for a line end too.
        const QList<QByteArray> pieces = line.split('\r');
        for (qsizetype i = wasLineStart ? 0 : 1; i < pieces.size(); ++i) {
            if (!manufacturer && keywordValue(pieces[i], "*Manufacturer", head.manufacturer))
                manufacturer = true;
            else if (!deviceId && keywordValue(pieces[i], "*1284DeviceID", head.deviceId))
                deviceId = true;
        }
    }
    return head;
}

bool headMayList(const PpdHead& head, Edition edition)
{
    const QByteArray tag = editionManufacturerTag(edition).toUtf8();
    if (tag.isEmpty())
        return false;
    // A value in hexadecimal ("<...>") is left to the parser.
    const bool maker = head.manufacturer.contains("Orvalin") || head.manufacturer.contains("JX/MEVO") ||
                       head.manufacturer.contains("Dalmorin") || head.manufacturer.contains('<');
    return maker && (head.deviceId.isEmpty() || head.deviceId.contains(tag) || head.deviceId.contains('<'));
}

int listingRowCount(ppd_file_t* ppd, Edition edition)
{
    const QByteArray tag = editionManufacturerTag(edition).toUtf8();
    if (!ppd || tag.isEmpty() || !isPackageMaker(ppd->manufacturer))
        return 0;
    const ppd_attr_t* deviceId = ppdFindAttr(ppd, "1284DeviceID", nullptr);
    if (!deviceId || !deviceId->value || !std::strstr(deviceId->value, tag.constData()))
        return 0;
    int rows = 0;
    for (int i = 0; i < ppd->num_filters; ++i) {
        if (namesPackageFilter(ppd->filters[i]))
            ++rows;
    }
    return rows;
}

PrinterListing listPrinters(Edition edition)
{
    PrinterListing listing;
    const bool listsAny = !editionManufacturerTag(edition).isEmpty();
    QHash<QByteArray, int> rowsOfText;
    int parsed = 0;
    for (const cups_dest_t& dest : Destinations()) {
        const QString name = QString::fromUtf8(dest.name);
        listing.names.insert(name);
        listing.states.insert(name, destinationState(dest));
        // A name that lists nothing needs no PPD.
        const int rows = listsAny ? rowsOfQueue(dest.name, edition, rowsOfText, parsed) : 0;
        const QString deviceUri = QString::fromUtf8(cupsGetOption("device-uri", dest.num_options, dest.options));
        for (int i = 0; i < rows; ++i)
            listing.rows.append({name, deviceUri});
    }
    listing.ppdsParsed = parsed;
    return listing;
}
