#include "settings/core/PrinterList.h"

#include "common/Ppd.h"
#include "common/SchedulerPpd.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/Parallel.h"

#include <cups/cups.h>

#include <QFile>
#include <QHash>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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

// The PPD texts read so far and the rows each gives, shared by the threads
// that fetch: queues made from one model hand out the same text, and each text
// is parsed once, by the first thread to read it (the others wait for it).
class KnownTexts {
public:
    int rowsOf(const QByteArray& text, const std::function<int()>& parse)
    {
        std::unique_lock lock(m_mutex);
        if (const auto seen = m_rows.constFind(text); seen != m_rows.cend()) {
            m_done.wait(lock, [&] { return m_rows.value(text) >= 0; });
            return m_rows.value(text);
        }
        m_rows.insert(text, kPending);
        lock.unlock();
        int rows = 0;
        try {
            rows = parse();
        } catch (...) {
            lock.lock();
            m_rows.insert(text, 0);
            m_done.notify_all();
            throw;
        }
        lock.lock();
        m_rows.insert(text, rows);
        m_done.notify_all();
        return rows;
    }

    // A text was parsed in full.
    void noteParsed() { ++m_parsed; }
    int parsed() const { return m_parsed; }

private:
    static constexpr int kPending = -1;
    std::mutex m_mutex;
    std::condition_variable m_done;
    QHash<QByteArray, int> m_rows;
    std::atomic<int> m_parsed = 0;
};

// The rows the queue's PPD gives, none when the scheduler hands out no PPD.
// The first lines decide whether the PPD can be the edition's at all; only
// then is it parsed.
int rowsOfQueue(const char* queue, Edition edition, KnownTexts& known)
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
        const auto parse = [&] {
            // More options, choices, constraints or translations than a
            // printer has: listed by its first lines too.
            if (ppdRefusal(QByteArrayView(text)) != PpdRefusal::None)
                return 1;
            known.noteParsed();
            orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
            return listingRowCount(ppd.get(), edition);
        };
        rows = text.isEmpty() ? parse() : known.rowsOf(text, parse);
    });
    return rows;
}

// Each queue's rows, in the queues' order. The fetches run on a few threads at
// once: most of a fetch is waiting for the scheduler, and with many queues the
// waits were most of the window's start.
std::vector<int> rowsOfQueues(const std::vector<std::string>& queues, Edition edition, int& parsed)
{
    constexpr std::size_t kFetchThreads = 4;
    std::vector<int> rows(queues.size(), 0);
    KnownTexts known;
    {
        // A fetched copy is always removed before a SIGTERM ends the process.
        const orv::TermHeld held;
        forEachIndexOnThreads(queues.size(), kFetchThreads, [&](std::size_t i) {
            rows[i] = rowsOfQueue(queues[i].c_str(), edition, known);
        });
    }
    parsed = known.parsed();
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

QueueDestination queueDestination(const QString& queue)
{
    QueueDestination found;
    const QByteArray name = queue.toUtf8();
    for (const cups_dest_t& dest : Destinations()) {
        if (name != dest.name)
            continue;
        found.exists = true;
        if (dest.instance)
            continue;
        for (int i = 0; i < dest.num_options; ++i)
            found.optionNames.insert(QString::fromUtf8(dest.options[i].name));
    }
    return found;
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
    const Destinations destinations;
    // A name that lists nothing needs no PPD.
    std::vector<std::string> queues;
    if (!editionManufacturerTag(edition).isEmpty()) {
        for (const cups_dest_t& dest : destinations)
            queues.emplace_back(dest.name);
    }
    const std::vector<int> rows = rowsOfQueues(queues, edition, listing.ppdsParsed);
    std::size_t index = 0;
    for (const cups_dest_t& dest : destinations) {
        const QString name = QString::fromUtf8(dest.name);
        listing.names.insert(name);
        listing.states.insert(name, destinationState(dest));
        const int queueRows = index < rows.size() ? rows[index++] : 0;
        const QString deviceUri = QString::fromUtf8(cupsGetOption("device-uri", dest.num_options, dest.options));
        for (int i = 0; i < queueRows; ++i)
            listing.rows.append({name, deviceUri});
    }
    return listing;
}
