/*
 * Opens a file or directory only when an account the owners accept owns it, and checks it on the
 * descriptor already opened. openOwnedFile opens the parent directory through openOwnedDirectory
 * with O_PATH and O_NOFOLLOW, then opens the last name relative to it with openat, also without
 * following a link, and checks it with fstat. The result tells a missing file from a refused one
 * and gives a reason. localAccountId maps a user name to its uid.
 */
#include "common/OwnedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orv {

namespace {

// openat is retried while a signal interrupts it; any other failure returns -1 with errno left for
// the caller.
int openRetrying(int dirFd, const std::string& path, int flags)
{
    int fd;
    do {
        fd = ::openat(dirFd, path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string ownerProblem(const std::string& what, uid_t owner)
{
    return what + " is owned by another account (user id " + std::to_string(owner) + ")";
}

// The directory part of a path, without trailing slashes (a trailing slash
// would make the open follow a final symbolic link).
std::string directoryOf(const std::string& path, std::string* name)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        *name = path;
        return ".";
    }
    *name = path.substr(slash + 1);
    // Examples: "a//b" gives "a" with name "b"; "/etc" gives "/" because only slashes lie before
    // the name; "dir/" gives "dir" with an empty name.
    std::size_t end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

struct OwnedDirectory {
    UniqueFd fd; // an O_PATH descriptor: good for openat and fstat only
    // Set only when the open failed with ENOENT, so the caller can report Missing rather than
    // Refused.
    bool missing = false;
    std::string problem;
};

// Opens a directory without following it when it is a symbolic link, and
// checks it on the open descriptor, so it cannot be swapped after the check.
OwnedDirectory openOwnedDirectory(const std::string& dir, const FileOwners& owners)
{
    OwnedDirectory d;
    // With O_PATH, O_NOFOLLOW opens a final symbolic link itself rather than its target, which the
    // fstat below then reports as a link.
    int fd = openRetrying(AT_FDCWD, dir, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        d.missing = err == ENOENT;
        d.problem = d.missing ? dir + " does not exist" : dir + ": " + std::strerror(err);
        return d;
    }
    // Held so that every refusal below closes the descriptor; only a directory that passes every
    // check moves it into d.fd.
    UniqueFd held(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        d.problem = dir + ": " + std::strerror(errno);
    else if (S_ISLNK(st.st_mode))
        d.problem = dir + " is a symbolic link";
    else if (!S_ISDIR(st.st_mode))
        d.problem = dir + " is not a directory";
    else if (!owners.trusts(st.st_uid))
        d.problem = ownerProblem(dir, st.st_uid);
    else
        d.fd = std::move(held);
    return d;
}

} // namespace

std::optional<uid_t> localAccountId(std::string_view user)
{
    // An embedded NUL would cut the C string down to another name, so such a name is refused.
    if (user.empty() || user.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string name(user);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when it has no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int rc;
    // ERANGE means the buffer was too small, so it doubles until the entry fits.
    while ((rc = ::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // rc 0 with found still null means there is no such user.
    if (rc != 0 || !found)
        return std::nullopt;
    return found->pw_uid;
}

OwnedFile openOwnedFile(const std::string& path, const FileOwners& owners)
{
    OwnedFile result;
    std::string name;
    OwnedDirectory dir = openOwnedDirectory(directoryOf(path, &name), owners);
    if (!dir.fd) {
        result.status = dir.missing ? OwnedFile::Status::Missing : OwnedFile::Status::Refused;
        result.reason = dir.problem;
        return result;
    }
    // A path ending in "/" or naming "." or ".." has no file part to open.
    if (name.empty() || name == "." || name == "..") {
        result.status = OwnedFile::Status::Refused;
        result.reason = "it is not a file name";
        return result;
    }

    // O_NONBLOCK keeps a FIFO under the name from blocking the open, and O_NOFOLLOW makes a final
    // link fail with ELOOP, which is reported as a link.
    int fd = openRetrying(dir.fd.get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT ? OwnedFile::Status::Missing : OwnedFile::Status::Refused;
        result.reason = err == ELOOP ? "it is a symbolic link" : std::strerror(err);
        return result;
    }
    UniqueFd file(fd);
    struct stat st {};
    // Refused is set first, so each failing check below only needs to set the reason.
    result.status = OwnedFile::Status::Refused;
    if (::fstat(fd, &st) != 0)
        result.reason = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        result.reason = "it is not a regular file";
    else if (!owners.trusts(st.st_uid))
        result.reason = ownerProblem("it", st.st_uid);
    else {
        result.status = OwnedFile::Status::Open;
        result.fd = std::move(file);
    }
    return result;
}

std::optional<std::string> ownedDirectoryProblem(const std::string& path, const FileOwners& owners)
{
    // Trailing slashes are trimmed as in directoryOf; a path made only of slashes checks "/".
    std::size_t end = path.find_last_not_of('/');
    OwnedDirectory dir = openOwnedDirectory(end == std::string::npos ? "/" : path.substr(0, end + 1), owners);
    // No problem means the directory is there, is not a link, and is owned by an accepted account.
    if (dir.fd)
        return std::nullopt;
    return dir.problem;
}

} // namespace orv
