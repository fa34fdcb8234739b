#pragma once

// Profile files in the per-user directory: which files are profiles, the
// names a profile may take, the edit that renames a profile or changes its
// description, and the model PPD a profile was saved for. A profile's name
// and its model line are outside text: neither ever forms a path outside the
// directory it belongs to.

#include "settings/core/UserDirectory.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// At most this many profiles may exist when the save dialog opens.
inline constexpr int kMaxProfiles = 25;

// "<name>.cfg".
QString profileFileName(const QString& name);

// The first row's caption of the profiles list in any of its six languages,
// ignoring case: no profile may take it.
bool isReservedProfileName(const QString& name);

// Whether the save and edit dialogs accept a name and description: a name
// not empty, not reserved, no queue name (ignoring case), not hidden, without
// "/", double quote or "`", at most 251 UTF-8 bytes; a description of at most
// 1024 characters.
bool profileInputAcceptable(const QString& name, const QString& description, const QStringList& queueNames);

// A file is a profile when one of its lines is "[Profile]", or a line with one
// "=" has that key; only the whole lines of its first 4 KiB count (a profile
// starts with that line), so a folder of large files lists quickly.
bool isProfileFile(const QString& path);

// The profile names of the directory (file names without ".cfg"), by name
// with letter case ignored; hidden files and queue settings files left out.
QStringList listProfiles(const UserDirectory& dir);
// The names (without ".cfg") of the directory's "*.cfg" files, unsorted and
// unread: every name a profile of the directory has now, and others.
QSet<QString> cfgNames(const UserDirectory& dir);

// The files of the directory that mention "[Profile]" in their first 4 KiB
// (hidden files not counted): what the profile limit counts.
int countProfiles(const UserDirectory& dir);

// A description's line breaks as the two characters backslash and "n", and back.
QString descriptionToLine(const QString& text);
QString descriptionFromLine(const QString& line);

// The file's text with every line that starts with "ProfileDescription="
// replaced by the new description; every other line unchanged.
QByteArray replaceProfileDescription(const QByteArray& text, const QString& descriptionLine);

// Gives a profile a new name and description. The new file is written whole
// before the former one is removed, so a failure leaves the profile as it
// was. A former file that cannot be read changes nothing.
WriteResult editProfileFile(const UserDirectory& dir, const QString& formerName, const QString& newName,
                            const QString& description);

// A profile file read as the details view reads it: the model line ("[...]"
// naming one of the package's makers) and every "key=value" line with a key
// (a later line of the same key replaces the earlier one), in file order.
struct ProfileContents {
    QString modelLine;
    QList<QPair<QString, QString>> entries;
};
ProfileContents readProfileContents(const QString& path);

// The description stored in a profile file, its "\n" escapes in place; empty when none.
QString storedProfileDescription(const QString& path);

// A model PPD is read only up to this size: the package's are a few dozen
// kilobytes, and a file of any size could otherwise be read whole.
constexpr qint64 kMaxModelPpdBytes = 4 * 1024 * 1024;

// The folder of the package's model PPDs is used only when it is a real
// directory (not a link) owned by the superuser and writable by no one else,
// checked on the opened directory: any account can make the data root's
// "ppd4" where it is missing (the data root is writable by all) and fill it.
bool isTrustedModelFolder(const QString& path);

// The model PPD of a model line in the folder of the package's PPDs: the file
// the line names by the naming rule (blanks as "_", without "_OPDL", "B/W" as
// "Monochrome", "JX-MEVO" as "JX") when that is one plain file name there,
// else the PPD there whose ModelName is the line's text. Only regular files
// (no links) of at most kMaxModelPpdBytes count. Empty when none.
QString modelPpdFile(const QString& ppdFolder, const QString& modelLine);

// The queue names no profile may take: the scheduler's destinations and the
// base names of the server's PPD folder.
QStringList installedQueueNames();
