// Other applications' print settings as the settings application adjusts them
// after an apply: a home holding the known files, LibreOffice's registry file
// with arbitrary content, and decoys (a look-alike name, a file reached through
// a link) that must stay as they were. First line: the applied paper size and
// a path the matcher is asked about; the rest: the registry file.

#include "settings/core/AppPrintSettingsSync.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include "common/FdStream.h"

#include <QByteArray>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace orv::fuzz {

namespace {

void put(const fs::path& path, std::string_view content)
{
    fs::create_directories(path.parent_path());
    fs::remove(path);
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    require(fd && writeAllFd(fd.get(), content.data(), content.size()), "a file of the home is written");
}

QByteArray contentOf(const fs::path& path)
{
    auto bytes = readFileBytes(path.string(), std::string::npos);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray("<none>");
}

// One home for the whole run, its files put back for every input.
const fs::path& home()
{
    static const fs::path dir = [] {
        static char tmpl[] = "/tmp/orvfuzzhome-XXXXXX";
        require(mkdtemp(tmpl) != nullptr);
        std::atexit([] { fs::remove_all(tmpl); });
        fs::create_directories(fs::path(tmpl) / "outside");
        fs::create_directories(fs::path(tmpl) / "home/.config");
        fs::create_symlink("../../outside", fs::path(tmpl) / "home/.config/linked");
        return fs::path(tmpl);
    }();
    return dir;
}

} // namespace

int fuzzAppSettings(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view first = input.line();
    const QByteArray registry(input.rest().data(), qsizetype(input.rest().size()));

    // The matcher on any path: a match ends the path in whole components.
    if (const KnownAppFile* known = matchKnownFile(first)) {
        require(first.ends_with(known->name) && first.find(".tmp") == std::string_view::npos,
                "a match ends the path");
    }
    const QByteArray switched = collateSwitchedOff(registry);
    require(collateSwitchedOff(switched) == switched, "switching collation off twice changes nothing more");
    require(switched.count('\n') == registry.count('\n'), "lines stay lines");

    const fs::path root = home() / "home";
    const fs::path registryFile = root / ".config/libreoffice/4/user/registrymodifications.xcu";
    const fs::path pageSetup = root / ".config/gedit/gedit-page-setup";
    const fs::path printSettings = root / ".config/gedit/gedit-print-settings";
    const fs::path lookAlike = root / ".config/gedit/old-gedit-page-setup";
    const fs::path linked = home() / "outside/gedit-page-setup";
    put(registryFile, input.rest());
    put(pageSetup, input.rest());
    put(printSettings, "[Print Settings]\n");
    put(lookAlike, input.rest());
    put(linked, input.rest());

    SettingsMap options;
    options.insert(QStringLiteral("PageSize"), QString::fromUtf8(first.data(), qsizetype(first.size())));
    AppPrintSettingsSync sync(options, root.string());
    require(sync.scanHomeDirectory(), "the walk ends");
    require(sync.applyToFoundFiles(), "the file work ends");

    require(contentOf(registryFile) == switched, "the registry file loses its collation and nothing else");
    const PageSetupTable table = buildPageSetupTable();
    const auto size_ = table.constFind(options.value(QStringLiteral("PageSize")));
    require(contentOf(pageSetup) == (size_ != table.cend() ? size_.value() : registry), "the page setup");
    require(!fs::exists(fs::symlink_status(printSettings)), "saved print settings are removed");
    require(contentOf(lookAlike) == registry && contentOf(linked) == registry, "decoys stay as they were");
    return 0;
}

} // namespace orv::fuzz
