#pragma once

// The application's settings files (one per queue, "<queue>.cfg") and profile
// files ("<profile>.cfg" behind three header lines) in the per-user directory.
// Lines are "key=value\n"; a key's first line answers it, for the filters'
// lookup and for these readers alike.

#include "common/OptionFile.h"
#include "settings/core/SettingsMap.h"
#include "settings/core/UserDirectory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

// A value as it can stand on one line: every run of CR and LF becomes one
// blank, so a pasted line break cannot add a line of its own.
QString oneLine(const QString& value);

// Whether a key can be written and found again: not empty, no "=", CR or LF.
bool isWritableKey(const QString& key);

// "key=value\n" for every entry, in the map's iteration order; entries whose
// key cannot be written are left out.
QByteArray settingsFileText(const SettingsMap& map);

// "[Profile]", "[<model>]" and "ProfileDescription=<description>" lines, then
// the settings lines.
QByteArray profileFileText(const QString& modelName, const QString& description, const SettingsMap& map);

// The value of the first line of the key in the file, or a null text when the
// file, the key or its value is missing or empty. The whole line counts,
// whatever its length; a CR before the newline stays part of the value, as
// the filters read it.
QString readCfgValue(const QString& path, const QString& key);

// Every value of the key in the file, in file order, empty ones included.
QStringList readCfgValues(const QString& path, const QString& key);

// A settings or profile file larger than this is not read: the application
// loads it as it loads a missing file, as the filters take it as no file.
using orv::kSettingsFileLimit;

// One settings file read once, its lines looked up as readCfgValue and
// readCfgValues look them up (first line of a key wins, the whole line is
// the value, a CR before the newline stays). The file is read again only
// when it is another file or changed (its identity, size or times differ), so
// a load reads it once however many keys the pages ask for. No regular file,
// or one over kSettingsFileLimit, reads as an empty file.
class SettingsFileCache {
public:
    QString value(const QString& path, const QString& key);
    QStringList values(const QString& path, const QString& key);
    // The next lookup reads the file again (a load starts).
    void forget() { m_loaded = false; }
    // How often a file was read, for the tests.
    int reads() const { return m_reads; }

private:
    struct Identity {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0;
        bool operator==(const Identity&) const = default;
    };
    void refresh(const QString& path);

    QString m_path;
    Identity m_identity;
    bool m_loaded = false;
    std::string m_text;                            // the file's bytes
    QHash<QByteArrayView, QByteArrayView> m_first; // key -> its first line's value, in m_text
    int m_reads = 0;
};

// Whether the queue's settings file exists in the user's own directory.
bool optionFileExists(const UserDirectory& dir, const QString& queue);

// The queue's settings file, written whole.
WriteResult writeOptionFile(const UserDirectory& dir, const QString& queue, const SettingsMap& map);

// A profile file, written whole.
WriteResult writeProfileFile(const UserDirectory& dir, const QString& profileName, const QString& modelName,
                             const QString& description, const SettingsMap& map);
