// The main window: its shell per edition, the tab column, the buttons, the
// CUPS version probe, and the ties between pages that bind one keyword.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/Tab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvTabBar.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A page binding widgets to keywords, to tie pages together.
class BindingTab : public Tab
{
public:
    BindingTab(OrvDialog* owner, const QHash<QString, QWidget*>& bound) : Tab(owner->pageServices())
    {
        owner->connectPage(this);
        m_bound = bound;
        createWidgets();
    }
    void initTabName() override { m_pageName = tabName(); }
    void createWidgets() override
    {
        m_pageName = QStringLiteral("Binding");
        for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
            it.value()->setParent(this);
            m_optionWidgets.insert(it.key(), it.value());
        }
    }
    bool isSupported() const override { return true; }

private:
    QHash<QString, QWidget*> m_bound;
};

// A main window of its own, with recording boxes and commands, for one test.
struct Window {
    explicit Window(const QString& appName = QStringLiteral("orvdialog4"))
        : state(q(root.str()), QStringLiteral("alice"), appName)
    {
    }
    // Made on first use, so a test can script the commands before.
    OrvDialog& dialog()
    {
        if (!made)
            made = std::make_unique<OrvDialog>(state, Services{boxes, runner});
        return *made;
    }

    orv::test::TempDir root{"orvroot"};
    AppState state;
    RecordingMessageBoxes boxes;
    RecordingCommandRunner runner;
    std::unique_ptr<OrvDialog> made;
};

ComboBoxEx* combo(int items)
{
    auto* box = new ComboBoxEx(nullptr);
    for (int i = 0; i < items; ++i)
        box->addItem(QString::number(i));
    return box;
}

} // namespace

class OrvDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void shellOfEachEdition_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("logo");
        QTest::newRow("maker") << "orvdialog4" << "Orvalin Setora" << true;
        QTest::newRow("first partner") << "jx_mevo_dialog4" << "Setora" << false;
        QTest::newRow("second partner") << "dalmorin_dialog4" << "Setora" << false;
        QTest::newRow("other name") << "orvdialog4-test" << "Setora" << false;
    }

    void shellOfEachEdition()
    {
        QFETCH(QString, appName);
        QFETCH(QString, title);
        QFETCH(bool, logo);
        Window window(appName);
        OrvDialog& dialog = window.dialog();

        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.size(), QSize(800, 735));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QPushButton* about = dialog.aboutButton();
        QCOMPARE(about->focusPolicy(), Qt::NoFocus);
        if (logo) {
            QVERIFY(about->text().isEmpty());
            QVERIFY(!about->icon().isNull());
            QCOMPARE(about->iconSize(), QSize(148, 32));
            QCOMPARE(about->styleSheet(), QStringLiteral("padding-left: -100px; border: none; outline: none;"));
        } else {
            QCOMPARE(about->text(), QStringLiteral("About"));
            QVERIFY(about->icon().isNull());
            QCOMPARE(about->minimumWidth(), 100);
            QCOMPARE(about->maximumWidth(), 100);
        }
        QVERIFY(window.boxes.shown().isEmpty());
    }

    // No printer selected: the eight pages in their order, only the printer
    // page's tab visible, OK, Apply and the profile buttons disabled.
    void startsWithoutPrinter()
    {
        Window window;
        OrvDialog& dialog = window.dialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        OrvTabWidget* tabs = dialog.tabWidget();
        QCOMPARE(tabs->tabPosition(), QTabWidget::West);
        QCOMPARE(tabs->count(), 8);
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i) {
            names.append(tabs->tabText(i));
            QCOMPARE(tabs->widget(i), dialog.tabs().at(i));
            QVERIFY(!tabs->tabIcon(i).isNull());
        }
        QCOMPARE(names, (QStringList{"Printer", "Basic", "Layout", "Finishing", "Imaging", "Publishing", "Job",
                                     "Watermark"}));
        QVERIFY(tabs->isTabEnabled(0));
        QVERIFY(tabs->orvTabBar()->tabRect(0).height() > 0);
        for (int i = 1; i < tabs->count(); ++i) {
            QVERIFY(!tabs->isTabEnabled(i));
            // A disabled tab is drawn with no size: the page vanishes from the column.
            QVERIFY2(tabs->orvTabBar()->tabRect(i).isEmpty(), qPrintable(tabs->tabText(i)));
        }
        QCOMPARE(tabs->orvTabBar()->iconSize(), QSize(28, 28));

        QDialogButtonBox* buttons = dialog.buttonBox();
        QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(!buttons->button(QDialogButtonBox::Apply)->isEnabled());
        QVERIFY(buttons->button(QDialogButtonBox::Cancel)->isEnabled());
        for (QAbstractButton* b : buttons->buttons())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY(!dialog.saveAsButton()->isEnabled());
        QVERIFY(!dialog.profilesButton()->isEnabled());
        QCOMPARE(dialog.saveAsButton()->text(), QStringLiteral("Save As..."));
        QCOMPARE(dialog.profilesButton()->text(), QStringLiteral("Profiles..."));

        // Cancel closes the window without anything else.
        buttons->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // With a PPD the pages it supports get their tabs back.
    void tabsFollowThePpd()
    {
        Window window;
        OrvDialog& dialog = window.dialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        window.state.currentPpd = orv::test::openTestPpd(window.root, {{"Stpl", "Wren"}, {}});
        for (Tab* page : dialog.tabs())
            dialog.updateTabEnabled(page);
        QTest::qWait(0);
        OrvTabWidget* tabs = dialog.tabWidget();
        QStringList visible;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i) && !tabs->orvTabBar()->tabRect(i).isEmpty())
                visible.append(tabs->tabText(i));
        }
        QCOMPARE(visible, (QStringList{"Printer", "Basic", "Finishing", "Watermark"}));
    }

    void probesTheCupsVersionOnce()
    {
        Window window;
        window.runner.script({QStringLiteral("dpkg"), {QStringLiteral("-s"), QStringLiteral("cups")}, {}},
                             exitedWith(0, "Package: cups\nVersion: 2.4.2-3+deb12u8\n"));
        window.dialog();
        // Not at the start: when a queue's PPD is first opened.
        QVERIFY(window.runner.commands().isEmpty());
        QCOMPARE(knownCupsVersion(window.state), (CupsVersion{2, 4, 2}));
        QCOMPARE(knownCupsVersion(window.state), (CupsVersion{2, 4, 2}));
        // rpm (not installed here) and dpkg, once each; no scheduler, so no lpstat.
        QCOMPARE(window.runner.commands().size(), 2);
    }

    // The Tab key never moves the focus between widgets.
    void tabKeyKeepsTheFocus()
    {
        Window window;
        OrvDialog& dialog = window.dialog();
        auto* first = new QLineEdit(dialog.tabs().front());
        auto* second = new QLineEdit(dialog.tabs().front());
        Q_UNUSED(second);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        first->setFocus();
        QVERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Backtab);
        QVERIFY(first->hasFocus());
    }

    // Widgets of two pages bound to one keyword move together; widgets of
    // different kinds, and the toner-saving keyword, are not tied.
    void pagesBindingOneKeywordMoveTogether()
    {
        Window window;
        OrvDialog& dialog = window.dialog();

        ComboBoxEx* duplexA = combo(3);
        ComboBoxEx* duplexB = combo(3);
        auto* collateA = new QCheckBox;
        auto* collateB = new QCheckBox;
        ComboBoxEx* foldCombo = combo(2);
        auto* foldBox = new QCheckBox;
        ComboBoxEx* tospA = combo(2);
        ComboBoxEx* tospB = combo(2);
        BindingTab first(&dialog, {{"Duplex", duplexA}, {"Coll", collateA}, {"Fold", foldCombo}, {"Tosp", tospA}});
        BindingTab second(&dialog, {{"Duplex", duplexB}, {"Coll", collateB}, {"Fold", foldBox}, {"Tosp", tospB}});
        linkSharedOptionWidgets({&first, &second});

        duplexB->setCurrentIndex(2);
        QCOMPARE(duplexA->currentIndex(), 2);
        duplexA->setCurrentIndex(1);
        QCOMPARE(duplexB->currentIndex(), 1);

        collateA->click();
        QVERIFY(collateB->isChecked());
        collateB->click();
        QVERIFY(!collateA->isChecked());
        // Only a click ties check boxes, so setting one by program cannot loop.
        collateA->setChecked(true);
        QVERIFY(!collateB->isChecked());

        foldBox->click();
        foldCombo->setCurrentIndex(1);
        QVERIFY(foldBox->isChecked());
        tospA->setCurrentIndex(1);
        QCOMPARE(tospB->currentIndex(), 0);
    }
};

QTEST_MAIN(OrvDialogTest)
#include "OrvDialogTest.moc"
