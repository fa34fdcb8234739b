// The privileged writer's run as the application makes it: sudo and su
// command lines, the shell quoting su needs, the password on standard input
// only and cleared, the success test by exit status, and the real runner's
// standard input and time limit.

#include "settings/core/CommandRunner.h"
#include "settings/core/PrivilegedWriter.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QRegularExpression>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QString kWriter = QStringLiteral("/opt/orv/sbin/orvPPDWrite_E");

TEST(PrivilegedWriterCommand, SudoWithTheEmptyPromptAsAnArgumentOfItsOwn)
{
    const Command command = privilegedWriterCommand(PrivilegeMethod::Sudo, kWriter, QStringLiteral("office"),
                                                    {QStringLiteral("Option17=True"), QStringLiteral("Option18=None")});
    EXPECT_EQ(command.program, QStringLiteral("sudo"));
    EXPECT_EQ(command.arguments, (QStringList{"-S", "-p", "", kWriter, "office", "Option17=True", "Option18=None"}));
    EXPECT_TRUE(command.input.isEmpty());
}

TEST(PrivilegedWriterCommand, SuWithEveryWordQuoted)
{
    const Command command = privilegedWriterCommand(PrivilegeMethod::Su, kWriter, QStringLiteral("it's office"),
                                                    {QStringLiteral("Option17=True")});
    EXPECT_EQ(command.program, QStringLiteral("su"));
    EXPECT_EQ(command.arguments,
              (QStringList{"-c", "'/opt/orv/sbin/orvPPDWrite_E' 'it'\\''s office' 'Option17=True'"}));
}

// The shell su starts takes each quoted word back literally: /bin/sh is the oracle.
TEST(ShellQuoted, TheShellGivesEveryTextBack)
{
    const QString texts[] = {
        "plain", "two words", "it's", "''", "$HOME", "`id`", "$(id)", "back\\slash", "\"double\"",
        "semi;colon && more", "new\nline", "*", "-n", "",
    };
    QStringList words;
    QString expected;
    for (const QString& text : texts) {
        words.append(shellQuoted(text));
        expected += QLatin1Char('[') + text + QLatin1String("]\n");
    }
    ProcessCommandRunner runner;
    const CommandResult result = runner.run(
        {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '[%s]\\n' ") + words.join(' ')}, {}},
        10000);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(QString::fromUtf8(result.out), expected);
}

TEST(PrivilegeMethodNamed, OnlySudoAndSu)
{
    EXPECT_EQ(privilegeMethodNamed(QStringLiteral("sudo")), PrivilegeMethod::Sudo);
    EXPECT_EQ(privilegeMethodNamed(QStringLiteral("su")), PrivilegeMethod::Su);
    EXPECT_EQ(privilegeMethodNamed(QStringLiteral("doas")), std::nullopt);
    EXPECT_EQ(privilegeMethodNamed(QStringLiteral("SU")), std::nullopt);
}

TEST(InstallableArguments, KeywordEqualsChoiceInKeywordOrder)
{
    SettingsMap installable;
    installable.replace(QStringLiteral("Option19"), QStringLiteral("Fin1"));
    installable.replace(QStringLiteral("Option17"), QStringLiteral("True"));
    EXPECT_EQ(installableArguments(installable), (QStringList{"Option17=True", "Option19=Fin1"}));
}

// The password reaches standard input unchanged, newline ended, and no
// argument; the caller's copy is cleared.
TEST(RunPrivilegedWriter, PasswordOnStandardInputOnly)
{
    const QByteArray secret = "pa ss\"wo\\rd'";
    for (PrivilegeMethod method : {PrivilegeMethod::Sudo, PrivilegeMethod::Su}) {
        RecordingCommandRunner runner;
        const PrivilegedWrite write{kWriter, QStringLiteral("office"), {QStringLiteral("Option17=True")}, 1234};
        Command expected = privilegedWriterCommand(method, write.writerPath, write.queue, write.choices);
        expected.input = secret + "\n";
        runner.script(expected, exitedWith(0));
        QByteArray password = secret;
        password.detach();
        EXPECT_TRUE(runPrivilegedWriter(runner, password, method, write));
        EXPECT_TRUE(password.isEmpty());
        ASSERT_EQ(runner.commands().size(), 1);
        EXPECT_EQ(runner.commands().first().input, secret + "\n");
        for (const QString& argument : runner.commands().first().arguments)
            EXPECT_FALSE(argument.contains(QStringLiteral("wo\\rd"))) << argument.toStdString();
    }
}

// Success is the exit status. sudo may write a notice of its own
// on standard error (a first-use lecture, an unresolved host name) while the
// writer succeeds; sudo and su end with 1 on a refused password.
TEST(AuthenticationPassed, ByExitStatusAlone)
{
    CommandResult notice = exitedWith(0, "Installable options of queue \"office\" set: Option17=True\n");
    notice.err = "sudo: unable to resolve host desk: Name or service not known\n";
    CommandResult refused = exitedWith(1);
    refused.err = "Sorry, try again.\nsudo: 1 incorrect password attempt\n";
    CommandResult overran = exitedWith(0);
    overran.timedOut = true;
    overran.exitCode = -1;

    EXPECT_TRUE(authenticationPassed(notice));
    EXPECT_TRUE(authenticationPassed(exitedWith(0)));
    EXPECT_FALSE(authenticationPassed(refused));
    EXPECT_FALSE(authenticationPassed(exitedWith(1, "su: Authentication failure\n")));
    EXPECT_FALSE(authenticationPassed(CommandResult{}));
    EXPECT_FALSE(authenticationPassed(overran));
}

// sudo is asked without a password whether it allows the writer; only a
// start failure means it is missing.
TEST(ProbeSudoAccess, ByStartAndExitStatus)
{
    const Command probe{QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("-l"), kWriter}, {}};
    const std::pair<CommandResult, SudoAccess> cases[] = {
        {exitedWith(0, kWriter.toUtf8() + "\n"), SudoAccess::Allowed},
        {exitedWith(1), SudoAccess::Unknown},
        {CommandResult{}, SudoAccess::Absent},
    };
    for (const auto& [result, access] : cases) {
        RecordingCommandRunner runner;
        runner.script(probe, result);
        EXPECT_EQ(probeSudoAccess(runner, kWriter, 500), access);
        EXPECT_EQ(runner.commands(), QList<Command>{probe});
    }
}

TEST(OfferedPrivilegeMethods, SuWithoutSudoSudoFirstWhereItIsTheUsers)
{
    using M = PrivilegeMethod;
    const QStringList plain{"alice", "users"};
    EXPECT_EQ(offeredPrivilegeMethods(SudoAccess::Absent, {"sudo"}), QList<M>{M::Su});
    EXPECT_EQ(offeredPrivilegeMethods(SudoAccess::Allowed, plain), (QList<M>{M::Sudo, M::Su}));
    EXPECT_EQ(offeredPrivilegeMethods(SudoAccess::Unknown, plain), (QList<M>{M::Su, M::Sudo}));
    for (const char* group : {"sudo", "wheel", "admin"})
        EXPECT_EQ(offeredPrivilegeMethods(SudoAccess::Unknown, plain + QStringList{group}), (QList<M>{M::Sudo, M::Su}));
    EXPECT_EQ(offeredPrivilegeMethods(SudoAccess::Unknown, {"sudoers", "wheels"}), (QList<M>{M::Su, M::Sudo}));
}

TEST(DropSudoCredentials, SudoMinusK)
{
    RecordingCommandRunner runner;
    dropSudoCredentials(runner, 500);
    EXPECT_EQ(runner.commands(), (QList<Command>{{QStringLiteral("sudo"), {QStringLiteral("-k")}, {}}}));
}

// The real runner: the input reaches standard input whole and is followed by
// its end; a command that hangs is ended at the limit and counts as failed.
TEST(ProcessCommandRunner, InputThenEndOfInputAndTheTimeLimit)
{
    ProcessCommandRunner runner;
    const QByteArray input = QByteArray("secret \"quoted\"\n") + QByteArray(100000, 'x');
    const CommandResult cat = runner.run({QStringLiteral("/bin/cat"), {}, input}, 10000);
    EXPECT_TRUE(cat.succeeded());
    EXPECT_EQ(cat.out, input);

    const CommandResult hung = runner.run({QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, "pw\n"}, 300);
    EXPECT_TRUE(hung.started);
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.succeeded());

    const CommandResult missing = runner.run({QStringLiteral("/nonexistent/sudo"), {}, "pw\n"}, 1000);
    EXPECT_FALSE(missing.started);
}

// Programs by name come from the table, found in the system's folders and
// never through PATH; sudo and su get a fixed environment.
TEST(ProcessCommandRunner, ProgramsByTheTableNeverByPath)
{
    orv::test::TempDir dir("orvprograms");
    const std::string trap = dir.write("bin/lpoptions", "#!/bin/sh\necho trapped\n");
    ASSERT_EQ(chmod(trap.c_str(), 0755), 0);
    const std::string printEnv = dir.write("bin/env-printer", "#!/bin/sh\nenv\n");
    ASSERT_EQ(chmod(printEnv.c_str(), 0755), 0);

    const ProgramTable system = ProgramTable::find();
    EXPECT_EQ(system.path(QStringLiteral("lpoptions")), QStringLiteral("/usr/bin/lpoptions"));
    for (const QString& name : tableProgramNames()) {
        const QString path = system.path(name);
        EXPECT_TRUE(path.isEmpty() || systemProgramDirectories().contains(path.section(QLatin1Char('/'), 0, -2)))
            << path.toStdString();
    }
    // A folder of anyone's is found only when named.
    EXPECT_EQ(ProgramTable::find({q(dir.str() + "/bin")}).path(QStringLiteral("lpoptions")), q(trap));
    EXPECT_TRUE(ProgramTable::find({q(dir.str() + "/bin")}).path(QStringLiteral("sudo")).isEmpty());

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(dir.str() + "/bin:") + path);
    qputenv("BASH_ENV", "/tmp/planted");
    ProgramTable table;
    ProcessCommandRunner runner(table);
    EXPECT_FALSE(runner.run({QStringLiteral("lpoptions"), {}, {}}, 5000).started);
    runner.programs().set(QStringLiteral("sudo"), q(printEnv));
    runner.programs().set(QStringLiteral("lpoptions"), q(printEnv));
    const CommandResult sudo = runner.run({QStringLiteral("sudo"), {}, {}}, 5000);
    const QStringList variables = QString::fromUtf8(sudo.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(variables.contains(QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"))) << sudo.out.toStdString();
    EXPECT_TRUE(variables.filter(QRegularExpression(QStringLiteral("^(BASH_ENV|HOME|USER|CUPS_SERVER)="))).isEmpty())
        << sudo.out.toStdString();
    EXPECT_TRUE(runner.run({QStringLiteral("lpoptions"), {}, {}}, 5000).out.contains("BASH_ENV=/tmp/planted"));
    qputenv("PATH", path);
    qunsetenv("BASH_ENV");
}

} // namespace
