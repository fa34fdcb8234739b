// The page base class and the pages' support tests: which PPD makes a page's
// tab appear.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/Tab.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QTest>

namespace {

// A page without a name, as a page whose initTabName forgot to set it.
class NamelessTab : public Tab
{
public:
    // Builds the page the way the dialog's pages are built: the base gets the dialog's page
    // services, the dialog connects the page, and only then does createWidgets run, which here
    // adds nothing.
    explicit NamelessTab(OrvDialog* owner) : Tab(owner->pageServices())
    {
        owner->connectPage(this);
        createWidgets();
    }
    // tabName is read while the name is still empty, so it reports the error. The test then reads
    // tabName a second time but expects only one message box.
    void initTabName() override { m_pageName = tabName(); }
    void createWidgets() override {}
    // Always supported, so no PPD is needed to build this page.
    bool isSupported() const override { return true; }
};

} // namespace

class TabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Refuses to run with an effective user id of 0; the message names the runner to use
        // instead.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        // Runs once, before any page is built, for every test function that follows.
        initSettingsResources();
    }

    // Each test function gets a fresh window, so message boxes, state and the PPD from one
    // function never reach the next.
    void init() { m_window = std::make_unique<PageWindow>(); }
    void cleanup() { m_window.reset(); }

    void baseStyleMarginsAndEmptyState()
    {
        // The page lives on the stack and goes out of scope before cleanup destroys the window
        // that is its parent.
        NamelessTab page(&m_window->dialog);
        QCOMPARE(page.parentWidget(), &m_window->dialog);
        // The exact base style sheet gives each of the four widget types an 8px bottom margin.
        QCOMPARE(page.styleSheet(),
                 QStringLiteral("ComboBoxEx{ margin-bottom: 8px }OrvButtonGroup{ margin-bottom: 8px }QCheckBox{ "
                                "margin-bottom: 8px }OrvCheckBoxButton{ margin-bottom: 8px }"));
        QCOMPARE(page.contentsMargins(), QMargins(10, 10, 10, 10));
        QVERIFY(!page.hasConflict());
        // The conflict flag starts off and follows setConflicted.
        page.setConflicted(true);
        QVERIFY(page.hasConflict());
        QVERIFY(page.extraSettings().isEmpty());
        QVERIFY(page.optionWidgetMap().isEmpty());
        // Both icons exist even for a page with no name.
        QVERIFY(!page.tabIcon().isNull());
        QVERIFY(!page.tabConstraintIcon().isNull());
    }

    void emptyNameIsToldAndShownAsError()
    {
        NamelessTab page(&m_window->dialog);
        page.initTabName();
        QCOMPARE(page.tabName(), QStringLiteral("ERROR"));
        QCOMPARE(m_window->boxes.shown().size(), 1);
        QCOMPARE(m_window->boxes.shown().front().text, QStringLiteral("ERROR: tabName not init'd!"));
        // The error box carries only text; its title is empty.
        QVERIFY(m_window->boxes.shown().front().title.isEmpty());
    }

    void pagesNameThemselves()
    {
        // The lists are parallel: the i-th page must have the i-th name and the i-th icon stem.
        const QStringList names{"Printer", "Basic", "Layout", "Finishing", "Imaging", "Publishing", "Job", "Watermark"};
        const QStringList stems{"printer", "basic", "layout", "finishing", "imaging", "publishing", "job", "watermark"};
        // QIcon has no equality, so both icons are rendered at 28x28 and their images are
        // compared.
        auto image = [](const QIcon& icon) { return icon.pixmap(QSize(28, 28)).toImage(); };
        QStringList seen;
        for (Tab* page : m_window->dialog.tabs()) {
            page->initTabName();
            seen.append(page->tabName());
            // After the append, seen.size() - 1 is the current page's index. For the third page
            // that is stems.at(2), giving ":/icons/tab-layout" plus ".svg" or "-constraint.svg".
            const QString picture = QStringLiteral(":/icons/tab-") + stems.at(seen.size() - 1);
            QCOMPARE(image(page->tabIcon()), image(QIcon(picture + QStringLiteral(".svg"))));
            QCOMPARE(image(page->tabConstraintIcon()), image(QIcon(picture + QStringLiteral("-constraint.svg"))));
        }
        // Checks both the names and the order that tabs() returns them in.
        QCOMPARE(seen, names);
        // No page reached the empty-name error.
        QVERIFY(m_window->boxes.shown().isEmpty());
    }

    // Which pages apply to a PPD: the options (and job attributes) each binds.
    void supportFollowsThePpd_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("attributes"); // name=value
        QTest::addColumn<QStringList>("supported");
        // Printer and Basic appear for every PPD in this table, including an empty one.
        QTest::newRow("no options") << QStringList{} << QStringList{} << QStringList{"Printer", "Basic"};
        QTest::newRow("booklet") << QStringList{"OCBooklet"} << QStringList{}
                                 << QStringList{"Printer", "Basic", "Layout"};
        QTest::newRow("fold") << QStringList{"Fold"} << QStringList{} << QStringList{"Printer", "Basic", "Layout"};
        // FldA alone does not bring up Layout, while Fold does.
        QTest::newRow("first fold alone") << QStringList{"FldA"} << QStringList{} << QStringList{"Printer", "Basic"};
        QTest::newRow("staple") << QStringList{"Stpl"} << QStringList{}
                                << QStringList{"Printer", "Basic", "Finishing"};
        QTest::newRow("toner saving alone") << QStringList{"Tosp"} << QStringList{} << QStringList{"Printer", "Basic"};
        QTest::newRow("halftone") << QStringList{"JCLHalftone"} << QStringList{}
                                  << QStringList{"Printer", "Basic", "Imaging"};
        QTest::newRow("transparency media") << QStringList{"Tmed"} << QStringList{}
                                            << QStringList{"Printer", "Basic", "Publishing"};
        QTest::newRow("job storage") << QStringList{"OCCollate1"} << QStringList{}
                                     << QStringList{"Printer", "Basic", "Job"};
        // A job attribute alone can bring up a page.
        QTest::newRow("user box announced") << QStringList{} << QStringList{"SupportsCustomBox=True"}
                                            << QStringList{"Printer", "Basic", "Job"};
        // Neither of these two attributes brings up Job.
        QTest::newRow("announced false") << QStringList{} << QStringList{"SupportsUserLogin=False",
                                                                          "JobFinishNotice=true"}
                                         << QStringList{"Printer", "Basic"};
        QTest::newRow("super watermark") << QStringList{"OCSuperWatermark"} << QStringList{}
                                         << QStringList{"Printer", "Basic", "Watermark"};
        // Keywords are compared with case, where libcups's lookup ignores it.
        QTest::newRow("keyword case") << QStringList{"stpl", "ocbooklet"} << QStringList{}
                                      << QStringList{"Printer", "Basic"};
        // One option for each optional page brings up all eight, in tab order.
        QTest::newRow("every page")
            << QStringList{"Fold", "Sep", "ColorModel", "CvrM", "OCCollate1", "Wren"} << QStringList{}
            << QStringList{"Printer", "Basic", "Layout", "Finishing", "Imaging", "Publishing", "Job", "Watermark"};
    }

    void supportFollowsThePpd()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, attributes);
        QFETCH(QStringList, supported);
        orv::test::PpdSpec spec;
        for (const QString& o : options)
            spec.options.push_back(o.toStdString());
        // section('=', 0, 0) keeps the text before the first '=', and section('=', 1) keeps
        // everything after it. So "SupportsCustomBox=True" becomes the pair ("SupportsCustomBox",
        // "True").
        for (const QString& a : attributes)
            spec.attributes.emplace_back(a.section('=', 0, 0).toStdString(), a.section('=', 1).toStdString());
        // The PPD is written under the window's root and set as the current PPD before any page is
        // asked about support.
        m_window->state.currentPpd = orv::test::openTestPpd(m_window->root, spec);
        // Stops the row if the PPD could not be opened.
        QVERIFY(m_window->state.currentPpd);
        QStringList seen;
        // The pages are visited in tab order, so `supported` must list them in that order.
        for (Tab* page : m_window->dialog.tabs()) {
            if (page->isSupported())
                seen.append(page->tabName());
        }
        QCOMPARE(seen, supported);
    }

private:
    std::unique_ptr<PageWindow> m_window;
};

// Supplies main, which creates the application object and runs every slot above.
QTEST_MAIN(TabTest)
#include "TabTest.moc"
