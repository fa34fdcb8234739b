#pragma once

// The per-user directory "<data root>/<user>/" and the one way files are
// written there. The data root lets every account create its own directory
// (sticky, setgid, group lp), so a directory another account put in place of
// ours, or a link, must never be used: it would let that account read what we
// store (stored login fields) or plant our settings.

#include <QByteArray>
#include <QString>

enum class UserDirStatus {
    Usable,          // a real directory owned by this process's user
    Missing,         // nothing there yet: made at the first write
    UnsafeName,      // the user name cannot name a directory (empty, ".", "..", "/")
    NotOwnDirectory, // a link, a file, or another account's directory stands there
};

// What became of a write, with the path concerned and the system's reason.
struct WriteResult {
    enum class Status {
        Written,
        UnsafeName,            // the user name cannot name a directory
        NotOwnDirectory,       // the directory is not a real directory of ours (a link, a file)
        OtherAccountsDirectory, // a real directory of another account stands there (reason: that account)
        CannotCreateDirectory, // the directory is missing and could not be made
        UnsafeFileName,        // the file name cannot form a path (a "/", or over 255 bytes)
        CannotWrite,           // the file could not be written; an older file stays whole
    };
    Status status = Status::CannotWrite;
    QString path;
    QString reason;

    bool ok() const { return status == Status::Written; }
    // The same for every file of the directory: worth one notice, not one per file.
    bool isDirectoryProblem() const;
};

// Why a write failed, in a few words for a message ("%1 is not a folder of
// your own"); translated when a translator is installed.
QString describeWriteFailure(const WriteResult& result);

class UserDirectory {
public:
    UserDirectory(QString dataRoot, QString userName);

    const QString& dataRoot() const { return m_dataRoot; }
    const QString& userName() const { return m_userName; }
    // The user name follows the filters' path rule: not empty, no "/" or NUL, not "." or "..".
    bool hasSafeName() const;
    // "<root>/<user>/", or empty when the name is unsafe.
    QString path() const;
    // "<root>/<user>/<file>" (at most 255 bytes, as the filters form it), or
    // empty when a name is unsafe or the directory is not our own. A missing
    // directory still gives the path: reads find nothing, a write makes it.
    QString filePath(const QString& fileName) const;

    UserDirStatus status() const;
    // Makes the directory when it is missing: this one level only (the data
    // root must exist), mode 0750 with the data root's group, keeping the
    // setgid bit the root passes on so the files inside get its group too.
    // Written when the directory is usable afterwards.
    WriteResult prepare() const;
    // Writes the whole file through a temporary file and a rename in the same
    // directory, so a reader never sees half a file and a failed write keeps
    // the old one. Mode 0640 with the data root's group: the filters read it,
    // other accounts do not. A link in the file's place is replaced, never
    // written through.
    WriteResult writeFile(const QString& fileName, const QByteArray& content) const;

private:
    QString directoryPath() const; // without the trailing "/"
    WriteResult notOwnDirectory() const;

    QString m_dataRoot;
    QString m_userName;
};
