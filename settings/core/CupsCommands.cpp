/*
 * Stores or removes a user's per-queue defaults with lpoptions, and turns the scheduler's
 * destination attributes into translated state texts. Every lpoptions overload ends in the one
 * taking removals, which builds the arguments and hands them to the CommandRunner. printerStates
 * maps each destination name through destinationState and printerStateText, and stateOf looks a
 * queue up in that map.
 */
#include "settings/core/CupsCommands.h"

#include "settings/core/CommandRunner.h"

#include <QObject>
#include <QStringList>

#include <cups/cups.h>

namespace {

const char* const kNoState = QT_TRANSLATE_NOOP("QObject", "Error: Printer does not exist or lpstat failed.");

// Splits on commas and compares each trimmed keyword whole, so "none, paused" matches but
// "paused-foo" does not.
bool hasReason(const QByteArray& reasons, const char* reason)
{
    for (const QByteArray& keyword : reasons.split(','))
        if (keyword.trimmed() == reason)
            return true;
    return false;
}

} // namespace

bool runLpoptions(CommandRunner& runner, const QString& queue, const QString& keyword, const QString& value,
                  int timeoutMs)
{
    return runLpoptions(runner, queue, {{keyword, value}}, timeoutMs);
}

bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  int timeoutMs)
{
    return runLpoptions(runner, queue, options, {}, timeoutMs);
}

bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  const QStringList& removals, int timeoutMs)
{
    // Without "-o" or "-r" lpoptions would only list the queue's options.
    if (options.isEmpty() && removals.isEmpty())
        return true;
    // For queue "Q", options {Duplex=None} and removals {Collate} the list is -p Q -o Duplex=None
    // -r Collate, with every -o before every -r.
    QStringList arguments{QStringLiteral("-p"), queue};
    for (const auto& [keyword, value] : options)
        arguments << QStringLiteral("-o") << keyword + QLatin1Char('=') + value;
    for (const QString& keyword : removals)
        arguments << QStringLiteral("-r") << keyword;
    // No standard input is given; only a started run that did not time out and exited with status
    // 0 counts as success.
    return runner.run({QStringLiteral("lpoptions"), arguments, {}}, timeoutMs).succeeded();
}

QHash<QString, QString> printerStates()
{
    QHash<QString, QString> states;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // QHash::insert replaces, so a name listed twice keeps the state of its last entry.
        states.insert(QString::fromUtf8(dest.name), destinationState(dest));
    }
    cupsFreeDests(count, dests);
    return states;
}

QString destinationState(const cups_dest_t& dest)
{
    // cupsGetOption gives null for a missing attribute, which printerStateText treats as empty.
    return printerStateText(cupsGetOption("printer-state", dest.num_options, dest.options),
                            cupsGetOption("printer-state-reasons", dest.num_options, dest.options));
}

QString stateOf(const QHash<QString, QString>& states, const QString& queue)
{
    const auto known = states.constFind(queue);
    return known == states.cend() ? QObject::tr(kNoState) : *known;
}

QString printerStateText(const char* state, const char* reasons)
{
    bool isNumber = false;
    const int value = QByteArray(state ? state : "").toInt(&isNumber);
    // The paused reason is tested first, so a processing queue (state 4) with "paused" among its
    // reasons reads Paused; a non-numeric state fails every number test.
    if (hasReason(QByteArray(reasons ? reasons : ""), "paused") || (isNumber && value == IPP_PSTATE_STOPPED))
        return QObject::tr("Paused");
    if (isNumber && value == IPP_PSTATE_PROCESSING)
        return QObject::tr("Printing");
    if (isNumber && value == IPP_PSTATE_IDLE)
        return QObject::tr("Idle");
    return QObject::tr(kNoState);
}

QString rotate180Label(const QString& localeName)
{
    // The part before the first underscore: "pt_BR" gives "pt", and a name without one is compared
    // whole.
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
