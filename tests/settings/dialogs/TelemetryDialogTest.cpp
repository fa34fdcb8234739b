// The consent dialog: its preset, what OK and Cancel leave in the consent
// file, and what it tells when the file cannot be written.

#include "common/Consent.h"
#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/TelemetryDialog.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

// Registering these optional types lets QTest data columns and QFETCH carry "no consent file" and
// "no preset answer" as empty optionals.
Q_DECLARE_METATYPE(std::optional<std::string>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// The OK button is looked up by its object name, since the dialog exposes no accessor for it;
// findChild gives null if no child has that name.
QPushButton* okButton(QWidget* consent)
{
    return consent->findChild<QPushButton*>(QStringLiteral("ConsentOk"));
}

} // namespace

class TelemetryDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Root ignores permission bits, so the 0550 directory in failedWriteToldEachTime would not
        // make the write fail; the test refuses to run as root.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void fixedWindowPolicyAndExclusiveAnswers()
    {
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        TelemetryDialog dialog(state, boxes);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Collection"));
        QCOMPARE(dialog.size(), QSize(650, 450));
        // Equal minimum and maximum sizes mean the 650 by 450 window cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.policyView()->isReadOnly());
        QVERIFY(dialog.policyView()->toPlainText().startsWith(QStringLiteral("PRIVACY POLICY")));
        QCOMPARE(dialog.yesButton()->text(), QStringLiteral("Yes, I want to help improve your products"));
        QCOMPARE(dialog.noButton()->text(), QStringLiteral("No, I do not wish to take part in this feature"));
        // The two answers exclude each other.
        dialog.yesButton()->setChecked(true);
        // Checking "no" after "yes" must leave "yes" unchecked.
        dialog.noButton()->setChecked(true);
        QVERIFY(!dialog.yesButton()->isChecked());
        // Any one label with exactly this bold text passes; its position among the labels does not
        // matter.
        bool bold = false;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            bold |= label->text() == QStringLiteral("<b>The application DOES NOT collect any personal data.</b>");
        QVERIFY(bold);
    }

    void policyInTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("start");
        QTest::newRow("fr_FR") << "fr_FR" << "POLITIQUE DE CONFIDENTIALITÉ";
        QTest::newRow("de_CH") << "de_CH" << "DATENSCHUTZERKLÄRUNG";
        QTest::newRow("it_IT") << "it_IT" << "INFORMATIVA SULLA PRIVACY";
        QTest::newRow("pt_BR") << "pt_BR" << "POLÍTICA DE PRIVACIDADE";
        QTest::newRow("es_ES") << "es_ES" << "POLÍTICA DE PRIVACIDAD";
        // Rows such as ja_JP and C expect the English policy.
        QTest::newRow("ja_JP") << "ja_JP" << "PRIVACY POLICY";
        QTest::newRow("C") << "C" << "PRIVACY POLICY";
    }

    void policyInTheLocalesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, start);
        // On failure the message shows the first 40 characters of the text that did appear, so the
        // wrong language can be seen.
        QVERIFY2(policyText(locale).startsWith(start), qPrintable(policyText(locale).left(40)));
    }

    // Without a consent file nothing is chosen and OK waits for a choice;
    // with one, its answer is chosen. OK writes the whole file, the line the
    // filters read; Cancel writes nothing.
    void answerInTheConsentFile_data()
    {
        // An empty optional means no consent file exists before the dialog opens.
        QTest::addColumn<std::optional<std::string>>("before");
        // The answer the dialog should show checked when it opens; empty means neither button is
        // checked.
        QTest::addColumn<std::optional<bool>>("preset");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<std::optional<std::string>>("after");
        const std::optional<std::string> none;
        const std::optional<std::string> yes = "Telemetry=True\n";
        const std::optional<std::string> no = "Telemetry=False\n";
        const std::optional<bool> nothing;
        QTest::newRow("first answer yes") << none << nothing << true << true << yes;
        QTest::newRow("first answer no") << none << nothing << false << true << no;
        QTest::newRow("no over yes") << yes << std::optional<bool>(true) << false << true << no;
        // "Telemetry=True\n" is 15 bytes and "Telemetry=False\n" is 16. Writing over the old
        // content without truncating would leave one stray byte, which this row catches.
        QTest::newRow("yes over no leaves no tail") << no << std::optional<bool>(false) << true << true << yes;
        QTest::newRow("cancel without file") << none << nothing << true << false << none;
        QTest::newRow("cancel keeps the answer") << no << std::optional<bool>(false) << true << false << no;
    }

    void answerInTheConsentFile()
    {
        QFETCH(std::optional<std::string>, before);
        QFETCH(std::optional<bool>, preset);
        QFETCH(bool, answerYes);
        QFETCH(bool, ok);
        QFETCH(std::optional<std::string>, after);

        // The filters read only the named account's own files: the running account's name.
        const std::string user = std::getenv("USER");
        orv::test::TempDir root("orvroot");
        const std::string file = root.str() + "/" + user + "/Settings";
        // With no content given, no file is written, so the dialog opens on a fresh account
        // directory.
        if (before)
            root.write(user + "/Settings", *before);
        AppState state(q(root.str()), q(user), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        TelemetryDialog dialog(state, boxes);

        bool presetSeen = false;
        bool okFollowsTheChoice = false;
        ModalCloser closer;
        // exec() blocks until the dialog closes, so the dialog is inspected and answered from this
        // callback, which receives the modal widget.
        closer.then([&](QWidget* modal) {
            auto* consent = qobject_cast<TelemetryDialog*>(modal);
            // Comparing an optional with a bool is false when it is empty. For preset = nullopt,
            // both buttons must be unchecked and OK disabled. For preset = true, "yes" must be
            // checked, "no" unchecked and OK enabled.
            presetSeen = consent->yesButton()->isChecked() == (preset == true) &&
                         consent->noButton()->isChecked() == (preset == false) &&
                         okButton(consent)->isEnabled() == preset.has_value();
            (answerYes ? consent->yesButton() : consent->noButton())->click();
            // Every row clicks an answer first, so OK must be enabled at this point whatever the
            // preset was.
            okFollowsTheChoice = okButton(consent)->isEnabled();
            ok ? pressOk(modal) : pressCancel(modal);
        });
        QCOMPARE(dialog.exec(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Exactly one modal, the consent dialog, may have come up; an error box would add a second
        // class.
        QCOMPARE(closer.classes(), QStringList{QStringLiteral("TelemetryDialog")});
        QVERIFY(presetSeen);
        QVERIFY(okFollowsTheChoice);
        // For "cancel without file" the expected value is empty, so Cancel must not create the
        // file.
        QCOMPARE(contentOf(file), after);
        if (after)
            QCOMPARE(orv::readTelemetryConsent(root.str(), user), *after == "Telemetry=True\n");
        QVERIFY(boxes.shown().isEmpty());
    }

    // Enter agrees to nothing while nothing is chosen: the dialog stays open
    // and writes nothing. Once an answer is chosen, Enter is OK.
    void enterAgreesOnlyToAChoice()
    {
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        TelemetryDialog dialog(state, boxes);
        const fs::path file = root.path() / "alice" / "Settings";
        bool openAfterEnter = false;
        // Both flags start at the failing value, so the checks below fail if the callback never
        // ran.
        bool writtenAfterEnter = true;
        ModalCloser closer;
        closer.then([&](QWidget* modal) {
            auto* consent = qobject_cast<TelemetryDialog*>(modal);
            // Return and Enter are both sent to the read-only policy view while nothing is chosen.
            for (int key : {Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(consent->policyView(), Qt::Key(key));
            openAfterEnter = consent->isVisible();
            writtenAfterEnter = fs::exists(file);
            consent->noButton()->click();
            // Once "no" is chosen, Return accepts the dialog, so exec gives Accepted and the file
            // reads False.
            QTest::keyClick(consent->policyView(), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterEnter);
        QVERIFY(!writtenAfterEnter);
        QCOMPARE(contentOf(file.string()), std::optional<std::string>("Telemetry=False\n"));
    }

    // A directory that is not ours is told once; the dialog still closes.
    void directoryProblemToldOnce()
    {
        orv::test::TempDir root("orvroot");
        fs::create_directory(root.path() / "elsewhere");
        // The account's directory is a symlink to another directory, so it is not a folder of the
        // account's own.
        fs::create_directory_symlink(root.path() / "elsewhere", root.path() / "alice");
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        // Both runs share the same state and message boxes, and only one error is expected across
        // them.
        for (int i = 0; i < 2; ++i) {
            TelemetryDialog dialog(state, boxes);
            ModalCloser closer;
            closer.then([](QWidget* modal) {
                qobject_cast<TelemetryDialog*>(modal)->yesButton()->click();
                pressOk(modal);
            });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        }
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().title, QStringLiteral("Error"));
        QCOMPARE(boxes.shown().front().text,
                 QStringLiteral("Your settings cannot be saved: %1/alice/ is not a folder of your own. The "
                                "application works on without saving them.")
                     .arg(q(root.str())));
        // Nothing may be written through the symlink into the target directory.
        QVERIFY(!fs::exists(root.path() / "elsewhere" / "Settings"));
    }

    // Any other failed write is told each time, never taken for success.
    void failedWriteToldEachTime()
    {
        orv::test::TempDir root("orvroot");
        root.write("alice/Settings", "Telemetry=True\n");
        // Mode 0550 removes the owner's write bit from the account directory, so saving the
        // settings there fails.
        fs::permissions(root.path() / "alice", fs::perms(0550));
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        for (int i = 0; i < 2; ++i) {
            TelemetryDialog dialog(state, boxes);
            ModalCloser closer;
            closer.then([](QWidget* modal) {
                qobject_cast<TelemetryDialog*>(modal)->noButton()->click();
                pressOk(modal);
            });
            // The result is not checked; only the messages and the file content matter here.
            dialog.exec();
        }
        // Write permission is restored before any check. A failing QCOMPARE returns at once, and
        // the temporary directory could not be emptied without the write bit.
        fs::permissions(root.path() / "alice", fs::perms(0750));
        // Unlike the directory problem above, this failure is reported on each of the two runs.
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(boxes.shown().front().text.startsWith(
            QStringLiteral("Your settings could not be saved: %1/alice/Settings could not be written (")
                .arg(q(root.str()))));
        // The failed writes leave the earlier "Telemetry=True" content in place.
        QCOMPARE(orv::test::readFile(root.str() + "/alice/Settings"), std::string("Telemetry=True\n"));
    }
};

// The moc output is included here because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TelemetryDialogTest)
#include "TelemetryDialogTest.moc"
