// lpoptions and lpstat as the application runs them: arguments as a list,
// success only on exit status 0, the state words of lpstat's languages.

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

// Outputs of lpstat as CUPS words them in each language (its own message
// catalogues), one or several lines, with the state they stand for.
struct StateCase {
    const char* name;
    QByteArray output;
    QString state;
};

const StateCase kStates[] = {
    {"EnglishIdle", "printer office is idle.  enabled since Mon 14 Dec 2026 10:00:00 PM UTC\n", "Idle"},
    {"EnglishPrinting", "printer office now printing office-12.  enabled since Mon 14 Dec 2026 10:00:00 PM UTC\n",
     "Printing"},
    // A second line (the state message) joins the first without a separator.
    {"EnglishTwoLines",
     "printer office is idle.  enabled since Mon 14 Dec 2026\n\tFile \"/usr/lib/cups/filter/orvfilter_E\" not "
     "available\n",
     "Idle"},
    // A stopped queue: the scheduler's state message "Paused" on the second line.
    {"EnglishDisabled", "printer office disabled since Mon 14 Dec 2026 -\n\tPaused\n", "Paused"},
    // English has no word for a stopped queue: with another message lpstat's own text is shown.
    {"EnglishDisabledShowsTheText", "printer office disabled since Mon 14 Dec 2026 -\n\treason unknown\n",
     "printer office disabled since Mon 14 Dec 2026 -\treason unknown"},
    {"GermanPrinting", "Drucker office druckt jetzt office-3.  Aktiviert seit Mo 14 Dez 2026\n", "Printing"},
    {"GermanDisabled", "Drucker office ist deaktiviert seit Mo 14 Dez 2026 -\n", "Paused"},
    {"GermanIdleHasNoWord", "Drucker office ist im Leerlauf.  Aktiviert seit Mo 14 Dez 2026\n",
     "Drucker office ist im Leerlauf.  Aktiviert seit Mo 14 Dez 2026"},
    {"ItalianIdle", "la stampante office \xc3\xa8 inattiva.  \xc3\xa8 stata abilitata da lun 14 dic 2026\n", "Idle"},
    {"ItalianDisabled", "la stampante office \xc3\xa8 stata disabilitata da lun 14 dic 2026\n", "Paused"},
    {"ItalianPrinting", "la stampante office sta stampando office-4. \xc3\xa8 stata abilitata da lun 14 dic 2026\n",
     "Printing"},
    {"SpanishIdle", "la impresora office est\xc3\xa1 inactiva.  activada desde lun 14 dic 2026\n", "Idle"},
    {"SpanishPrinting", "la impresora office est\xc3\xa1 ahora imprimiendo office-5.  activada desde lun 14 dic\n",
     "Printing"},
    {"PortuguesePrinting", "impressora office est\xc3\xa1 imprimindo office-6; habilitada desde seg 14 dez 2026\n",
     "Printing"},
    {"PortugueseIdleHasNoWord", "impressora office est\xc3\xa1 inativa; habilitada desde seg 14 dez 2026\n",
     "impressora office est\xc3\xa1 inativa; habilitada desde seg 14 dez 2026"},
    {"FrenchDisabled", "l'imprimante office est d\xc3\xa9sactiv\xc3\xa9\x65 depuis lun. 14 d\xc3\xa9\x63. 2026 -\n",
     "Paused"},
    // The words are UTF-8 bytes: the same letters in another encoding are no match.
    {"Latin1BytesAreNoMatch", "l'imprimante office est d\xe9sactiv\xe9\x65\n", QString::fromUtf8("l'imprimante office est d\xef\xbf\xbdsactiv\xef\xbf\xbd\x65")},
    {"IdleWordsComeFirst", "printer office now printing office-7 (was idle)\n", "Idle"},
    // A queue named like a state word takes that state: the rule looks at the whole text.
    {"QueueNamedLikeAWord", "printer idle-room now printing idle-room-8.  enabled since Mon\n", "Idle"},
    {"CaseCounts", "printer office is IDLE.\n", "printer office is IDLE."},
    // An unknown queue: lpstat writes to standard error only.
    {"UnknownQueueIsEmpty", "", ""},
};

TEST(PrinterState, ClassifiesLpstatOutputInEachLanguage)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        RecordingCommandRunner runner;
        const Command lpstat{QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("office")}, {}};
        runner.script(lpstat, exitedWith(0, c.output));
        EXPECT_EQ(printerState(runner, QStringLiteral("office")), c.state);
        EXPECT_EQ(runner.commands(), QList<Command>{lpstat});
    }
}

TEST(PrinterState, LooksAtTheFirst1022BytesOfTheJoinedLines)
{
    const QByteArray filler(1018, 'x');
    EXPECT_EQ(classifyPrinterState(streamText(filler + "idle")), QStringLiteral("Idle"));
    EXPECT_EQ(classifyPrinterState(streamText(filler + "xidle")), QString::fromLatin1(filler + "xidl"));
    // Line breaks do not count against the limit.
    EXPECT_EQ(streamText(QByteArray(2000, '\n') + "idle"), QByteArray("idle"));
    EXPECT_EQ(streamText("a\nb\n\nc\n", 3), QByteArray("ab"));
}

TEST(PrinterState, ErrorTextWhenLpstatCannotRunOrOverruns)
{
    for (const CommandResult& result : {notStarted(), overran()}) {
        RecordingCommandRunner runner;
        runner.script({QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("office")}, {}}, result);
        EXPECT_EQ(printerState(runner, QStringLiteral("office")),
                  QStringLiteral("Error: Printer does not exist or lpstat failed."));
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
