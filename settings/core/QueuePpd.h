#pragma once

// The selected queue's PPD: where it is read from, and the two handles the
// application keeps on it (one carries the settings as marks, the other the
// installed options).

#include "common/Ppd.h"
#include "settings/core/CupsVersion.h"

#include <QByteArrayView>
#include <QString>

#include <utility>

class QIODevice;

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

// A PPD larger than this, or with more options than this (its *OpenUI and
// *JCLOpenUI lines), is never parsed by the window: the list shows it by its
// first lines only, and selecting it opens no handle. Printers' PPDs have a
// few hundred options at most (the models here up to 68); libcups's parse
// time grows with the square of the count (0.08 s at 4,000, 0.45 s at 10,000).
inline constexpr long long kPpdSizeLimit = 16LL * 1024 * 1024;
inline constexpr int kPpdOptionLimit = 4000;

// Counts the lines that open an option ("*OpenUI" or "*JCLOpenUI" at the
// start of a line ended by LF, CR or CR LF, the keyword ending there), as
// bytes come in pieces; nothing is parsed.
class OptionLineCounter {
public:
    void add(QByteArrayView bytes);
    // The lines counted so far (a line whose start is still coming not yet).
    int count() const { return m_count; }
    // The count, the last line included.
    int finish();

private:
    void judgeLineStart();

    char m_start[11] = {};
    int m_startSize = 0;
    bool m_atLineStart = true;
    int m_count = 0;
};

// The option lines of a PPD's text, counted up to `stopAfter` (a larger
// count gives stopAfter). The first reads the device in pieces, at most
// maxBytes of it.
int countOptionLines(QIODevice& ppd, int stopAfter, qint64 maxBytes);
int countOptionLines(QByteArrayView ppd, int stopAfter);

// Why the window leaves a PPD unparsed.
enum class PpdRefusal {
    None,
    TooLarge,       // over kPpdSizeLimit
    TooManyOptions, // over kPpdOptionLimit
};

struct QueuePpd {
    QString path;           // the file both handles were opened on; empty when none
    TemporaryFile copy;     // the scheduler's copy, when the PPD came that way
    orv::PpdHandle current; // each none when the file cannot be read
    orv::PpdHandle installable;
    PpdRefusal refusal = PpdRefusal::None; // not None: not parsed, no handles
};

// Opens the queue's PPD twice, nothing marked. Before CUPS 2.1 (or with an
// unknown version) from the server's PPD directory; otherwise from a copy
// the scheduler hands out, nothing when the scheduler knows no such queue.
// A file over kPpdSizeLimit or kPpdOptionLimit is not parsed (refusal).
QueuePpd openQueuePpd(const QString& queue, const CupsVersion& version);

// Marks the default choice of every option listed directly in a group (the
// options of subgroups keep their marks).
void markGroupDefaults(ppd_file_t* ppd);
