// Apply and OK with changed installable options, as the ordinary account
// against a private scheduler: fake sudo and su in the runner's program table
// check the password on their standard input and then run the writer's test
// build, which changes the queue's PPD through the scheduler. The password
// must appear on standard input only: in no argument, log or file. Programs
// of the same names first on PATH are never started.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PrivilegedWriter.h"
#include "settings/core/ProgramTable.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/PasswordPrompt.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/ComboBoxEx.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/SchedulerClient.h"
#include "tests/settings/support/QueuePpds.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <QCryptographicHash>

#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stand-ins for sudo and su: each records its arguments (never its input),
// reads the password line from standard input and compares its digest; then
// it runs the command as the caller, as the real ones run it as the
// superuser. They are started with a fixed environment, so what they need is
// written into them (@DIR@: their folder, with the log and the switches
// "hang", "notice" and "sudo-allowed"; @DIGEST@; @SERVER@: the scheduler).
const char* const kFakeSudo = R"sh(#!/bin/sh
{ printf 'sudo'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> '@DIR@/log'
if [ "$#" -eq 1 ] && [ "$1" = -k ]; then exit 0; fi
if [ "$#" -eq 3 ] && [ "$1" = -n ] && [ "$2" = -l ]; then
    if [ -e '@DIR@/sudo-allowed' ]; then echo "$3"; exit 0; fi
    echo "sudo: a password is required" >&2; exit 1
fi
if [ "$#" -lt 4 ] || [ "$1" != -S ] || [ "$2" != -p ] || [ -n "$3" ]; then
    echo "usage: sudo -S -p '' COMMAND" >&2; exit 2
fi
shift 3
case "$1" in /*) ;; *) echo "sudo: $1: command not found" >&2; exit 1 ;; esac
if [ -e '@DIR@/hang' ]; then exec sleep 60; fi
IFS= read -r given || given=
if [ "$(printf '%s' "$given" | sha256sum)" != '@DIGEST@' ]; then
    echo "Sorry, try again." >&2
    echo "sudo: 1 incorrect password attempt" >&2
    exit 1
fi
if [ -e '@DIR@/notice' ]; then
    echo "sudo: unable to resolve host orvtest: Name or service not known" >&2
fi
CUPS_SERVER='@SERVER@' exec "$@"
)sh";

const char* const kFakeSu = R"sh(#!/bin/sh
{ printf 'su'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> '@DIR@/log'
if [ "$#" -ne 2 ] || [ "$1" != -c ]; then echo "usage: su -c COMMAND" >&2; exit 2; fi
if [ -e '@DIR@/hang' ]; then exec sleep 60; fi
IFS= read -r given || given=
if [ "$(printf '%s' "$given" | sha256sum)" != '@DIGEST@' ]; then echo "su: Authentication failure" >&2; exit 1; fi
CUPS_SERVER='@SERVER@' exec /bin/sh -c "$2"
)sh";

// Programs named sudo and su first on PATH: they only leave a mark.
const char* const kPathTrap = R"sh(#!/bin/sh
echo "$0 was started" >> '@DIR@/trap.log'
exit 1
)sh";

// Blanks, quotes and a backslash reach sudo unchanged.
const QString kPassword = QStringLiteral("Orv s3cret \"pass\\word'");
const QByteArray kPasswordCore = "s3cret \"pass\\word'";

// The system's programs with the stand-ins for sudo and su.
ProgramTable s_programs;

// A shown main window with recorded boxes and real commands.
struct Window {
    Window() : state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"))
    {
        state.ppdWriterPath = QStringLiteral(ORV_PPD_WRITER_PROGRAM);
        dialog = std::make_unique<OrvDialog>(state, Services{boxes, runner});
        dialog->show();
    }
    PrinterTab& page() const { return *dialog->printerTab(); }
    bool select(const QString& queue)
    {
        QTableWidget& table = *page().printerTable();
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 0)->text() == queue) {
                table.setCurrentCell(row, 0);
                return state.queueName == queue;
            }
        }
        return false;
    }
    // Storage to its second choice and the duplex unit on.
    void changeInstallableOptions()
    {
        auto* storage = qobject_cast<ComboBoxEx*>(page().optionWidgetMap().value(QStringLiteral("Option18")));
        auto* unit = qobject_cast<QCheckBox*>(page().optionWidgetMap().value(QStringLiteral("Option17")));
        QVERIFY(storage && unit);
        unit->setChecked(true);
        storage->setCurrentIndex(1);
        QVERIFY(page().installableOptionsChanged());
    }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return dialog->buttonBox()->button(which);
    }
    // Presses the button; the prompt goes to the action.
    void press(QDialogButtonBox::StandardButton which, ModalCloser::Action action)
    {
        closer.then(std::move(action));
        button(which)->click();
    }
    // Selects the queue, changes its installable options and presses the button.
    void changeAndPress(const QString& queue, QDialogButtonBox::StandardButton which, ModalCloser::Action action)
    {
        QVERIFY(select(queue));
        changeInstallableOptions();
        press(which, std::move(action));
    }

    orv::test::TempDir root{"orvroot"};
    AppState state;
    RecordingMessageBoxes boxes;
    ProcessCommandRunner runner{s_programs};
    std::unique_ptr<OrvDialog> dialog;
    ModalCloser closer; // a prompt without an action is closed
};

const QString kRootText = QStringLiteral("Please enter the root password.");

// What the prompt asks with sudo: the password of the account it runs as.
QString ownPasswordText()
{
    const passwd* me = getpwuid(getuid());
    return QStringLiteral("Please enter your own password (account %1) for sudo.").arg(QString::fromLocal8Bit(me->pw_name));
}

// The methods the prompt offers, in order.
QStringList offered(PasswordPrompt* prompt)
{
    QStringList methods;
    for (int i = 0; i < prompt->methodBox()->count(); ++i)
        methods.append(prompt->methodBox()->itemText(i));
    return methods;
}

// What the user does in the prompt: the password, the method, OK. The prompt
// asks for the password the method wants.
ModalCloser::Action enterPassword(const QString& method, const QString& password = kPassword)
{
    return [method, password](QWidget* modal) {
        auto* prompt = qobject_cast<PasswordPrompt*>(modal);
        QVERIFY(prompt);
        prompt->methodBox()->setCurrentText(method);
        QCOMPARE(prompt->methodBox()->currentText(), method);
        QCOMPARE(prompt->promptLabel()->text(), method == QLatin1String("sudo") ? ownPasswordText() : kRootText);
        QCOMPARE(prompt->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(prompt->focusWidget(), prompt->passwordField());
        prompt->passwordField()->setText(password);
        prompt->okButton()->click();
        QVERIFY(prompt->passwordField()->text().isEmpty());
    };
}

const MessageBoxRequest kApplied{MessageBoxRequest::Icon::None, "Success", "Settings applied."};
const MessageBoxRequest kNotAuthorized{MessageBoxRequest::Icon::None, "Error", "Could not authorize."};

// Every regular file below the directory that holds the bytes.
QStringList filesHolding(const fs::path& dir, const QByteArray& bytes)
{
    QStringList found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec || !it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const std::optional<std::string> content = contentOf(it->path().string());
        if (content && content->find(bytes.toStdString()) != std::string::npos)
            found.append(q(it->path().string()));
    }
    return found;
}

} // namespace

class PrivilegedApplyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
        std::string why;
        m_cupsd = startApplicationScheduler({}, &why);
        if (!m_cupsd)
            QSKIP(why.c_str());
        const QByteArray digest = QCryptographicHash::hash(kPassword.toUtf8(), QCryptographicHash::Sha256).toHex();
        s_programs = ProgramTable::find();
        for (const auto& [name, script] : {std::pair{"sudo", kFakeSudo}, std::pair{"su", kFakeSu}}) {
            QString text = QString::fromUtf8(script);
            text.replace(QStringLiteral("@DIR@"), q(m_fakes.str()))
                .replace(QStringLiteral("@DIGEST@"), QString::fromLatin1(digest + "  -"))
                .replace(QStringLiteral("@SERVER@"), q(m_cupsd->socketPath()));
            const std::string path = m_fakes.write(std::string("bin/") + name, text.toStdString());
            QCOMPARE(chmod(path.c_str(), 0755), 0);
            s_programs.set(q(name), q(path));
            const std::string trap = m_trap.write(std::string("bin/") + name,
                                                  QString::fromUtf8(kPathTrap)
                                                      .replace(QStringLiteral("@DIR@"), q(m_trap.str()))
                                                      .toStdString());
            QCOMPARE(chmod(trap.c_str(), 0755), 0);
        }
        // Whatever stands first on PATH is never started.
        qputenv("PATH", QByteArray::fromStdString((m_trap.path() / "bin").string()) + ":" + qgetenv("PATH"));
    }

    void init()
    {
        std::error_code ec;
        for (const char* name : {"hang", "notice", "sudo-allowed"})
            fs::remove(m_fakes.path() / name, ec);
        orv::test::writeFile(logPath(), "");
    }

    void cleanup() { QCOMPARE(contentOf(m_trap.str() + "/trap.log").value_or(""), std::string()); }

    // sudo: every installable option goes to the writer, which changes the
    // PPD; the baseline moves, the rest is applied, and the next Apply does
    // not ask again. "sudo -k" before and after.
    void sudoWritesTheInstallableOptionsThenApplies()
    {
        QVERIFY(addQueue("orv_sudo"));
        switchOn("sudo-allowed");
        Window window;
        window.changeAndPress(QStringLiteral("orv_sudo"), QDialogButtonBox::Apply, enterPassword(QStringLiteral("sudo")));
        const ModalCloser& closer = window.closer;

        QCOMPARE(closer.classes(), QStringList{"PasswordPrompt"});
        QCOMPARE(closer.seen().first().title, QStringLiteral("Password Prompt"));
        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kApplied});
        QCOMPARE(fakeLog(), (QStringList{"sudo [-n] [-l] [" ORV_PPD_WRITER_PROGRAM "]", "sudo [-k]",
                                         "sudo [-S] [-p] [] [" ORV_PPD_WRITER_PROGRAM
                                         "] [orv_sudo] [Option17=True] [Option18=SSDrive] [Option19=None]",
                                         "sudo [-k]"}));
        QVERIFY(defaultsAre("orv_sudo", {"*DefaultOption17: True", "*DefaultOption18: SSDrive"}));
        QVERIFY(!window.page().installableOptionsChanged());
        QVERIFY(!window.page().rootAccessNotice()->isVisibleTo(&window.page()));
        QVERIFY(optionFileExists(window.state.userDir, QStringLiteral("orv_sudo")));
        QVERIFY(window.dialog->isVisible());

        window.button(QDialogButtonBox::Apply)->click();
        QCOMPARE(closer.seen().size(), 1);
        QCOMPARE(window.boxes.shown(), (QList<MessageBoxRequest>{kApplied, kApplied}));
        QCOMPARE(fakeLog().size(), 4);

        // The password went to standard input only.
        for (const fs::path& dir : {fs::path(qgetenv("HOME").toStdString()), window.root.path(), m_cupsd->dir().path(),
                                    m_fakes.path(), fs::path(ORV_TEST_DATA_ROOT)})
            QCOMPARE(filesHolding(dir, kPasswordCore), QStringList());
    }

    // su, started by OK: the command text quotes each word; the window closes.
    void okClosesTheWindowAfterAnAuthorisedWriteThroughSu()
    {
        QVERIFY(addQueue("orv_su"));
        Window window;
        window.changeAndPress(QStringLiteral("orv_su"), QDialogButtonBox::Ok, enterPassword(QStringLiteral("su")));

        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kApplied});
        QCOMPARE(fakeLog(), (QStringList{"sudo [-n] [-l] [" ORV_PPD_WRITER_PROGRAM "]", "sudo [-k]",
                                         "su [-c] ['" ORV_PPD_WRITER_PROGRAM
                                         "' 'orv_su' 'Option17=True' 'Option18=SSDrive' 'Option19=None']",
                                         "sudo [-k]"}));
        QVERIFY(defaultsAre("orv_su", {"*DefaultOption17: True", "*DefaultOption18: SSDrive"}));
        QVERIFY(!window.dialog->isVisible());
        QCOMPARE(window.dialog->result(), int(QDialog::Accepted));
    }

    // A notice of sudo's own on standard error while the writer succeeds:
    // the PPD changed, so the apply goes on.
    void sudosOwnNoticeIsNoFailure()
    {
        QVERIFY(addQueue("orv_notice"));
        switchOn("notice");
        Window window;
        window.changeAndPress(QStringLiteral("orv_notice"), QDialogButtonBox::Apply,
                              enterPassword(QStringLiteral("sudo")));
        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kApplied});
        QVERIFY(defaultsAre("orv_notice", {"*DefaultOption18: SSDrive"}));
    }

    // Each failure: "Could not authorize.", nothing applied, the notice and
    // the window stay (OK started it), and the next Apply asks again.
    void failuresCouldNotAuthorize_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("trouble");
        QTest::newRow("sudo wrong password") << "sudo" << "wrong" << "";
        QTest::newRow("su wrong password") << "su" << "wrong" << "";
        QTest::newRow("writer fails") << "sudo" << kPassword << "queue gone";
        QTest::newRow("su cannot start") << "su" << kPassword << "no sudo";
        QTest::newRow("sudo hangs") << "sudo" << kPassword << "hang";
        QTest::newRow("su hangs") << "su" << kPassword << "hang";
    }

    void failuresCouldNotAuthorize()
    {
        QFETCH(QString, method);
        QFETCH(QString, password);
        QFETCH(QString, trouble);
        const std::string queue = "orv_fail_" + std::to_string(++m_failures);
        QVERIFY(addQueue(queue));
        Window window;
        window.state.limits.privilegedWriterMs = 1000;
        QVERIFY(window.select(q(queue)));
        window.changeInstallableOptions();
        const std::string ppdBefore = serverPpd(queue);
        if (trouble == QLatin1String("queue gone"))
            QCOMPARE(m_cupsd->client("lpadmin", {"-x", queue}).exitStatus, 0);
        if (trouble == QLatin1String("no sudo")) {
            window.runner.programs().set(QStringLiteral("sudo"), {});
            window.runner.programs().set(QStringLiteral("su"), {});
        }
        if (trouble == QLatin1String("hang"))
            switchOn("hang");
        window.press(QDialogButtonBox::Ok, enterPassword(method, password));
        const ModalCloser& closer = window.closer;

        QCOMPARE(closer.classes(), QStringList{"PasswordPrompt"});
        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kNotAuthorized});
        QVERIFY(window.dialog->isVisible());
        QVERIFY(!window.dialog->closeRequested());
        QVERIFY(window.page().installableOptionsChanged());
        QVERIFY(window.page().rootAccessNotice()->isVisibleTo(&window.page()));
        if (trouble != QLatin1String("queue gone"))
            QCOMPARE(serverPpd(queue), ppdBefore);
        if (trouble != QLatin1String("no sudo")) {
            const QStringList log = fakeLog();
            QCOMPARE(log.size(), 4);
            QCOMPARE(log.at(1), QStringLiteral("sudo [-k]"));
            QCOMPARE(log.last(), QStringLiteral("sudo [-k]"));
        } else {
            QVERIFY(fakeLog().isEmpty());
        }

        // Asked again at the next Apply.
        window.runner.programs() = s_programs;
        window.button(QDialogButtonBox::Apply)->click();
        QCOMPARE(closer.classes(), (QStringList{"PasswordPrompt", "PasswordPrompt"}));
    }

    // The prompt closed without OK, or by its Cancel: nothing runs but the
    // password-less question to sudo, nothing is written, and OK keeps the
    // window open.
    void cancelOrClosingThePromptWritesNothing()
    {
        QVERIFY(addQueue("orv_closed"));
        Window window;
        const std::string ppdBefore = serverPpd("orv_closed");
        QVERIFY(window.select(QStringLiteral("orv_closed")));
        window.changeInstallableOptions();
        window.button(QDialogButtonBox::Ok)->click();
        window.press(QDialogButtonBox::Ok, [](QWidget* modal) {
            auto* prompt = qobject_cast<PasswordPrompt*>(modal);
            QVERIFY(prompt);
            QCOMPARE(prompt->cancelButton()->text(), QStringLiteral("Cancel"));
            prompt->passwordField()->setText(kPassword);
            prompt->cancelButton()->click();
            QVERIFY(prompt->passwordField()->text().isEmpty());
        });
        QCOMPARE(window.closer.classes(), (QStringList{"PasswordPrompt", "PasswordPrompt"}));
        QVERIFY(window.boxes.shown().isEmpty());
        const QString probe = QStringLiteral("sudo [-n] [-l] [" ORV_PPD_WRITER_PROGRAM "]");
        QCOMPARE(fakeLog(), (QStringList{probe, probe}));
        QVERIFY(window.dialog->isVisible());
        QVERIFY(!window.dialog->closeRequested());
        QVERIFY(window.page().installableOptionsChanged());
        QCOMPARE(serverPpd("orv_closed"), ppdBefore);
    }

    // The method offered first and the password asked for: su and the root
    // password where sudo is missing or does not allow the writer (this
    // account is in no sudo group), sudo and the user's own where it does.
    void promptOffersTheMethodThisSystemHas_data()
    {
        QTest::addColumn<QString>("sudo");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QString>("text");
        QTest::newRow("sudo allows the writer") << "allowed" << QStringList{"sudo", "su"} << ownPasswordText();
        QTest::newRow("sudo needs a password to tell") << "unknown" << QStringList{"su", "sudo"} << kRootText;
        QTest::newRow("no sudo") << "absent" << QStringList{"su"} << kRootText;
    }

    void promptOffersTheMethodThisSystemHas()
    {
        QFETCH(QString, sudo);
        QFETCH(QStringList, methods);
        QFETCH(QString, text);
        QVERIFY(processGroupNames().filter(QRegularExpression(QStringLiteral("^(sudo|wheel|admin)$"))).isEmpty());
        const std::string queue = "orv_method_" + std::to_string(++m_failures);
        QVERIFY(addQueue(queue));
        if (sudo == QLatin1String("allowed"))
            switchOn("sudo-allowed");
        Window window;
        if (sudo == QLatin1String("absent"))
            window.runner.programs().set(QStringLiteral("sudo"), {});
        QVERIFY(window.select(q(queue)));
        window.changeInstallableOptions();
        window.press(QDialogButtonBox::Apply, [&](QWidget* modal) {
            auto* prompt = qobject_cast<PasswordPrompt*>(modal);
            QVERIFY(prompt);
            QCOMPARE(offered(prompt), methods);
            QCOMPARE(prompt->promptLabel()->text(), text);
            // Choosing the other method asks for the other password.
            if (methods.size() == 2) {
                prompt->methodBox()->setCurrentIndex(1);
                QCOMPARE(prompt->promptLabel()->text(), text == kRootText ? ownPasswordText() : kRootText);
                prompt->methodBox()->setCurrentIndex(0);
            }
            prompt->passwordField()->setText(kPassword);
            prompt->okButton()->click();
        });
        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kApplied});
        QVERIFY(defaultsAre(queue, {"*DefaultOption17: True", "*DefaultOption18: SSDrive"}));
        QVERIFY(fakeLog().filter(QRegularExpression(QStringLiteral("^") + methods.first() + QStringLiteral(" \\[-[Sc]\\]")))
                    .size() == 1);
    }

    void cleanupTestCase()
    {
        m_cupsd.reset();
        // The writer, run here as no superuser, keeps its queue locks in /tmp.
        std::error_code ec;
        fs::remove_all("/tmp/orvPPDWrite_E-locks-" + std::to_string(geteuid()), ec);
    }

private:
    bool addQueue(const std::string& name)
    {
        orv::test::QueuePpdSpec spec;
        spec.installable = true;
        const std::string ppd = m_ppds.write(name + ".ppd", orv::test::queuePpdText(spec));
        if (!m_cupsd->addQueue(name, ppd)) {
            qWarning("%s", m_cupsd->lastError().c_str());
            return false;
        }
        return true;
    }
    std::string serverRoot() const { return (m_cupsd->dir().path() / "conf").string(); }
    std::string serverPpd(const std::string& queue) const
    {
        return contentOf(serverRoot() + "/ppd/" + queue + ".ppd").value_or("");
    }
    bool defaultsAre(const std::string& queue, std::initializer_list<const char*> lines) const
    {
        const std::string ppd = serverPpd(queue);
        for (const char* line : lines) {
            if (ppd.find(std::string("\n") + line + "\n") == std::string::npos) {
                qWarning("%s lacks %s", queue.c_str(), line);
                return false;
            }
        }
        return true;
    }
    std::string logPath() const { return (m_fakes.path() / "log").string(); }
    void switchOn(const char* name) const { orv::test::writeFile((m_fakes.path() / name).string(), ""); }
    QStringList fakeLog() const
    {
        return q(contentOf(logPath()).value_or("")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_ppds{"orvqueueppd"};
    orv::test::TempDir m_fakes{"orvfakeroot"};
    orv::test::TempDir m_trap{"orvpathtrap"};
    int m_failures = 0;
};

QTEST_MAIN(PrivilegedApplyTest)
#include "PrivilegedApplyTest.moc"
