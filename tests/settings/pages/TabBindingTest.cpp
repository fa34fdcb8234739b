// The page base class's machinery on the package's model PPDs and small
// settings files: loading bound widgets, gathering the PPD settings, marking
// the PPD from widgets, greying out what the installed options rule out, and
// the constraint marks on captions, check boxes and button groups.

#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/Tab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>

#include <cups/cups.h>

namespace {

const QString kMaker = QStringLiteral("orvalin-cirra-c5260.ppd");
// The maker's model as it once shipped, with UTF-8 texts.
const QString kMakerTexts = QString::fromStdString(orv::test::modelFixturePath("maker-edge-cases.ppd"));
const QString kPdfModel = QStringLiteral("orvalin-cirra-p4550.ppd");
// The partner's model as it once shipped: "Custom." defaults, a default naming
// no choice, options its route cannot print.
const QString kPartner = QString::fromStdString(orv::test::modelFixturePath("partner-edge-cases.ppd"));

// A page whose bindings a test makes, counting the marks its signals start.
class BoundTab : public Tab
{
public:
    // Delegates to the services constructor first, so createWidgets has already run when
    // connectPage registers the page with the dialog.
    explicit BoundTab(OrvDialog* owner) : BoundTab(owner->pageServices()) { owner->connectPage(this); }
    // A page without a window: the services alone.
    explicit BoundTab(const PageServices& services) : Tab(services) { createWidgets(); }
    // Takes the page name from tabName(), which replaces the name createWidgets set.
    void initTabName() override { m_pageName = tabName(); }
    // Creates no widgets, only a name. A fresh page therefore has no bindings; the helpers below
    // add them one by one, and pageWithoutBindingsGathersNothing relies on this empty start.
    void createWidgets() override { m_pageName = QStringLiteral("Bound"); }
    bool isSupported() const override { return true; }
    // Counts each mark that reaches this override, then hands on to the base so the PPD is still
    // marked. Loading marks with the signals blocked and never raises the count, so the count
    // tells signal-driven marks apart from those of a load.
    void markOption(int value) override
    {
        ++signalledMarks;
        Tab::markOption(value);
    }

    // The combo is bound under the keyword only; loading then fills it with the option's choices
    // and removes any items it held before.
    ComboBoxEx* combo(const QString& keyword) { return bind(keyword, new ComboBoxEx(this)); }
    // With captioned set, the box is also the keyword's caption widget: loading gives it the PPD's
    // text and a constraint mark sets its icon. An uncaptioned box keeps its own text and gets no
    // mark (Cadj in constraintMarks).
    QCheckBox* checkBox(const QString& keyword, bool captioned = false)
    {
        // The page's own text lets the tests see whether loading replaced it.
        auto* box = bind(keyword, new QCheckBox(QStringLiteral("Page's own"), this));
        if (captioned)
            m_labelWidgets.insert(keyword, box);
        return box;
    }
    QSlider* slider(const QString& keyword) { return bind(keyword, new QSlider(this)); }
    // Bound and also registered as a caption widget, so constraint marks go onto the group's
    // caption label. The button names are the texts the group is matched against, so tests pass
    // the choices' shown texts.
    OrvButtonGroup* group(const QString& keyword, const QStringList& names)
    {
        auto* group = bind(keyword, new OrvButtonGroup(this, keyword + QStringLiteral(": ")));
        for (const QString& name : names)
            group->addButton(name, QStringLiteral(":/icons/error.svg"));
        m_labelWidgets.insert(keyword, group);
        return group;
    }
    // Bound but never a caption widget, so a mark on its keyword shows no picture yet still sets
    // the conflict flag (Wren in constraintMarks).
    OrvCheckBoxButton* switchFor(const QString& keyword)
    {
        return bind(keyword, new OrvCheckBoxButton(this, keyword, QIcon()));
    }
    // The label is a caption only, not a bound option widget. Loading replaces its text with the
    // option's text. Without the option in the PPD, the label keeps "Page's own:" and is disabled.
    QLabel* caption(const QString& keyword)
    {
        auto* label = new QLabel(QStringLiteral("Page's own:"), this);
        m_labelWidgets.insert(keyword, label);
        return label;
    }
    // A feature switch of the page, its widgets linked with their "off" values.
    OrvCheckBoxButton* feature(const QList<QPair<QWidget*, QString>>& linked)
    {
        // The switch is bound to no keyword. Each linked widget is paired with its "off" value.
        // Appending it to the page's switch list is what lets loading, gathering and marking look
        // at it. "Off" and "None" name choices; "no_default" names none and so leaves the mark as
        // it was.
        auto* button = new OrvCheckBoxButton(this, QStringLiteral("feature"), QIcon());
        for (const auto& [widget, value] : linked)
            button->addLinkedWidget(widget, value);
        m_checkBoxButtons.append(button);
        return button;
    }
    // The widget is enabled or disabled with the keyword's option: in captionsFromThePpd, one
    // follows an option the PPD has, the other one it lacks.
    void dependent(const QString& keyword, QWidget* widget) { m_dependentWidgets.insert(keyword, widget); }

    // Counts the marks seen by markOption; each test starts at zero because init makes a new page.
    int signalledMarks = 0;

private:
    // Returns the concrete widget type, so callers keep the typed pointer after storing it in the
    // map of option widgets.
    template <typename W>
    W* bind(const QString& keyword, W* widget)
    {
        m_optionWidgets.insert(keyword, widget);
        return widget;
    }
};

// An installable option Inst (Yes, No) and the options a test greys with it:
// a pick-one Tray whose first item conflicts, a three-choice G, a Boolean Box.
orv::test::PpdSpec installedSpec(const std::vector<std::string>& constraints)
{
    // A small PPD: Inst sits in the InstallableOptions group with default Yes; Tray defaults to
    // T1, G to A and Box to True. A constraint such as "*Inst No *Tray T1" rules out Tray T1 once
    // the installable copy marks Inst No.
    orv::test::PpdSpec spec;
    spec.lines = {"*OpenGroup: InstallableOptions/Installed options", "*OpenUI *Inst/Installed: PickOne",
                  "*DefaultInst: Yes", "*Inst Yes/Yes: \"\"", "*Inst No/No: \"\"", "*CloseUI: *Inst",
                  "*CloseGroup: InstallableOptions", "*OpenUI *Tray/Tray: PickOne", "*DefaultTray: T1",
                  "*Tray T1/Tray 1: \"\"", "*Tray T2/Tray 2: \"\"", "*Tray T3/Tray 3: \"\"", "*CloseUI: *Tray",
                  "*OpenUI *G/G: PickOne", "*DefaultG: A", "*G A/Alpha: \"\"", "*G B/Beta: \"\"", "*G C/Gamma: \"\"",
                  "*CloseUI: *G", "*OpenUI *Box/Box: Boolean", "*DefaultBox: True", "*Box True/On: \"\"",
                  "*Box False/Off: \"\"", "*CloseUI: *Box"};
    // Each string becomes one UIConstraints line; an empty vector gives a PPD where nothing is
    // ruled out ("none ruled out" in buttonGroupLock).
    for (const std::string& constraint : constraints)
        spec.lines.push_back("*UIConstraints: " + constraint);
    return spec;
}

// The text a rich-text caption shows (the error picture is one object character).
QString shownText(const QLabel* label)
{
    // A plain-text caption is read back literally, so "<" and "&" survive. Rich text is parsed as
    // HTML, where the error picture turns into a single U+FFFC character in toPlainText.
    QTextDocument document;
    if (label->textFormat() == Qt::PlainText)
        document.setPlainText(label->text());
    else
        document.setHtml(label->text());
    return document.toPlainText();
}

// Usable means selectable, enabled and without a foreground colour override. The cast assumes the
// combo keeps a QStandardItemModel.
bool itemUsable(ComboBoxEx* combo, int index)
{
    QStandardItem* item = qobject_cast<QStandardItemModel*>(combo->model())->item(index, 0);
    return (item->flags() & Qt::ItemIsSelectable) && (item->flags() & Qt::ItemIsEnabled) &&
           !item->data(Qt::ForegroundRole).isValid();
}

// The mask test holds only when both flags are cleared. The colour must equal the combo palette's
// disabled text colour, so an item that is only disabled does not count as greyed.
bool itemGreyed(ComboBoxEx* combo, int index)
{
    QStandardItem* item = qobject_cast<QStandardItemModel*>(combo->model())->item(index, 0);
    return !(item->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)) &&
           item->data(Qt::ForegroundRole).value<QColor>() == combo->palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace

class TabBindingTest : public QObject
{
    Q_OBJECT

private slots:
    // Refuses to run as root. The message names the runner meant to start it; resources are set up
    // once for all the tests.
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    // Each test gets a fresh window, state and dialog. The raw pointers below point into that
    // window, and the page is made through the dialog constructor, so it is already connected to
    // the dialog.
    void init()
    {
        m_window = std::make_unique<PageWindow>();
        m_state = &m_window->state;
        m_root = &m_window->root;
        m_dialog = &m_window->dialog;
        m_page = new BoundTab(m_dialog);
    }

    // Destroys the window; the raw pointers taken in init are unusable until the next init.
    void cleanup() { m_window.reset(); }

    // Loading --------------------------------------------------------------

    void comboLoadsStoredValueOrDefault_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        // Rows: no settings file, or an empty value, gives the PPD default at index 0. A stored
        // value is matched either as a keyword or as a shown text, with a case-sensitive match
        // ("thin" falls back). The first line for a keyword wins, Labels at index 4. A value
        // naming no choice falls back to the default.
        QTest::newRow("missing") << kMaker << "MediaType" << "" << 0 << "Printer default";
        QTest::newRow("empty value") << kMaker << "MediaType" << "MediaType=\n" << 0 << "Printer default";
        QTest::newRow("keyword") << kMakerTexts << "MediaType" << "MediaType=Thin\n" << 2
                                 << QString::fromUtf8("Thin <64 g/m²");
        QTest::newRow("text") << kMakerTexts << "MediaType" << QString::fromUtf8("MediaType=Thin <64 g/m²\n") << 2
                              << QString::fromUtf8("Thin <64 g/m²");
        QTest::newRow("first line wins") << kMaker << "MediaType" << "MediaType=Labels\nMediaType=Thick\n" << 4
                                         << "Labels";
        QTest::newRow("stale") << kMaker << "MediaType" << "MediaType=Glossy\n" << 0 << "Printer default";
        QTest::newRow("keyword case") << kMaker << "MediaType" << "MediaType=thin\n" << 0 << "Printer default";
        // FinMain's shown text is "Face down", the same text as index 0, so the combo shows index
        // 0.
        QTest::newRow("shared text") << kMakerTexts << "OutputBin" << "OutputBin=FinMain\n" << 0 << "Face down";
        // Partner rows: a default naming no choice, or a "Custom." default, leaves no current item
        // (-1, empty text); a stored A5 still selects index 2.
        QTest::newRow("default names no choice") << kPartner << "MediaType" << "" << -1 << "";
        QTest::newRow("custom default") << kPartner << "PageSize" << "" << -1 << "";
        QTest::newRow("custom default, stored") << kPartner << "PageSize" << "PageSize=A5\n" << 2 << "A5";
    }

    void comboLoadsStoredValueOrDefault()
    {
        QFETCH(QString, model);
        QFETCH(QString, keyword);
        QFETCH(QString, settings);
        QFETCH(int, index);
        QFETCH(QString, shown);
        usePpd(model, settings);
        ComboBoxEx* combo = m_page->combo(keyword);
        // An item added before loading proves that loading clears the combo: the count must then
        // equal the option's own choice count.
        combo->addItem(QStringLiteral("left over"));
        m_page->loadSettings();
        QVERIFY(combo->isEnabled());
        // The count equals num_choices exactly, so the stale item is gone and nothing is added.
        QCOMPARE(combo->count(), orv::ppd::findOption(m_state->currentPpd.get(), keyword)->num_choices);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(combo->currentText(), shown);
    }

    void comboWithoutOptionIsEmptiedAndDisabled()
    {
        // OSCREENMODE is not in this PPD; even a stored value for it must leave the combo empty
        // and disabled and keep the keyword out of the gathered map.
        usePpd(kMaker, "OSCREENMODE=Fine\n");
        ComboBoxEx* combo = m_page->combo(QStringLiteral("OSCREENMODE"));
        combo->addItem(QStringLiteral("left over"));
        m_page->loadSettings();
        QCOMPARE(combo->count(), 0);
        QVERIFY(!combo->isEnabled());
        QVERIFY(!m_page->ppdOptions().contains(QStringLiteral("OSCREENMODE")));
    }

    // A check box is on for any choice but "False", a switch only for "True".
    void checkBoxAndSwitchSemantics_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("toggle");
        // CIE's default choice is not "False", so the box is on; it is not "True", so the switch
        // is off. GBTn=Maybe names no choice and falls back to GBTn's default True.
        QTest::newRow("default Off") << kMaker << "CIE" << "" << true << false;
        QTest::newRow("stored On") << kMaker << "CIE" << "CIE=On\n" << true << false;
        QTest::newRow("default True") << kMaker << "GBTn" << "" << true << true;
        QTest::newRow("stored False") << kMaker << "GBTn" << "GBTn=False\n" << false << false;
        QTest::newRow("stored True") << kMaker << "GBTn" << "GBTn=True\n" << true << true;
        QTest::newRow("stale") << kMaker << "GBTn" << "GBTn=Maybe\n" << true << true;
        // For Wren, an empty value or a choice's shown text instead of its keyword falls back to
        // the default, which leaves both widgets off.
        QTest::newRow("empty value") << kMaker << "Wren" << "Wren=\n" << false << false;
        QTest::newRow("text is no keyword") << kMaker << "Wren" << "Wren=On\n" << false << false;
    }

    void checkBoxAndSwitchSemantics()
    {
        QFETCH(QString, model);
        QFETCH(QString, keyword);
        QFETCH(QString, settings);
        QFETCH(bool, box);
        QFETCH(bool, toggle);
        usePpd(model, settings);
        QCheckBox* checkBox = m_page->checkBox(keyword);
        // Each widget starts opposite to its expected state, so a passing comparison proves that
        // loading set it.
        checkBox->setChecked(!box);
        // The switch sits on a second page so each page binds the keyword once.
        auto* other = new BoundTab(m_dialog);
        OrvCheckBoxButton* button = other->switchFor(keyword);
        button->setChecked(!toggle);
        m_page->loadSettings();
        other->loadSettings();
        QCOMPARE(checkBox->isChecked(), box);
        QCOMPARE(button->isChecked(), toggle);
        // Gathering reports "True" or "False" from the check state, whatever the choice's keyword
        // is: CIE stored as On still gathers "True".
        QCOMPARE(m_page->ppdOptions().value(keyword), box ? QStringLiteral("True") : QStringLiteral("False"));
        QCOMPARE(other->ppdOptions().value(keyword), toggle ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // A default that names no choice leaves a check box and a switch as they were.
    void defaultNamingNoChoiceKeepsTheState()
    {
        // The partner model's MediaType default and Email default name no choice; both widgets are
        // pre-checked to show loading leaves them untouched.
        usePpd(kPartner, "");
        QCheckBox* box = m_page->checkBox(QStringLiteral("MediaType"));
        box->setChecked(true);
        OrvCheckBoxButton* button = m_page->switchFor(QStringLiteral("Email"));
        button->setChecked(true);
        m_page->loadSettings();
        QVERIFY(box->isChecked());
        QVERIFY(button->isChecked());
    }

    void buttonGroupLoads_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("checked");
        // Button names are the choices' texts; the group checks the button whose name matches the
        // stored or default choice's text.
        QTest::newRow("default") << kPdfModel << "Duplex" << "" << true << "Long edge";
        QTest::newRow("keyword") << kPdfModel << "Duplex" << "Duplex=DuplexTumble\n" << true << "Short edge";
        QTest::newRow("text") << kPdfModel << "Duplex" << "Duplex=Off\n" << true << "Off";
        // A value naming no choice checks the first button, "Off", and keeps the group enabled.
        QTest::newRow("stale checks the first") << kPdfModel << "Duplex" << "Duplex=Sideways\n" << true << "Off";
        // With no choice to show, or no option at all, the group is disabled and no button is
        // checked.
        QTest::newRow("default names no choice") << kPartner << "MediaType" << "" << false << "";
        QTest::newRow("no option") << kPartner << "OCBooklet" << "" << false << "";
    }

    void buttonGroupLoads()
    {
        QFETCH(QString, model);
        QFETCH(QString, keyword);
        QFETCH(QString, settings);
        QFETCH(bool, enabled);
        QFETCH(QString, checked);
        usePpd(model, settings);
        OrvButtonGroup* group = m_page->group(keyword, {"Off", "Long edge", "Short edge"});
        // The loader alone: a whole load then enables a group whose choices
        // the installed options all allow.
        m_page->loadButtonGroup(group, orv::ppd::findOption(m_state->currentPpd.get(), keyword));
        QCOMPARE(group->isEnabled(), enabled);
        QCOMPARE(group->checkedButtonName(), checked);
    }

    // Captions from the PPD: a label's text never taken for markup, a check
    // box's "&" doubled; the option's absence disables them.
    void captionsFromThePpd()
    {
        usePpd(kMaker, "");
        QLabel* rcm = m_page->caption(QStringLiteral("RCM"));
        // Set to rich text first, so the comparison below proves loading switches the caption to
        // plain text and "<RGB>" is not read as markup.
        rcm->setTextFormat(Qt::RichText);
        // OSCREENMODE is absent, so this caption keeps the page's own text and is disabled.
        QLabel* missing = m_page->caption(QStringLiteral("OSCREENMODE"));
        // Dependent widgets follow their option: RCM is in the PPD and Fold2 is not, so one stays
        // enabled and the other is disabled.
        auto* picture = new QLabel(m_page);
        m_page->dependent(QStringLiteral("RCM"), picture);
        auto* absent = new QLabel(m_page);
        m_page->caption(QStringLiteral("Fold2"));
        m_page->dependent(QStringLiteral("Fold2"), absent);
        // The PPD text "Edge & line smoothing" is doubled to "&&" so the check box does not take
        // it as a shortcut mark.
        QCheckBox* smoothing = m_page->checkBox(QStringLiteral("Smoothing"), true);
        // OCTonsparo is absent: the pre-checked box is unchecked and disabled, and keeps its own
        // text.
        QCheckBox* gone = m_page->checkBox(QStringLiteral("OCTonsparo"), true);
        gone->setChecked(true);
        m_page->loadSettings();

        QCOMPARE(rcm->textFormat(), Qt::PlainText);
        QCOMPARE(rcm->text(), QStringLiteral("Color conversion <RGB>:"));
        QVERIFY(rcm->isEnabled());
        QVERIFY(picture->isEnabled());
        QVERIFY(!absent->isEnabled());
        QCOMPARE(missing->text(), QStringLiteral("Page's own:"));
        QVERIFY(!missing->isEnabled());
        QCOMPARE(smoothing->text(), QStringLiteral("Edge && line smoothing"));
        QVERIFY(smoothing->isEnabled());
        QVERIFY(!gone->isChecked());
        QVERIFY(!gone->isEnabled());
        QCOMPARE(gone->text(), QStringLiteral("Page's own"));

        // Marked, the caption turns rich text and still shows the PPD's text.
        m_page->markConstraint(QStringLiteral("RCM"), QStringLiteral("sRGB"));
        QCOMPARE(rcm->textFormat(), Qt::RichText);
        QCOMPARE(errorMarkCount(rcm->text()), 1);
        // The mark is appended after a space and shows as one object character behind the
        // unchanged PPD text.
        QCOMPARE(shownText(rcm).trimmed(), QStringLiteral("Color conversion <RGB>: ") + QChar::ObjectReplacementCharacter);
        m_page->clearConstraintMarks();
        QCOMPARE(errorMarkCount(rcm->text()), 0);
        QCOMPARE(shownText(rcm).trimmed(), QStringLiteral("Color conversion <RGB>:"));
        // Loading again takes the PPD's text afresh.
        m_page->markConstraint(QStringLiteral("RCM"), QStringLiteral("sRGB"));
        // A reload sets the plain PPD text again, dropping the mark without clearConstraintMarks.
        m_page->loadSettings();
        QCOMPARE(rcm->text(), QStringLiteral("Color conversion <RGB>:"));
    }

    // Gathering --------------------------------------------------------------

    void ppdOptionsOfAPage()
    {
        // JobStorage and Front are stored for the two options that sit behind feature switches.
        usePpd(kMaker, "MediaType=Thin\nDuplex=DuplexTumble\nOCCollate1=JobStorage\nStpl=Front\n");
        m_page->combo(QStringLiteral("MediaType"));
        m_page->checkBox(QStringLiteral("GBTn"));
        m_page->group(QStringLiteral("Duplex"), {"Off", "Long edge", "Short edge"});
        m_page->switchFor(QStringLiteral("Wren"));
        ComboBoxEx* storage = m_page->combo(QStringLiteral("OCCollate1"));
        auto* storageCaption = new QLabel(m_page);
        // The storage switch starts off and links the combo with "None" and its caption with
        // "no_default". The staple switch is checked before loading, so its combo keeps the stored
        // choice.
        OrvCheckBoxButton* storageSwitch = m_page->feature({{storage, "None"}, {storageCaption, "no_default"}});
        ComboBoxEx* staple = m_page->combo(QStringLiteral("Stpl"));
        OrvCheckBoxButton* stapleSwitch = m_page->feature({{staple, "Off"}});
        stapleSwitch->setChecked(true);
        // Bound but absent from the PPD, so it must not appear in the gathered map.
        m_page->combo(QStringLiteral("OSCREENMODE"));
        m_page->loadSettings();

        // The switch's "off" item is gone; its options stand empty while it is off.
        QCOMPARE(storage->findText(QStringLiteral("None")), -1);
        QCOMPARE(storage->currentText(), QStringLiteral("Job storage"));
        QVERIFY(!storage->isEnabled());
        QCOMPARE(staple->currentText(), QStringLiteral("Front"));
        // Wren is a switch whose default gives "False". OCCollate1 gathers an empty value while
        // its switch is off, and Stpl keeps Front because its switch is on.
        SettingsMap expected{{"MediaType", "Thin"}, {"GBTn", "True"},  {"Duplex", "DuplexTumble"},
                             {"Wren", "False"},     {"OCCollate1", ""}, {"Stpl", "Front"}};
        QCOMPARE(m_page->ppdOptions(), expected);

        // Flipping both switches swaps the outcome: storage now gathers its combo's JobStorage and
        // staple gathers an empty value.
        storageSwitch->setChecked(true);
        stapleSwitch->setChecked(false);
        expected.replace(QStringLiteral("OCCollate1"), QStringLiteral("JobStorage"));
        expected.replace(QStringLiteral("Stpl"), QString(""));
        QCOMPARE(m_page->ppdOptions(), expected);
        // The page adds nothing outside the PPD options.
        QVERIFY(m_page->extraSettings().isEmpty());
    }

    void pageWithoutBindingsGathersNothing()
    {
        // Each entry point runs with no bound widgets and leaves no options, extras or conflict.
        usePpd(kMaker, "MediaType=Thin\n");
        m_page->loadSettings();
        m_page->markAllOptions();
        m_page->enableInstalledOptions();
        QVERIFY(m_page->ppdOptions().isEmpty());
        QVERIFY(m_page->extraSettings().isEmpty());
        QVERIFY(!m_page->hasConflict());
    }

    // Slider values as the settings file and the PPD marks take them.
    void sliderValueForms_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Ordinary sliders write one decimal ("5.0", "-3.0") but plain "0" for zero. CaHueMaster
        // scales by ten with no decimals: 7 gives "70" and -18 gives "-180".
        QTest::newRow("positive") << "Cast" << 5 << "5.0";
        QTest::newRow("negative") << "Cabt" << -3 << "-3.0";
        QTest::newRow("zero") << "CaCR" << 0 << "0";
        QTest::newRow("largest") << "CaYB" << 10 << "10.0";
        QTest::newRow("master") << "CaHueMaster" << 7 << "70";
        QTest::newRow("master negative") << "CaHueMaster" << -18 << "-180";
        QTest::newRow("master zero") << "CaHueMaster" << 0 << "0";
    }

    void sliderValueForms()
    {
        QFETCH(QString, keyword);
        QFETCH(int, value);
        QFETCH(QString, text);
        usePpd(kMaker, "");
        QSlider* slider = m_page->slider(keyword);
        // The range covers the largest row value, -18, used by CaHueMaster.
        slider->setRange(-18, 18);
        // Connecting without loading: the value change below is marked only through the slider's
        // signal.
        m_page->connectOptionWidgets();
        // A different value goes first because QSlider emits valueChanged only on a change; zero
        // would otherwise be the start value and emit nothing.
        slider->setValue(value == 0 ? 1 : 0);
        slider->setValue(value);
        // The gathered text and the PPD's marked choice must agree on the same form.
        QCOMPARE(m_page->ppdOptions().value(keyword), text);
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), keyword), text);
    }

    // Marking ----------------------------------------------------------------

    // Marking takes the last choice of the shown text, the settings map the first.
    void markingByTextTakesTheLast()
    {
        usePpd(kMakerTexts, "");
        // In this PPD, index 0's shown text "Face down" belongs to both Inner and FinMain. Marking
        // picks the later one, FinMain, while gathering picks the earlier one, Inner.
        ComboBoxEx* bin = m_page->combo(QStringLiteral("OutputBin"));
        m_page->loadSettings();
        m_page->connectOptionWidgets();
        ppd_file_t* ppd = m_state->currentPpd.get();
        bin->setCurrentIndex(2);
        QCOMPARE(orv::ppd::markedChoice(ppd, "OutputBin"), QStringLiteral("FinSub"));
        bin->setCurrentIndex(0);
        QCOMPARE(orv::ppd::markedChoice(ppd, "OutputBin"), QStringLiteral("FinMain"));
        QCOMPARE(m_page->ppdOptions().value(QStringLiteral("OutputBin")), QStringLiteral("Inner"));

        // Index -1, or a text no choice has, marks the default; the map gets nothing.
        bin->setCurrentIndex(-1);
        QCOMPARE(orv::ppd::markedChoice(ppd, "OutputBin"), QStringLiteral("Inner"));
        QVERIFY(!m_page->ppdOptions().contains(QStringLiteral("OutputBin")));
        // Renaming item 1 gives it a text no choice has, so selecting it marks the default again.
        bin->setItemText(1, QStringLiteral("Elsewhere"));
        bin->setCurrentIndex(1);
        QCOMPARE(orv::ppd::markedChoice(ppd, "OutputBin"), QStringLiteral("Inner"));
        // Four index changes (2, 0, -1, 1) give four marks; setItemText changes no index and marks
        // nothing.
        QCOMPARE(m_page->signalledMarks, 4);
    }

    // A page needs no window: made from the services alone, each change of a
    // bound widget or feature switch reaches optionChanged once, with the PPD
    // already marked for it.
    void pageWithoutWindowReportsChangesAfterMarking()
    {
        const orv::test::TempDir root{"orvalone"};
        // The state gets a temporary root, a user and a dialog name; the recorded message boxes
        // let the end check that no box was shown.
        AppState state{q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4")};
        RecordingMessageBoxes boxes;
        // Outlives the page, which may still signal while it goes.
        QStringList seen;
        state.currentPpd = orv::test::openModelPpd(kMaker.toStdString());
        state.installablePpd = orv::test::openModelPpd(kMaker.toStdString());
        QWidget parent;
        // The services carry the parent widget, which the page takes as its parent.
        auto* page = new BoundTab(PageServices{state, boxes, &parent});
        QCOMPARE(page->parentWidget(), &parent);
        ComboBoxEx* media = page->combo(QStringLiteral("MediaType"));
        QCheckBox* rotate = page->checkBox(QStringLiteral("Rotate"));
        QSlider* contrast = page->slider(QStringLiteral("Cast"));
        OrvButtonGroup* duplex = page->group(QStringLiteral("Duplex"), {"Off", "Long edge", "Short edge"});
        ComboBoxEx* staple = page->combo(QStringLiteral("Stpl"));
        OrvCheckBoxButton* stapling = page->feature({{staple, "Off"}});
        page->loadSettings();
        page->connectOptionWidgets();

        ppd_file_t* ppd = state.currentPpd.get();
        // On each optionChanged, the marked choices of five keywords are read at once, showing the
        // PPD was already marked when the signal fired.
        QObject::connect(page, &Tab::optionChanged, page, [&seen, ppd] {
            QStringList marks;
            for (const char* keyword : {"MediaType", "Rotate", "Cast", "Duplex", "Stpl"})
                marks << orv::ppd::markedChoice(ppd, keyword);
            seen << marks.join(QLatin1Char(' '));
        });
        media->setCurrentIndex(3);
        rotate->click();
        contrast->setValue(5);
        duplex->button(2)->click();
        // The staple combo marks Rear although its switch is still off; the first switch click
        // keeps Rear and the second marks the "off" choice None again.
        staple->setCurrentIndex(1);
        stapling->checkBox()->click();
        stapling->checkBox()->click();
        // Seven changes give seven entries, in order: media index 3 is Recycled, the click turns
        // Rotate True, the slider gives "5.0", button 2 is DuplexTumble, then the staple entries.
        const QStringList expected{
            "Recycled False 0 None None",
            "Recycled True 0 None None",
            "Recycled True 5.0 None None",
            "Recycled True 5.0 DuplexTumble None",
            "Recycled True 5.0 DuplexTumble Rear",
            "Recycled True 5.0 DuplexTumble Rear",
            "Recycled True 5.0 DuplexTumble None",
        };
        QCOMPARE(seen, expected);
        // Only the five bound-widget changes pass through markOption; the two switch clicks reach
        // optionChanged without it.
        QCOMPARE(page->signalledMarks, 5);
        QVERIFY(boxes.shown().empty());
    }

    // An index at or past the option's choices unmarks the option, flags and
    // conflicts alike.
    void markingPastTheChoicesUnmarks()
    {
        // Transparency with DuplexTumble is a conflict in this PPD, so loading leaves conflicts to
        // undo.
        usePpd(kMaker, "MediaType=Transparency\nDuplex=DuplexTumble\n");
        m_page->combo(QStringLiteral("MediaType"));
        ComboBoxEx* duplex = m_page->combo(QStringLiteral("Duplex"));
        m_page->loadSettings();
        ppd_file_t* ppd = m_state->currentPpd.get();
        QCOMPARE(orv::ppd::markedChoice(ppd, "Duplex"), QStringLiteral("DuplexTumble"));
        QVERIFY(ppdConflicts(ppd) > 0);
        // Index 3 lies past Duplex's choices, so no choice of the option stays marked.
        m_page->markOptionFromWidget(3, duplex);
        ppd_option_t* option = orv::ppd::findOption(ppd, "Duplex");
        for (int i = 0; i < option->num_choices; ++i)
            QCOMPARE(option->choices[i].marked, char(0));
        QVERIFY(orv::ppd::markedChoice(ppd, "Duplex").isNull());
        QCOMPARE(ppdConflicts(ppd), 0);
        cups_option_t* conflicts = nullptr;
        // cupsGetConflicts with an empty option and choice reports the PPD's remaining conflicts
        // and allocates the array it returns, which is freed before the count is checked.
        const int count = cupsGetConflicts(ppd, "", "", &conflicts);
        cupsFreeOptions(count, conflicts);
        QCOMPARE(count, 0);
    }

    // Loading marks the PPD once from all widgets with the signals blocked;
    // connecting twice leaves one connection per signal.
    void loadingMarksWithoutSignals()
    {
        usePpd(kMaker, "MediaType=Thick\nGBTn=False\nDuplex=DuplexNoTumble\n");
        ComboBoxEx* media = m_page->combo(QStringLiteral("MediaType"));
        QCheckBox* gbtn = m_page->checkBox(QStringLiteral("GBTn"));
        OrvButtonGroup* duplex = m_page->group(QStringLiteral("Duplex"), {"Off", "Long edge", "Short edge"});
        // Connecting twice must not double the connections; the three changes below must then give
        // exactly three marks, not six.
        m_page->connectOptionWidgets();
        m_page->connectOptionWidgets();
        // Watches the combo to prove loading changes its index with the signals blocked.
        QSignalSpy mediaChanged(media, &QComboBox::currentIndexChanged);
        m_page->loadSettings();
        QCOMPARE(mediaChanged.count(), 0);
        QCOMPARE(m_page->signalledMarks, 0);
        ppd_file_t* ppd = m_state->currentPpd.get();
        QCOMPARE(orv::ppd::markedChoice(ppd, "MediaType"), QStringLiteral("Thick"));
        QCOMPARE(orv::ppd::markedChoice(ppd, "GBTn"), QStringLiteral("False"));
        QCOMPARE(orv::ppd::markedChoice(ppd, "Duplex"), QStringLiteral("DuplexNoTumble"));

        // Signals live again: one mark per change.
        media->setCurrentIndex(1);
        gbtn->setChecked(true);
        duplex->button(2)->click();
        QCOMPARE(m_page->signalledMarks, 3);
        QCOMPARE(orv::ppd::markedChoice(ppd, "MediaType"), QStringLiteral("Plain"));
        QCOMPARE(orv::ppd::markedChoice(ppd, "GBTn"), QStringLiteral("True"));
        QCOMPARE(orv::ppd::markedChoice(ppd, "Duplex"), QStringLiteral("DuplexTumble"));
    }

    // A switched-off feature marks its "off" value's choice; one that names no
    // choice leaves the mark; switched on, the combo's own choice.
    void switchesMarkTheirOffChoice()
    {
        // Both options are stored with choices other than the switch-off ones, so loading with the
        // switch off shows what it marks.
        usePpd(kMaker, "Stpl=Rear\nPnch=3Hole\n");
        ComboBoxEx* staple = m_page->combo(QStringLiteral("Stpl"));
        ComboBoxEx* punch = m_page->combo(QStringLiteral("Pnch"));
        // "Off" leads to Stpl's choice None, while "no_default" names no choice and leaves Pnch on
        // the stored 3Hole.
        OrvCheckBoxButton* feature = m_page->feature({{staple, "Off"}, {punch, "no_default"}});
        m_page->loadSettings();
        ppd_file_t* ppd = m_state->currentPpd.get();
        QCOMPARE(orv::ppd::markedChoice(ppd, "Stpl"), QStringLiteral("None"));
        QCOMPARE(orv::ppd::markedChoice(ppd, "Pnch"), QStringLiteral("3Hole"));
        m_page->connectOptionWidgets();
        // The dialog's check would have the finishing page, which binds the
        // same options, mark them from its own switches.
        QObject::disconnect(feature, &OrvCheckBoxButton::toggled, m_page, &Tab::optionChanged);
        // Switched on, the staple combo's own Rear is marked; switched off again, None is marked.
        feature->checkBox()->click();
        QVERIFY(feature->isChecked());
        QCOMPARE(orv::ppd::markedChoice(ppd, "Stpl"), QStringLiteral("Rear"));
        feature->checkBox()->click();
        QCOMPARE(orv::ppd::markedChoice(ppd, "Stpl"), QStringLiteral("None"));
    }

    // Installed options --------------------------------------------------------

    // A combo's choices the installed options rule out are greyed (item 0
    // never); a current choice ruled out moves to the first usable one, marked,
    // without a signal and so without a constraint check.
    void installedOptionsGreyCombos()
    {
        // TX410F is stored for the tray and JobStorage for storage.
        usePpd(kMaker, "InputSlot=TX410F\nOCCollate1=JobStorage\n");
        ComboBoxEx* slot = m_page->combo(QStringLiteral("InputSlot"));
        ComboBoxEx* storage = m_page->combo(QStringLiteral("OCCollate1"));
        // Marked in the installable copy before loading, this rules out item 4 of the slot combo,
        // so the stored TX410F moves to the first usable choice, MF1.
        orv::ppd::markChoice(m_state->installablePpd.get(), "Option20", "None");
        m_page->loadSettings();
        m_page->connectOptionWidgets();
        QCOMPARE(slot->currentText(), QStringLiteral("Multi-purpose tray"));
        QVERIFY(itemGreyed(slot, 4));
        for (int i = 0; i < 4; ++i)
            QVERIFY(itemUsable(slot, i));
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), "InputSlot"), QStringLiteral("MF1"));
        QCOMPARE(storage->currentText(), QStringLiteral("Job storage"));

        QSignalSpy slotChanged(slot, &QComboBox::currentIndexChanged);
        QSignalSpy storageChanged(storage, &QComboBox::currentIndexChanged);
        // Changing the installed options after loading: Option20 PF2 frees item 4 again, and
        // Option18 None rules out storage item 2.
        orv::ppd::markChoice(m_state->installablePpd.get(), "Option18", "None");
        orv::ppd::markChoice(m_state->installablePpd.get(), "Option20", "PF2");
        m_page->enableInstalledOptions();
        QVERIFY(itemUsable(slot, 4));
        // The flags are restored to exactly Selectable and Enabled.
        QCOMPARE(qobject_cast<QStandardItemModel*>(slot->model())->item(4)->flags(),
                 Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(itemGreyed(storage, 2));
        // The ruled-out Job storage moves to None, and that choice is marked in the current PPD,
        // with no index signal and no markOption call.
        QCOMPARE(storage->currentText(), QStringLiteral("None"));
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), "OCCollate1"), QStringLiteral("None"));
        QCOMPARE(slotChanged.count() + storageChanged.count(), 0);
        QCOMPARE(m_page->signalledMarks, 0);
    }

    void firstItemIsNeverGreyed()
    {
        // Both PPDs come from the same spec; "i.ppd" writes the installable copy to its own file
        // in the root.
        m_state->currentPpd = orv::test::openTestPpd(*m_root, installedSpec({"*Inst No *Tray T1"}));
        m_state->installablePpd = orv::test::openTestPpd(*m_root, installedSpec({"*Inst No *Tray T1"}), "i.ppd");
        orv::ppd::markChoice(m_state->installablePpd.get(), "Inst", "No");
        ComboBoxEx* tray = m_page->combo(QStringLiteral("Tray"));
        m_page->loadSettings();
        // Item 0 stays usable although Inst No rules out T1; the current choice still leaves it
        // for T2.
        QVERIFY(itemUsable(tray, 0));
        // Ruled out, it is still left for the first usable choice.
        QCOMPARE(tray->currentText(), QStringLiteral("Tray 2"));
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), "Tray"), QStringLiteral("T2"));
    }

    void installedOptionsDisableCheckBoxesAndSwitches()
    {
        // Box True is ruled out only while Inst is No; the default Yes first leaves the box and
        // the switch checked and enabled.
        const auto spec = installedSpec({"*Inst No *Box True"});
        m_state->currentPpd = orv::test::openTestPpd(*m_root, spec);
        m_state->installablePpd = orv::test::openTestPpd(*m_root, spec, "i.ppd");
        QCheckBox* box = m_page->checkBox(QStringLiteral("Box"));
        auto* other = new BoundTab(m_dialog);
        OrvCheckBoxButton* button = other->switchFor(QStringLiteral("Box"));
        m_page->loadSettings();
        other->loadSettings();
        QVERIFY(box->isChecked() && box->isEnabled());
        QVERIFY(button->isChecked() && button->isEnabled());

        // Marking Inst No unchecks and disables both widgets and marks Box False in the current
        // PPD.
        orv::ppd::markChoice(m_state->installablePpd.get(), "Inst", "No");
        m_page->enableInstalledOptions();
        other->enableInstalledOptions();
        QVERIFY(!box->isChecked() && !box->isEnabled());
        QVERIFY(!button->isChecked() && !button->isEnabled());
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), "Box"), QStringLiteral("False"));

        // Back to Yes, both widgets are enabled again; their check state is not asserted here.
        orv::ppd::markChoice(m_state->installablePpd.get(), "Inst", "Yes");
        m_page->enableInstalledOptions();
        other->enableInstalledOptions();
        QVERIFY(box->isEnabled());
        QVERIFY(button->isEnabled());
    }

    // A group is locked on its first usable choice, found by the choice's text
    // whatever the buttons' order; a choice no button shows leaves it enabled.
    void buttonGroupLock_data()
    {
        QTest::addColumn<QStringList>("constraints");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("marked");
        const QStringList ruleOutA{"*Inst No *G A"};
        // Ruling out A gives B as the first usable choice. The group is locked, that is disabled,
        // on the Beta button, found by its text, so button order does not matter.
        QTest::newRow("PPD order") << ruleOutA << QStringList{"Alpha", "Beta", "Gamma"} << true << "Beta" << "B";
        QTest::newRow("other order") << ruleOutA << QStringList{"Beta", "Gamma", "Alpha"} << true << "Beta" << "B";
        // Without a Beta button the group stays enabled on Alpha and A stays marked; with only a
        // Beta button it is locked on Beta.
        QTest::newRow("fewer buttons, no button for it")
            << ruleOutA << QStringList{"Alpha", "Gamma"} << false << "Alpha" << "A";
        QTest::newRow("fewer buttons than choices") << ruleOutA << QStringList{"Beta"} << true << "Beta" << "B";
        // When every choice is ruled out, or none is, the group stays enabled on the default A.
        QTest::newRow("all ruled out") << QStringList{"*Inst No *G A", "*Inst No *G B", "*Inst No *G C"}
                                       << QStringList{"Alpha", "Beta", "Gamma"} << false << "Alpha" << "A";
        QTest::newRow("none ruled out") << QStringList{} << QStringList{"Alpha", "Beta", "Gamma"} << false << "Alpha"
                                        << "A";
    }

    void buttonGroupLock()
    {
        QFETCH(QStringList, constraints);
        QFETCH(QStringList, buttons);
        QFETCH(bool, locked);
        QFETCH(QString, checked);
        QFETCH(QString, marked);
        // installedSpec takes std::string lines, so the row's constraints are converted one by
        // one.
        std::vector<std::string> lines;
        for (const QString& constraint : constraints)
            lines.push_back(constraint.toStdString());
        m_state->currentPpd = orv::test::openTestPpd(*m_root, installedSpec(lines));
        m_state->installablePpd = orv::test::openTestPpd(*m_root, installedSpec(lines), "i.ppd");
        orv::ppd::markChoice(m_state->installablePpd.get(), "Inst", "No");
        OrvButtonGroup* group = m_page->group(QStringLiteral("G"), buttons);
        // The caption colour is taken before loading, so the last comparison proves the lock
        // leaves the caption colour unchanged.
        const QColor normal = group->captionLabel()->palette().color(QPalette::WindowText);
        m_page->loadSettings();
        QCOMPARE(group->isEnabled(), !locked);
        QCOMPARE(group->checkedButtonName(), checked);
        QCOMPARE(orv::ppd::markedChoice(m_state->currentPpd.get(), "G"), marked);
        QCOMPARE(group->captionLabel()->palette().color(QPalette::WindowText), normal);
    }

    // Constraint marks -----------------------------------------------------------

    void constraintMarks()
    {
        usePpd(kMaker, "");
        QLabel* media = m_page->caption(QStringLiteral("MediaType"));
        m_page->combo(QStringLiteral("MediaType"));
        QCheckBox* gbtn = m_page->checkBox(QStringLiteral("GBTn"), true);
        QCheckBox* cadj = m_page->checkBox(QStringLiteral("Cadj"));
        OrvButtonGroup* duplex = m_page->group(QStringLiteral("Duplex"), {"Off", "Long edge", "Short edge"});
        m_page->switchFor(QStringLiteral("Wren"));
        m_page->loadSettings();

        // Options the page does not bind, or the colour-adjustment box without a caption: nothing.
        m_page->markConstraint(QStringLiteral("Stpl"), QStringLiteral("Front"));
        m_page->markConstraint(QStringLiteral("Cadj"), QStringLiteral("True"));
        QVERIFY(!m_page->hasConflict());
        QVERIFY(cadj->icon().isNull());
        // A switch counts without a picture.
        m_page->markConstraint(QStringLiteral("Wren"), QStringLiteral("True"));
        QVERIFY(m_page->hasConflict());

        // One picture per caption however many marks.
        for (int i = 0; i < 3; ++i) {
            m_page->markConstraint(QStringLiteral("MediaType"), QStringLiteral("Transparency"));
            m_page->markConstraint(QStringLiteral("GBTn"), QStringLiteral("True"));
            m_page->markConstraint(QStringLiteral("Duplex"), QStringLiteral("DuplexTumble"));
        }
        QCOMPARE(errorMarkCount(media->text()), 1);
        QVERIFY(!gbtn->icon().isNull());
        QCOMPARE(errorMarkCount(duplex->captionLabel()->text()), 1);

        // Cleared completely.
        m_page->clearConstraintMarks();
        QCOMPARE(errorMarkCount(media->text()), 0);
        QVERIFY(gbtn->icon().isNull());
        QCOMPARE(errorMarkCount(duplex->captionLabel()->text()), 0);
        // After clearing, the caption shows just the PPD text again.
        QCOMPARE(shownText(media).trimmed(), QStringLiteral("Media type:"));
    }

    void linkedConstraintMarks()
    {
        usePpd(kMaker, "");
        QLabel* label = m_page->caption(QStringLiteral("MediaType"));
        QCheckBox* box = m_page->checkBox(QStringLiteral("GBTn"));
        auto* rule = new QWidget(m_page);
        auto* other = new QWidget(m_page);
        m_page->loadSettings();
        // A linked constraint pairs any widget with a caption; marking twice still gives one
        // picture and sets the conflict flag.
        m_page->addLinkedConstraint(rule, label);
        m_page->addLinkedConstraint(other, box);
        m_page->markLinkedConstraints();
        m_page->markLinkedConstraints();
        QVERIFY(m_page->hasConflict());
        QCOMPARE(errorMarkCount(label->text()), 1);
        QVERIFY(!box->icon().isNull());

        // The conflict flag is reset by hand and the box's icon is reset by hand too, so the next
        // marking shows only the remaining rule marks the label again.
        m_page->setConflicted(false);
        m_page->removeLinkedConstraint(other);
        m_page->clearConstraintMarks();
        box->setIcon(QIcon());
        m_page->markLinkedConstraints();
        QVERIFY(box->icon().isNull());
        QCOMPARE(errorMarkCount(label->text()), 1);
        // Loading forgets the rules.
        m_page->loadSettings();
        m_page->setConflicted(false);
        m_page->markLinkedConstraints();
        QVERIFY(!m_page->hasConflict());
        QCOMPARE(errorMarkCount(label->text()), 0);
    }

    void inputErrorsOnCaptions()
    {
        // A caption tied to no keyword, on a page with no PPD loaded; its plain text keeps "<" and
        // "&" literal.
        auto* label = new QLabel(QStringLiteral("Box <number> & more:"), m_page);
        label->setTextFormat(Qt::PlainText);
        m_page->setLabelConstraint(label, QStringLiteral("Box number must be a value between 1 and 1000."), true);
        // Setting the same error twice still leaves one mark.
        m_page->setLabelConstraint(label, QStringLiteral("Box number must be a value between 1 and 1000."), true);
        QCOMPARE(errorMarkCount(label->text()), 1);
        QCOMPARE(shownText(label).trimmed(),
                 QStringLiteral("Box <number> & more: ") + QChar::ObjectReplacementCharacter);
        QCOMPARE(label->toolTip(), QStringLiteral("Box number must be a value between 1 and 1000."));
        // The error also sets the tooltip text and a tooltip style sheet on the label.
        QCOMPARE(label->styleSheet(),
                 QStringLiteral("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"));
        // Clearing removes the tooltip but leaves the mark in the text.
        m_page->setLabelConstraint(label, QString(), false);
        QVERIFY(label->toolTip().isEmpty());
        QCOMPARE(errorMarkCount(label->text()), 1);

        auto* box = new QCheckBox(QStringLiteral("Not a label"), m_page);
        // A widget that is not a label gets no tooltip and no icon.
        m_page->setLabelConstraint(box, QStringLiteral("tip"), true);
        QVERIFY(box->toolTip().isEmpty());
        QVERIFY(box->icon().isNull());
    }

private:
    // The current PPD and its installed-options handle opened from a model,
    // and the settings file (none for an empty text).
    void usePpd(const QString& model, const QString& settings)
    {
        // Both handles open the same model separately, so marks in the installable copy do not
        // change the current PPD.
        m_state->currentPpd = orv::test::openModelPpd(model.toStdString());
        m_state->installablePpd = orv::test::openModelPpd(model.toStdString());
        QVERIFY(m_state->currentPpd && m_state->installablePpd);
        // An empty text sets no settings path; any other text is written to Office.cfg in the
        // window's root.
        m_state->selectedSettingsPath =
            settings.isEmpty() ? QString() : q(m_root->write("Office.cfg", settings.toStdString()));
    }

    // Owns the window made by init; the pointers below point into it and are valid only until
    // cleanup.
    std::unique_ptr<PageWindow> m_window;
    AppState* m_state = nullptr;
    const orv::test::TempDir* m_root = nullptr;
    OrvDialog* m_dialog = nullptr;
    BoundTab* m_page = nullptr;
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TabBindingTest)
#include "TabBindingTest.moc"
