#pragma once

// Settings as the pages give them and the files hold them: text key to text
// value. replace() sets a key's value (its most recent entry), insert() adds a
// further entry under a key already present. Iteration visits the entries of
// one key together, the one added last first, so a reader that takes a key's
// first line sees that entry; the order between keys carries no meaning.

#include <QMultiHash>
#include <QString>

using SettingsMap = QMultiHash<QString, QString>;
