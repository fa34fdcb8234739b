#pragma once

// The scheduler's queues as the application lists them: every destination's
// name, and the rows of the running edition's list, each a queue whose PPD
// names one of the package's filters and carries the edition's maker.

#include "settings/core/Edition.h"
#include "settings/core/QueuePpd.h"

#include <cups/ppd.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

// The names of every destination of the default server (a queue's saved
// instances give its name once), printers found on the network included.
QSet<QString> cupsDestinationNames();

// Destinations as libcups hands them out, freed with the list.
class DestinationList {
public:
    DestinationList() = default;
    // Takes the array; reachable: the scheduler answered.
    DestinationList(int count, cups_dest_t* dests, bool reachable);
    ~DestinationList();
    DestinationList(DestinationList&& other) noexcept;
    DestinationList& operator=(DestinationList&& other) noexcept;
    DestinationList(const DestinationList&) = delete;
    DestinationList& operator=(const DestinationList&) = delete;

    const cups_dest_t* begin() const { return m_dests; }
    const cups_dest_t* end() const { return m_dests + m_count; }
    // False when the scheduler could not be asked: no answer about its queues.
    bool reachable() const { return m_reachable; }

private:
    cups_dest_t* m_dests = nullptr;
    int m_count = 0;
    bool m_reachable = true;
};

// The default server's own queues with the user's saved instances: printers
// the network offers are left out, and none is waited for, so two calls a
// moment apart give the same names while the scheduler's queues stay.
DestinationList schedulerDestinations();
// Where the list and the check of the printers take the queues from; tests
// give their own.
using DestinationSource = std::function<DestinationList()>;
// The names of the destinations (instances give their queue's name once).
QSet<QString> destinationNames(const DestinationList& destinations);

// What changed between the queues a list was built from and the scheduler's now.
struct QueueChange {
    QSet<QString> added;
    QSet<QString> removed;
    bool isEmpty() const { return added.isEmpty() && removed.isEmpty(); }
    bool operator==(const QueueChange&) const = default;
};
QueueChange queueChange(const QSet<QString>& known, const QSet<QString>& now);

// One look at the destinations of the default server before a queue's
// defaults are stored: whether the queue is one of them, and the names of the
// options its own entry carries (its saved instances apart). The lpoptions
// files' options for the queue are among them, with the scheduler's own
// attributes, whose IPP names no PPD option takes.
struct QueueDestination {
    bool exists = false;
    QSet<QString> optionNames;
};
QueueDestination queueDestination(const QString& queue);

// How many rows a queue with this PPD gets in the edition's list: none unless
// the manufacturer is exactly "Orvalin" or "JX/MEVO"; then one for each filter
// line naming "orvfilter_E", "orvfilter_ras_E" or "orvfilter_pdf_E" while the
// 1284DeviceID attribute holds the edition's maker ("MFG:Orva", "MFG:MEVO",
// "MFG:DALMORIN"). The filter lines are those libcups uses: *cupsFilter2
// where the PPD has any, else *cupsFilter.
int listingRowCount(ppd_file_t* ppd, Edition edition);

// The first "*Manufacturer" and "*1284DeviceID" lines' values (quotes kept),
// read line by line from the file's first maxBytes bytes without parsing it;
// each empty when the file has no such line there.
struct PpdHead {
    QByteArray manufacturer;
    QByteArray deviceId;
};
PpdHead readPpdHead(const QString& path, long long maxBytes);

// Whether a PPD with this head may be listed by the edition: a manufacturer
// line that may be one of the package's makers, and (when the head holds a
// 1284DeviceID) the edition's maker in it. Only such PPDs are parsed.
bool headMayList(const PpdHead& head, Edition edition);

struct PrinterRow {
    QString name;
    QString deviceUri; // the destination's "device-uri", empty when it has none
    bool ppdUnreadable = false; // listed although its PPD could not be read
};

struct PrinterListing {
    QList<PrinterRow> rows; // in the order the client library gives the destinations
    QSet<QString> names;    // every destination, listed or not
    int ppdsParsed = 0;     // PPD texts parsed in full to count rows
    // Every destination's state as printerStates gives it, from the same request.
    QHash<QString, QString> states;
};

// How a queue's PPD came from the scheduler.
enum class PpdFetch {
    Copy,   // a copy, handed to use() and removed after it
    NoPpd,  // the scheduler has no PPD for the queue (a raw queue, or one gone)
    Failed, // no answer: the scheduler could not be asked, or failed
};
// Hands the queue's PPD copy to use() and says how the fetch went.
using PpdFetcher = std::function<PpdFetch(const std::string& queue, const std::function<void(const std::string& path)>& use)>;
// The scheduler's copy (cupsGetPPD), removed as soon as it is open, SIGTERM held until then; use()
// reads the open file ("/proc/self/fd/<n>").
PpdFetch fetchSchedulerPpd(const std::string& queue, const std::function<void(const std::string& path)>& use);

// The PPD texts read so far and the rows each gives, shared by the threads
// that fetch: queues made from one model hand out the same text, and each text
// is parsed once, by the first thread to read it (the others wait for it).
class PpdTextRows {
public:
    // The rows of a text that could not be parsed: listed, marked.
    static constexpr int kUnreadable = -2;
    int rowsOf(const QByteArray& text, const std::function<int()>& parse);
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

// The rows one queue gets in the edition's list. A queue the scheduler has
// no PPD for, and one whose PPD's first lines name another maker or edition,
// get none. A PPD that cannot be fetched, opened, read or parsed, or whose
// first lines are cut off, may be the edition's: one row, marked, so no
// queue is left out without a word.
struct QueueRows {
    int rows = 0;
    bool ppdUnreadable = false;
};
QueueRows rowsOfQueue(const std::string& queue, Edition edition, const PpdFetcher& fetch, PpdTextRows& known);

// Fetches each destination's PPD (a copy, removed once read) and lists the
// rows of the edition. Only PPDs whose first lines name the edition's maker
// (or are cut off) are parsed; one over kPpdSizeLimit or kPpdOptionLimit is
// listed with one row by its first lines, unparsed.
PrinterListing listPrinters(Edition edition, const DestinationList& destinations,
                            const PpdFetcher& fetch = fetchSchedulerPpd);
// The same from the scheduler's own queues.
PrinterListing listPrinters(Edition edition);
