#include "settings/core/PrinterList.h"

#include "common/Ppd.h"
#include "common/SchedulerPpd.h"

#include <cups/cups.h>

#include <QFile>
#include <QHash>

#include <cstring>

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

// The rows the queue's PPD gives, none when the scheduler hands out no PPD.
// Queues made from one model hand out the same text: `known` keeps the rows of
// each text read so far, so each is parsed once.
int rowsOfQueue(const char* queue, Edition edition, QHash<QByteArray, int>& known)
{
    int rows = 0;
    orv::useSchedulerPpd(queue, [&](const std::string& path) {
        QFile copy(QFile::decodeName(path.c_str()));
        const QByteArray text = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
        if (const auto seen = known.constFind(text); !text.isEmpty() && seen != known.cend()) {
            rows = *seen;
            return;
        }
        orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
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
    for (const cups_dest_t& dest : Destinations()) {
        const QString name = QString::fromUtf8(dest.name);
        listing.names.insert(name);
        // A name that lists nothing needs no PPD.
        const int rows = listsAny ? rowsOfQueue(dest.name, edition, rowsOfText) : 0;
        const QString deviceUri = QString::fromUtf8(cupsGetOption("device-uri", dest.num_options, dest.options));
        for (int i = 0; i < rows; ++i)
            listing.rows.append({name, deviceUri});
    }
    return listing;
}
