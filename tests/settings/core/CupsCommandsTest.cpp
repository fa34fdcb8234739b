// lpoptions as the application runs it (arguments as a list, success only on
// exit status 0) and the state the scheduler reports, shown.

#include "settings/core/CommandRunner.h"
#include "settings/core/CupsCommands.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

Command lpoptions(const QString& queue, const QString& option)
{
    return {QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-o"), option}, {}};
}

CommandResult notStarted()
{
    return {};
}

CommandResult overran()
{
    CommandResult result = exitedWith(0);
    result.timedOut = true;
    result.exitCode = -1;
    return result;
}

TEST(RunLpoptions, EachArgumentWholeAndOnlyStatusZeroSucceeds)
{
    struct Case {
        const char* name;
        QString queue, keyword, value;
        QString option; // the one argument after "-o"
        CommandResult result;
        bool succeeds;
    };
    const Case cases[] = {
        {"PlainChoice", "office", "Duplex", "DuplexTumble", "Duplex=DuplexTumble", exitedWith(0), true},
        // The watermark page's custom text: quotes and blanks stay inside the one argument.
        {"QuotedTextWithBlanks", "office", "Wtxt", R"("My\ Mark\!")", R"(Wtxt="My\ Mark\!")", exitedWith(0), true},
        {"BlanksCannotAddArguments", "office", "JobName", "x -p other -o a=b", "JobName=x -p other -o a=b",
         exitedWith(0), true},
        {"UnknownQueueExitsOne", "gone", "Duplex", "None", "Duplex=None", exitedWith(1), false},
        {"NotStarted", "office", "Duplex", "None", "Duplex=None", notStarted(), false},
        {"Overran", "office", "Duplex", "None", "Duplex=None", overran(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCommandRunner runner;
        runner.script(lpoptions(c.queue, c.option), c.result);
        EXPECT_EQ(runLpoptions(runner, c.queue, c.keyword, c.value), c.succeeds);
        EXPECT_EQ(runner.commands(), QList<Command>{lpoptions(c.queue, c.option)});
    }
}

// Several defaults in one run: "-o" before each, in the given order, each
// argument whole; one exit status for all; nothing run for none.
TEST(RunLpoptions, SeveralOptionsInOneRun)
{
    const QList<QPair<QString, QString>> options = {
        {"Duplex", "DuplexTumble"}, {"Wtxt", R"("My\ Mark\!")"}, {"JobName", "x -o a=b"}};
    const Command command{QStringLiteral("lpoptions"),
                          {"-p", "office", "-o", "Duplex=DuplexTumble", "-o", R"(Wtxt="My\ Mark\!")", "-o",
                           "JobName=x -o a=b"},
                          {}};
    for (const auto& [result, succeeds] : {std::pair{exitedWith(0), true}, std::pair{exitedWith(1), false}}) {
        RecordingCommandRunner runner;
        runner.script(command, result);
        EXPECT_EQ(runLpoptions(runner, QStringLiteral("office"), options), succeeds);
        EXPECT_EQ(runner.commands(), QList<Command>{command});
    }
    RecordingCommandRunner runner;
    EXPECT_TRUE(runLpoptions(runner, QStringLiteral("office"), QList<QPair<QString, QString>>{}));
    EXPECT_TRUE(runner.commands().isEmpty());
}

// Stored defaults to remove come in the same run, "-r" before each keyword,
// after the options to store; a run with removals alone is a run too (without
// "-o" or "-r" lpoptions would only list).
TEST(RunLpoptions, RemovalsInTheSameRun)
{
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> options;
        QStringList removals;
        QStringList arguments; // empty: nothing is run
    };
    const Case cases[] = {
        {"Both", {{"Duplex", "DuplexTumble"}}, {"PageSize", "PageRegion"},
         {"-p", "office", "-o", "Duplex=DuplexTumble", "-r", "PageSize", "-r", "PageRegion"}},
        {"RemovalsAlone", {}, {"Duplex"}, {"-p", "office", "-r", "Duplex"}},
        {"Nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCommandRunner runner;
        const Command command{QStringLiteral("lpoptions"), c.arguments, {}};
        runner.script(command, exitedWith(0));
        EXPECT_TRUE(runLpoptions(runner, QStringLiteral("office"), c.options, c.removals));
        EXPECT_EQ(runner.commands(), c.arguments.isEmpty() ? QList<Command>{} : QList<Command>{command});
    }
}

// The scheduler's printer-state and printer-state-reasons as libcups hands
// them over (text options of the destination), with the state shown. The
// queue's name and state message play no part.
TEST(PrinterStateText, FromTheSchedulersStateAndReasons)
{
    const QString error = QStringLiteral("Error: Printer does not exist or lpstat failed.");
    struct Case {
        const char* state;
        const char* reasons;
        QString shown;
    };
    const Case cases[] = {
        {"3", "none", "Idle"},
        {"3", nullptr, "Idle"},
        {"4", "none", "Printing"},
        {"4", "media-empty-warning,toner-low-report", "Printing"},
        {"5", "paused", "Paused"},
        {"5", "none", "Paused"},
        // A stopped queue is paused whatever else it reports; "paused" must be a whole keyword.
        {"5", "offline-report,paused", "Paused"},
        {"3", "paused", "Paused"},
        {"3", "not-paused-really", "Idle"},
        {"3", "media-empty-warning, paused", "Paused"},
        // Nothing usable: the error text, never a guess.
        {nullptr, nullptr, error},
        {"", "none", error},
        {"idle", "none", error},
        {"3x", "none", error},
        {"6", "none", error},
        {"-3", "none", error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state ? c.state : "(none)") + " / " + (c.reasons ? c.reasons : "(none)"));
        EXPECT_EQ(printerStateText(c.state, c.reasons), c.shown);
    }
}

TEST(Rotate180Label, LanguageOfTheLocale)
{
    const std::pair<const char*, QString> cases[] = {
        {"fr_CA", QStringLiteral("Tourner 180°")}, {"fr", QStringLiteral("Tourner 180°")},
        {"de_DE", QStringLiteral("Rotiert 180°")}, {"it_IT", QStringLiteral("Ruotato 180°")},
        {"pt_BR", QStringLiteral("Girar 180°")},   {"es_ES", QStringLiteral("Girado 180°")},
        {"en_US", QStringLiteral("Rotate 180°")},  {"C", QStringLiteral("Rotate 180°")},
        {"POSIX", QStringLiteral("Rotate 180°")},  {"", QStringLiteral("Rotate 180°")},
    };
    for (const auto& [locale, caption] : cases)
        EXPECT_EQ(rotate180Label(QString::fromLatin1(locale)), caption) << locale;
}

} // namespace
