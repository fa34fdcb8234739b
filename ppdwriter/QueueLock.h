#pragma once

// Runs of the writer on one queue go one after the other: each uploads a
// whole PPD made from the one it fetched, so two at once would each undo the
// other. The lock is an exclusive flock on a file of the queue's own in a
// folder only the writer's account may enter (the superuser's below /run),
// so no one else can plant or hold it, and the kernel releases it however a
// run ends.

#include "common/FdStream.h"

#include <string>
#include <string_view>

namespace orv::ppdwriter {

// The superuser's folder of queue locks: /run holds nothing another account
// can write, and is emptied at each start of the system.
inline constexpr const char* kSuperuserLockFolder = "/run/orvPPDWrite_E";

// The folder of queue locks for the writer's account: the superuser's given,
// or for another account (which can change no more than lpadmin lets it)
// /tmp/orvPPDWrite_E-locks-<uid>.
std::string lockFolderFor(const std::string& superuserFolder);

// The lock file's name for a queue: a hash of the name in ASCII lower case
// (the scheduler compares queue names so), in hexadecimal, with ".lock": no
// queue name, however long or odd, makes a path of it.
std::string queueLockName(std::string_view queue);

class QueueLock {
public:
    // Waits (as long as the deadline lets it) for the queue's lock in the
    // folder, which is made (mode 0700) when missing; it must be a folder of
    // the writer's account that no other may enter, and the lock a regular
    // file of that account, neither reached through a symbolic link.
    QueueLock(const std::string& folder, std::string_view queue);

    bool held() const { return static_cast<bool>(m_fd); }
    // Why the lock was not taken; empty when it is held.
    const std::string& problem() const { return m_problem; }

private:
    UniqueFd m_fd;
    std::string m_problem;
};

} // namespace orv::ppdwriter
