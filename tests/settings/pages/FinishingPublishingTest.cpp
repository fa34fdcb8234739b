// The finishing and publishing pages on the model PPDs and on PPDs written
// at test time: loading from the settings file, the switches, the installed
// options, the fold conflict, the cover and page-insert checks and the
// settings the pages gather.

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/FinishingTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"

#include <fstream>
#include <iterator>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kPdfModel = QStringLiteral("orvalin-cirra-p4550.ppd");

// One PickOne option of a PPD written at test time; "keyword/text" choices.
std::vector<std::string> option(const std::string& keyword, const std::vector<std::string>& choices)
{
    std::vector<std::string> lines{"*OpenUI *" + keyword + "/" + keyword + ": PickOne",
                                   "*Default" + keyword + ": " + choices.front().substr(0, choices.front().find('/'))};
    for (const std::string& choice : choices)
        lines.push_back("*" + keyword + " " + choice + ": \"\"");
    lines.push_back("*CloseUI: *" + keyword);
    return lines;
}

bool marked(const QLabel* caption)
{
    return errorMarkCount(caption->text()) > 0;
}

} // namespace

class FinishingPublishingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void init()
    {
        m_window = std::make_unique<PageWindow>();
        m_dialog = &m_window->dialog;
        m_finishing = m_dialog->finishingTab();
    }

    void cleanup() { m_window.reset(); }

    // The switches follow the settings file (fold exactly "Bifold" or
    // "Trifold", never the PPD default; staple and punch by the words their
    // values contain), and the page gathers "None" for each option of a
    // switched-off feature.
    void finishingLoadsFromTheSettingsFile_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("triFold");
        QTest::addColumn<bool>("biFold");
        QTest::addColumn<bool>("staple");
        QTest::addColumn<bool>("punch");
        QTest::addColumn<QString>("gathered"); // keyword=value, blank-separated
        const QString allOff = "Sep=None FldB=None FldC=None FldD=None BFpS=None Pnch=None Stpl=None FldA=None";
        QTest::newRow("nothing stored") << "" << false << false << false << false << allOff;
        QTest::newRow("fold None") << "FldA=None\n" << false << false << false << false << allOff;
        QTest::newRow("fold of another case") << "FldA=bifold\n" << false << false << false << false << allOff;
        QTest::newRow("bi-fold") << "FldA=Bifold\nBFpS=FLD2\n" << false << true << false << false
                                 << "Sep=None FldB=None FldC=None FldD=None BFpS=FLD2 Pnch=None Stpl=None FldA=Bifold";
        QTest::newRow("tri-fold") << "FldA=Trifold\nFldC=LEFTR\n" << true << false << false << false
                                  << "Sep=None FldB=FPInside FldC=LEFTR FldD=FLD1 BFpS=None Pnch=None Stpl=None "
                                     "FldA=Trifold";
        QTest::newRow("staple and punch") << "Stpl=Center\nPnch=3HolePDF\n" << false << false << true << true
                                          << "Sep=None FldB=None FldC=None FldD=None BFpS=None Pnch=3HolePDF "
                                             "Stpl=Center FldA=None";
        QTest::newRow("staple None") << "Stpl=None\n" << false << false << false << false << allOff;
    }

    void finishingLoadsFromTheSettingsFile()
    {
        QFETCH(QString, settings);
        QFETCH(bool, triFold);
        QFETCH(bool, biFold);
        QFETCH(bool, staple);
        QFETCH(bool, punch);
        QFETCH(QString, gathered);
        select(kPdfModel, settings);
        QVERIFY(isTabEnabled(m_finishing));
        QCOMPARE(m_finishing->triFoldSwitch()->isChecked(), triFold);
        QCOMPARE(m_finishing->biFoldSwitch()->isChecked(), biFold);
        QCOMPARE(m_finishing->stapleSwitch()->isChecked(), staple);
        QCOMPARE(m_finishing->punchSwitch()->isChecked(), punch);
        const SettingsMap values = m_finishing->ppdOptions();
        QStringList shown;
        for (const QString& key : values.keys())
            shown.append(key + "=" + values.value(key));
        shown.sort();
        QStringList expected = gathered.split(' ');
        expected.sort();
        QCOMPARE(shown, expected);
        QVERIFY(!m_finishing->hasConflict());
    }

    // Both fold switches on: both captions carry the error picture, the page
    // conflicts and applying is blocked; the bi-fold wins in the map. One
    // switch off again clears it all at the next check.
    void bothFoldsConflict()
    {
        select(kPdfModel, "FldA=Trifold\n");
        m_finishing->biFoldSwitch()->checkBox()->click();
        QVERIFY(m_finishing->biFoldSwitch()->isChecked());
        QVERIFY(marked(m_finishing->triFoldCaption()) && marked(m_finishing->biFoldCaption()));
        QVERIFY(m_finishing->hasConflict());
        QVERIFY(!m_window->state.settingsConsistent);
        QCOMPARE(orv::ppd::markedChoice(ppd(), "FldA"), QStringLiteral("Trifold"));
        QCOMPARE(m_finishing->ppdOptions().value("FldA"), QStringLiteral("Bifold"));

        m_finishing->triFoldSwitch()->checkBox()->click();
        QVERIFY(!marked(m_finishing->triFoldCaption()) && !marked(m_finishing->biFoldCaption()));
        QVERIFY(!m_finishing->hasConflict());
        QCOMPARE(orv::ppd::markedChoice(ppd(), "FldA"), QStringLiteral("Bifold"));
    }

    // The offset stacker not installed: a stored "Offset jobs" moves to "Off"
    // and the button is unusable; a separation option without "Rot" leaves
    // "Rotate copies" unusable.
    void separationNeedsTheOffsetStacker()
    {
        select(kPdfModel, "Sep=Jog\n");
        OrvButtonGroup* group = m_finishing->separationGroup();
        QCOMPARE(group->checkedButtonName(), QStringLiteral("Off"));
        QVERIFY(!group->button(1)->isEnabled());
        QVERIFY(!group->button(2)->isEnabled());
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Sep"), QStringLiteral("None"));
        QCOMPARE(m_finishing->rotateGroup()->checkedButtonName(), QStringLiteral("Off"));
    }

    // Options shorter than the positions the installed-option tests read:
    // a missing position counts as unavailable, so its switch is unusable.
    // A staple method of two choices stays unusable with stapling on.
    void shortOptionsLeaveTheirSwitchesUnusable()
    {
        orv::test::PpdSpec spec;
        for (const auto& lines : {option("FldA", {"None/Off", "Bifold/Bi-fold"}), option("Pnch", {"None/Off"}),
                                  option("Stpl", {"None/Off", "Front/Front"}),
                                  option("Scnt", {"None/Off", "One/One staple"})})
            spec.lines.insert(spec.lines.end(), lines.begin(), lines.end());
        selectSpec(spec, "FldA=Trifold\nStpl=Front\n");
        QVERIFY(m_finishing->biFoldSwitch()->isEnabled());
        QVERIFY(!m_finishing->triFoldSwitch()->isEnabled());
        QVERIFY(!m_finishing->triFoldSwitch()->isChecked());
        QVERIFY(!m_finishing->punchSwitch()->isEnabled());
        QVERIFY(m_finishing->stapleSwitch()->isChecked());
        QVERIFY(!m_finishing->stapleMethodCombo()->isEnabled());
        QVERIFY(!m_finishing->stapleMethodCaption()->isEnabled());
        QCOMPARE(m_finishing->ppdOptions().value("FldA"), QStringLiteral("None"));
    }

    // A PPD without the page's options hides it; a printer switch unticks the folds.
    void finishingHiddenWithoutItsOptions()
    {
        select(kPdfModel, "FldA=Bifold\n");
        QVERIFY(m_finishing->biFoldSwitch()->isChecked());
        orv::test::PpdSpec spec;
        spec.lines = option("FldA", {"None/Off", "Bifold/Bi-fold", "Trifold/Tri-fold"});
        selectSpec(spec);
        QVERIFY(!isTabEnabled(m_finishing));
        QVERIFY(!m_finishing->hasConflict());
        QVERIFY(!m_finishing->biFoldSwitch()->isChecked() && !m_finishing->triFoldSwitch()->isChecked());
    }

private:
    // The model with its finisher installed.
    void select(const QString& model, const QString& settings = QString())
    {
        std::ifstream in(orv::test::modelPpdPath(model.toStdString()));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string none = "*DefaultOption19: None";
        const auto at = text.find(none);
        QVERIFY(at != std::string::npos);
        text.replace(at, none.size(), "*DefaultOption19: Fin1");
        const std::string path = m_window->root.write("model.ppd", text);
        m_window->state.currentPpd = orv::openPpdWithDefaults(path.c_str());
        m_window->state.installablePpd = orv::openPpdWithDefaults(path.c_str());
        QVERIFY(m_window->state.currentPpd);
        load(settings);
    }

    void selectSpec(const orv::test::PpdSpec& spec, const QString& settings = QString())
    {
        m_window->state.currentPpd = orv::test::openTestPpd(m_window->root, spec);
        m_window->state.installablePpd = orv::test::openTestPpd(m_window->root, spec);
        QVERIFY(m_window->state.currentPpd);
        load(settings);
    }

    void load(const QString& settings)
    {
        m_window->state.selectedSettingsPath =
            settings.isEmpty() ? QString() : q(m_window->root.write("Queue.cfg", settings.toStdString()));
        for (Tab* page : m_dialog->tabs())
            m_dialog->updateTabEnabled(page);
        m_dialog->profileChanged();
    }

    ppd_file_t* ppd() const { return m_window->state.currentPpd.get(); }

    bool isTabEnabled(Tab* page) const
    {
        return m_dialog->tabWidget()->isTabEnabled(m_dialog->tabWidget()->indexOf(page));
    }

    std::unique_ptr<PageWindow> m_window;
    OrvDialog* m_dialog = nullptr;
    FinishingTab* m_finishing = nullptr;
};

QTEST_MAIN(FinishingPublishingTest)
#include "FinishingPublishingTest.moc"
