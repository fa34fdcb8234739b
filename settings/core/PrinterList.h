#pragma once

// The scheduler's queues as the application lists them: every destination's
// name, and the rows of the running edition's list, each a queue whose PPD
// names one of the package's filters and carries the edition's maker.

#include "settings/core/Edition.h"

#include <cups/ppd.h>

#include <QList>
#include <QSet>
#include <QString>

// The names of every destination of the default server (a queue's saved
// instances give its name once).
QSet<QString> cupsDestinationNames();

// How many rows a queue with this PPD gets in the edition's list: none unless
// the manufacturer is exactly "Orvalin" or "JX/MEVO"; then one for each filter
// line naming "orvfilter_E", "orvfilter_ras_E" or "orvfilter_pdf_E" while the
// 1284DeviceID attribute holds the edition's maker ("MFG:Orva", "MFG:MEVO",
// "MFG:DALMORIN"). The filter lines are those libcups uses: *cupsFilter2
// where the PPD has any, else *cupsFilter.
int listingRowCount(ppd_file_t* ppd, Edition edition);

struct PrinterRow {
    QString name;
    QString deviceUri; // the destination's "device-uri", empty when it has none
};

struct PrinterListing {
    QList<PrinterRow> rows; // in the order the client library gives the destinations
    QSet<QString> names;    // every destination, listed or not
};

// Fetches each destination's PPD from the scheduler (a copy, removed once
// read) and lists the rows of the edition.
PrinterListing listPrinters(Edition edition);
