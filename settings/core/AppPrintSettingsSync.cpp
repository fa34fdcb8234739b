/*
 * Brings settings files of other applications below the user's home in line with the chosen page
 * size. A walk finds the known files, and then each found file gets its action: a page setup
 * written from a table, collate switched off, or removal. The walk and the file changes each run
 * on a worker through runWithStallLimit, each bounded by its own limit from AppSyncLimits.
 * scanHomeDirectory must run before applyToFoundFiles, which works on the m_found that the scan
 * left. The walk's state lives in a shared Walk, so a waiter that gives up leaves the worker with
 * valid state.
 */
#include "settings/core/AppPrintSettingsSync.h"

#include "common/FdStream.h"
#include "settings/core/StallWatch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A registry file larger than this is passed over rather than read whole.
constexpr off_t kMaxRewrittenBytes = 64 * 1024 * 1024;

// True only when name is made of whole trailing components: "/a/b.conf" matches "b.conf" but
// "/a/xb.conf" does not, and a path equal to name fails because it needs a slash before it.
bool endsWithComponents(std::string_view path, std::string_view name)
{
    return path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
}

DirectoryEntry::Kind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return DirectoryEntry::Kind::Directory;
    if (S_ISREG(mode))
        return DirectoryEntry::Kind::RegularFile;
    return DirectoryEntry::Kind::Other;
}

// A regular file's bytes, opened without following a link and without
// waiting on a FIFO; none for anything else or a file over the limit.
std::optional<QByteArray> readRegularFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO, and the size check passes over a file that
    // is already over the limit before any read.
    orv::UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRewrittenBytes)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    long got;
    while ((got = orv::readSomeFd(fd.get(), buffer, sizeof buffer)) > 0) {
        // The size is checked again while reading, since the file may grow after fstat.
        if (bytes.size() + got > kMaxRewrittenBytes)
            return std::nullopt;
        bytes.append(buffer, got);
    }
    // A read error discards what was read rather than returning part of the file.
    if (got < 0)
        return std::nullopt;
    return bytes;
}

// Everything the walk on the worker shares with the waiter, which may stop
// waiting before the walk ends.
struct Walk {
    std::string home;
    std::shared_ptr<DirectoryLister> lister;
    std::mutex mutex;
    std::vector<FoundAppFile> found;

    // The home's device is taken first, so visit stays on that file system; a home that cannot be
    // stat'ed yields no files.
    void run(JobProgress& progress)
    {
        struct stat st {};
        if (stat(home.empty() ? "/" : home.c_str(), &st) != 0)
            return;
        visit(home, st.st_dev, progress);
    }

    // Depth first, in the order of each listing. The root is the empty path,
    // so every path below it starts with "/".
    bool visit(const std::string& directory, dev_t device, JobProgress& progress)
    {
        // A directory that cannot be listed counts as empty, but its step still counts.
        const auto entries = lister->list(directory.empty() ? "/" : directory);
        // The step reports that the walk is alive; false means the waiter stopped, and the whole
        // walk unwinds through the false returns.
        if (!progress.step())
            return false;
        for (const DirectoryEntry& entry : entries.value_or(std::vector<DirectoryEntry>{})) {
            // Another file system mounted inside the home is not entered.
            if (entry.device != device)
                continue;
            const std::string path = directory + "/" + entry.name;
            // This path below the home keeps its leading slash, and it is what matchKnownFile
            // compares: with home "/home/u" and file "/home/u/.config/x", it is "/.config/x".
            const std::string_view below = std::string_view(path).substr(home.size());
            if (entry.kind == DirectoryEntry::Kind::Directory) {
                // Nothing below a ".tmp" directory can match.
                if (below.find(".tmp") == std::string_view::npos && !visit(path, device, progress))
                    return false;
            } else if (entry.kind == DirectoryEntry::Kind::RegularFile) {
                if (const KnownAppFile* known = matchKnownFile(below)) {
                    // The lock guards found against scanHomeDirectory copying it while the walk
                    // still runs.
                    std::lock_guard lock(mutex);
                    found.push_back({known, path});
                }
            }
        }
        return true;
    }
};

} // namespace

std::optional<std::vector<DirectoryEntry>> SystemDirectoryLister::list(const std::string& directory)
{
    // With O_NOFOLLOW a symbolic link to a directory is not listed, so the walk never leaves
    // through a link.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return std::nullopt;
    }
    std::vector<DirectoryEntry> entries;
    while (const dirent* item = readdir(dir)) {
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
            continue;
        struct stat st {};
        // Entries are stat'ed without following links, so a link is Other and is never entered or
        // matched; an entry that vanishes meanwhile is skipped.
        if (fstatat(dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({item->d_name, kindOf(st.st_mode), st.st_dev});
    }
    closedir(dir);
    return entries;
}

const KnownAppFile* matchKnownFile(std::string_view pathBelowHome)
{
    // A ".tmp" anywhere in the path refuses it, which keeps the temporary files of
    // replaceFileContent out.
    if (pathBelowHome.find(".tmp") != std::string_view::npos)
        return nullptr;
    // The first match in kKnownAppFiles wins.
    for (const KnownAppFile& known : kKnownAppFiles) {
        if (endsWithComponents(pathBelowHome, known.name))
            return &known;
    }
    return nullptr;
}

std::optional<std::string> resolveHomeDirectory()
{
    std::string home;
    // HOME is taken when it is set and not empty; otherwise the account's entry is used.
    if (const char* variable = std::getenv("HOME"); variable && *variable) {
        home = variable;
    } else if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
        home = account->pw_dir;
    }
    if (home.empty())
        return std::nullopt;
    char resolved[PATH_MAX];
    struct stat st {};
    // The walk builds its paths on the resolved directory, not on the name as given.
    if (!realpath(home.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    // The root as home: paths below it start at "/".
    return std::strcmp(resolved, "/") == 0 ? std::string() : std::string(resolved);
}

QByteArray collateSwitchedOff(const QByteArray& text)
{
    // The text is split on '\n' and joined again, so other lines and the line ends come back
    // unchanged; on a line naming the Collate property, every "true" becomes "false".
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.contains("name=\"Collate\""))
            line.replace("true", "false");
    }
    return lines.join('\n');
}

bool replaceFileContent(const std::string& path, const QByteArray& content)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    // ".tmp" in its name: a temporary file left behind is never taken for a known file.
    std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tmp.XXXXXX";
    // mkostemp creates the temporary next to the file, so the rename below replaces the file in
    // one step within one file system.
    orv::UniqueFd fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd)
        return false;
    // The original mode bits are copied onto the temporary, so the replacement keeps the file's
    // permissions, and the data is flushed before the rename.
    bool written = orv::writeAllFd(fd.get(), content.constData(), static_cast<std::size_t>(content.size())) &&
                   fchmod(fd.get(), st.st_mode & 07777) == 0 && fsync(fd.get()) == 0;
    // The descriptor is closed before the rename.
    fd = orv::UniqueFd();
    written = written && rename(temporary.c_str(), path.c_str()) == 0;
    // On any failure the temporary is removed and the original stays as it was.
    if (!written)
        unlink(temporary.c_str());
    return written;
}

bool removeRegularFile(const std::string& path)
{
    struct stat st {};
    // lstat refuses links, so only a regular file itself is unlinked.
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0;
}

AppPrintSettingsSync::AppPrintSettingsSync(const SettingsMap& options, std::string home, AppSyncLimits limits,
                                           std::shared_ptr<DirectoryLister> lister)
    : m_pageSize(options.value(QStringLiteral("PageSize"))),
      m_pageSetupTable(buildPageSetupTable()),
      m_home(std::move(home)),
      m_limits(limits),
      m_lister(std::move(lister))
{
}

bool AppPrintSettingsSync::scanHomeDirectory()
{
    // Shared with the worker's lambda, so the Walk outlives this call if the stall limit gives up
    // first.
    auto walk = std::make_shared<Walk>();
    walk->home = m_home;
    walk->lister = m_lister;
    const bool finished = runWithStallLimit([walk](JobProgress& progress) { walk->run(progress); }, m_limits.walkStall);
    std::lock_guard lock(walk->mutex);
    // The copy is made under the lock: after a stalled walk, what was found so far is still used.
    m_found = walk->found;
    return finished;
}

bool AppPrintSettingsSync::applyToFoundFiles()
{
    std::optional<QByteArray> pageSetup;
    // With no table entry for the page size, no page setup is written.
    if (const auto it = m_pageSetupTable.constFind(m_pageSize); it != m_pageSetupTable.cend())
        pageSetup = it.value();
    // The job owns copies of what it works on: it may outlive the wait.
    auto job = [files = m_found, pageSetup](JobProgress& progress) {
        for (const FoundAppFile& file : files) {
            switch (file.known->action) {
            case AppFileAction::WriteGeditPageSetup:
                // A size the table does not hold leaves the file as it is.
                if (pageSetup)
                    replaceFileContent(file.path, *pageSetup);
                break;
            case AppFileAction::DisableLibreOfficeCollate:
                if (const auto text = readRegularFile(file.path)) {
                    const QByteArray changed = collateSwitchedOff(*text);
                    // Unchanged text is not rewritten.
                    if (changed != *text)
                        replaceFileContent(file.path, changed);
                }
                break;
            case AppFileAction::Remove:
                removeRegularFile(file.path);
                break;
            }
            // Each file counts as one step, and a false step skips the remaining files.
            if (!progress.step())
                return;
        }
    };
    // Returns whether the job finished within its limit; the result of each file operation is not
    // reported.
    return runWithStallLimit(job, m_limits.fileOperation);
}

void syncApplicationPageSetups(const SettingsMap& options, const AppSyncLimits& limits)
{
    const std::optional<std::string> home = resolveHomeDirectory();
    if (!home)
        return;
    AppPrintSettingsSync sync(options, *home, limits);
    // Both results are ignored, so a stalled walk still leads to changes on whatever was found.
    sync.scanHomeDirectory();
    sync.applyToFoundFiles();
}
