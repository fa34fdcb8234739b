#pragma once

// Opening a user's own files under the data root. The filter user can read
// every user's directory, so a file is taken as a user's only when it and its
// directory belong to that user's account or to root; links and special files
// are never followed or read.

#include "common/FdStream.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orv {

// The id of the local account with this name; no value when the system's
// account database does not know it.
std::optional<uid_t> localAccountId(std::string_view user);

// The accounts whose directories and files count as a user's own: the user's
// local account and root. A user name with no local account: root alone.
class FileOwners {
public:
    explicit FileOwners(std::optional<uid_t> account) : m_account(account) {}
    static FileOwners ofUser(std::string_view user) { return FileOwners(localAccountId(user)); }
    static FileOwners rootOnly() { return FileOwners(std::nullopt); }

    bool trusts(uid_t owner) const { return owner == 0 || (m_account && owner == *m_account); }

private:
    std::optional<uid_t> m_account;
};

// The result of opening a user's file.
struct OwnedFile {
    enum class Status {
        Open,    // fd is open for reading at the start of the file
        Missing, // the file or its directory does not exist
        Refused, // it is there but may not or cannot be read; reason says why
    };
    Status status = Status::Missing;
    UniqueFd fd;
    std::string reason;
};

// Opens "<directory>/<name>" for reading. The directory must be a directory
// (not a symbolic link) owned by a trusted account. The file is opened without
// following a symbolic link and without blocking (a FIFO or device never holds
// the job), and is taken only when the open descriptor is a regular file owned
// by a trusted account.
OwnedFile openOwnedFile(const std::string& path, const FileOwners& owners);

// Why the settings application must not write into this directory: no value
// when it is a directory (not a symbolic link) owned by a trusted account,
// else the reason (a missing directory included).
std::optional<std::string> ownedDirectoryProblem(const std::string& path, const FileOwners& owners);

} // namespace orv
