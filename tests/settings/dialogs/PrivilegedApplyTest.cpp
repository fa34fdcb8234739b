// Apply and OK with changed installable options, as the ordinary account
// against a private scheduler: fake sudo and su early on PATH check the
// password on their standard input and then run the real privileged writer,
// which changes the queue's PPD through the scheduler. The password must
// appear on standard input only: in no argument, log or file.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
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
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Stand-ins for sudo and su: each records its arguments (never its input),
// reads the password line from standard input and compares it; then it runs
// the command as the caller, as the real ones run it as the superuser.
const char* const kFakeSudo = R"(#!/bin/sh
{ printf 'sudo'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> "$ORV_FAKE_ROOT_LOG"
if [ "$#" -eq 1 ] && [ "$1" = -k ]; then exit 0; fi
if [ "$#" -lt 4 ] || [ "$1" != -S ] || [ "$2" != -p ] || [ -n "$3" ]; then
    echo "usage: sudo -S -p '' COMMAND" >&2; exit 2
fi
shift 3
case "$1" in /*) ;; *) echo "sudo: $1: command not found" >&2; exit 1 ;; esac
if [ -n "$ORV_FAKE_ROOT_HANG" ]; then exec sleep 60; fi
IFS= read -r given || given=
if [ "$given" != "$ORV_FAKE_ROOT_PASSWORD" ]; then
    echo "Sorry, try again." >&2
    echo "sudo: 1 incorrect password attempt" >&2
    exit 1
fi
if [ -n "$ORV_FAKE_SUDO_NOTICE" ]; then
    echo "sudo: unable to resolve host orvtest: Name or service not known" >&2
fi
exec "$@"
)";

const char* const kFakeSu = R"(#!/bin/sh
{ printf 'su'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> "$ORV_FAKE_ROOT_LOG"
if [ "$#" -ne 2 ] || [ "$1" != -c ]; then echo "usage: su -c COMMAND" >&2; exit 2; fi
if [ -n "$ORV_FAKE_ROOT_HANG" ]; then exec sleep 60; fi
IFS= read -r given || given=
if [ "$given" != "$ORV_FAKE_ROOT_PASSWORD" ]; then echo "su: Authentication failure" >&2; exit 1; fi
exec /bin/sh -c "$2"
)";

// Blanks, quotes and a backslash reach sudo unchanged.
const QString kPassword = QStringLiteral("Orv s3cret \"pass\\word'");
const QByteArray kPasswordCore = "s3cret \"pass\\word'";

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
    ProcessCommandRunner runner;
    std::unique_ptr<OrvDialog> dialog;
    ModalCloser closer; // a prompt without an action is closed
};

// What the user does in the prompt: the password, the method, OK.
ModalCloser::Action enterPassword(const QString& method, const QString& password = kPassword)
{
    return [method, password](QWidget* modal) {
        auto* prompt = qobject_cast<PasswordPrompt*>(modal);
        QVERIFY(prompt);
        QCOMPARE(prompt->methodBox()->currentText(), QStringLiteral("sudo"));
        prompt->methodBox()->setCurrentText(method);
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
        for (const auto& [name, script] : {std::pair{"sudo", kFakeSudo}, std::pair{"su", kFakeSu}}) {
            const std::string path = m_fakes.write(std::string("bin/") + name, script);
            QCOMPARE(chmod(path.c_str(), 0755), 0);
        }
        m_path = qgetenv("PATH");
        qputenv("ORV_FAKE_ROOT_LOG", QByteArray::fromStdString(logPath()));
        qputenv("ORV_FAKE_ROOT_PASSWORD", kPassword.toUtf8());
    }

    void init()
    {
        qputenv("PATH", QByteArray::fromStdString((m_fakes.path() / "bin").string()) + ":" + m_path);
        qunsetenv("ORV_FAKE_ROOT_HANG");
        qunsetenv("ORV_FAKE_SUDO_NOTICE");
        orv::test::writeFile(logPath(), "");
    }

    void cleanup() { qputenv("PATH", m_path); }

    // sudo: every installable option goes to the writer, which changes the
    // PPD; the baseline moves, the rest is applied, and the next Apply does
    // not ask again. "sudo -k" before and after.
    void sudoWritesTheInstallableOptionsThenApplies()
    {
        QVERIFY(addQueue("orv_sudo"));
        Window window;
        window.changeAndPress(QStringLiteral("orv_sudo"), QDialogButtonBox::Apply, enterPassword(QStringLiteral("sudo")));
        const ModalCloser& closer = window.closer;

        QCOMPARE(closer.classes(), QStringList{"PasswordPrompt"});
        QCOMPARE(closer.seen().first().title, QStringLiteral("Password Prompt"));
        QCOMPARE(window.boxes.shown(), QList<MessageBoxRequest>{kApplied});
        QCOMPARE(fakeLog(), (QStringList{"sudo [-k]",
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
        QCOMPARE(fakeLog().size(), 3);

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
        QCOMPARE(fakeLog(), (QStringList{"sudo [-k]",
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
        qputenv("ORV_FAKE_SUDO_NOTICE", "1");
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
        QTest::newRow("sudo cannot start") << "sudo" << kPassword << "no sudo";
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
        if (trouble == QLatin1String("no sudo"))
            qputenv("PATH", QByteArray::fromStdString(m_empty.str()));
        if (trouble == QLatin1String("hang"))
            qputenv("ORV_FAKE_ROOT_HANG", "1");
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
            QCOMPARE(log.size(), 3);
            QCOMPARE(log.first(), QStringLiteral("sudo [-k]"));
            QCOMPARE(log.last(), QStringLiteral("sudo [-k]"));
        }

        // Asked again at the next Apply.
        qputenv("PATH", QByteArray::fromStdString((m_fakes.path() / "bin").string()) + ":" + m_path);
        window.button(QDialogButtonBox::Apply)->click();
        QCOMPARE(closer.classes(), (QStringList{"PasswordPrompt", "PasswordPrompt"}));
    }

    // The prompt closed without OK: nothing runs, nothing is written, and OK
    // keeps the window open.
    void closingThePromptWritesNothing()
    {
        QVERIFY(addQueue("orv_closed"));
        Window window;
        const std::string ppdBefore = serverPpd("orv_closed");
        QVERIFY(window.select(QStringLiteral("orv_closed")));
        window.changeInstallableOptions();
        window.button(QDialogButtonBox::Ok)->click();
        QCOMPARE(window.closer.classes(), QStringList{"PasswordPrompt"});
        QVERIFY(window.boxes.shown().isEmpty());
        QVERIFY(fakeLog().isEmpty());
        QVERIFY(window.dialog->isVisible());
        QVERIFY(window.page().installableOptionsChanged());
        QCOMPARE(serverPpd("orv_closed"), ppdBefore);
    }

    void cleanupTestCase() { m_cupsd.reset(); }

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
    QStringList fakeLog() const
    {
        return q(contentOf(logPath()).value_or("")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_ppds{"orvqueueppd"};
    orv::test::TempDir m_fakes{"orvfakeroot"};
    orv::test::TempDir m_empty{"orvemptypath"};
    QByteArray m_path;
    int m_failures = 0;
};

QTEST_MAIN(PrivilegedApplyTest)
#include "PrivilegedApplyTest.moc"
