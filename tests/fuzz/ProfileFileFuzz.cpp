// Profile files as the profiles window reads them: any file in the user's
// folder, its model line looked up in a folder of model PPDs, its description
// replaced by the edit. First line: a description the edit writes; the rest:
// the file.

#include "settings/core/Profiles.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include <QFileInfo>
#include <QSet>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace orv::fuzz {

namespace {

// A folder of two model PPDs, for the whole run.
const QString& modelFolder()
{
    static const QString folder = [] {
        static char tmpl[] = "/tmp/orvfuzzmodels-XXXXXX";
        require(mkdtemp(tmpl) != nullptr);
        std::atexit([] { fs::remove_all(tmpl); });
        const fs::path dir(tmpl);
        DiskFile a("*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin Cirra P4550\"\n");
        fs::copy_file(a.path(), dir / "Orvalin_Cirra_P4550.ppd");
        DiskFile b("*PPD-Adobe: \"4.3\"\n*ModelName: \"JX/MEVO Lumo M3040\"\n");
        fs::copy_file(b.path(), dir / "jxmevo-lumo-m3040.ppd");
        return QString::fromStdString(dir.string());
    }();
    return folder;
}

} // namespace

int fuzzProfileFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view description = input.line();
    DiskFile file(input.rest());
    const QString path = QString::fromStdString(file.path());

    (void)isProfileFile(path);
    const ProfileContents contents = readProfileContents(path);
    QSet<QString> keys;
    for (const auto& [key, value] : contents.entries) {
        require(!key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char('\n')),
                "a key is the text before a line's first \"=\"");
        require(!keys.contains(key), "each key once");
        keys.insert(key);
    }
    (void)storedProfileDescription(path);

    // The model line names a file of the model folder, or nothing.
    const QString model = modelPpdFile(modelFolder(), contents.modelLine);
    if (!model.isEmpty()) {
        const QFileInfo info(model);
        require(info.isFile() && info.absolutePath() == modelFolder(), "the model PPD lies in the folder");
    }

    // The edit keeps every line but the description's.
    const QByteArray text(input.rest().data(), qsizetype(input.rest().size()));
    const QString line = descriptionToLine(QString::fromUtf8(description.data(), qsizetype(description.size())));
    require(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), "a description is one line");
    const QByteArray edited = replaceProfileDescription(text, line);
    const qsizetype lines = text.count('\n') + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
    require(edited.count('\n') == lines, "the edit keeps the number of lines");
    return 0;
}

} // namespace orv::fuzz
