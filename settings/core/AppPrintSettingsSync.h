#pragma once

// Desktop applications keep print settings of their own that would override
// the queue's defaults. After an apply the synchroniser finds them in the
// home directory and adjusts them: gedit's page setup is rewritten for the
// paper just applied, the saved print settings of gedit, evince and eog are
// removed, and collation is switched off in LibreOffice's registry
// modifications.
//
// Only regular files are touched, found without following a symbolic link
// and without entering another file system mounted inside the home; a file
// is rewritten through a temporary file in its own directory that is renamed
// over it, keeping its mode. The walk and the file work run on the worker
// thread (StallWatch): a walk that does not move for its limit is given up
// and what it found until then is used; a file operation that does not end
// within its limit ends the work.

#include "settings/core/PageSetupTable.h"
#include "settings/core/SettingsMap.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct DirectoryEntry {
    enum class Kind { Directory, RegularFile, Other };
    std::string name;
    Kind kind = Kind::Other;
    dev_t device = 0; // the file system it lies on
};

class DirectoryLister {
public:
    virtual ~DirectoryLister() = default;
    // The entries of a directory, without "." and "..", each as it is itself
    // (a symbolic link is Other); none when it cannot be read. The directory
    // itself is not entered through a symbolic link either.
    virtual std::optional<std::vector<DirectoryEntry>> list(const std::string& directory) = 0;
};

class SystemDirectoryLister final : public DirectoryLister {
public:
    std::optional<std::vector<DirectoryEntry>> list(const std::string& directory) override;
};

struct AppSyncLimits {
    std::chrono::milliseconds walkStall{30000};     // the walk gives up after this long without progress
    std::chrono::milliseconds fileOperation{30000}; // each file's rewrite or removal
};

// What is done to a found file.
enum class AppFileAction { WriteGeditPageSetup, DisableLibreOfficeCollate, Remove };

struct KnownAppFile {
    const char* name; // the end of its path, whole components
    AppFileAction action;
};

// The known files, in the order they are matched.
inline constexpr KnownAppFile kKnownAppFiles[] = {
    {"gedit-print-settings", AppFileAction::Remove},
    {"gedit-page-setup", AppFileAction::WriteGeditPageSetup},
    {"evince/print-settings", AppFileAction::Remove},
    {"eog-print-settings.ini", AppFileAction::Remove},
    {"user/registrymodifications.xcu", AppFileAction::DisableLibreOfficeCollate},
};

// The known file a path below the home ("/" and the path from the home on)
// stands for: the first whose name ends the path as whole components, so
// "old-gedit-page-setup" is none. A path holding ".tmp" anywhere is none.
const KnownAppFile* matchKnownFile(std::string_view pathBelowHome);

// HOME, else the home of the process's real user in the password database,
// with its links resolved; none when neither is an existing directory.
std::optional<std::string> resolveHomeDirectory();

// The text with every "true" turned "false" on each line holding
// name="Collate"; every other byte as it was.
QByteArray collateSwitchedOff(const QByteArray& text);

// The file's content replaced: a regular file only (a link is never
// followed), through a temporary file beside it renamed over it, keeping
// its mode. False when nothing was changed.
bool replaceFileContent(const std::string& path, const QByteArray& content);
// Removes a regular file; a directory or a link is left alone.
bool removeRegularFile(const std::string& path);

struct FoundAppFile {
    const KnownAppFile* known;
    std::string path;
};

class AppPrintSettingsSync {
public:
    // The page size comes from the settings just written (their PageSize,
    // the entry added last).
    AppPrintSettingsSync(const SettingsMap& options, std::string home, AppSyncLimits limits = {},
                         std::shared_ptr<DirectoryLister> lister = std::make_shared<SystemDirectoryLister>());

    // Walks the home for the known files. False when the walk was given up;
    // what it found until then is kept.
    bool scanHomeDirectory();
    // Each found file's action. False when a file operation overran its limit.
    bool applyToFoundFiles();

    const std::vector<FoundAppFile>& found() const { return m_found; }

private:
    QString m_pageSize;
    PageSetupTable m_pageSetupTable;
    std::string m_home;
    AppSyncLimits m_limits;
    std::shared_ptr<DirectoryLister> m_lister;
    std::vector<FoundAppFile> m_found;
};

// The whole adjustment after an apply; skipped when there is no home.
void syncApplicationPageSetups(const SettingsMap& options, const AppSyncLimits& limits);
