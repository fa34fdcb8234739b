// The job page on the package's model PPDs: job name, e-mail notice, job
// storage, job accounting with its account-ID list, user login with its
// enciphered fields, and what the page gives while hidden.

#include "common/Cipher.h"
#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/JobTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QValidator>

namespace {

const QString kMaker = QStringLiteral("orvalin-cirra-c5260.ppd");
// The partner's model as it once shipped: "Custom." defaults, a default naming
// no choice, options its route cannot print.
const QString kPartner = QString::fromStdString(orv::test::modelFixturePath("partner-edge-cases.ppd"));
const QString kNoStorage = QStringLiteral("dalmorin-vesta-c2630.ppd");

// The page marks a caption by putting the error icon's resource path into the caption's rich text,
// so a caption counts as marked exactly when its text holds that path; the message itself lives in
// the tooltip.
bool marked(const QLabel* caption)
{
    return caption->text().contains(QLatin1String(":/icons/error"));
}

// Runs the field's own validator once with the cursor at 0; both Acceptable and Intermediate count
// as accepted, so only a text the validator rejects outright fails. The field must have a
// validator installed.
bool accepts(const QLineEdit* field, QString text)
{
    // QValidator::validate takes the text and the position by non-const reference, so both must be
    // lvalues; that is also why the text parameter is a copy.
    int pos = 0;
    return field->validator()->validate(text, pos) != QValidator::Invalid;
}

// What the settings file holds for a stored login field, deciphered.
QString deciphered(const QString& field)
{
    const auto plain = orv::decryptString(field.toStdString());
    return plain ? QString::fromUtf8(plain->data(), qsizetype(plain->size())) : QStringLiteral("<none>");
}

} // namespace

// Each slot gets a fresh PageWindow from init and loses it in cleanup, so no state crosses tests;
// select is how a slot switches the window to a model and a settings file.
class JobTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Aborts the whole run when started as root; the message names the runner to use instead.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        // Runs once, before init builds the first window.
        initSettingsResources();
    }

    void init()
    {
        // m_job points into this window's dialog, so it is valid only between init and cleanup.
        m_window = std::make_unique<PageWindow>();
        m_job = m_window->dialog.jobTab();
    }

    // Destroying the window destroys every widget m_job points at; init sets m_job again before
    // the next slot uses it.
    void cleanup() { m_window.reset(); }

    // E-mail checks: the first rule that applies decides the message.
    void emailChecks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message"); // empty: no mark
        // The shared message for every malformed address; the rows after it show which shapes
        // count as malformed.
        const QString format = QStringLiteral("Enter the e-mail address in a valid format.\nFor example: name@example.com");
        // An empty address gets its own message even though the switch is on.
        QTest::newRow("empty") << "" << "Enter a valid e-mail address.";
        QTest::newRow("good") << "ann@example.org" << "";
        QTest::newRow("no at sign") << "ann.example.org" << format;
        QTest::newRow("blank") << "ann @example.org" << "E-mail address cannot contain any spaces.";
        // The non-ASCII rule is reported instead of the format message.
        QTest::newRow("accented") << "anné@example.org" << "E-mail address should use only ASCII characters.";
        QTest::newRow("no dot after at") << "ann@example" << format;
        QTest::newRow("two dots") << "ann@example..org" << format;
        QTest::newRow("ends with dot") << "ann@example.org." << format;
        QTest::newRow("dot before at") << "ann.@example.org" << format;
        QTest::newRow("two at signs") << "ann@x@example.org" << format;
        // A quote in an otherwise well-formed address gives the quote message, not the format one.
        QTest::newRow("quote") << "a\"nn@example.org" << "Value cannot contain the double quote (\") character.";
    }

    void emailChecks()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        // A stored EMailNotification turns the switch on at load, so the field is live; the row's
        // address then replaces the stored one.
        select(kMaker, "EMailNotification=x@example.org\n");
        QVERIFY(m_job->emailSwitch()->isChecked());
        m_job->emailEdit()->setText(address);
        // Marks, tooltips and the conflict flag are refreshed by the dialog's setConstraints, so
        // it runs after setText and before anything is read.
        m_window->dialog.setConstraints();
        // An empty expected message means no mark, an empty tooltip and no conflict; a message
        // means all three.
        QCOMPARE(marked(m_job->emailCaption()), !message.isEmpty());
        QCOMPARE(m_job->emailCaption()->toolTip(), message);
        QCOMPARE(m_job->hasConflict(), !message.isEmpty());
    }

    // The partner's PPD defines "*Email" with a "Custom." default, a job name
    // default and JobDate false: all taken when nothing is stored.
    void defaultsFromThePpd()
    {
        // With no settings text, select leaves the settings path empty, so every value here comes
        // from the PPD's defaults.
        select(kPartner);
        QVERIFY(m_job->emailSwitch()->isChecked());
        QCOMPARE(m_job->emailEdit()->text(), QStringLiteral("ops@example.org"));
        // The job name default selects index 1 of the mode combo and fills the name field with
        // "Report".
        QCOMPARE(m_job->jobNameModeCombo()->currentIndex(), 1);
        QCOMPARE(m_job->jobNameEdit()->text(), QStringLiteral("Report"));
        // Index 1 of the overwrite combo is what becomes ReplaceJob=true below.
        QCOMPARE(m_job->overwriteCombo()->currentIndex(), 1);
        const SettingsMap extra = m_job->extraSettings();
        QCOMPARE(extra.value("EMailNotification"), QStringLiteral("ops@example.org"));
        QCOMPARE(extra.value("CustomJobName"), QStringLiteral("Report"));
        QCOMPARE(extra.value("ReplaceJob"), QStringLiteral("true"));
        // JobDate appears both among the extra settings and among the PPD options, the page's two
        // outputs.
        QCOMPARE(extra.value("JobDate"), QStringLiteral("false"));
        QCOMPARE(m_job->ppdOptions().value("JobDate"), QStringLiteral("false"));
        // The "Custom." e-mail default is passed on as the bare address.
        QCOMPARE(m_job->ppdOptions().value("Email"), QStringLiteral("ops@example.org"));
    }

    // The fields' validators: lengths with explicit bounds, no control
    // characters, digits-only codes, no "=" in a description.
    void validators()
    {
        select(kMaker);
        // 64 characters pass and 65 fail, so 64 is the job name's upper bound.
        QVERIFY(accepts(m_job->jobNameEdit(), QString(64, QLatin1Char('n'))));
        QVERIFY(!accepts(m_job->jobNameEdit(), QString(65, QLatin1Char('n'))));
        // A leading space is rejected outright for the job name.
        QVERIFY(!accepts(m_job->jobNameEdit(), QStringLiteral(" lead")));
        QVERIFY(!accepts(m_job->jobNameEdit(), QStringLiteral("a\"b")));
        QVERIFY(!accepts(m_job->jobNameEdit(), QStringLiteral("a\nb")));
        // Digits only with the leading zero kept; four digits pass and five fail.
        QVERIFY(accepts(m_job->accessCodeEdit(), QStringLiteral("0123")));
        QVERIFY(!accepts(m_job->accessCodeEdit(), QStringLiteral("12a")));
        QVERIFY(!accepts(m_job->accessCodeEdit(), QStringLiteral("12345")));
        // A CR LF in the e-mail is rejected outright, unlike the login fields below, which keep
        // such input as typed.
        QVERIFY(!accepts(m_job->emailEdit(), QStringLiteral("a@b.c\r\nX")));
        QVERIFY(accepts(m_job->descriptionField(), QStringLiteral("Sales team")));
        QVERIFY(!accepts(m_job->descriptionField(), QStringLiteral("a=b")));
        // Store lines are split on "=": "11=c=d" reads back with description "c" in accountList,
        // so a description holding "=" would not survive.
        QVERIFY(!accepts(m_job->descriptionField(), QString(32, QLatin1Char('d'))));
        // Kept as typed, never acceptable: the page names them (below).
        for (const auto& [field, text] : {std::pair{m_job->loginNameEdit(), QStringLiteral("a\"b")},
                                          {m_job->loginPasswordEdit(), QStringLiteral("pw\n")},
                                          {m_job->boxPasswordEdit(), QStringLiteral("pw\t")}}) {
            // Intermediate lets the text stand in the field, but the field can never reach
            // Acceptable; headerCharactersKeptAndNamed shows the caption naming the character.
            int pos = 0;
            QString input = text;
            QCOMPARE(field->validator()->validate(input, pos), QValidator::Intermediate);
        }
        // A leading space is still rejected outright, even with a quote after it.
        QVERIFY(!accepts(m_job->loginNameEdit(), QStringLiteral(" \"lead")));
        // Account IDs are digits only.
        QVERIFY(!accepts(m_job->accountIdEdit(), QStringLiteral("12x")));
    }

    // Storage modes and their inputs: mark, conflict, keys.
    void storageModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("boxPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("keys"); // key=value pairs expected among the extra settings
        const QString codeLength = QStringLiteral("Access code must be 4 numbers in length.");
        const QString boxRange = QStringLiteral("Box number must be a value between 1 and 1000.");
        // A two-digit code is still written as typed (AccessCode=12) while the caption flags its
        // length; the extra settings carry the field's text regardless of the conflict.
        QTest::newRow("private print, two digits") << "Private print" << "12" << "" << "" << codeLength
                                                  << QStringList{"PrivatePrint=True", "OCCollate1=Custom1", "AccessCode=12"};
        QTest::newRow("private print") << "Private print" << "1234" << "" << "" << ""
                                       << QStringList{"PrivatePrint=True", "OCCollate1=Custom1", "AccessCode=1234"};
        // In job storage the code may be empty; only a code that is present but short is flagged,
        // as in the next row.
        QTest::newRow("job storage, no code") << "Job storage" << "" << "" << "" << ""
                                              << QStringList{"JobStorage=True", "OCCollate1=JobStorage"};
        QTest::newRow("job storage, short code") << "Job storage" << "7" << "" << "" << codeLength
                                                 << QStringList{"AccessCode=7"};
        // The typed box number 12 is written padded to four digits, 0012, and the field itself
        // shows the padded form (checked below).
        QTest::newRow("box padded") << "Custom box" << "" << "12" << "pw" << ""
                                    << QStringList{"CustomBox=0012", "CustomBoxPassword=pw", "OCCollate1=Custom2"};
        // An out-of-range box is still written: 0 is padded to 0000, while 1001 already has four
        // digits and stays as it is.
        QTest::newRow("box 0") << "Custom box" << "" << "0" << "" << boxRange << QStringList{"CustomBox=0000"};
        QTest::newRow("box 1001") << "Custom box" << "" << "1001" << "" << boxRange << QStringList{"CustomBox=1001"};
        // A quote in the box password flags the caption while the box number is still written.
        QTest::newRow("box password with a quote")
            << "Custom box" << "" << "5" << "p\"w" << "Value cannot contain the double quote (\") character."
            << QStringList{"CustomBox=0005"};
    }

    void storageModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(QString, boxPassword);
        QFETCH(QString, message);
        QFETCH(QStringList, keys);
        select(kMaker);
        ComboBoxEx* modes = m_job->storageModeCombo();
        // kMaker offers both added modes; "None" is never a mode entry, because switching storage
        // off is the switch's job.
        QVERIFY(modes->findText("Private print") >= 0 && modes->findText("Custom box") >= 0);
        QVERIFY(modes->findText("None") < 0);
        // Storage starts off with no settings file, so one click turns it on, as a user would.
        m_job->storageSwitch()->checkBox()->click();
        QVERIFY(m_job->storageSwitch()->isChecked());
        modes->setCurrentIndex(modes->findText(mode));
        // isVisibleTo is judged relative to the page, so it works while the window is not shown:
        // the access code is for every mode but Custom box, and the box number only for Custom
        // box.
        QCOMPARE(m_job->accessCodeEdit()->isVisibleTo(m_job), mode != "Custom box");
        QCOMPARE(m_job->boxNumberEdit()->isVisibleTo(m_job), mode == "Custom box");
        // All three fields are set in every row; the rows leave the unused ones empty.
        m_job->accessCodeEdit()->setText(code);
        m_job->boxNumberEdit()->setText(box);
        m_job->boxPasswordEdit()->setText(boxPassword);
        m_window->dialog.setConstraints();
        // Storage messages appear on the job settings caption's tooltip.
        QCOMPARE(m_job->jobSettingsCaption()->toolTip(), message);
        QCOMPARE(m_job->hasConflict(), !message.isEmpty());
        const SettingsMap extra = m_job->extraSettings();
        // section splits an expected pair such as "PrivatePrint=True" at its first "=" into key
        // and value.
        for (const QString& pair : keys)
            QCOMPARE(extra.value(pair.section('=', 0, 0)), pair.section('=', 1));
        if (mode == "Custom box")
            QCOMPARE(m_job->boxNumberEdit()->text(), extra.value("CustomBox"));
        // No row has an empty mode, so this asserts that OCCollate1 never reaches the PPD options
        // while storage is on; the rows expect it among the extra settings instead.
        QVERIFY(!m_job->ppdOptions().contains("OCCollate1") || mode.isEmpty());
    }

    // The added storage modes follow the device and the Supports* attributes;
    // an installed device "None" switches storage off and disables it.
    void storageModesFollowTheDevice()
    {
        // This model offers Private print but not Custom box.
        select(QStringLiteral("orvalin-cirra-p4550.ppd"));
        QVERIFY(m_job->storageModeCombo()->findText("Private print") >= 0);
        QCOMPARE(m_job->storageModeCombo()->findText("Custom box"), -1);

        // The stored Custom1 and private print turn the switch on at load.
        select(kMaker, "OCCollate1=Custom1\nPrivatePrint=True\nAccessCode=1234\n");
        QVERIFY(m_job->storageSwitch()->isChecked());
        // The same choice is marked in both the installable and the current PPD before the page is
        // asked to re-read the installed options.
        orv::ppd::markChoice(m_window->state.installablePpd.get(), "Option18", "None");
        orv::ppd::markChoice(m_window->state.currentPpd.get(), "Option18", "None");
        m_job->enableInstalledOptions();
        QVERIFY(!m_job->storageSwitch()->isChecked() && !m_job->storageSwitch()->isEnabled());
        // Forced off, the combo falls back to "Proof and hold" and the current PPD marks
        // OCCollate1 "None".
        QCOMPARE(m_job->storageModeCombo()->currentText(), QStringLiteral("Proof and hold"));
        QCOMPARE(orv::ppd::markedChoice(m_window->state.currentPpd.get(), "OCCollate1"), QStringLiteral("None"));
        // The added modes are dropped only once the input checks run, not by
        // enableInstalledOptions itself.
        m_job->checkInputConstraints();
        QCOMPARE(m_job->storageModeCombo()->findText("Private print"), -1);
        QCOMPARE(m_job->storageModeCombo()->findText("Custom box"), -1);
    }

    // A PPD without job storage: the switch is not offered (off and
    // disabled, also after the checks that re-grey from the installed
    // options), whatever the settings file says, and nothing of it is written.
    void storageOnlyWhereThePpdHasIt()
    {
        // The settings file asks for private print and job storage; this model must ignore both.
        select(kNoStorage, "OCCollate1=Custom1\nPrivatePrint=True\nAccessCode=1234\nJobStorage=True\n");
        // The page as a whole stays supported; only its storage section is withdrawn.
        QVERIFY(m_job->isSupported());
        OrvCheckBoxButton* storage = m_job->storageSwitch();
        // Both passes that re-grey controls run, in this order, and the switch must stay disabled
        // after both.
        m_window->dialog.setConstraints();
        m_window->dialog.enableInstalledOptions();
        QVERIFY(!storage->isEnabled());
        QVERIFY(!storage->isChecked());
        QVERIFY(!m_job->jobSettingsCaption()->isEnabled());
        // click() on a disabled button does nothing, so neither the icon nor the check box can
        // turn storage on.
        storage->iconButton()->click();
        storage->checkBox()->click();
        QVERIFY(!storage->isChecked());
        const SettingsMap extra = m_job->extraSettings();
        // None of the storage keys is written, not even those present in the settings file.
        for (const char* key : {"OCCollate1", "JobStorage", "PrivatePrint", "AccessCode", "CustomBox"})
            QVERIFY2(!extra.contains(key), key);
        QVERIFY(!m_job->ppdOptions().contains("OCCollate1"));
    }

    // Switch off: "Proof and hold" shown, "None" marked, the first choice given.
    void storageSwitchOff()
    {
        // Loaded from the settings file: Private print with code 1234.
        select(kMaker, "OCCollate1=Custom1\nPrivatePrint=True\nAccessCode=1234\n");
        QCOMPARE(m_job->storageModeCombo()->currentText(), QStringLiteral("Private print"));
        QCOMPARE(m_job->accessCodeEdit()->text(), QStringLiteral("1234"));
        // One click turns storage off: the combo shows "Proof and hold", OCCollate1 is "None" in
        // the marked PPD and in the PPD options, and the access code is no longer written.
        m_job->storageSwitch()->checkBox()->click();
        QCOMPARE(m_job->storageModeCombo()->currentText(), QStringLiteral("Proof and hold"));
        QCOMPARE(orv::ppd::markedChoice(m_window->state.currentPpd.get(), "OCCollate1"), QStringLiteral("None"));
        QCOMPARE(m_job->ppdOptions().value("OCCollate1"), QStringLiteral("None"));
        QVERIFY(!m_job->extraSettings().contains("AccessCode"));
    }

    // Accounting from the settings file and the PPD default.
    void accountingLoads_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("mode");
        // In mode 1 the chosen ID is read from the list combo's text.
        QTest::addColumn<QString>("id"); // the field's text (mode 0) or the chosen ID (mode 1)
        // "Default" means the switch is off; the list mode is shown with nothing chosen.
        QTest::newRow("Default") << kMaker << "OmManagment=Default\n" << false << 1 << "";
        // With no settings file, the PPD default turns accounting on in typed mode, with 4711 in
        // the field.
        QTest::newRow("PPD default Custom.MG") << kPartner << "" << true << 0 << "4711";
        // A stored ID that matches a store line opens in list mode with that ID chosen.
        QTest::newRow("stored ID") << kMaker << "OmManagment=22\nCustomAccountID=22\nCustomAccountIDStore=11=a\n"
                                               "CustomAccountIDStore=22=b\n"
                                    << true << 1 << "22";
        // An ID missing from the store opens in typed mode, shown in the field.
        QTest::newRow("unstored ID") << kMaker << "OmManagment=33\nCustomAccountID=33\nCustomAccountIDStore=11=a\n"
                                     << true << 0 << "33";
    }

    void accountingLoads()
    {
        QFETCH(QString, model);
        QFETCH(QString, settings);
        QFETCH(bool, on);
        QFETCH(int, mode);
        QFETCH(QString, id);
        select(model, settings);
        QCOMPARE(m_job->accountingSwitch()->isChecked(), on);
        QCOMPARE(m_job->accountingModeCombo()->currentIndex(), mode);
        // Which widget holds the ID depends on the mode: the field for 0, the list combo for 1.
        QCOMPARE(mode == 0 ? m_job->accountIdEdit()->text() : m_job->accountListCombo()->currentText(), id);
        const SettingsMap extra = m_job->extraSettings();
        // OmManagment (the key as the page spells it) carries the ID while the switch is on, and
        // "Default" while it is off.
        QCOMPARE(extra.value("OmManagment"), on ? id : QStringLiteral("Default"));
    }

    // "Default" with a stored CustomAccountID: the switch starts from this
    // printer's state (off), never from what the previous printer showed.
    void defaultAccountingStartsFromThisPrinter()
    {
        // The first printer shows accounting on with ID 22.
        select(kMaker, "OmManagment=22\nCustomAccountID=22\n");
        QVERIFY(m_job->accountingSwitch()->isChecked());
        // The second select on the same window must turn the switch off; the list still chooses 22
        // because CustomAccountID matches a store line.
        select(kMaker, "OmManagment=Default\nCustomAccountID=22\nCustomAccountIDStore=22=b\n");
        QVERIFY(!m_job->accountingSwitch()->isChecked());
        QCOMPARE(m_job->accountListCombo()->currentText(), QStringLiteral("22"));
        QCOMPARE(m_job->extraSettings().value("OmManagment"), QStringLiteral("Default"));
    }

    // The list dialog: duplicates refused, a later line replaces an earlier
    // one, Delete then Cancel leaves the store, and the chosen ID stays chosen.
    void accountList()
    {
        // The later "11=c=d" replaces "11=a", so the table holds two rows, 11 and 22.
        select(kMaker, "OmManagment=22\nCustomAccountID=22\nCustomAccountIDStore=11=a\nCustomAccountIDStore=22=b\n"
                       "CustomAccountIDStore=11=c=d\n");
        QCOMPARE(m_job->accountListCombo()->currentText(), QStringLiteral("22"));
        m_job->accountListButton()->click();
        QTableWidget* table = m_job->accountTable();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("c"));
        // Delete acts on the current row, here ID 11, not on the chosen 22.
        table->setCurrentCell(0, 0);
        m_job->deleteAccountButton()->click();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(m_job->accountListCombo()->currentText(), QStringLiteral("22"));
        // Cancel discards the deletion: both store lines are still written.
        m_job->accountListButtons()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(m_job->extraSettings().values("CustomAccountIDStore").size(), 2);

        // Reopening builds the table from the store again, so the new entry makes three rows.
        m_job->accountListButton()->click();
        m_job->newAccountButton()->click();
        // The leading zero stays, since the ID is kept as text.
        m_job->accountIdField()->setText("05");
        m_job->descriptionField()->setText("new");
        // OK in the edit dialog adds the row to the table; the combo changes only on the list
        // dialog's OK.
        m_job->accountEditButtons()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(table->rowCount(), 3);
        m_job->accountListButtons()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(m_job->accountListCombo()->count(), 3);
        QCOMPARE(m_job->accountListCombo()->currentText(), QStringLiteral("22"));
        QCOMPARE(m_job->extraSettings().value("CustomAccountID"), QStringLiteral("22"));
        // A new entry is written as ID=description.
        QVERIFY(m_job->extraSettings().values("CustomAccountIDStore").contains("05=new"));
    }

    // Login fields: backslashes and non-ASCII survive a save and a reload;
    // the settings hold the cipher of the doubled text only.
    void loginRoundTrip()
    {
        select(kMaker);
        QVERIFY(m_job->loginSwitch()->isEnabled());
        m_job->loginSwitch()->checkBox()->click();
        // The backslash and the non-ASCII letters are what the round trip has to keep.
        const QString name = QStringLiteral("DOM\\jürgen");
        const QString password = QStringLiteral("pa\\ss wörd");
        m_job->loginNameEdit()->setText(name);
        m_job->loginPasswordEdit()->setText(password);
        const SettingsMap extra = m_job->extraSettings();
        QCOMPARE(extra.value("UserLogin"), QStringLiteral("True"));
        // Each backslash is doubled before enciphering, so "DOM\jürgen" is stored as
        // "DOM\\jürgen"; the ü and the space pass unchanged.
        QCOMPARE(deciphered(extra.value("UserLoginName")), QStringLiteral("DOM\\\\jürgen"));
        QCOMPARE(deciphered(extra.value("UserLoginPass")), QStringLiteral("pa\\\\ss wörd"));
        // The stored value does not show the clear text.
        QVERIFY(!extra.value("UserLoginPass").contains("ss"));

        // Fed back as a settings file, the fields are deciphered and their backslashes halved; the
        // name alone turns the switch on, since no UserLogin key is given.
        select(kMaker, "UserLoginName=" + extra.value("UserLoginName") + "\nUserLoginPass=" +
                           extra.value("UserLoginPass") + "\n");
        QVERIFY(m_job->loginSwitch()->isChecked());
        QCOMPARE(m_job->loginNameEdit()->text(), name);
        QCOMPARE(m_job->loginPasswordEdit()->text(), password);

        // A name without a password, and a field that does not decipher.
        select(kMaker, "UserLoginName=00112233445566778899aabbccddeeff\n");
        QVERIFY(m_job->loginSwitch()->isChecked());
        QCOMPARE(m_job->loginNameEdit()->text(), QString());
        // The password field stays disabled while the name is empty.
        QVERIFY(!m_job->loginPasswordEdit()->isEnabled());
        m_window->dialog.setConstraints();
        // The empty name is the conflict reported.
        QCOMPARE(m_job->loginCaption()->toolTip(), QStringLiteral("User name must be at least one character long."));
        QVERIFY(m_job->hasConflict());
    }

    // An empty password is still written; a quote in it is marked.
    void loginPasswordChecks()
    {
        select(kMaker);
        m_job->loginSwitch()->checkBox()->click();
        m_job->loginNameEdit()->setText("ann");
        // The empty password is still enciphered and written, as a 32-character value.
        QCOMPARE(m_job->extraSettings().value("UserLoginPass").size(), 32);
        m_job->loginPasswordEdit()->setText("a\"b");
        // This tooltip changes at setText without a setConstraints call.
        QCOMPARE(m_job->loginCaption()->toolTip(), QStringLiteral("Value cannot contain the double quote (\") character."));
    }

    // What the job header cannot carry stays in the field as typed or pasted,
    // and the caption names it for as long as the field holds it: the page is
    // in conflict and an apply is refused with the message. Once it is gone,
    // what is written is what the field shows.
    void headerCharactersKeptAndNamed_data()
    {
        QTest::addColumn<QString>("field");
        // Each row name doubles as the key the field is written under.
        QTest::newRow("login name") << "UserLoginName";
        QTest::newRow("login password") << "UserLoginPass";
        QTest::newRow("box password") << "CustomBoxPassword";
    }

    void headerCharactersKeptAndNamed()
    {
        QFETCH(QString, field);
        select(kMaker);
        QLineEdit* edit = nullptr;
        QLabel* caption = nullptr;
        // The box password path: storage on, Custom box chosen and a box number typed, so only the
        // password can be in question.
        if (field == QLatin1String("CustomBoxPassword")) {
            m_job->storageSwitch()->checkBox()->click();
            m_job->storageModeCombo()->setCurrentIndex(m_job->storageModeCombo()->findText("Custom box"));
            QTest::keyClicks(m_job->boxNumberEdit(), "12");
            edit = m_job->boxPasswordEdit();
            caption = m_job->boxPasswordCaption();
        } else {
            m_job->loginSwitch()->checkBox()->click();
            // "ann" is typed first so the empty-name message cannot hide the character message; in
            // the login name row, later keys append to it.
            QTest::keyClicks(m_job->loginNameEdit(), "ann");
            edit = field == QLatin1String("UserLoginName") ? m_job->loginNameEdit() : m_job->loginPasswordEdit();
            caption = m_job->loginCaption();
        }
        // start is what the edit already holds before "Pw4550": "ann" only in the login name row.
        const QString start = field == QLatin1String("UserLoginName") ? QStringLiteral("ann") : QString();
        const QString quote = QStringLiteral("Value cannot contain the double quote (\") character.");
        // A control character gets the longer message that names both kinds.
        const QString control = QStringLiteral("Value cannot contain the double quote (\") or control characters.");
        // Checks everything a refused character must cause: text kept as typed, caption marked
        // with the message, page in conflict, Apply disabled, refusedCharacterMessage set, and an
        // apply that shows exactly one new box carrying the message.
        const auto expectRefused = [&](const QString& text, const QString& message) {
            QCOMPARE(edit->text(), text);
            m_window->dialog.setConstraints();
            QCOMPARE(caption->toolTip(), message);
            QVERIFY(marked(caption));
            QVERIFY(m_job->hasConflict());
            QVERIFY(!m_window->dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
            QCOMPARE(m_job->refusedCharacterMessage(), message);
            // The count is taken before the apply so that only the box the refused apply adds is
            // checked.
            const qsizetype boxes = m_window->boxes.shown().size();
            m_window->dialog.slotButtonApply();
            QCOMPARE(m_window->boxes.shown().size(), boxes + 1);
            QCOMPARE(m_window->boxes.shown().last().text, message);
        };
        // keyClicks goes through the validator as typing does; plain letters raise no message.
        QTest::keyClicks(edit, "Pw4550");
        QVERIFY(caption->toolTip().isEmpty());
        // The quote is named at once, without a setConstraints call.
        QTest::keyClick(edit, '"');
        QCOMPARE(caption->toolTip(), quote);
        QVERIFY(marked(caption));
        QTest::keyClicks(edit, "q");
        // The "q" after the quote still goes in, because Intermediate lets the text stand.
        expectRefused(start + QStringLiteral("Pw4550\"q"), quote);
        // Taken out again: no mark, no conflict.
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Backspace);
        m_window->dialog.setConstraints();
        QCOMPARE(edit->text(), start + QStringLiteral("Pw4550q"));
        QVERIFY(caption->toolTip().isEmpty());
        QVERIFY(!marked(caption));
        QVERIFY(!m_job->hasConflict());
        QVERIFY(m_job->refusedCharacterMessage().isEmpty());
        // A pasted control character the same.
        edit->end(false);
        edit->insert(QStringLiteral("x\ty"));
        expectRefused(start + QStringLiteral("Pw4550qx\ty"), control);
        // Removing the tab with setText clears the conflict.
        edit->setText(start + QStringLiteral("Pw4550qxy"));
        m_window->dialog.setConstraints();
        QVERIFY(!m_job->hasConflict());

        // What is written is what the field shows.
        const SettingsMap extra = m_job->extraSettings();
        const QString written = extra.value(field);
        // The box password is written as typed and the login fields enciphered, so only the latter
        // are deciphered before comparing.
        QCOMPARE(field == QLatin1String("CustomBoxPassword") ? written : deciphered(written), edit->text());
    }

    // A stored login with a quote (written before such characters were
    // refused) is marked and blocks the apply: the device would get another secret.
    void storedLoginWithAQuoteIsAConflict()
    {
        select(kMaker);
        m_job->loginSwitch()->checkBox()->click();
        m_job->loginNameEdit()->setText("ann");
        // The field keeps the quote and extraSettings still writes it, which yields a stored login
        // holding a quote.
        m_job->loginPasswordEdit()->setText("Pw4550\"quote");
        const SettingsMap extra = m_job->extraSettings();
        select(kMaker, "UserLoginName=" + extra.value("UserLoginName") + "\nUserLoginPass=" +
                           extra.value("UserLoginPass") + "\n");
        QCOMPARE(m_job->loginPasswordEdit()->text(), QStringLiteral("Pw4550\"quote"));
        // After the reload the quote is still in the field; the check marks it and Apply stays
        // disabled.
        m_window->dialog.setConstraints();
        QCOMPARE(m_job->loginCaption()->toolTip(), QStringLiteral("Value cannot contain the double quote (\") character."));
        QVERIFY(m_job->hasConflict());
        QVERIFY(!m_window->dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
    }

    // Login and accounting exclude each other: both captions marked, a conflict.
    void loginExcludesAccounting()
    {
        // Accounting is on from the settings file.
        select(kMaker, "OmManagment=22\nCustomAccountID=22\n");
        m_job->loginSwitch()->checkBox()->click();
        m_job->loginNameEdit()->setText("ann");
        // With both switches on, both captions are marked.
        m_window->dialog.setConstraints();
        QVERIFY(marked(m_job->loginCaption()) && marked(m_job->accountingCaption()));
        QVERIFY(m_job->hasConflict());
        // Turning accounting off clears both marks and the conflict.
        m_job->accountingSwitch()->checkBox()->click();
        m_window->dialog.setConstraints();
        QVERIFY(!marked(m_job->loginCaption()) && !marked(m_job->accountingCaption()));
        QVERIFY(!m_job->hasConflict());
    }

    // A PPD without login: the section is disabled and writes only "False".
    void loginUnsupported()
    {
        // kPartner has no login: a stored name is not loaded and the switch is disabled.
        select(kPartner, "UserLoginName=00112233445566778899aabbccddeeff\n");
        QVERIFY(!m_job->loginSwitch()->isEnabled());
        QVERIFY(m_job->loginNameEdit()->text().isEmpty());
        const SettingsMap extra = m_job->extraSettings();
        // Only UserLogin=False is written, with no name or password.
        QCOMPARE(extra.value("UserLogin"), QStringLiteral("False"));
        QVERIFY(!extra.contains("UserLoginName") && !extra.contains("UserLoginPass"));
    }

    // Hidden for the next printer: the page gives what an unused page gives.
    void hiddenPageGivesNothingOfThePrevious()
    {
        // The page is filled from kMaker settings, plus a typed login.
        select(kMaker, "PrivatePrint=True\nAccessCode=1234\nEMailNotification=a@example.org\nCustomJobName=J\n");
        m_job->loginSwitch()->checkBox()->click();
        m_job->loginNameEdit()->setText("ann");
        // A default PpdSpec, opened as both PPDs, is a printer on which the page is not supported,
        // as isSupported shows below.
        orv::test::PpdSpec spec;
        m_window->state.currentPpd = orv::test::openTestPpd(m_window->root, spec);
        m_window->state.installablePpd = orv::test::openTestPpd(m_window->root, spec);
        m_window->state.selectedSettingsPath.clear();
        // The same steps as select, done by hand because select only opens model PPDs.
        for (Tab* page : m_window->dialog.tabs())
            m_window->dialog.updateTabEnabled(page);
        m_window->dialog.profileChanged();
        QVERIFY(!m_job->isSupported());
        const SettingsMap extra = m_job->extraSettings();
        // E-mail is written as "off" and login as False, and no value of the previous printer is
        // carried over.
        QCOMPARE(extra.value("EMailNotification"), QStringLiteral("off"));
        QCOMPARE(extra.value("UserLogin"), QStringLiteral("False"));
        for (const char* key : {"AccessCode", "PrivatePrint", "CustomJobName", "UserLoginName", "CustomAccountID"})
            QVERIFY2(!extra.contains(key), key);
    }

private:
    // Installs one model as both the current and the installable PPD (opened separately), writes
    // the settings text to Queue.cfg when given, then settles each tab's enabled state before
    // profileChanged, so the page loads against the new PPDs and path.
    void select(const QString& model, const QString& settings = QString())
    {
        m_window->state.currentPpd = orv::test::openModelPpd(model.toStdString());
        m_window->state.installablePpd = orv::test::openModelPpd(model.toStdString());
        QVERIFY(m_window->state.currentPpd);
        m_window->state.selectedSettingsPath =
            settings.isEmpty() ? QString() : q(m_window->root.write("Queue.cfg", settings.toStdString()));
        for (Tab* page : m_window->dialog.tabs())
            m_window->dialog.updateTabEnabled(page);
        m_window->dialog.profileChanged();
    }

    std::unique_ptr<PageWindow> m_window;
    JobTab* m_job = nullptr;
};

// QTEST_MAIN runs every private slot between init and cleanup; the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp.
QTEST_MAIN(JobTabTest)
#include "JobTabTest.moc"
