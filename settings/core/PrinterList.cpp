#include "settings/core/PrinterList.h"

#include "common/FdStream.h"
#include "common/Ppd.h"
#include "common/SchedulerPpd.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/Parallel.h"

#include <cups/cups.h>

#include <QFile>
#include <QHash>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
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

// A value whose line ended before its closing quote.
bool unclosed(const QByteArray& value)
{
    return value.startsWith('"') && (value.size() < 2 || !value.endsWith('"'));
}

// First lines that cannot say whose the PPD is: no manufacturer line, or a
// value cut off (a copy that ends there, or a damaged one).
bool headCutOff(const PpdHead& head)
{
    return head.manufacturer.isEmpty() || unclosed(head.manufacturer) || unclosed(head.deviceId);
}

} // namespace

int PpdTextRows::rowsOf(const QByteArray& text, const std::function<int()>& parse)
{
    std::unique_lock lock(m_mutex);
    if (const auto seen = m_rows.constFind(text); seen != m_rows.cend()) {
        m_done.wait(lock, [&] { return m_rows.value(text) != kPending; });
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

PpdFetch fetchSchedulerPpd(const std::string& queue, const std::function<void(const std::string& path)>& use)
{
    int fd = -1;
    {
        // SIGTERM waits until the copy is gone.
        const orv::TermHeld held;
        const char* copy = queue.empty() ? nullptr : cupsGetPPD(queue.c_str());
        if (!copy) {
            // libcups keeps the last error per thread: this fetch's.
            return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? PpdFetch::NoPpd : PpdFetch::Failed;
        }
        // The copy (or link) goes as soon as it is open: nothing that ends
        // the program while the list reads it (SIGKILL included) leaves it.
        fd = orv::openReadOnly(copy);
        ::unlink(copy);
    }
    if (fd < 0)
        return PpdFetch::Failed;
    const orv::UniqueFd open(fd);
    use("/proc/self/fd/" + std::to_string(fd));
    return PpdFetch::Copy;
}

QueueRows rowsOfQueue(const std::string& queue, Edition edition, const PpdFetcher& fetch, PpdTextRows& known)
{
    QueueRows result;
    if (editionManufacturerTag(edition).isEmpty())
        return result;
    const auto unreadable = [&] { result = {1, true}; };
    const PpdFetch fetched = fetch(queue, [&](const std::string& path) {
        QFile copy(QFile::decodeName(path.c_str()));
        if (!copy.open(QIODevice::ReadOnly))
            return unreadable();
        const bool tooLarge = copy.size() > kPpdSizeLimit;
        // The header lines come first; a huge file is looked at no further.
        const PpdHead head = readPpdHead(copy.fileName(), tooLarge ? 1024 * 1024 : kPpdSizeLimit);
        const bool mayList = headMayList(head, edition);
        const bool cutOff = headCutOff(head);
        // Whole first lines of another maker or edition: not listed. Cut-off
        // ones cannot tell: the parse decides, and a PPD that gives no row
        // then is listed, marked.
        if (!mayList && !cutOff)
            return;
        if (tooLarge)
            return mayList && !cutOff ? void(result.rows = 1) : unreadable();
        const QByteArray text = copy.readAll();
        if (copy.error() != QFileDevice::NoError)
            return unreadable();
        const auto parse = [&] {
            // More options, choices, constraints or translations than a
            // printer has: listed by its first lines too.
            if (ppdRefusal(QByteArrayView(text)) != PpdRefusal::None)
                return mayList && !cutOff ? 1 : PpdTextRows::kUnreadable;
            known.noteParsed();
            orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
            const int rows = ppd ? listingRowCount(ppd.get(), edition) : 0;
            return !ppd || (cutOff && rows == 0) ? PpdTextRows::kUnreadable : rows;
        };
        const int rows = text.isEmpty() ? parse() : known.rowsOf(text, parse);
        if (rows == PpdTextRows::kUnreadable)
            return unreadable();
        result.rows = rows;
    });
    if (fetched == PpdFetch::Failed)
        unreadable();
    return result;
}

namespace {

// Each queue's rows, in the queues' order. The fetches run on a few threads at
// once: most of a fetch is waiting for the scheduler, and with many queues the
// waits were most of the window's start.
std::vector<QueueRows> rowsOfQueues(const std::vector<std::string>& queues, Edition edition, const PpdFetcher& fetch,
                                    int& parsed)
{
    constexpr std::size_t kFetchThreads = 4;
    std::vector<QueueRows> rows(queues.size());
    PpdTextRows known;
    {
        // A fetched copy is always removed before a SIGTERM ends the process.
        const orv::TermHeld held;
        forEachIndexOnThreads(queues.size(), kFetchThreads, [&](std::size_t i) {
            rows[i] = rowsOfQueue(queues[i], edition, fetch, known);
        });
    }
    parsed = known.parsed();
    return rows;
}

// Every destination of the default server, printers found on the network
// included (cupsGetDests), freed when it goes.
DestinationList allDestinations()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    return DestinationList(count, dests, true);
}

int copyDestination(void* list, unsigned flags, cups_dest_t* dest)
{
    auto* found = static_cast<std::pair<int, cups_dest_t*>*>(list);
    if (!(flags & CUPS_DEST_FLAGS_REMOVED))
        found->first = cupsCopyDest(dest, found->first, &found->second);
    return 1;
}

} // namespace

QSet<QString> cupsDestinationNames()
{
    return destinationNames(allDestinations());
}

DestinationList::DestinationList(int count, cups_dest_t* dests, bool reachable)
    : m_dests(dests), m_count(count), m_reachable(reachable)
{
}

DestinationList::~DestinationList()
{
    cupsFreeDests(m_count, m_dests);
}

DestinationList::DestinationList(DestinationList&& other) noexcept
    : m_dests(std::exchange(other.m_dests, nullptr)), m_count(std::exchange(other.m_count, 0)),
      m_reachable(other.m_reachable)
{
}

DestinationList& DestinationList::operator=(DestinationList&& other) noexcept
{
    if (this != &other) {
        cupsFreeDests(m_count, m_dests);
        m_dests = std::exchange(other.m_dests, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_reachable = other.m_reachable;
    }
    return *this;
}

DestinationList schedulerDestinations()
{
    // No time to wait and the discovered printers masked out: cupsGetDests
    // also searches the network for a quarter second on a local scheduler,
    // and what it finds there comes and goes between two calls.
    std::pair<int, cups_dest_t*> found{0, nullptr};
    const int done = cupsEnumDests(CUPS_DEST_FLAGS_NONE, 0, nullptr, 0, CUPS_PRINTER_DISCOVERED, copyDestination,
                                   &found);
    // A scheduler without queues answers "not found"; one that cannot be
    // reached says nothing about its queues.
    const ipp_status_t status = cupsLastError();
    const bool reachable = done && (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND);
    return DestinationList(found.first, found.second, reachable);
}

QSet<QString> destinationNames(const DestinationList& destinations)
{
    QSet<QString> names;
    for (const cups_dest_t& dest : destinations)
        names.insert(QString::fromUtf8(dest.name));
    return names;
}

QueueChange queueChange(const QSet<QString>& known, const QSet<QString>& now)
{
    return {now - known, known - now};
}

QueueDestination queueDestination(const QString& queue)
{
    QueueDestination found;
    const QByteArray name = queue.toUtf8();
    for (const cups_dest_t& dest : allDestinations()) {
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

PrinterListing listPrinters(Edition edition, const DestinationList& destinations, const PpdFetcher& fetch)
{
    PrinterListing listing;
    // A name that lists nothing needs no PPD.
    std::vector<std::string> queues;
    if (!editionManufacturerTag(edition).isEmpty()) {
        for (const cups_dest_t& dest : destinations)
            queues.emplace_back(dest.name);
    }
    const std::vector<QueueRows> rows = rowsOfQueues(queues, edition, fetch, listing.ppdsParsed);
    std::size_t index = 0;
    for (const cups_dest_t& dest : destinations) {
        const QString name = QString::fromUtf8(dest.name);
        listing.names.insert(name);
        listing.states.insert(name, destinationState(dest));
        const QueueRows queueRows = index < rows.size() ? rows[index++] : QueueRows{};
        const QString deviceUri = QString::fromUtf8(cupsGetOption("device-uri", dest.num_options, dest.options));
        for (int i = 0; i < queueRows.rows; ++i)
            listing.rows.append({name, deviceUri, queueRows.ppdUnreadable});
    }
    return listing;
}

PrinterListing listPrinters(Edition edition)
{
    return listPrinters(edition, schedulerDestinations());
}
