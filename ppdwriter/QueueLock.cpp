/*
 * Takes a queue's exclusive lock so that runs on one queue go one after another. lockFolderFor
 * picks the folder by the effective account, and queueLockName turns any queue name into a
 * fixed-length file name. The QueueLock constructor makes or checks the folder, opens the lock
 * file relative to it and then blocks in flock. Each failure leaves m_fd empty and a one-line
 * reason in m_problem. The stage switches to waiting for the queue only after the folder and the
 * file pass their ownership checks.
 */
#include "ppdwriter/QueueLock.h"

#include "common/Logger.h"
#include "ppdwriter/Deadline.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::ppdwriter {

namespace {

std::string quotedPath(const std::string& path)
{
    return "\"" + forLog(path) + "\"";
}

// Whether the open file belongs to the writer's account and no other may
// reach into it.
bool ownPrivate(const struct stat& st)
{
    // Any group or other permission bit refuses it, and so does an owner other than the effective
    // account, such as a folder another account made first in /tmp.
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

std::string lockFolderFor(const std::string& superuserFolder)
{
    const uid_t account = geteuid();
    return account == 0 ? superuserFolder : "/tmp/orvPPDWrite_E-locks-" + std::to_string(account);
}

std::string queueLockName(std::string_view queue)
{
    // FNV-1a, 64 bits: two queues that share a lock only wait for each other.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : queue) {
        // Only ASCII letters are folded, so "Office" and "office" share a lock, while other bytes,
        // UTF-8 included, are hashed as they are.
        const auto byte = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // Sixteen digits, most significant first: the loop fills from the right and shifts one digit
    // out each step.
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        name[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return name + ".lock";
}

QueueLock::QueueLock(const std::string& folder, std::string_view queue)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        m_problem = "no folder for the queue's lock can be made at " + quotedPath(folder) + ": " + std::strerror(errno);
        return;
    }
    // The folder is opened without following a link and checked through its descriptor, so the
    // folder that was checked is the very one the lock file is opened in.
    const UniqueFd directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!directory || fstat(directory.get(), &st) != 0 || !S_ISDIR(st.st_mode) || !ownPrivate(st)) {
        m_problem = quotedPath(folder) + " is no folder of the writer's own that no other account may enter";
        return;
    }
    // openat ties the file to the checked folder, and O_NONBLOCK keeps the open from waiting
    // should the name be a FIFO.
    UniqueFd lock(openat(directory.get(), queueLockName(queue).c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!lock || fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode) || !ownPrivate(st)) {
        m_problem = "the queue's lock in " + quotedPath(folder) + " cannot be opened as a file of the writer's own";
        return;
    }
    enterStage(WriterStage::WaitingForQueue);
    int taken;
    // Only EINTR repeats the wait; any other error becomes the reason.
    while ((taken = flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
        m_problem = "the queue's lock in " + quotedPath(folder) + " cannot be taken: " + std::strerror(errno);
        return;
    }
    // The descriptor is moved in last, so held() is true only once the lock is taken.
    m_fd = std::move(lock);
}

} // namespace orv::ppdwriter
