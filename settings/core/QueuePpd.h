#pragma once

// The selected queue's PPD: where it is read from, and the two handles the
// application keeps on it (one carries the settings as marks, the other the
// installed options).

#include "common/Ppd.h"
#include "settings/core/CupsVersion.h"

#include <QString>

#include <utility>

// A file of ours that goes when its owner drops it: the scheduler's copy of a
// queue's PPD.
class TemporaryFile {
public:
    TemporaryFile() = default;
    explicit TemporaryFile(QString path) : m_path(std::move(path)) {}
    ~TemporaryFile() { reset(); }
    TemporaryFile(TemporaryFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const QString& path() const { return m_path; }
    // Removes the file now (a link only loses the link).
    void reset();

private:
    QString m_path;
};

// The server's configuration directory as libcups takes it: CUPS_SERVERROOT
// when set (and the program is not set-id), else "/etc/cups".
QString cupsServerRootPath();
// Where the scheduler keeps a queue's PPD: "<server root>/ppd/<queue>.ppd".
QString serverPpdPath(const QString& queue);

// A PPD larger than this is never parsed by the window: the list shows it by
// its first lines only, and selecting it opens no handle.
inline constexpr long long kPpdSizeLimit = 16LL * 1024 * 1024;

struct QueuePpd {
    QString path;           // the file both handles were opened on; empty when none
    TemporaryFile copy;     // the scheduler's copy, when the PPD came that way
    orv::PpdHandle current; // each none when the file cannot be read
    orv::PpdHandle installable;
    bool tooLarge = false;  // over kPpdSizeLimit: not parsed, no handles
};

// Opens the queue's PPD twice, nothing marked. Before CUPS 2.1 (or with an
// unknown version) from the server's PPD directory; otherwise from a copy
// the scheduler hands out, nothing when the scheduler knows no such queue.
// A file over kPpdSizeLimit is not opened (tooLarge).
QueuePpd openQueuePpd(const QString& queue, const CupsVersion& version);

// Marks the default choice of every option listed directly in a group (the
// options of subgroups keep their marks).
void markGroupDefaults(ppd_file_t* ppd);
