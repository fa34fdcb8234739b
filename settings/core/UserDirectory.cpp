#include "settings/core/UserDirectory.h"

#include "common/FdStream.h"
#include "common/PathCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string bytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isOwnDirectory(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// The group of the data root, so the filters (run as its group) can read.
bool rootGroup(const QString& dataRoot, gid_t* gid)
{
    struct stat st {};
    if (::stat(dataRoot.isEmpty() ? "/" : bytes(dataRoot).c_str(), &st) != 0)
        return false;
    *gid = st.st_gid;
    return true;
}

// Gives an open file or directory the data root's group where it lacks it.
// Only a member of that group may do so; otherwise the setgid bit of the
// directories has given it already, or the installation did not ask for it.
void takeRootGroup(int fd, const QString& dataRoot)
{
    gid_t gid = 0;
    struct stat st {};
    if (rootGroup(dataRoot, &gid) && ::fstat(fd, &st) == 0 && st.st_gid != gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), gid);
}

} // namespace

bool WriteResult::isDirectoryProblem() const
{
    return status == Status::UnsafeName || status == Status::NotOwnDirectory ||
           status == Status::OtherAccountsDirectory || status == Status::CannotCreateDirectory;
}

QString describeWriteFailure(const WriteResult& result)
{
    using Status = WriteResult::Status;
    switch (result.status) {
    case Status::Written:
        break;
    case Status::UnsafeName:
        return QCoreApplication::translate("UserDirectory", "the user name \"%1\" cannot name a settings folder")
            .arg(result.path);
    case Status::NotOwnDirectory:
        return QCoreApplication::translate("UserDirectory", "%1 is not a folder of your own").arg(result.path);
    case Status::OtherAccountsDirectory:
        return QCoreApplication::translate("UserDirectory",
                                           "the folder %1 belongs to the account \"%2\", which made it before "
                                           "you could; only an administrator can remove it")
            .arg(result.path, result.reason);
    case Status::CannotCreateDirectory:
        return QCoreApplication::translate("UserDirectory", "the folder %1 could not be made (%2)")
            .arg(result.path, result.reason);
    case Status::UnsafeFileName:
        return QCoreApplication::translate("UserDirectory", "%1 cannot be a file name").arg(result.path);
    case Status::CannotWrite:
        return QCoreApplication::translate("UserDirectory", "%1 could not be written (%2)")
            .arg(result.path, result.reason);
    }
    return {};
}

UserDirectory::UserDirectory(QString dataRoot, QString userName)
    : m_dataRoot(std::move(dataRoot)), m_userName(std::move(userName))
{
    // "/" itself becomes empty, so the paths read "/<user>/".
    while (m_dataRoot.endsWith(QLatin1Char('/')))
        m_dataRoot.chop(1);
}

bool UserDirectory::hasSafeName() const
{
    return orv::isSafePathComponent(bytes(m_userName));
}

QString UserDirectory::path() const
{
    auto dir = orv::userDirectory(bytes(m_dataRoot), bytes(m_userName));
    return dir ? QFile::decodeName(QByteArray::fromStdString(*dir)) : QString();
}

QString UserDirectory::directoryPath() const
{
    QString dir = path();
    dir.chop(1);
    return dir;
}

QString UserDirectory::filePath(const QString& fileName) const
{
    auto file = orv::userFilePath(bytes(m_dataRoot), bytes(m_userName), bytes(fileName));
    if (!file || status() == UserDirStatus::NotOwnDirectory)
        return {};
    return QFile::decodeName(QByteArray::fromStdString(*file));
}

UserDirStatus UserDirectory::status() const
{
    if (!hasSafeName())
        return UserDirStatus::UnsafeName;
    // lstat: a link is never followed, whatever it points at.
    struct stat st {};
    if (::lstat(bytes(directoryPath()).c_str(), &st) != 0)
        return errno == ENOENT ? UserDirStatus::Missing : UserDirStatus::NotOwnDirectory;
    return isOwnDirectory(st) ? UserDirStatus::Usable : UserDirStatus::NotOwnDirectory;
}

// Another account's real directory is told apart, with its owner, so the user
// can have an administrator remove it (any account may make a directory in
// the data root, and only its owner or the superuser can remove it).
WriteResult UserDirectory::notOwnDirectory() const
{
    struct stat st {};
    if (::lstat(bytes(directoryPath()).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid == geteuid())
        return {WriteResult::Status::NotOwnDirectory, path(), {}};
    const passwd* owner = ::getpwuid(st.st_uid);
    const QString name = owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(st.st_uid);
    return {WriteResult::Status::OtherAccountsDirectory, path(), name};
}

WriteResult UserDirectory::prepare() const
{
    using Status = WriteResult::Status;
    switch (status()) {
    case UserDirStatus::Usable:
        return {Status::Written, path(), {}};
    case UserDirStatus::UnsafeName:
        return {Status::UnsafeName, m_userName, {}};
    case UserDirStatus::NotOwnDirectory:
        return notOwnDirectory();
    case UserDirStatus::Missing:
        break;
    }

    // Exactly 0750 whatever the mask: a chmod afterwards would drop the setgid
    // bit the directory inherits (we are no member of the root's group), and
    // with it the group of every file inside.
    const std::string dir = bytes(directoryPath());
    const mode_t mask = ::umask(0);
    const int made = ::mkdir(dir.c_str(), 0750);
    const int error = errno;
    ::umask(mask);
    if (made != 0) {
        // Made meanwhile by another of our processes: fine when it is ours.
        if (error == EEXIST && status() == UserDirStatus::Usable)
            return {Status::Written, path(), {}};
        return {Status::CannotCreateDirectory, path(), systemReason(error)};
    }
    orv::UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !isOwnDirectory(st))
        return notOwnDirectory();
    takeRootGroup(fd.get(), m_dataRoot);
    return {Status::Written, path(), {}};
}

WriteResult UserDirectory::writeFile(const QString& fileName, const QByteArray& content) const
{
    using Status = WriteResult::Status;
    WriteResult prepared = prepare();
    if (!prepared.ok())
        return prepared;
    const QString target = filePath(fileName);
    if (target.isEmpty())
        return {Status::UnsafeFileName, path() + fileName, {}};

    // The save would go through a link to wherever it points: the link goes
    // instead, as the file it stands for would before a write.
    struct stat st {};
    if (::lstat(bytes(target).c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(bytes(target).c_str()) != 0)
        return {Status::CannotWrite, target, systemReason(errno)};
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return {Status::CannotWrite, target, file.errorString()};
    takeRootGroup(file.handle(), m_dataRoot);
    if (::fchmod(file.handle(), 0640) != 0) {
        QString reason = systemReason(errno);
        file.cancelWriting();
        return {Status::CannotWrite, target, reason};
    }
    if (file.write(content) != content.size()) {
        QString reason = file.errorString();
        file.cancelWriting();
        return {Status::CannotWrite, target, reason};
    }
    if (!file.commit())
        return {Status::CannotWrite, target, file.errorString()};
    return {Status::Written, target, {}};
}
