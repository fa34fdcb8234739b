// The settings application's own readers and writers of settings and profile
// files on arbitrary files: first line the key, second line a profile's model
// name, the rest the file. What is read and written back must read the same.

#include "settings/core/SettingsFiles.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

namespace {

QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

int fuzzSettingsFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString key = text(input.line());
    const QString model = text(input.line());
    DiskFile file(input.rest());
    const QString path = QString::fromStdString(file.path());

    // The lookup answers the first line of the key, an empty one as none.
    const QString value = readCfgValue(path, key);
    const QStringList values = readCfgValues(path, key);
    require(values.isEmpty() || values.front().isEmpty() ? value.isNull() : value == values.front(),
            "the lookup answers the key's first line");
    for (const QString& v : values)
        require(!v.contains(QLatin1Char('\n')), "a value stays on its line");

    // Written back, every value is one line of its own that reads the same,
    // line breaks turned to blanks; a profile keeps its header and description.
    SettingsMap map;
    for (const QString& v : values)
        map.insert(key, v);
    map.insert(QStringLiteral("Other"), value);
    const QByteArray written = profileFileText(model, value, map);
    require(written.startsWith("[Profile]\n[") && written.endsWith('\n'), "a profile's header");
    const qsizetype lines = written.count('\n');
    require(lines == 3 + (isWritableKey(key) ? values.size() : 0) + 1, "one line per entry");
    DiskFile again(std::string_view(written.constData(), std::size_t(written.size())));
    const QString againPath = QString::fromStdString(again.path());
    const QString description = readCfgValue(againPath, QStringLiteral("ProfileDescription"));
    require(description == (oneLine(value).isEmpty() ? QString() : oneLine(value)), "the description reads back");
    // (The model line answers a key too when the model name holds "=".)
    const bool modelLineAnswers = written.split('\n').value(1).startsWith(key.toUtf8() + '=');
    if (isWritableKey(key) && !modelLineAnswers && key != QLatin1String("ProfileDescription") &&
        key != QLatin1String("Other")) {
        QStringList expected;
        for (const QString& v : map.values(key))
            expected.append(oneLine(v));
        require(readCfgValues(againPath, key) == expected, "the values read back");
    }
    return 0;
}

} // namespace orv::fuzz
