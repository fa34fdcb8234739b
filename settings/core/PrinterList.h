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

// The names of every destination of the default server (a queue's saved
// instances give its name once).
QSet<QString> cupsDestinationNames();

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
};

struct PrinterListing {
    QList<PrinterRow> rows; // in the order the client library gives the destinations
    QSet<QString> names;    // every destination, listed or not
    int ppdsParsed = 0;     // PPD texts parsed in full to count rows
    // Every destination's state as printerStates gives it, from the same request.
    QHash<QString, QString> states;
};

// Fetches each destination's PPD from the scheduler (a copy, removed once
// read) and lists the rows of the edition. Only PPDs whose first lines name
// the edition's maker are parsed; one over kPpdSizeLimit or kPpdOptionLimit
// is listed with one row by its first lines, unparsed.
PrinterListing listPrinters(Edition edition);
