#include "settings/core/CupsCommands.h"

#include "settings/core/CommandRunner.h"

#include <QObject>
#include <QStringList>

#include <array>

namespace {

struct StateWords {
    std::array<const char*, 7> words; // UTF-8, compared with lpstat's bytes
    const char* state;                // untranslated text, context QObject
};

// Tested in this order. The blanks after the printing words belong to them.
const StateWords kStates[] = {
    {{"idle", "inactiva", "inattiva", "inactive", "inaktiv", "in attesa", "ociosa"}, QT_TRANSLATE_NOOP("QObject", "Idle")},
    {{"Paused", "désactivée", "deaktiviert", "disabilitata", "desativada"}, QT_TRANSLATE_NOOP("QObject", "Paused")},
    {{"printing", "stampando ", "imprimiendo ", "impression ", "druckt ", "imprimindo "},
     QT_TRANSLATE_NOOP("QObject", "Printing")},
};

} // namespace

bool runLpoptions(CommandRunner& runner, const QString& queue, const QString& keyword, const QString& value,
                  int timeoutMs)
{
    return runLpoptions(runner, queue, {{keyword, value}}, timeoutMs);
}

bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  int timeoutMs)
{
    if (options.isEmpty())
        return true;
    QStringList arguments{QStringLiteral("-p"), queue};
    for (const auto& [keyword, value] : options)
        arguments << QStringLiteral("-o") << keyword + QLatin1Char('=') + value;
    return runner.run({QStringLiteral("lpoptions"), arguments, {}}, timeoutMs).succeeded();
}

QString printerState(CommandRunner& runner, const QString& queue)
{
    const CommandResult result =
        runner.run({QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, {}}, kLpstatTimeoutMs);
    if (!result.started || result.timedOut)
        return QObject::tr("Error: Printer does not exist or lpstat failed.");
    return classifyPrinterState(streamText(result.out));
}

QByteArray streamText(const QByteArray& output, int size)
{
    QByteArray text;
    for (char c : output) {
        if (text.size() >= size - 1)
            break;
        if (c != '\n')
            text += c;
    }
    return text;
}

QString classifyPrinterState(const QByteArray& text)
{
    for (const StateWords& state : kStates) {
        for (const char* word : state.words) {
            if (word && text.contains(word))
                return QObject::tr(state.state);
        }
    }
    return QString::fromUtf8(text);
}

QString rotate180Label(const QString& localeName)
{
    const QString language = localeName.section(QLatin1Char('_'), 0, 0);
    if (language == QLatin1String("fr"))
        return QStringLiteral("Tourner 180°");
    if (language == QLatin1String("de"))
        return QStringLiteral("Rotiert 180°");
    if (language == QLatin1String("it"))
        return QStringLiteral("Ruotato 180°");
    if (language == QLatin1String("pt"))
        return QStringLiteral("Girar 180°");
    if (language == QLatin1String("es"))
        return QStringLiteral("Girado 180°");
    return QStringLiteral("Rotate 180°");
}
