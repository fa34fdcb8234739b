#pragma once

// What the tests of the application against a private scheduler share: a
// command runner that answers only the CUPS version probe (lpstat and
// lpoptions run for real, unless a test answers them), the printer list
// clicked as the user clicks it, and the user's lpoptions file.

#include "settings/core/CommandRunner.h"
#include "settings/core/CupsVersion.h"

#include "tests/settings/support/TestText.h"
#include "tests/support/CupsdHarness.h"

#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A private scheduler the application's libcups calls go to: CUPS_SERVER and
// CUPS_SERVERROOT point at it, set before the first call into libcups, which
// reads both once. Null (with the reason) when no scheduler comes up.
inline std::unique_ptr<orv::test::Cupsd> startApplicationScheduler(const orv::test::Cupsd::Options& options,
                                                                   std::string* whyNot)
{
    std::unique_ptr<orv::test::Cupsd> cupsd = orv::test::Cupsd::start(options, whyNot);
    if (cupsd) {
        qputenv("CUPS_SERVER", QByteArray::fromStdString(cupsd->socketPath()));
        qputenv("CUPS_SERVERROOT", QByteArray::fromStdString((cupsd->dir().path() / "conf").string()));
    }
    return cupsd;
}

class ProbeAnsweringRunner : public CommandRunner {
public:
    explicit ProbeAnsweringRunner(CupsVersion version = {2, 4, 2}) : m_version(version) {}

    CommandResult run(const Command& command, int timeoutMs) override
    {
        m_commands.append(command);
        if (beforeRun)
            beforeRun(command);
        if (command.program == QLatin1String("rpm"))
            return {};
        if (command.program == QLatin1String("dpkg"))
            return exitedWith(0, QStringLiteral("Version: %1.%2.%3-1\n")
                                     .arg(m_version.major)
                                     .arg(m_version.minor)
                                     .arg(m_version.patch)
                                     .toUtf8());
        if (answer) {
            if (std::optional<CommandResult> result = answer(command))
                return *result;
        }
        return m_real.run(command, timeoutMs);
    }
    int count(const QString& program) const
    {
        return static_cast<int>(std::count_if(m_commands.cbegin(), m_commands.cend(),
                                              [&](const Command& c) { return c.program == program; }));
    }
    const QList<Command>& commands() const { return m_commands; }

    // Runs before each command: lets a test change the scheduler at a chosen moment.
    std::function<void(const Command&)> beforeRun;
    // A test's own answer to a command; none: the command runs for real.
    std::function<std::optional<CommandResult>(const Command&)> answer;

private:
    CupsVersion m_version;
    ProcessCommandRunner m_real;
    QList<Command> m_commands;
};

inline int rowOf(const QTableWidget& table, const QString& queue)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text() == queue)
            return row;
    }
    return -1;
}

// Selects a row as the user does: a click into the list.
inline void clickRow(QTableWidget& table, int row, int column = 0)
{
    QTableWidgetItem* item = table.item(row, column);
    QVERIFY(item);
    table.scrollToItem(item);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, table.visualItemRect(item).center());
}

inline bool clickQueue(QTableWidget& table, const QString& queue)
{
    const int row = rowOf(table, queue);
    if (row < 0)
        return false;
    clickRow(table, row);
    return true;
}

inline QString homeLpoptions()
{
    return QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/.cups/lpoptions");
}

inline QString fileText(const QString& path)
{
    return q(contentOf(path.toStdString()).value_or(""));
}
