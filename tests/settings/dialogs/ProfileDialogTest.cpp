// The profiles window and its save and edit dialogs on a main window whose
// pages are loaded from a model PPD: a profile saved, listed, shown, loaded
// back identical, renamed and deleted; the profile limit; the details.

#include "settings/core/PpdAccess.h"
#include "settings/core/Profiles.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/dialogs/ProfileSaveDialog.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A window with the model's queue selected; the details look in the build's
// model PPDs (the superuser's, as the installed folder), unless a test leaves
// them at the data root's "ppd4", which the test account planted.
struct ProfileWindow : PageWindow {
    // Builds a main window for one model: the three model PPDs are copied into the data root's
    // "ppd4", the build's model folder is made the details' source, the queue is named "Office",
    // and the model is loaded with no stored settings text. The model defaults to the Cirra C5260;
    // factoryDefaults passes the raster model instead.
    explicit ProfileWindow(const std::string& model = "orvalin-cirra-c5260.ppd")
    {
        // With default options, copy_file throws when ppd4 already holds a file of that name, so
        // each window needs a root whose ppd4 is still empty.
        fs::create_directories(root.path() / "ppd4");
        for (const char* file : {"orvalin-cirra-c5260.ppd", "orvalin-cirra-p4550.ppd", "jxmevo-lumo-m3040.ppd"})
            fs::copy_file(orv::test::modelPpdPath(file), root.path() / "ppd4" / file);
        // detailsOfAProfile later points this at root/ppd4 and expects every detail to read "ERROR
        // 3".
        state.modelPpdFolder = QStringLiteral(ORV_TEST_MODEL_PPDS);
        // The queue name matters elsewhere: nameChecks expects "Office" to be refused as a profile
        // name, and listFollowsSavesEditsAndDeletes expects Office.cfg to stay out of the list and
        // survive a delete.
        state.queueName = QStringLiteral("Office");
        // The third argument is the stored settings text; storesKeptAcrossProfileLoads passes
        // stores there, and here it is empty.
        load(orv::test::openModelPpd(model), orv::test::openModelPpd(model), QString());
        dialog.setConstraints();
    }
    // Dereferences the dialog's pointer without a check, so the main window must already hold a
    // profile dialog.
    ProfileDialog& profiles() { return *dialog.profileDialog(); }
    // For example, userFile("Weekly.cfg") gives "<root>/alice/Weekly.cfg", where saved profiles
    // are expected to land.
    QString userFile(const QString& name) const { return q(root.str()) + QStringLiteral("/alice/") + name; }
    // For example, "zeta" becomes alice/zeta.cfg; the table shows it only after the next
    // fillProfileTable.
    void writeProfile(const QString& name, const std::string& text) const
    {
        root.write("alice/" + name.toStdString() + ".cfg", text);
    }
    // Column 0 of each row in table order; every test here expects "Factory Default" in row 0.
    QStringList rows()
    {
        QStringList texts;
        for (int row = 0; row < profiles().profileTable()->rowCount(); ++row)
            texts.append(profiles().profileTable()->item(row, 0)->text());
        return texts;
    }
    // Dereferences currentItem, so a row must be current.
    QString currentRowText() { return profiles().profileTable()->currentItem()->text(); }
    // Returns -1 for a name that is not listed.
    int rowOf(const QString& name) { return static_cast<int>(rows().indexOf(name)); }
    // The details as "group/caption=text" lines.
    QStringList details()
    {
        // Walks two levels only: each top-level item is a group, each child gives its caption from
        // column 0 and its text from column 1, as in "Basic/Duplex=Off".
        QStringList lines;
        QTreeWidget* tree = profiles().detailsTree();
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            for (int r = 0; r < group->childCount(); ++r)
                lines.append(group->text(0) + QLatin1Char('/') + group->child(r)->text(0) + QLatin1Char('=') +
                             group->child(r)->text(1));
        }
        return lines;
    }
    // Saves through the main window's "Save As..." dialog.
    void saveAs(const QString& name, const QString& description)
    {
        // If the name or description is refused, the Ok check fails and returns from this helper
        // before any click; the test is still marked failed.
        ProfileSaveDialog* save = dialog.saveAsDialog();
        save->show();
        save->nameField()->setText(name);
        save->descriptionField()->setPlainText(description);
        QVERIFY(save->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
        save->buttonBox()->button(QDialogButtonBox::Ok)->click();
    }
    // The profile dialog updates the details and its Edit and Delete buttons when the current row
    // changes, so the tests select rows through this.
    void choose(const QString& name)
    {
        profiles().profileTable()->setCurrentCell(rowOf(name), 0);
    }
};

QString fileText(const QString& path)
{
    return q(contentOf(path.toStdString()).value_or("<none>"));
}

// The values of one key in the settings an apply would write, sorted.
QStringList gathered(ProfileWindow& w, const QString& key)
{
    // The map can hold one key several times (each stored watermark is its own
    // CustomWatermarkStore entry), so every entry is compared; sorting makes the result
    // independent of map order.
    const SettingsMap settings = w.dialog.settingsCollector().gatherSettings();
    QStringList values;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (it.key() == key)
            values.append(it.value());
    }
    values.sort();
    return values;
}

// The IDs and descriptions the account list window shows, as "ID=description".
QStringList accountListRows(JobTab* job)
{
    // Opens the list window, reads columns 0 and 1, then closes it with Cancel so later steps do
    // not find it still open.
    job->accountListButton()->click();
    QStringList rows;
    QTableWidget* table = job->accountTable();
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(table->item(row, 0)->text() + QLatin1Char('=') + table->item(row, 1)->text());
    job->accountListButtons()->button(QDialogButtonBox::Cancel)->click();
    return rows;
}

} // namespace

class ProfileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Must run as an ordinary account: the ppd4 check needs a folder made by the test's own
    // account, and QVERIFY2 fails at once when the effective user is the superuser.
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void titlesAndButtonTexts()
    {
        ProfileWindow w;
        ProfileDialog& p = w.profiles();
        QCOMPARE(p.windowTitle(), QStringLiteral("Profiles"));
        // Only a floor on the minimum size is checked, at least 450 by 500.
        QVERIFY(p.minimumSize().width() >= 450 && p.minimumSize().height() >= 500);
        QCOMPARE(p.saveButton()->text(), QStringLiteral("Save..."));
        QCOMPARE(p.saveDialog()->windowTitle(), QStringLiteral("Save Profiles"));
        QCOMPARE(w.dialog.saveAsDialog()->windowTitle(), QStringLiteral("Save Profile"));
        QCOMPARE(p.editDialog()->windowTitle(), QStringLiteral("Edit Profile"));
        QCOMPARE(p.detailsTree()->headerItem()->text(0), QStringLiteral("Item"));
        // No context help button in the title bar.
        QVERIFY(!(p.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    // The main window's buttons lead to the profile windows and to About.
    void mainWindowButtons()
    {
        // "fresh" has only the [Profile] line and no model line, yet is listed.
        ProfileWindow w;
        w.writeProfile(QStringLiteral("fresh"), "[Profile]\n");
        // (A printer selection enables it; the window here was loaded directly.)
        w.dialog.profilesButton()->setEnabled(true);
        w.dialog.profilesButton()->click();
        QVERIFY(w.profiles().isVisible());
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "fresh"}));
        w.profiles().buttonBox()->button(QDialogButtonBox::Close)->click();
        QVERIFY(!w.profiles().isVisible());
        w.dialog.saveAsButton()->click();
        QVERIFY(w.dialog.saveAsDialog()->isVisible());
        w.dialog.saveAsDialog()->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!w.dialog.saveAsDialog()->isVisible());
        // The About box is modal; the closer presses its Cancel and records its class, so the
        // click returns.
        ModalCloser closer;
        closer.then(pressCancel);
        w.dialog.aboutButton()->click();
        QCOMPARE(closer.classes(), QStringList{QStringLiteral("AboutDialog")});
    }

    // A profile holds what the pages gave; loading it gives the same again.
    void savedProfileLoadsBackIdentical()
    {
        // Moves duplex and collate away from the defaults so that the Factory Default load below
        // can be seen to undo them.
        ProfileWindow w;
        w.dialog.generalTab()->duplexGroup()->button(1)->click();
        w.dialog.generalTab()->collateGroup()->button(0)->click();
        // Captured before saving; both the file text and the reload are checked against this map.
        const SettingsMap chosen = w.dialog.settingsCollector().gatherSettings();
        w.saveAs(QStringLiteral("Weekly"), QStringLiteral("first line\nsecond line"));
        // Expected layout: "[Profile]", the model name in brackets, the description with each line
        // break stored as backslash-n (so "first line\nsecond line" stays one line), then the
        // settings text of the captured map.
        QCOMPARE(fileText(w.userFile(QStringLiteral("Weekly.cfg"))),
                 QStringLiteral("[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=first line\\nsecond line\n") +
                     QString::fromUtf8(settingsFileText(chosen)));

        // "Factory Default": the pages show the PPD's defaults again.
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("Factory Default"));
        w.profiles().buttonBox()->button(QDialogButtonBox::Ok)->click();
        // Factory Default selects the user folder itself rather than a profile file.
        QCOMPARE(w.state.selectedSettingsPath, w.state.userDir.path());
        QVERIFY(w.dialog.settingsCollector().gatherSettings() != chosen);
        // Duplex back at index 0, which these tests treat as the PPD's default.
        QCOMPARE(w.dialog.generalTab()->duplexGroup()->checkedIndex(), 0);

        w.choose(QStringLiteral("Weekly"));
        // Apply loads the profile; the gathered settings must serialise to the same text as before
        // saving, and no message box may appear.
        w.profiles().buttonBox()->button(QDialogButtonBox::Apply)->click();
        QCOMPARE(w.state.selectedSettingsPath, w.userFile(QStringLiteral("Weekly.cfg")));
        QCOMPARE(settingsFileText(w.dialog.settingsCollector().gatherSettings()), settingsFileText(chosen));
        QVERIFY(w.boxes.shown().isEmpty());
    }

    // The stored watermarks and account IDs are the user's, not the profile's:
    // a load keeps every one of them, those stored in this session included;
    // a saved profile adds the entries it carries, and where it names one the
    // user stores too, the user's entry stays as the user stored it.
    void storesKeptAcrossProfileLoads()
    {
        ProfileWindow w;
        // Starts from stored settings holding one watermark "Mine" and one account ID 1234 named
        // Sales.
        w.load(orv::test::openModelPpd("orvalin-cirra-c5260.ppd"), orv::test::openModelPpd("orvalin-cirra-c5260.ppd"),
               QStringLiteral("CustomWatermarkStore=Mine=1 2 3 4 0 0 1\nCustomAccountIDStore=1234=Sales\n"));
        WatermarkTab* watermark = w.dialog.watermarkTab();
        JobTab* job = w.dialog.jobTab();
        // Switches the watermark on, types "Fresh" and stores it with New, so one entry is added
        // during this session.
        watermark->watermarkSwitch()->checkBox()->click();
        watermark->customTextEdit()->setText(QStringLiteral("Fresh"));
        watermark->newButton()->click();
        const QString mine = QStringLiteral("Mine=1 2 3 4 0 0 1");
        QVERIFY2(gathered(w, QStringLiteral("CustomWatermarkStore")).contains(mine),
                 qPrintable(gathered(w, QStringLiteral("CustomWatermarkStore")).join(QLatin1Char('|'))));

        // After Factory Default, the session entry "Fresh" and the stored "Mine" both remain, and
        // Mine is gathered exactly once.
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("Factory Default"));
        w.profiles().buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(watermark->customWatermarks().keys(), (QStringList{"Fresh", "Mine"}));
        QCOMPARE(gathered(w, QStringLiteral("CustomWatermarkStore")).filter(mine), QStringList{mine});
        QCOMPARE(gathered(w, QStringLiteral("CustomAccountIDStore")), QStringList{"1234=Sales"});
        // The defaults have accounting off; on, the list shows the stored IDs.
        job->accountingSwitch()->checkBox()->click();
        QCOMPARE(accountListRows(job), QStringList{"1234=Sales"});

        // The Team profile names "Mine" and ID 1234 with values of its own, adds "Shared" and
        // 5678, and selects Shared and 5678.
        w.writeProfile(QStringLiteral("Team"), "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=\n"
                                               "CustomWatermarkStore=Mine=0 0 0 0 0 0 0\n"
                                               "CustomWatermarkStore=Shared=2 3 1 5 0 0 0\n"
                                               "CustomWatermarkSet=Shared\nWren=True\n"
                                               "CustomAccountIDStore=1234=Other\nCustomAccountIDStore=5678=Team\n"
                                               "CustomAccountID=5678\nOmManagment=5678\n");
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("Team"));
        w.profiles().buttonBox()->button(QDialogButtonBox::Apply)->click();
        // Shared is added while Mine keeps the user's values, not the profile's zeros.
        QCOMPARE(watermark->customWatermarks().keys(), (QStringList{"Fresh", "Mine", "Shared"}));
        QCOMPARE(watermark->customWatermarks().value(QStringLiteral("Mine")), (WatermarkLook{1, 2, 3, 4, 0, 0, 1}));
        QCOMPARE(watermark->textCombo()->currentText(), QStringLiteral("Shared"));
        QCOMPARE(gathered(w, QStringLiteral("CustomWatermarkStore")).filter(QStringLiteral("Mine=")), QStringList{mine});
        // 1234 stays Sales and 5678=Team is added; the account combo follows the profile's
        // CustomAccountID.
        QCOMPARE(gathered(w, QStringLiteral("CustomAccountIDStore")), (QStringList{"1234=Sales", "5678=Team"}));
        QCOMPARE(job->accountListCombo()->currentText(), QStringLiteral("5678"));
        QCOMPARE(accountListRows(job), (QStringList{"1234=Sales", "5678=Team"}));
        QVERIFY(w.boxes.shown().isEmpty());
    }

    void listFollowsSavesEditsAndDeletes()
    {
        ProfileWindow w;
        w.writeProfile(QStringLiteral("zeta"), "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=\n");
        w.writeProfile(QStringLiteral("Alpha"), "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=\n");
        // Office.cfg (the queue's own settings, no [Profile] line) and the dot-file must both stay
        // out of the list.
        w.root.write("alice/Office.cfg", "Duplex=None\n");
        w.root.write("alice/.hidden.cfg", "[Profile]\n");
        w.profiles().fillProfileTable();
        // Factory Default first, then the profiles: Alpha before zeta.
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "Alpha", "zeta"}));
        // Rows that were not there before are new: the first becomes current.
        QCOMPARE(w.currentRowText(), QStringLiteral("Alpha"));
        w.choose(QStringLiteral("Factory Default"));
        QVERIFY(!w.profiles().editButton()->isEnabled());
        QVERIFY(!w.profiles().deleteButton()->isEnabled());

        w.choose(QStringLiteral("zeta"));
        QVERIFY(w.profiles().editButton()->isEnabled());
        // A profile saved meanwhile becomes the current row.
        w.saveAs(QStringLiteral("middle"), QString());
        w.profiles().fillProfileTable();
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "Alpha", "middle", "zeta"}));
        QCOMPARE(w.currentRowText(), QStringLiteral("middle"));
        // Otherwise the current row stays.
        w.choose(QStringLiteral("zeta"));
        w.profiles().fillProfileTable();
        QCOMPARE(w.currentRowText(), QStringLiteral("zeta"));

        // Deleting removes zeta.cfg and moves the current row to Factory Default, while
        // selectedSettingsPath still names the deleted file and Office.cfg is untouched.
        w.profiles().deleteButton()->click();
        QVERIFY(!fs::exists(w.userFile(QStringLiteral("zeta.cfg")).toStdString()));
        QCOMPARE(w.state.selectedSettingsPath, w.userFile(QStringLiteral("zeta.cfg")));
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "Alpha", "middle"}));
        QCOMPARE(w.currentRowText(), QStringLiteral("Factory Default"));
        QVERIFY(fs::exists(w.userFile(QStringLiteral("Office.cfg")).toStdString()));
    }

    void saveButtonFollowsTheConstraintCheck()
    {
        ProfileWindow w;
        // The flag is changed while the window is hidden; the Save button's state is checked only
        // after show.
        w.state.settingsConsistent = false;
        w.profiles().show();
        QVERIFY(!w.profiles().saveButton()->isEnabled());
        w.profiles().hide();
        w.state.settingsConsistent = true;
        w.profiles().show();
        QVERIFY(w.profiles().saveButton()->isEnabled());
        w.profiles().hide();
    }

    // 25 profiles: only the limit is told; with 24 the dialog opens.
    void profileLimit()
    {
        ProfileWindow w;
        // Twenty-five profiles p0 to p24, with [Profile] lines only, reach the count at which
        // saving is refused.
        for (int i = 0; i < 25; ++i)
            w.writeProfile(QStringLiteral("p%1").arg(i), "[Profile]\n");
        ModalCloser closer;
        // exec returns Rejected without showing the save dialog (the closer sees no modal); the
        // only trace is one box titled "Save Profile".
        QCOMPARE(w.profiles().saveDialog()->exec(), int(QDialog::Rejected));
        QVERIFY(closer.classes().isEmpty());
        QCOMPARE(w.boxes.shown().size(), 1);
        QCOMPARE(w.boxes.shown().front().title, QStringLiteral("Save Profile"));
        QCOMPARE(w.boxes.shown().front().text,
                 QStringLiteral("The profile could not be added. A maximum profile count of 25 has been reached."));

        // With 24 left, the dialog opens and is cancelled, and no further box appears.
        fs::remove(w.userFile(QStringLiteral("p0.cfg")).toStdString());
        closer.then(pressCancel);
        w.profiles().saveDialog()->exec();
        QCOMPARE(closer.classes(), QStringList{QStringLiteral("ProfileSaveDialog")});
        QCOMPARE(w.boxes.shown().size(), 1);
    }

    void nameChecks()
    {
        ProfileWindow w;
        ProfileSaveDialog* save = w.dialog.saveAsDialog();
        save->show();
        QPushButton* ok = save->buttonBox()->button(QDialogButtonBox::Ok);
        // Ok starts disabled while the name is empty.
        QVERIFY(!ok->isEnabled());
        // Each of these names must keep Ok disabled: the factory name in lower case, a leading
        // dot, a slash and a backquote, among others.
        for (const char* refused : {"factory default", "Werkseinstellung", ".hidden", "/x", "a`b"}) {
            save->nameField()->setText(QString::fromUtf8(refused));
            QVERIFY2(!ok->isEnabled(), refused);
        }
        save->nameField()->setText(QStringLiteral("fine"));
        QVERIFY(ok->isEnabled());
        // A 1025-character description disables Ok even with a valid name.
        save->descriptionField()->setPlainText(QString(1025, QLatin1Char('d')));
        QVERIFY(!ok->isEnabled());
        // The selected queue's own name is refused with a box, exactly.
        save->descriptionField()->clear();
        // "Office" passes the field checks, so Ok stays enabled; the refusal comes only on click,
        // as a box, and no profile file of that name may appear.
        save->nameField()->setText(QStringLiteral("Office"));
        ok->click();
        QCOMPARE(w.boxes.shown().size(), 1);
        QCOMPARE(w.boxes.shown().front().text, QStringLiteral("This name is reserved"));
        QVERIFY(!fs::exists(w.userFile(QStringLiteral("Office.cfg")).toStdString()) ||
                !fileText(w.userFile(QStringLiteral("Office.cfg"))).startsWith(QLatin1String("[Profile]")));
        save->hide();
    }

    // The edit keeps every line but the description; a rename onto another
    // profile asks first, and No keeps both.
    void editRenamesAndAsksBeforeReplacing()
    {
        ProfileWindow w;
        const std::string a = "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=old\nDuplex=DuplexTumble\n";
        const std::string b = "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=b\nDuplex=None\n";
        w.writeProfile(QStringLiteral("a"), a);
        w.writeProfile(QStringLiteral("b"), b);
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("a"));

        ModalCloser closer;
        // The edit opens as a modal; this action renames "a" onto "b", presses Ok, gets No from
        // the recorded box, finds the dialog still open and cancels it.
        closer.then([](QWidget* modal) {
            auto* edit = qobject_cast<ProfileEditDialog*>(modal);
            QCOMPARE(edit->nameField()->text(), QStringLiteral("a"));
            QCOMPARE(edit->descriptionField()->toPlainText(), QStringLiteral("old"));
            edit->nameField()->setText(QStringLiteral("b"));
            edit->descriptionField()->setPlainText(QStringLiteral("new\ntext"));
            pressOk(modal);
            // No: both stay, the dialog stays open.
            QVERIFY(modal->isVisible());
            pressCancel(modal);
        });
        // The recorded answer is set before the click, since the question is asked while the edit
        // is open.
        w.boxes.setNextAnswer(MessageBoxAnswer::No);
        w.profiles().editButton()->click();
        QCOMPARE(w.boxes.shown().size(), 1);
        QCOMPARE(w.boxes.shown().front().buttons, MessageBoxRequest::Buttons::YesNo);
        QCOMPARE(w.boxes.shown().front().text, QStringLiteral("A profile named \"b\" exists already. Replace it?"));
        QCOMPARE(fileText(w.userFile(QStringLiteral("a.cfg"))), q(a));
        QCOMPARE(fileText(w.userFile(QStringLiteral("b.cfg"))), q(b));

        // Second round with Yes: a.cfg goes away and b.cfg gets a's lines (Duplex=DuplexTumble)
        // with the new description, escaped as backslash-n.
        closer.then([](QWidget* modal) {
            auto* edit = qobject_cast<ProfileEditDialog*>(modal);
            edit->nameField()->setText(QStringLiteral("b"));
            edit->descriptionField()->setPlainText(QStringLiteral("new\ntext"));
            pressOk(modal);
        });
        w.boxes.setNextAnswer(MessageBoxAnswer::Yes);
        w.choose(QStringLiteral("a"));
        w.profiles().editButton()->click();
        QVERIFY(!fs::exists(w.userFile(QStringLiteral("a.cfg")).toStdString()));
        QCOMPARE(fileText(w.userFile(QStringLiteral("b.cfg"))),
                 QStringLiteral("[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=new\\ntext\nDuplex=DuplexTumble\n"));
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "b"}));

        // A plain rename asks nothing.
        closer.then([](QWidget* modal) {
            qobject_cast<ProfileEditDialog*>(modal)->nameField()->setText(QStringLiteral("c"));
            pressOk(modal);
        });
        w.choose(QStringLiteral("b"));
        w.profiles().editButton()->click();
        QCOMPARE(w.boxes.shown().size(), 2);
        QCOMPARE(w.rows(), (QStringList{"Factory Default", "c"}));
        QCOMPARE(w.currentRowText(), QStringLiteral("c"));
    }

    void detailsOfAProfile()
    {
        ProfileWindow w;
        // The profile repeats Duplex, names a MediaType the model lacks, and has no Page insert
        // line.
        w.writeProfile(QStringLiteral("shown"), "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=line one\\nline two\n"
                                                "Duplex=DuplexNoTumble\nDuplex=DuplexTumble\nMediaType=Bogus\n"
                                                "OmCoverModeEnabled=True\nEMailNotification=off\nCustomJobName=x\n"
                                                "OmCoverModeValue=16\n");
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("shown"));
        const QStringList details = w.details();
        // The description's backslash-n is shown as a real line break, and an unknown choice shows
        // "ERROR 1".
        for (const char* line : {"Profiles/Description=line one\nline two", "Basic/Media type=ERROR 1",
                                 "Publishing/Cover mode=On", "Job/Job name=On", "Job/Job e-mail notification=Off"})
            QVERIFY2(details.contains(QString::fromUtf8(line)), qPrintable(details.join(QLatin1Char('|'))));
        // The two Duplex lines give one row only, and it is no error.
        QVERIFY(details.filter(QStringLiteral("Basic/Duplex=")).size() == 1);
        QVERIFY(!details.filter(QStringLiteral("Basic/Duplex=")).front().endsWith(QLatin1String("ERROR 1")));
        QVERIFY(details.filter(QStringLiteral("Page insert")).isEmpty());
        // profileDescription returns the stored text with its backslash-n unchanged.
        QCOMPARE(w.profiles().profileDescription(QStringLiteral("shown")), QStringLiteral("line one\\nline two"));

        // A model that is not there, or a model line that points elsewhere: "ERROR 3".
        for (const char* model : {"[Orvalin Z9]", "[Orvalin/../../../etc/x]"}) {
            w.writeProfile(QStringLiteral("lost"),
                           std::string("[Profile]\n") + model + "\nProfileDescription=kept\nDuplex=None\n");
            w.profiles().fillProfileTable();
            w.choose(QStringLiteral("lost"));
            QCOMPARE(w.details(), (QStringList{"Profiles/Description=ERROR 3", "Basic/Duplex=ERROR 3"}));
            QCOMPARE(w.profiles().profileDescription(QStringLiteral("lost")), QStringLiteral("kept"));
        }

        // The data root's "ppd4" made and filled by an account (here the test's
        // own) is no model folder, whatever it holds.
        w.state.modelPpdFolder = q(w.root.str() + "/ppd4");
        w.profiles().fillProfileTable();
        w.choose(QStringLiteral("shown"));
        QVERIFY2(w.details().filter(QStringLiteral("ERROR 3")).size() == w.details().size() && !w.details().isEmpty(),
                 qPrintable(w.details().join(QLatin1Char('|'))));
    }

    // The details show a watermark text as it prints, in every language:
    // the model's texts are no captions.
    void watermarkTextShownAsItPrints()
    {
        ProfileWindow w;
        w.writeProfile(QStringLiteral("marked"), "[Profile]\n[Orvalin Cirra C5260]\nWren=True\nWtxt=Confidential\n");
        w.profiles().fillProfileTable();
        // LC_ALL is restored before any check, so a failing check in one locale does not leave the
        // next test in that locale.
        const QByteArray was = qgetenv("LC_ALL");
        for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "pt_PT.UTF-8"}) {
            qputenv("LC_ALL", locale);
            // Choosing Factory Default first makes the next choice a change of row, so the details
            // are built again under the new locale.
            w.choose(QStringLiteral("Factory Default"));
            w.choose(QStringLiteral("marked"));
            const QStringList details = w.details();
            qputenv("LC_ALL", was);
            QVERIFY2(details.contains(QStringLiteral("Watermark/Text=Confidential")),
                     qPrintable(locale + QStringLiteral(": ") + details.join(QLatin1Char('|'))));
            // The localised model's own switch text shows the language was in use.
            QVERIFY2(!details.contains(QStringLiteral("Watermark/Watermark=On")), locale);
        }
    }

    // Row 0: the PPD's defaults; the publishing features and the login "Off".
    void factoryDefaults()
    {
        ProfileWindow w;
        w.profiles().fillProfileTable();
        QStringList details = w.details();
        for (const char* line : {"Publishing/Cover mode=Off", "Publishing/Page insert=Off",
                                 "Publishing/Transparency interleaving=Off", "Job/User login=Off"})
            QVERIFY2(details.contains(QString::fromUtf8(line)), qPrintable(details.join(QLatin1Char('|'))));

        // The raster model's row 0 has no publishing group.
        ProfileWindow raster("jxmevo-lumo-m3040.ppd");
        raster.profiles().fillProfileTable();
        details = raster.details();
        QVERIFY(details.filter(QStringLiteral("Publishing/")).isEmpty());
        QVERIFY(details.contains(QStringLiteral("Job/User login=Off")));

        // Without a printer the tree is empty.
        w.state.currentPpd.reset();
        w.profiles().fillProfileTable();
        QVERIFY(w.details().isEmpty());
    }

    void valueTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // Expected texts: a choice's caption, "ERROR 1" for a choice the model lacks, fixed texts
        // for OCCollate1's Custom1 and Custom2, On/Off for switches, the value itself for an
        // address, "ERROR 2" for an unknown key.
        QTest::newRow("choice text") << "Duplex" << "None" << "Off";
        QTest::newRow("unknown choice") << "Duplex" << "Sideways" << "ERROR 1";
        QTest::newRow("private print") << "OCCollate1" << "Custom1" << "Private print";
        QTest::newRow("custom box") << "OCCollate1" << "Custom2" << "Custom box";
        QTest::newRow("switch on") << "OmIntLvEnabled" << "True" << "On";
        QTest::newRow("switch off") << "UserLogin" << "False" << "Off";
        QTest::newRow("address") << "EMailNotification" << "a@b.example" << "a@b.example";
        QTest::newRow("unknown key") << "NoSuchKey" << "x" << "ERROR 2";
    }

    void valueTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, text);
        orv::PpdHandle ppd = orv::test::openModelPpd("orvalin-cirra-c5260.ppd");
        // The Custom1 and Custom2 rows test the texts used when the model does not list those
        // choices; if the model does list one, its caption would apply, so the row is skipped.
        if (key == QLatin1String("OCCollate1") && orv::ppd::findChoice(orv::ppd::findOption(ppd.get(), key), value))
            QSKIP("the model lists the choice itself");
        QCOMPARE(profileValueText(ppd.get(), key, value), text);
        // Without a PPD every key gives "ERROR 3", whatever its value.
        QCOMPARE(profileValueText(nullptr, key, value), QStringLiteral("ERROR 3"));
    }
};

// Runs every slot of ProfileDialogTest under a QApplication.
QTEST_MAIN(ProfileDialogTest)
#include "ProfileDialogTest.moc"
