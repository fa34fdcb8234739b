#pragma once

// The selected queue's PPD: where it is read from, and the two handles the
// application keeps on it (one carries the settings as marks, the other the
// installed options).

#include "common/Ppd.h"
#include "settings/core/CupsVersion.h"

#include <QByteArrayView>
#include <QString>

#include <string>
#include <unordered_set>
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

// A PPD larger than this, or with more of any of the things below than no
// printer has, is never parsed by the window: the list shows it by its first
// lines only, and selecting it opens no handle. The counts come from one
// streamed read before any parse; each limit bounds a part of libcups's parse
// that grows faster than the file.
// - Options (*OpenUI and *JCLOpenUI lines, and the lines libcups looks an
//   option up for through all options: *Default<option> outside that
//   option's block, *Custom<option>, *ParamCustom<option>): printers' PPDs
//   have a few hundred at most (the models here up to 68 and 18 such lines);
//   libcups's parse time grows with the square of the count (0.08 s at
//   4,000, 0.45 s at 10,000; 114 s for 100,000 parameters of one custom
//   option).
// - Choices of all options together: the lines of the open option's keyword,
//   and wherever they stand those of an option keyword met before and of
//   *PageSize and *PageRegion (libcups makes a choice and a page size of such
//   a line outside any block), each *ImageableArea and *PaperDimension line
//   counted as one too (each makes or looks up a page size): the models here
//   have up to 504, the largest real PPDs some hundreds of page sizes (four
//   such lines each) and a few thousand choices in all. libcups looks each
//   page size up through all the sizes before it, so its parse grows with
//   the square of their number, and a selection parses twice (0.03 s for
//   1,370 sizes of four lines at this limit, 0.08 s at 10,000 choices, more
//   than half of what a selection may take; 0.17 s for 5,500 sizes of one
//   line at this limit, 0.5 s at 10,000; 25 s at 20,000 sizes in the
//   window).
// - Constraints (*UIConstraints, *NonUIConstraints, *cupsUIConstraints
//   lines): the models here have up to 20, the largest real PPDs some
//   thousands. What a selection does with them grows with their number
//   (parse, libcups's conflict test, the installed-option index).
// - Translated texts (lines of a language's keyword, "*de.Foo" or
//   "*pt_BR.Foo"): the largest real PPDs have some thousands per language for a
//   dozen languages; libcups's parse grows with the square of its attribute
//   lines (0.16 s for 30,000 beside 4,000 options, 4.6 s for 300,000).
// - Groups (*OpenGroup and *OpenSubGroup lines): the models here have up to
//   9, real PPDs some tens; libcups looks each up through all the groups
//   before it and grows their list by one at each (0.7 to 3 s for 20,000
//   groups, 4 to 5 s for 20,000 subgroups of one group; under 0.01 s at
//   this limit).
// - Keyword lines (every line of a main keyword, "*Foo", translations
//   included; not the "*%" comments): the models here have up to 3,758, the
//   largest real PPDs some tens of thousands. libcups keeps each as an
//   attribute in a sorted list, moving all those after it at each insertion
//   (0.5 to 1.3 s for 100,000 lines in falling order, a parse at this
//   limit; 20 s for 600,000 in the window).
// - Lines of the file as a whole, blank lines, comments and the lines of
//   multi-line values included: the models here have up to 3,856, the
//   largest real PPDs some tens of thousands; libcups reads each, a few
//   milliseconds for this limit's worth.
inline constexpr long long kPpdSizeLimit = 16LL * 1024 * 1024;
inline constexpr int kPpdOptionLimit = 4000;
inline constexpr int kPpdChoiceLimit = 6000;
inline constexpr int kPpdConstraintLimit = 10000;
inline constexpr int kPpdTranslationLimit = 40000;
inline constexpr int kPpdGroupLimit = 500;
inline constexpr int kPpdKeywordLineLimit = 100000;
inline constexpr int kPpdLineLimit = 300000;

// What the counts of a PPD's lines are for.
struct PpdLineCounts {
    int options = 0;
    int choices = 0;
    int constraints = 0;
    int translations = 0;
    int groups = 0;
    int keywordLines = 0;
    int lines = 0;
};

// Counts a PPD's lines of each kind above (each kind's line starting a line
// ended by LF, CR or CR LF, its keyword ending at white space, a colon or the
// line's end, as the parser's does), as bytes come in pieces; nothing is
// parsed.
class PpdLineCounter {
public:
    void add(QByteArrayView bytes);
    // The lines counted so far (a line whose start is still coming not yet).
    const PpdLineCounts& counts() const { return m_counts; }
    // The counts, the last line included.
    const PpdLineCounts& finish();

private:
    void judgeLineStart();
    void endLine();

    // The start of the line: enough for "*ParamCustom<keyword>" and
    // "*OpenUI *<keyword>" with the longest keyword libcups keeps (40 bytes).
    char m_start[64] = {};
    int m_startSize = 0;
    bool m_atLineStart = true;
    // A line has bytes not yet ended by LF or CR.
    bool m_inLine = false;
    // The last byte was CR: an LF now ends no further line.
    bool m_afterCr = false;
    // The keyword of the option whose choices come (after *OpenUI, until
    // *CloseUI); empty when none.
    char m_open[64] = {};
    int m_openSize = 0;
    // Every option keyword opened so far.
    std::unordered_set<std::string> m_optionKeywords;
    PpdLineCounts m_counts;
};

// The option lines of a PPD's text, counted up to `stopAfter` (a larger
// count gives stopAfter). The first reads the device in pieces, at most
// maxBytes of it.
int countOptionLines(QIODevice& ppd, int stopAfter, qint64 maxBytes);
int countOptionLines(QByteArrayView ppd, int stopAfter);

// Why the window leaves a PPD unparsed.
enum class PpdRefusal {
    None,
    TooLarge,           // over kPpdSizeLimit
    TooManyOptions,     // over kPpdOptionLimit
    TooManyChoices,     // over kPpdChoiceLimit
    TooManyConstraints, // over kPpdConstraintLimit
    TooManyTranslations, // over kPpdTranslationLimit
    TooManyGroups,       // over kPpdGroupLimit
    TooManyKeywordLines, // over kPpdKeywordLineLimit
    TooManyLines,        // over kPpdLineLimit
};

// The first limit the counts pass, in the order above; None within all.
PpdRefusal refusalOfCounts(const PpdLineCounts& counts);
// A PPD's text judged by its size and its lines, read until a limit is
// passed; the first reads the device in pieces, at most kPpdSizeLimit + 1
// bytes of it.
PpdRefusal ppdRefusal(QIODevice& ppd);
PpdRefusal ppdRefusal(QByteArrayView ppd);

struct QueuePpd {
    QString path;           // the file both handles were read from; empty when none
    orv::PpdHandle current; // each none when the file cannot be read
    orv::PpdHandle installable;
    PpdRefusal refusal = PpdRefusal::None; // not None: not parsed, no handles
};

// Opens the queue's PPD twice, nothing marked. Before CUPS 2.1 (or with an
// unknown version) from the server's PPD directory; otherwise from a copy
// the scheduler hands out, nothing when the scheduler knows no such queue.
// The copy is removed as soon as it is open, before it is read: no way the
// program ends (SIGKILL included) leaves it. A file over any limit above is
// not parsed (refusal).
QueuePpd openQueuePpd(const QString& queue, const CupsVersion& version);

// Marks the default choice of every option listed directly in a group (the
// options of subgroups keep their marks).
void markGroupDefaults(ppd_file_t* ppd);
