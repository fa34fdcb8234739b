#pragma once

// What the settings application writes as gedit's saved page setup for a
// queue's paper size: for each PageSize keyword of the maker's PPDs, the whole
// text of a GTK page-setup key file with the paper's name, size and margins
// (millimetres, as texts: they are written, never computed).

#include <QByteArray>
#include <QHash>
#include <QString>

// PageSize keyword (case-sensitive) -> the key file's text.
using PageSetupTable = QHash<QString, QByteArray>;

// The 28 page sizes.
PageSetupTable buildPageSetupTable();
