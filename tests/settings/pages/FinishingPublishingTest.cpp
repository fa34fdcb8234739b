// The finishing and publishing pages on the model PPDs and on PPDs written
// at test time: loading from the settings file, the switches, the installed
// options, the fold conflict, the cover and page-insert checks and the
// settings the pages gather.

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/FinishingTab.h"
#include "settings/pages/PublishingTab.h"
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
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

namespace {

// Both names are model PPD files that select() copies with the finisher switched on; the finishing
// tests load kPdfModel and the publishing tests load kMaker.
const QString kPdfModel = QStringLiteral("orvalin-cirra-p4550.ppd");
const QString kMaker = QStringLiteral("orvalin-cirra-c5260.ppd");

// These strings are compared word for word with PageListCheck::message and with the page-insert
// caption's tooltip; kThreeTo511 is the expected range message when both front-cover sides are
// chosen, and kTwoTo511 is the one expected otherwise.
const QString kTwoTo511 = QStringLiteral("You can only enter page numbers between 2 and 511");
const QString kThreeTo511 = QStringLiteral("You can only enter page numbers between 3 and 511");
const QString kBadPages = QStringLiteral("Please enter your specified pages.");
const QString kFifty = QStringLiteral("You can only insert up to 50 pages.");

// One PickOne option of a PPD written at test time; "keyword/text" choices.
std::vector<std::string> option(const std::string& keyword, const std::vector<std::string>& choices)
{
    // The default is the keyword part of the first choice, cut at '/'. For example, option("FldA",
    // {"None/Off", "Bifold/Bi-fold"}) gives "*DefaultFldA: None", then one "*FldA None/Off" line
    // and one "*FldA Bifold/Bi-fold" line, then the CloseUI line; choices must not be empty,
    // because front() is read without a check.
    std::vector<std::string> lines{"*OpenUI *" + keyword + "/" + keyword + ": PickOne",
                                   "*Default" + keyword + ": " + choices.front().substr(0, choices.front().find('/'))};
    for (const std::string& choice : choices)
        lines.push_back("*" + keyword + " " + choice + ": \"\"");
    lines.push_back("*CloseUI: *" + keyword);
    return lines;
}

// A caption counts as marked when errorMarkCount finds at least one error mark in its text; the
// conflict tests use it both for the marked state and for the cleared state.
bool marked(const QLabel* caption)
{
    return errorMarkCount(caption->text()) > 0;
}

} // namespace

// init() builds a new PageWindow before each test and cleanup() destroys it, so each test starts
// from a window with nothing loaded, and the dialog and tab pointers are read again each time.
class FinishingPublishingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QVERIFY2 fails the whole run under effective uid 0, and its message names the runner to
        // use instead.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void init()
    {
        m_window = std::make_unique<PageWindow>();
        // m_dialog points at a member of the window, so it must be taken again after every new
        // PageWindow, never kept across tests.
        m_dialog = &m_window->dialog;
        m_finishing = m_dialog->finishingTab();
        m_publishing = m_dialog->publishingTab();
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
        // All eight keywords the finishing page gathers, each at None; every row that leaves all
        // four switches off expects exactly this list.
        const QString allOff = "Sep=None FldB=None FldC=None FldD=None BFpS=None Pnch=None Stpl=None FldA=None";
        QTest::newRow("nothing stored") << "" << false << false << false << false << allOff;
        QTest::newRow("fold None") << "FldA=None\n" << false << false << false << false << allOff;
        // "bifold" differs from "Bifold" only in case and is expected to behave like None, so the
        // fold value must match exactly.
        QTest::newRow("fold of another case") << "FldA=bifold\n" << false << false << false << false << allOff;
        QTest::newRow("bi-fold") << "FldA=Bifold\nBFpS=FLD2\n" << false << true << false << false
                                 << "Sep=None FldB=None FldC=None FldD=None BFpS=FLD2 Pnch=None Stpl=None FldA=Bifold";
        // Only FldA and FldC are stored, yet the gathered map is expected to carry FldB=FPInside
        // and FldD=FLD1 as well, while BFpS stays None because the bi-fold switch is off.
        QTest::newRow("tri-fold") << "FldA=Trifold\nFldC=LEFTR\n" << true << false << false << false
                                  << "Sep=None FldB=FPInside FldC=LEFTR FldD=FLD1 BFpS=None Pnch=None Stpl=None "
                                     "FldA=Trifold";
        // Stored staple and punch values that are not None turn on their switches, and the values
        // are gathered unchanged.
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
        // select() installs the finisher in a copy of the model and loads the given settings text,
        // so each row starts from that stored state alone.
        select(kPdfModel, settings);
        QVERIFY(isTabEnabled(m_finishing));
        QCOMPARE(m_finishing->triFoldSwitch()->isChecked(), triFold);
        QCOMPARE(m_finishing->biFoldSwitch()->isChecked(), biFold);
        QCOMPARE(m_finishing->stapleSwitch()->isChecked(), staple);
        QCOMPARE(m_finishing->punchSwitch()->isChecked(), punch);
        // ppdOptions() is turned into keyword=value strings, and both lists are sorted, so the
        // map's iteration order does not affect the comparison.
        const SettingsMap values = m_finishing->ppdOptions();
        QStringList shown;
        for (const QString& key : values.keys())
            shown.append(key + "=" + values.value(key));
        shown.sort();
        QStringList expected = gathered.split(' ');
        expected.sort();
        QCOMPARE(shown, expected);
        // No row turns on both folds, so none of them should report a conflict.
        QVERIFY(!m_finishing->hasConflict());
    }

    // Both fold switches on: both captions carry the error picture, the page
    // conflicts and applying is blocked; the bi-fold wins in the map. One
    // switch off again clears it all at the next check.
    void bothFoldsConflict()
    {
        select(kPdfModel, "FldA=Trifold\n");
        // Trifold is loaded, so this click leaves both fold switches on, which is the conflict
        // state.
        m_finishing->biFoldSwitch()->checkBox()->click();
        QVERIFY(m_finishing->biFoldSwitch()->isChecked());
        QVERIFY(marked(m_finishing->triFoldCaption()) && marked(m_finishing->biFoldCaption()));
        QVERIFY(m_finishing->hasConflict());
        QVERIFY(!m_window->state.settingsConsistent);
        // While the conflict lasts, the PPD still marks the loaded Trifold, but the gathered map
        // already says Bifold, so the bi-fold takes precedence there.
        QCOMPARE(orv::ppd::markedChoice(ppd(), "FldA"), QStringLiteral("Trifold"));
        QCOMPARE(m_finishing->ppdOptions().value("FldA"), QStringLiteral("Bifold"));

        // Turning the tri-fold off leaves only the bi-fold; the marks and the conflict clear at
        // once, and the PPD now marks Bifold.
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
        // "Jog" is stored, but the test expects the group to fall back to Off, the PPD's Sep to be
        // marked None, and buttons 1 and 2 of the group to be disabled.
        select(kPdfModel, "Sep=Jog\n");
        OrvButtonGroup* group = m_finishing->separationGroup();
        QCOMPARE(group->checkedButtonName(), QStringLiteral("Off"));
        QVERIFY(!group->button(1)->isEnabled());
        QVERIFY(!group->button(2)->isEnabled());
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Sep"), QStringLiteral("None"));
        // Rotation is expected to stay at Off, because the model's separation option has no "Rot"
        // choice.
        QCOMPARE(m_finishing->rotateGroup()->checkedButtonName(), QStringLiteral("Off"));
    }

    // Options shorter than the positions the installed-option tests read:
    // a missing position counts as unavailable, so its switch is unusable.
    // A staple method of two choices stays unusable with stapling on.
    void shortOptionsLeaveTheirSwitchesUnusable()
    {
        orv::test::PpdSpec spec;
        // In this PPD, FldA has two choices, Pnch has one, and Stpl and Scnt have two each; these
        // are fewer positions than the installed-option checks read, so the expectations below
        // follow from those counts.
        for (const auto& lines : {option("FldA", {"None/Off", "Bifold/Bi-fold"}), option("Pnch", {"None/Off"}),
                                  option("Stpl", {"None/Off", "Front/Front"}),
                                  option("Scnt", {"None/Off", "One/One staple"})})
            spec.lines.insert(spec.lines.end(), lines.begin(), lines.end());
        // Trifold is stored but cannot be shown, so the tri-fold switch is expected to be disabled
        // and off; stapling stays on while the staple-method combo and its caption are disabled.
        selectSpec(spec, "FldA=Trifold\nStpl=Front\n");
        QVERIFY(m_finishing->biFoldSwitch()->isEnabled());
        QVERIFY(!m_finishing->triFoldSwitch()->isEnabled());
        QVERIFY(!m_finishing->triFoldSwitch()->isChecked());
        QVERIFY(!m_finishing->punchSwitch()->isEnabled());
        QVERIFY(m_finishing->stapleSwitch()->isChecked());
        QVERIFY(!m_finishing->stapleMethodCombo()->isEnabled());
        QVERIFY(!m_finishing->stapleMethodCaption()->isEnabled());
        // FldA is gathered as None, not as the stored Trifold, because no usable switch is on for
        // it.
        QCOMPARE(m_finishing->ppdOptions().value("FldA"), QStringLiteral("None"));
    }

    // A PPD without the page's options hides it; a printer switch unticks the folds.
    void finishingHiddenWithoutItsOptions()
    {
        // The first load proves that the bi-fold switch is on; the second load, of a PPD holding
        // only FldA, must disable the tab and turn both folds off, not keep them from the previous
        // printer.
        select(kPdfModel, "FldA=Bifold\n");
        QVERIFY(m_finishing->biFoldSwitch()->isChecked());
        orv::test::PpdSpec spec;
        spec.lines = option("FldA", {"None/Off", "Bifold/Bi-fold", "Trifold/Tri-fold"});
        selectSpec(spec);
        QVERIFY(!isTabEnabled(m_finishing));
        QVERIFY(!m_finishing->hasConflict());
        QVERIFY(!m_finishing->biFoldSwitch()->isChecked() && !m_finishing->triFoldSwitch()->isChecked());
    }

    // The page list as typed: normalised when accepted, else the message
    // (none for a list still being typed, which is refused all the same).
    void pageListChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frontBoth");
        // An empty "stored" means refused: accepted is taken from whether this column is empty, so
        // no separate column is needed for it.
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("message");
        // The list is normalised by expanding ranges, dropping duplicates, sorting by number and
        // joining with bare commas, so "3, 5-7, 5" becomes 3,5,6,7.
        QTest::newRow("sorted, ranges, duplicates") << "3, 5-7, 5" << false << "3,5,6,7" << "";
        QTest::newRow("falling range") << "7-5" << false << "5,6,7" << "";
        QTest::newRow("leading zeros") << "007" << false << "7" << "";
        QTest::newRow("numeric order") << "100,20,3" << false << "3,20,100" << "";
        // 2-51 is exactly 50 pages and is accepted; 2-52 is 51 pages and is refused.
        QTest::newRow("fifty") << "2-51" << false << "2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,"
                                                      "24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,"
                                                      "44,45,46,47,48,49,50,51" << "";
        QTest::newRow("fifty-one") << "2-52" << false << "" << kFifty;
        // 2-50 is 49 pages, and 60 and 70 bring the total to 51, so the limit counts pages across
        // all items, not per range.
        QTest::newRow("fifty-one in pieces") << "2-50,60,70" << false << "" << kFifty;
        // This range runs past 511, yet the row expects the fifty-page message, not the range
        // message.
        QTest::newRow("a huge range") << "2-2000000000" << false << "" << kFifty;
        // Numbers too large for an integer are expected to produce the range message, not the
        // format message.
        QTest::newRow("a number past any integer") << "99999999999999999999999" << false << "" << kTwoTo511;
        QTest::newRow("a range past any integer") << "99999999999999999999998-99999999999999999999999" << false
                                                  << "" << kTwoTo511;
        // Without both front sides the bounds are 2 and 511; with both front sides the lower bound
        // rises to 3, as the next rows show for 2 and 3.
        QTest::newRow("one") << "1" << false << "" << kTwoTo511;
        QTest::newRow("512") << "512" << false << "" << kTwoTo511;
        QTest::newRow("two") << "2" << false << "2" << "";
        QTest::newRow("two with both front sides") << "2" << true << "" << kThreeTo511;
        QTest::newRow("three with both front sides") << "3" << true << "3" << "";
        // Blanks used as separators, empty items, chained ranges, "1-" and other characters all
        // give the format message.
        QTest::newRow("blank-separated") << "3 5" << false << "" << kBadPages;
        QTest::newRow("empty item") << "3,,5" << false << "" << kBadPages;
        QTest::newRow("double range") << "3-5-7" << false << "" << kBadPages;
        QTest::newRow("open range from one") << "1-" << false << "" << kBadPages;
        QTest::newRow("other characters") << "3;5" << false << "" << kBadPages;
        QTest::newRow("empty") << "" << false << "" << "Please type a page range.";
        // Rows with no stored list and no message count as still being typed: they are refused
        // without a message. "3,12-" is accepted as just "3", with the open range at the end
        // dropped.
        QTest::newRow("trailing comma") << "3,5," << false << "" << "";
        QTest::newRow("open range") << "12-" << false << "" << "";
        QTest::newRow("open range from five") << "5-" << false << "" << "";
        QTest::newRow("open range last") << "3,12-" << false << "3" << "";
    }

    void pageListChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, frontBoth);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // checkPageList is called directly, without a page, so these rows test the parser and its
        // bounds apart from any widget state.
        const PageListCheck check = checkPageList(text, frontBoth);
        QCOMPARE(check.accepted, !stored.isEmpty());
        QCOMPARE(check.normalised, stored);
        QCOMPARE(check.message, message);
    }

    // On the page: switching page insert on asks for a list, an accepted list
    // lifts the block, both front-cover sides re-check at once, switching off
    // empties the field and writes only the "off" keys.
    void pageInsertOnThePage()
    {
        // Collated and two-sided, so no cross-page rule speaks.
        select(kMaker, "Coll=True\nDuplex=DuplexNoTumble\n");
        QVERIFY(isTabEnabled(m_publishing));
        // Turning page insert on with an empty list asks for a range at once, marks a conflict and
        // makes the window's settingsConsistent false.
        m_publishing->pageInsertSwitch()->checkBox()->click();
        QCOMPARE(m_publishing->pageInsertCaption()->toolTip(), QStringLiteral("Please type a page range."));
        QVERIFY(m_publishing->hasConflict());
        QVERIFY(!m_window->state.settingsConsistent);

        // keyClicks types one character at a time, so the field's checks run on each partial list;
        // only the complete list is checked here.
        QTest::keyClicks(m_publishing->pageListField(), "3, 5-7, 5");
        QVERIFY(!m_publishing->pageListError());
        QVERIFY(!m_publishing->hasConflict());
        QVERIFY(m_window->state.settingsConsistent);
        // After ticking print-back, OmPageinsertValue is expected to be 2; in publishingLoads a
        // stored 3 loads with both print boxes ticked.
        m_publishing->printBackBox()->click();
        SettingsMap extra = m_publishing->extraSettings();
        QCOMPARE(extra.value("Pins"), QStringLiteral("On"));
        QCOMPARE(extra.value("OmPageInsertEnabled"), QStringLiteral("True"));
        QCOMPARE(extra.value("OmPageinsertValue"), QStringLiteral("2"));
        QCOMPARE(extra.value("OmPageinsertNums"), QStringLiteral("3,5,6,7"));
        QCOMPARE(extra.value("OMPageinsertMedia"), QStringLiteral("Cassette 2"));

        m_publishing->pageListField()->clear();
        // A lone "2" is accepted, because without both front-cover sides the lowest page is 2.
        QTest::keyClicks(m_publishing->pageListField(), "2");
        QVERIFY(!m_publishing->hasConflict());
        m_publishing->coverSwitch()->checkBox()->click();
        // Ticking both front-cover sides re-checks the stored list at once: 2 is now below the
        // minimum of 3, so the caption shows kThreeTo511 and the page conflicts; unticking inside
        // lifts the conflict again.
        m_publishing->frontOutsideBox()->click();
        m_publishing->frontInsideBox()->click();
        QCOMPARE(m_publishing->pageInsertCaption()->toolTip(), kThreeTo511);
        QVERIFY(m_publishing->hasConflict());
        m_publishing->frontInsideBox()->click();
        QVERIFY(!m_publishing->hasConflict());

        // Switching page insert off empties the field and unticks print-back. The gathered keys
        // fall to Pins=Off and OmPageinsertValue=-1, and the list and media keys are left out
        // entirely.
        m_publishing->pageInsertSwitch()->checkBox()->click();
        QVERIFY(m_publishing->pageListField()->text().isEmpty());
        QVERIFY(!m_publishing->printBackBox()->isChecked());
        extra = m_publishing->extraSettings();
        QCOMPARE(extra.value("Pins"), QStringLiteral("Off"));
        QCOMPARE(extra.value("OmPageinsertValue"), QStringLiteral("-1"));
        QVERIFY(!extra.contains("OmPageinsertNums") && !extra.contains("OMPageinsertMedia"));
    }

    // The cover keys from the switch, the radios and the four boxes.
    void coverModeKeys_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("frontAndBack");
        // Each number names a box by weight: 1 is front outside, 2 is front inside, 4 is back
        // outside and 8 is back inside, as the hash below maps them.
        QTest::addColumn<QList<int>>("ticked"); // 1, 2, 4, 8
        // An empty value means the key must be absent, which the last check of the test verifies.
        QTest::addColumn<QString>("value");    // empty: not written
        QTest::addColumn<QString>("state");
        QTest::newRow("off") << false << false << QList<int>{} << "" << "";
        // With no box ticked, the value is 16 for front and 32 for front and back. Otherwise it is
        // the ticked weights added together, for example front inside 2 plus back outside 4 gives
        // 6. The radio state is 1 for front and 2 for front and back.
        QTest::newRow("front, nothing printed") << true << false << QList<int>{} << "16" << "1";
        QTest::newRow("front and back, nothing printed") << true << true << QList<int>{} << "32" << "2";
        QTest::newRow("front inside, back outside") << true << true << QList<int>{2, 4} << "6" << "2";
        QTest::newRow("front outside") << true << false << QList<int>{1} << "1" << "1";
    }

    void coverModeKeys()
    {
        QFETCH(bool, on);
        QFETCH(bool, frontAndBack);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, value);
        QFETCH(QString, state);
        // Nothing is stored, so the rows that leave the radios alone expect the front radio (state
        // 1) to be checked once cover mode is on.
        select(kMaker);
        if (on)
            m_publishing->coverSwitch()->checkBox()->click();
        if (frontAndBack)
            m_publishing->frontAndBackRadio()->click();
        const QHash<int, QCheckBox*> boxes{{1, m_publishing->frontOutsideBox()},
                                           {2, m_publishing->frontInsideBox()},
                                           {4, m_publishing->backOutsideBox()},
                                           {8, m_publishing->backInsideBox()}};
        for (int bit : ticked)
            boxes.value(bit)->click();
        const SettingsMap extra = m_publishing->extraSettings();
        QCOMPARE(extra.value("OmCoverModeEnabled"), on ? QStringLiteral("True") : QStringLiteral("False"));
        QCOMPARE(extra.value("OmCoverModeValue"), value);
        QCOMPARE(extra.value("OmCovermodeRadioButtonState"), state);
        QCOMPARE(extra.value("OMCoverMedia"), on ? QStringLiteral("Cassette 2") : QString());
        // This tells an absent OmCoverModeValue apart from a written one, which comparing the
        // value alone cannot do.
        QCOMPARE(extra.contains("OmCoverModeValue"), on);
    }

    // Loading: back-cover bits stored with "Front" leave no ticked box the
    // user could not untick; "Front and back" keeps them; the page list
    // reloads accepted; "Print onto backing" from the value "2".
    void publishingLoads()
    {
        // Value 13 is 1 + 4 + 8, front outside plus both back boxes, stored with the front radio.
        // Only front outside should load ticked, with the back boxes unticked and disabled;
        // page-insert value 3 ticks both print boxes, and interleave value 2 with interleave off
        // ticks print onto backing.
        select(kMaker, "OmCoverModeEnabled=True\nOmCovermodeRadioButtonState=1\nOmCoverModeValue=13\n"
                       "OmPageInsertEnabled=True\nOmPageinsertNums=4,9\nOmPageinsertValue=3\n"
                       "OmIntLvEnabled=False\nOmIntLvValue=2\n");
        QVERIFY(m_publishing->frontRadio()->isChecked());
        QVERIFY(m_publishing->frontOutsideBox()->isChecked());
        QVERIFY(!m_publishing->backOutsideBox()->isChecked() && !m_publishing->backInsideBox()->isChecked());
        QVERIFY(!m_publishing->backOutsideBox()->isEnabled());
        // The stored list "4,9" is expected to pass the check again on load.
        QCOMPARE(m_publishing->normalisedPageList(), QStringLiteral("4,9"));
        QVERIFY(m_publishing->printFrontBox()->isChecked() && m_publishing->printBackBox()->isChecked());
        QVERIFY(!m_publishing->interleaveSwitch()->isChecked());
        QVERIFY(m_publishing->printBackingBox()->isChecked());
        QVERIFY(!m_publishing->hasConflict());

        // A second load with state 2 and value 6 keeps front inside and back outside ticked. Page
        // insert is not stored this time, so it must be off, not carried over from the first load.
        select(kMaker, "OmCoverModeEnabled=True\nOmCovermodeRadioButtonState=2\nOmCoverModeValue=6\n");
        QVERIFY(m_publishing->frontAndBackRadio()->isChecked());
        QVERIFY(m_publishing->frontInsideBox()->isChecked() && m_publishing->backOutsideBox()->isChecked());
        QVERIFY(!m_publishing->frontOutsideBox()->isChecked() && !m_publishing->backInsideBox()->isChecked());
        QVERIFY(!m_publishing->pageInsertSwitch()->isChecked());
    }

    // Transparency interleaving excludes cover mode and page insert: both
    // section captions marked, applying blocked, lifted when one goes off.
    void interleaveExcludesCoversAndInserts()
    {
        // Collated transparencies, so no cross-page rule speaks.
        select(kMaker, "Coll=True\nMediaType=Transparency\n");
        m_publishing->coverSwitch()->checkBox()->click();
        // Cover mode and interleaving are both on, so both section captions are marked and
        // applying is blocked.
        m_publishing->interleaveSwitch()->checkBox()->click();
        QVERIFY(marked(m_publishing->coverCaption()) && marked(m_publishing->interleaveCaption()));
        QVERIFY(m_publishing->hasConflict());
        QVERIFY(!m_window->state.settingsConsistent);
        // With cover mode off, only interleaving remains; it writes OmIntLvValue=1 and the
        // multi-purpose tray as its media.
        m_publishing->coverSwitch()->checkBox()->click();
        QVERIFY(!marked(m_publishing->coverCaption()) && !marked(m_publishing->interleaveCaption()));
        QVERIFY(!m_publishing->hasConflict());
        const SettingsMap extra = m_publishing->extraSettings();
        QCOMPARE(extra.value("OmIntLvValue"), QStringLiteral("1"));
        QCOMPARE(extra.value("OMTransparencyinterleavingMedia"), QStringLiteral("Multi-purpose tray"));
    }

    // A printer without the page's options: the page gives what an unused page gives.
    void hiddenPublishingPageSwitchesOff()
    {
        // All three features are stored as on. The second printer has only Duplex, so the tab must
        // be disabled and the page must gather the off values even though the settings asked for
        // them.
        select(kMaker, "OmCoverModeEnabled=True\nOmPageInsertEnabled=True\nOmPageinsertNums=4\nOmIntLvEnabled=True\n");
        QVERIFY(m_publishing->coverSwitch()->isChecked());
        orv::test::PpdSpec spec;
        spec.lines = option("Duplex", {"None/Off", "DuplexNoTumble/Long edge"});
        selectSpec(spec);
        QVERIFY(!isTabEnabled(m_publishing));
        QVERIFY(!m_publishing->hasConflict());
        const SettingsMap extra = m_publishing->extraSettings();
        QCOMPARE(extra.value("OmCoverModeEnabled"), QStringLiteral("False"));
        QCOMPARE(extra.value("Pins"), QStringLiteral("Off"));
        QCOMPARE(extra.value("OmIntLvValue"), QStringLiteral("0"));
        QVERIFY(m_publishing->pageListField()->text().isEmpty());
    }

private:
    // The model with its finisher installed.
    void select(const QString& model, const QString& settings = QString())
    {
        // The whole model file is read, and the first "*DefaultOption19: None" becomes Fin1. If
        // that line is missing, the copy is written unchanged. The copy is saved as model.ppd
        // under the window's root and opened twice, once for each of the two PPD arguments of
        // load.
        std::ifstream in(orv::test::modelPpdPath(model.toStdString()));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string none = "*DefaultOption19: None";
        if (const auto at = text.find(none); at != std::string::npos)
            text.replace(at, none.size(), "*DefaultOption19: Fin1");
        const std::string path = m_window->root.write("model.ppd", text);
        m_window->load(orv::openPpdWithDefaults(path.c_str()), orv::openPpdWithDefaults(path.c_str()), settings);
        // A failing QVERIFY inside this helper returns only from select(); the test is marked
        // failed, but the calling slot keeps running.
        QVERIFY(m_window->state.currentPpd);
    }

    void selectSpec(const orv::test::PpdSpec& spec, const QString& settings = QString())
    {
        m_window->load(orv::test::openTestPpd(m_window->root, spec), orv::test::openTestPpd(m_window->root, spec),
                       settings);
        QVERIFY(m_window->state.currentPpd);
    }

    ppd_file_t* ppd() const { return m_window->state.currentPpd.get(); }

    bool isTabEnabled(Tab* page) const
    {
        // The page's index in the dialog's tab widget decides the result, so the test reads the
        // tab's enabled state, not the page widget's.
        return m_dialog->tabWidget()->isTabEnabled(m_dialog->tabWidget()->indexOf(page));
    }

    std::unique_ptr<PageWindow> m_window;
    OrvDialog* m_dialog = nullptr;
    FinishingTab* m_finishing = nullptr;
    PublishingTab* m_publishing = nullptr;
};

QTEST_MAIN(FinishingPublishingTest)
#include "FinishingPublishingTest.moc"
