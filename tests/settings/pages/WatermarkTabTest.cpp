// The watermark page on the model PPDs and PPDs written at test time: the
// lists and their "Black" item, the section switch and its reset, the super
// watermark and the storage device, the gathered values (the quoted custom
// text), and the custom watermark store with its editor (file round trip,
// order, New, Save, Delete, the button rules and focus, the safe names).

#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QValidator>

namespace {

const std::string kMaker = "orvalin-cirra-c5260.ppd";

// A PPD with only the watermark options given as "keyword choice..." (the
// first choice the default), plus further lines.
orv::test::PpdSpec watermarkPpd(const std::vector<std::vector<std::string>>& options,
                                const std::vector<std::string>& more = {})
{
    orv::test::PpdSpec spec;
    for (const auto& option : options) {
        const std::string& keyword = option.front();
        spec.lines.push_back("*OpenUI *" + keyword + "/" + keyword + ": PickOne");
        spec.lines.push_back("*Default" + keyword + ": " + option.at(1));
        for (std::size_t i = 1; i < option.size(); ++i)
            spec.lines.push_back("*" + keyword + " " + option[i] + "/" + option[i] + ": \"\"");
        spec.lines.push_back("*CloseUI: *" + keyword);
    }
    spec.lines.insert(spec.lines.end(), more.begin(), more.end());
    return spec;
}

bool marked(const QLabel* caption)
{
    return caption->text().contains(QLatin1String(":/icons/error"));
}

QStringList items(const ComboBoxEx* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The items after the separator.
QStringList storedItems(const ComboBoxEx* combo)
{
    const QStringList all = items(combo);
    const qsizetype separator = all.indexOf(QString(), 1);
    return separator < 0 ? QStringList() : all.mid(separator + 1);
}

} // namespace

class WatermarkTabTest : public QObject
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
        m_page = m_window->dialog.watermarkTab();
    }

    void cleanup() { m_window.reset(); }

    // The model: every list from the PPD, the PPD's "Custom" text and the
    // super watermark's "None" not offered, no "Black" added to five colours.
    void loadsTheModelPpd()
    {
        selectModel("Wren=True\n");
        QVERIFY(m_page->isSupported());
        QVERIFY(m_page->watermarkSwitch()->isChecked());
        QCOMPARE(items(m_page->textCombo()), (QStringList{"Confidential", "Original", "Copy", "Do not copy", "Draft",
                                                           "Final", "Proof"}));
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Draft"));
        QCOMPARE(items(m_page->superWatermarkCombo()), (QStringList{"Hidden pattern 1", "Hidden text 1"}));
        QCOMPARE(m_page->colorCombo()->count(), 5);
        QCOMPARE(m_page->sizeCombo()->currentText(), QStringLiteral("72 pt"));
        const SettingsMap values = m_page->ppdOptions();
        QCOMPARE(values.value("Wren"), QStringLiteral("True"));
        QCOMPARE(values.value("Wtxt"), QStringLiteral("Draft"));
        QCOMPARE(values.value("Wsze"), QStringLiteral("S72"));
        QCOMPARE(values.value("Wflg"), QStringLiteral("False"));
        QCOMPARE(values.value("OCSuperWatermark"), QStringLiteral("None"));
        QVERIFY(m_page->extraSettings().isEmpty());
        for (QPushButton* button : {m_page->newButton(), m_page->saveButton(), m_page->deleteButton()})
            QVERIFY(!button->isEnabled());
    }

    // "Black" joins a colour list of one choice, or stands alone (disabled)
    // without one; without a colour mode the list is disabled on "Black".
    void blackColorChoice()
    {
        m_window->load(orv::test::openTestPpd(m_window->root, watermarkPpd({{"Wren", "True", "False"},
                                                                            {"Wclr", "Red"},
                                                                            {"ColorModel", "CMYK", "Gray"}})),
                       nullptr, "");
        QCOMPARE(items(m_page->colorCombo()), (QStringList{"Red", "Black"}));
        QVERIFY(m_page->colorCombo()->isEnabled());

        m_window->load(orv::test::openTestPpd(m_window->root, watermarkPpd({{"Wren", "True", "False"},
                                                                            {"Wsze", "S24", "S36"}})),
                       nullptr, "");
        QCOMPARE(items(m_page->colorCombo()), QStringList{"Black"});
        QCOMPARE(m_page->colorCombo()->currentText(), QStringLiteral("Black"));
        QVERIFY(!m_page->colorCombo()->isEnabled());
        QVERIFY(!m_page->colorCaption()->isEnabled());
        QVERIFY(m_page->sizeCombo()->isEnabled());
        QVERIFY(!m_page->ppdOptions().contains("Wclr"));

        // No colour mode, five colours: "Black" chosen and locked.
        m_window->load(orv::test::openTestPpd(m_window->root, watermarkPpd({{"Wren", "True", "False"},
                                                                            {"Wclr", "Red", "Green", "Blue", "Gray",
                                                                             "Black"}})),
                       nullptr, "");
        QCOMPARE(m_page->colorCombo()->currentText(), QStringLiteral("Black"));
        QVERIFY(!m_page->colorCombo()->isEnabled());
        QCOMPARE(m_page->ppdOptions().value("Wclr"), QStringLiteral("Black"));
    }

    // Off resets the editor to the fixed indices and the first text, and
    // disables the section with its buttons; on again keeps those values.
    void sectionOffAndOnResetsTheEditor()
    {
        selectModel("Wren=True\nWsze=S24\nWclr=Red\nWang=A10\nWtxt=Copy\nWflg=True\n"
                    "CustomWatermarkStore=Mine=0 0 0 0 0 0 1\nCustomWatermarkSet=Mine\n");
        QCOMPARE(m_page->customTextEdit()->text(), QStringLiteral("Mine"));
        QVERIFY(m_page->repeatBox()->isChecked());
        m_page->watermarkSwitch()->checkBox()->click();
        QVERIFY(!m_page->watermarkSwitch()->isChecked());
        for (QWidget* widget : std::initializer_list<QWidget*>{m_page->textCombo(), m_page->sizeCombo(),
                                                                m_page->customTextEdit(), m_page->repeatBox(),
                                                                m_page->newButton(), m_page->deleteButton()})
            QVERIFY(!widget->isEnabled());

        m_page->watermarkSwitch()->checkBox()->click();
        QVERIFY(m_page->sizeCombo()->isEnabled());
        QCOMPARE(m_page->textCombo()->currentIndex(), 0);
        QCOMPARE(m_page->fontCombo()->currentIndex(), 0);
        QCOMPARE(m_page->sizeCombo()->currentIndex(), 8);
        QCOMPARE(m_page->colorCombo()->currentIndex(), 3);
        QCOMPARE(m_page->angleCombo()->currentIndex(), 23);
        QCOMPARE(m_page->styleCombo()->currentIndex(), 0);
        QCOMPARE(m_page->fillCombo()->currentIndex(), 0);
        QVERIFY(m_page->customTextEdit()->text().isEmpty());
        QVERIFY(!m_page->repeatBox()->isChecked());
        const SettingsMap values = m_page->ppdOptions();
        QCOMPARE(values.value("Wsze"), QStringLiteral("S72"));
        QCOMPARE(values.value("Wang"), QStringLiteral("A320"));
        QCOMPARE(values.value("Wtxt"), QStringLiteral("Confidential"));
        // The store outlives the switch; no stored name is chosen any more.
        QVERIFY(m_page->customWatermarks().contains("Mine"));
        QVERIFY(!m_page->extraSettings().contains("CustomWatermarkSet"));
    }

    // The super watermark: on for a stored "UF"/"SF" value only; off gives "None".
    void superWatermarkSwitch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("none stored") << "" << false;
        QTest::newRow("SF") << "SF1" << true;
        QTest::newRow("UF") << "UF1" << true;
        QTest::newRow("None") << "None" << false;
    }

    void superWatermarkSwitch()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        selectModel(stored.isEmpty() ? QStringLiteral("Wren=False\n") : "OCSuperWatermark=" + stored + "\n");
        QCOMPARE(m_page->superWatermarkSwitch()->isChecked(), on);
        QVERIFY(m_page->superWatermarkSwitch()->isEnabled());
        QCOMPARE(m_page->superWatermarkCombo()->isEnabled(), on);
        QCOMPARE(m_page->ppdOptions().value("OCSuperWatermark"), on ? stored : QStringLiteral("None"));
        if (on) {
            m_page->superWatermarkSwitch()->checkBox()->click();
            QCOMPARE(m_page->ppdOptions().value("OCSuperWatermark"), QStringLiteral("None"));
            QCOMPARE(orv::ppd::markedChoice(m_window->state.currentPpd.get(), "OCSuperWatermark"), QStringLiteral("None"));
        }
    }

    // No storage device: the switch goes off and disabled, "None" is marked on
    // both handles and gathered (the list itself offers no "None"); a device
    // enables the switch again.
    void superWatermarkNeedsTheStorageDevice()
    {
        selectModel("OCSuperWatermark=SF1\n");
        QVERIFY(m_page->superWatermarkSwitch()->isChecked());
        orv::ppd::markChoice(m_window->state.installablePpd.get(), "Option18", "None");
        m_page->enableInstalledOptions();
        QVERIFY(!m_page->superWatermarkSwitch()->isChecked());
        QVERIFY(!m_page->superWatermarkSwitch()->isEnabled());
        QCOMPARE(orv::ppd::markedChoice(m_window->state.currentPpd.get(), "OCSuperWatermark"), QStringLiteral("None"));
        QCOMPARE(orv::ppd::markedChoice(m_window->state.installablePpd.get(), "OCSuperWatermark"), QStringLiteral("None"));
        QCOMPARE(m_page->superWatermarkCombo()->findText("None"), -1);
        QCOMPARE(m_page->ppdOptions().value("OCSuperWatermark"), QStringLiteral("None"));
        QCOMPARE(m_page->ppdOptions().value("OCSuperWatermark"), QStringLiteral("None"));

        orv::ppd::markChoice(m_window->state.installablePpd.get(), "Option18", "SSDrive");
        m_page->enableInstalledOptions();
        QVERIFY(m_page->superWatermarkSwitch()->isEnabled());
        QVERIFY(!m_page->superWatermarkSwitch()->isChecked());
    }

    // Store lines read back: split at the last "=", a later line of a name
    // wins, long number parts and unsafe names skipped, names sorted by
    // UTF-16 code units after a separator; the page writes them back as it
    // read them (a name like "%1" too).
    void storeRoundTrip()
    {
        const QString tooLong = "Long=" + QString(128, QLatin1Char('1'));
        selectModel("Wren=True\nCustomWatermarkStore=beta=1 0 0 0 0 0 0\nCustomWatermarkStore=Alpha=0 1 0 0 0 0 1\n"
                    "CustomWatermarkStore=a=b=2 2 2 2 0 1 0\nCustomWatermarkStore=%1=0 0 0 0 0 0 0\n"
                    "CustomWatermarkStore=beta=2 3 4 5 1 1 1\nCustomWatermarkStore="
                    + tooLong + "\nCustomWatermarkStore=say \"hi\"=0 0 0 0 0 0 0\n");
        QCOMPARE(storedItems(m_page->textCombo()), (QStringList{"%1", "Alpha", "a=b", "beta"}));
        QCOMPARE(m_page->customWatermarks().value("beta"), (WatermarkLook{2, 3, 4, 5, 1, 1, 1}));

        QStringList lines = m_page->extraSettings().values("CustomWatermarkStore");
        lines.sort();
        QCOMPARE(lines, (QStringList{"%1=0 0 0 0 0 0 0", "Alpha=0 1 0 0 0 0 1", "a=b=2 2 2 2 0 1 0",
                                     "beta=2 3 4 5 1 1 1"}));
        QString file = QStringLiteral("Wren=True\n");
        for (const QString& line : lines)
            file += "CustomWatermarkStore=" + line + "\n";
        const CustomWatermarkStore before = m_page->customWatermarks();
        selectModel(file);
        QCOMPARE(m_page->customWatermarks(), before);
    }

    // Choosing a stored name restores its appearance; the gathered values
    // carry it as the quoted Wtxt and as CustomWatermarkSet.
    void choosingAStoredNameRestoresItsLook()
    {
        selectModel("Wren=True\nCustomWatermarkStore=Internal=1 2 3 4 1 1 1\n"
                    "CustomWatermarkStore=My Mark@=0 0 0 0 0 0 0\n");
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Draft"));
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Internal"));
        QCOMPARE(m_page->customTextEdit()->text(), QStringLiteral("Internal"));
        QCOMPARE(m_page->fontCombo()->currentIndex(), 1);
        QCOMPARE(m_page->sizeCombo()->currentIndex(), 2);
        QCOMPARE(m_page->colorCombo()->currentIndex(), 3);
        QCOMPARE(m_page->angleCombo()->currentIndex(), 4);
        QCOMPARE(m_page->styleCombo()->currentIndex(), 1);
        QCOMPARE(m_page->fillCombo()->currentIndex(), 1);
        QVERIFY(m_page->repeatBox()->isChecked());
        QCOMPARE(orv::ppd::markedChoice(m_window->state.currentPpd.get(), "Wsze"), "S36");
        SettingsMap values = m_page->ppdOptions();
        QCOMPARE(values.value("Wtxt"), QStringLiteral("\"Internal\""));
        QCOMPARE(values.value("Wsze"), QStringLiteral("S36"));
        QCOMPARE(m_page->extraSettings().value("CustomWatermarkSet"), QStringLiteral("Internal"));

        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("My Mark@"));
        QCOMPARE(m_page->ppdOptions().value("Wtxt"), QStringLiteral("\"My\\ Mark\\@\""));
        QVERIFY(!m_page->repeatBox()->isChecked());

        // A built-in text: its choice keyword, no chosen name.
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Do not copy"));
        QVERIFY(m_page->customTextEdit()->text().isEmpty());
        QCOMPARE(m_page->ppdOptions().value("Wtxt"), QStringLiteral("DoNotPhotoCopy"));
        QVERIFY(!m_page->extraSettings().contains("CustomWatermarkSet"));
        QCOMPARE(m_page->extraSettings().values("CustomWatermarkStore").size(), 2);
    }

    // Opened again, the page shows the look that was applied (the lists'
    // values in the settings file, which print), not the chosen stored
    // watermark's own look: that comes when the user chooses it. A printer
    // without colours keeps its colour list on black then too, so nothing
    // but black is gathered.
    void loadShowsTheAppliedLook()
    {
        selectModel("Wren=True\nWclr=Black\nWsze=S48\nCustomWatermarkStore=Internal=1 2 3 4 1 1 1\n"
                    "CustomWatermarkSet=Internal\nWtxt=\"Internal\"\n");
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Internal"));
        QCOMPARE(m_page->customTextEdit()->text(), QStringLiteral("Internal"));
        QCOMPARE(m_page->colorCombo()->currentText(), QStringLiteral("Black"));
        QCOMPARE(m_page->sizeCombo()->currentText(), QStringLiteral("48 pt"));
        QCOMPARE(m_page->fontCombo()->currentIndex(), 0);
        QCOMPARE(m_page->ppdOptions().value("Wclr"), QStringLiteral("Black"));
        QCOMPARE(m_page->extraSettings().value("CustomWatermarkSet"), QStringLiteral("Internal"));
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Draft"));
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Internal"));
        QCOMPARE(m_page->colorCombo()->currentIndex(), 3);
        QCOMPARE(m_page->sizeCombo()->currentIndex(), 2);

        m_window->load(orv::test::openModelPpd(orv::test::modelFixturePath("partner-edge-cases.ppd")), nullptr,
                       "Wren=True\n");
        ComboBoxEx* text = m_page->textCombo();
        text->setCurrentIndex(text->findText("Draft"));
        text->setCurrentIndex(text->findText("Internal"));
        QCOMPARE(m_page->customTextEdit()->text(), QStringLiteral("Internal"));
        QVERIFY(!m_page->colorCombo()->isEnabled());
        QCOMPARE(m_page->colorCombo()->currentText(), QStringLiteral("Black"));
        QVERIFY(!m_page->ppdOptions().contains("Wclr"));
    }

    // A PPD defaulting to a custom text: without stored lines it becomes the
    // one entry, in the PPD's default look, and is preselected unless the
    // file has a Wtxt value.
    void ppdDefaultCustomText()
    {
        const orv::test::PpdSpec spec = watermarkPpd(
            {{"Wren", "True", "False"}, {"Wfnt", "Times", "Helvetica"}, {"Wsze", "S24", "S30", "S36"},
             {"Wflg", "False", "True"}},
            {"*OpenUI *Wtxt/Text: PickOne", "*DefaultWtxt: Custom.Internal", "*Wtxt Draft/Draft: \"\"",
             "*Wtxt Copy/Copy: \"\"", "*CloseUI: *Wtxt", "*CustomWtxt True/Custom: \"pop\"",
             "*ParamCustomWtxt Text/Text: 1 string 0 63"});
        m_window->load(orv::test::openTestPpd(m_window->root, spec), nullptr, "Wren=True\n");
        QCOMPARE(m_page->customWatermarks().keys(), QStringList{"Internal"});
        QCOMPARE(m_page->customWatermarks().value("Internal"), (WatermarkLook{0, 0, -1, -1, -1, -1, 0}));
        QCOMPARE(items(m_page->textCombo()), (QStringList{"Draft", "Copy", "", "Internal"}));
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Internal"));
        QCOMPARE(m_page->customTextEdit()->text(), QStringLiteral("Internal"));

        m_window->load(orv::test::openTestPpd(m_window->root, spec), nullptr, "Wren=True\nWtxt=Copy\n");
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Copy"));
        QCOMPARE(m_page->customWatermarks().keys(), QStringList{"Internal"});
    }

    // New, Save (which renames) and Delete, with the button rules and the
    // keyboard order from the field after each step.
    void newSaveDeleteAndFocus()
    {
        selectModel("Wren=True\nCustomWatermarkStore=Alpha=0 0 0 0 0 0 0\n");
        QLineEdit* field = m_page->customTextEdit();
        QTest::keyClicks(field, "Gamma");
        checkButtons(true, false, false);
        QCOMPARE(focusOrder(), (QList<QWidget*>{field, m_page->newButton(), m_page->repeatBox()}));
        m_page->sizeCombo()->setCurrentIndex(4);
        m_page->newButton()->click();
        QCOMPARE(storedItems(m_page->textCombo()), (QStringList{"Alpha", "Gamma"}));
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Gamma"));
        QCOMPARE(m_page->customWatermarks().value("Gamma").size, 4);
        checkButtons(false, true, true);
        QCOMPARE(focusOrder(),
                 (QList<QWidget*>{field, m_page->deleteButton(), m_page->saveButton(), m_page->repeatBox()}));

        // A built-in text or a stored name in the field: no New.
        field->clear();
        QTest::keyClicks(field, "Draft");
        checkButtons(false, false, false);
        QCOMPARE(focusOrder(), (QList<QWidget*>{field, m_page->repeatBox()}));

        // Save with the field changed from Alpha to Delta: Alpha gone, Delta
        // holds the current look and is chosen.
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Alpha"));
        QCOMPARE(field->text(), QStringLiteral("Alpha"));
        m_page->angleCombo()->setCurrentIndex(9);
        field->clear();
        QTest::keyClicks(field, "Delta");
        checkButtons(true, true, false);
        QCOMPARE(focusOrder(),
                 (QList<QWidget*>{field, m_page->newButton(), m_page->saveButton(), m_page->repeatBox()}));
        m_page->saveButton()->click();
        QCOMPARE(storedItems(m_page->textCombo()), (QStringList{"Delta", "Gamma"}));
        QCOMPARE(m_page->textCombo()->currentText(), QStringLiteral("Delta"));
        QCOMPARE(m_page->customWatermarks().value("Delta").angle, 9);

        // Delete: the first item, an empty field, the lists as they were.
        m_page->deleteButton()->click();
        QCOMPARE(storedItems(m_page->textCombo()), QStringList{"Gamma"});
        QCOMPARE(m_page->textCombo()->currentIndex(), 0);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(m_page->angleCombo()->currentIndex(), 9);
        checkButtons(false, false, false);

        // The last one deleted: the separator goes too.
        m_page->textCombo()->setCurrentIndex(m_page->textCombo()->findText("Gamma"));
        m_page->deleteButton()->click();
        QCOMPARE(items(m_page->textCombo()).size(), 7);
        QVERIFY(m_page->extraSettings().isEmpty());
    }

    // A name to type: at most 32 characters, no leading blank (both refused
    // as typed), and no "#" or anything that would break its quoted lpoptions
    // value or its settings line (kept as typed, named, never stored).
    void customTextRefusesUnsafeNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << "Internal use" << "Internal use" << true;
        QTest::newRow("leading blank") << " x" << "x" << true;
        QTest::newRow("hash") << "a#b" << "a#b" << false;
        QTest::newRow("double quote") << "a\"b" << "a\"b" << false;
        QTest::newRow("backslash") << "a\\b" << "a\\b" << false;
        QTest::newRow("percent and equals") << "%1=x!" << "%1=x!" << true;
        QTest::newRow("33 characters") << QString(33, QLatin1Char('w')) << QString(32, QLatin1Char('w')) << true;
    }

    void customTextRefusesUnsafeNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, storable);
        selectModel("Wren=True\n");
        for (QChar c : typed)
            QTest::keyClick(m_page->customTextEdit(), c.toLatin1());
        QCOMPARE(m_page->customTextEdit()->text(), kept);
        QCOMPARE(m_page->newButton()->isEnabled(), storable);
        QCOMPARE(marked(m_page->customCaption()), !storable);
    }

    // What no watermark font prints stays in the field as typed or pasted:
    // the caption names it, with its code point, for as long as the text
    // holds it; meanwhile New and Save store nothing, the page is in
    // conflict (OK and Apply disabled) and an apply is refused with the
    // message. Accented letters and the typographic punctuation are taken.
    void refusedCharacterStaysNamed_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("named"); // empty: taken
        QTest::newRow("German") << QStringLiteral("Büro – Größe") << QString();
        QTest::newRow("French") << QStringLiteral("Œuvre « été » ça") << QString();
        QTest::newRow("Spanish, Portuguese") << QStringLiteral("¡Año! Atenção, pão") << QString();
        QTest::newRow("punctuation") << QStringLiteral("— ‘’ “” „ € …") << QString();
        QTest::newRow("Greek") << QStringLiteral("Ωmega") << QStringLiteral("\"Ω\" (U+03A9)");
        QTest::newRow("Cyrillic") << QStringLiteral("Чернетка") << QStringLiteral("\"Ч\" (U+0427)");
        QTest::newRow("Japanese") << QStringLiteral("日本") << QStringLiteral("\"日\" (U+65E5)");
        QTest::newRow("beyond the first plane") << QStringLiteral("a😀") << QStringLiteral("\"😀\" (U+1F600)");
        QTest::newRow("control") << QStringLiteral("a\tb") << QStringLiteral("U+0009");
        QTest::newRow("hash") << QStringLiteral("a#b") << QStringLiteral("\"#\" (U+0023)");
    }

    void refusedCharacterStaysNamed()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, named);
        selectModel("Wren=True\n");
        m_window->dialog.setConstraints();
        QVERIFY(m_window->dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
        QLineEdit* field = m_page->customTextEdit();
        QLabel* caption = m_page->customCaption();
        QTest::keyClicks(field, "Mark ");
        // As a paste gives it: all at once.
        QApplication::clipboard()->setText(inserted);
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("Mark ") + inserted);
        if (named.isEmpty()) {
            QVERIFY(caption->toolTip().isEmpty());
            QVERIFY(!marked(caption));
            QVERIFY(m_page->newButton()->isEnabled());
            return;
        }
        const QString message = QStringLiteral("Watermark text cannot contain the character %1.").arg(named);
        expectRefused(message);
        // Further keys keep it; taking the character out takes the mark away.
        QTest::keyClicks(field, " 2");
        QCOMPARE(field->text(), QStringLiteral("Mark ") + inserted + QStringLiteral(" 2"));
        expectRefused(message);
        field->selectAll();
        QTest::keyClicks(field, "Mark");
        QVERIFY(caption->toolTip().isEmpty());
        QVERIFY(!marked(caption));
        QVERIFY(m_page->newButton()->isEnabled());
        QVERIFY(!m_page->hasConflict());
    }

    // Typed key by key, as the user does: nothing typed disappears, and the
    // message names the first character that cannot print; a character
    // beyond the first plane is one character, named by its one code point.
    void typedTextIsKeptAsTyped_data()
    {
        QTest::addColumn<QStringList>("keys"); // the text of each key press
        QTest::addColumn<QString>("named");
        QTest::newRow("Greek") << QStringList{"Entwurf ", "Ω", "mega 2"} << QStringLiteral("\"Ω\" (U+03A9)");
        QTest::newRow("Cyrillic") << QStringList{"Чернетка"} << QStringLiteral("\"Ч\" (U+0427)");
        QTest::newRow("emoji") << QStringList{"OK ", "🙂"} << QStringLiteral("\"🙂\" (U+1F642)");
    }

    void typedTextIsKeptAsTyped()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, named);
        selectModel("Wren=True\n");
        m_window->dialog.setConstraints();
        QVERIFY(m_window->dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
        QLineEdit* field = m_page->customTextEdit();
        for (const QString& text : keys) {
            // One key press per character, as a keyboard or input method sends it.
            for (const char32_t c : text.toUcs4())
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        }
        QCOMPARE(field->text(), keys.join(QString()));
        expectRefused(QStringLiteral("Watermark text cannot contain the character %1.").arg(named));
    }

    void unsafeNameSetDirectlyIsNeverStored()
    {
        selectModel("Wren=True\n");
        for (QString text : {"a\x01b", "a\nb", "a\x7f"}) {
            int pos = 0;
            QVERIFY(m_page->customTextEdit()->validator()->validate(text, pos) != QValidator::Acceptable);
        }
        m_page->customTextEdit()->setText("say \"hi\"");
        QVERIFY(!m_page->newButton()->isEnabled());
        m_page->createNewCustomWatermark();
        QVERIFY(m_page->customWatermarks().isEmpty());
    }

    // A printer with a super watermark but no watermark switch: the section
    // is off and locked, whatever the previous printer had.
    void withoutTheWatermarkOptionTheSectionIsOff()
    {
        selectModel("Wren=True\n");
        m_window->load(orv::test::openTestPpd(m_window->root, watermarkPpd({{"OCSuperWatermark", "None", "SF1"}})),
                       nullptr, "");
        QVERIFY(m_page->isSupported());
        QVERIFY(!m_page->watermarkSwitch()->isChecked());
        QVERIFY(!m_page->watermarkSwitch()->isEnabled());
        QVERIFY(!m_page->textCombo()->isEnabled());
        QVERIFY(m_page->superWatermarkSwitch()->isEnabled());
        QCOMPARE(m_page->ppdOptions(), (SettingsMap{{"OCSuperWatermark", "None"}}));
    }

    // Hidden for the next printer: no stored watermark and no name go with it.
    void hiddenPageGivesNothing()
    {
        selectModel("Wren=True\nCustomWatermarkStore=Mine=0 0 0 0 0 0 0\nCustomWatermarkSet=Mine\n");
        QCOMPARE(m_page->extraSettings().value("CustomWatermarkSet"), QStringLiteral("Mine"));
        m_window->load(orv::test::openTestPpd(m_window->root, {{"Trap"}, {}}), nullptr, "");
        QVERIFY(!m_page->isSupported());
        QVERIFY(m_page->extraSettings().isEmpty());
        QVERIFY(m_page->ppdOptions().isEmpty());
    }

private:
    void selectModel(const QString& settings)
    {
        m_window->load(orv::test::openModelPpd(kMaker), orv::test::openModelPpd(kMaker), settings);
    }

    // The custom text's refusal: the caption names it, nothing stores or
    // applies the text, the page is in conflict.
    void expectRefused(const QString& message)
    {
        QLabel* caption = m_page->customCaption();
        QCOMPARE(caption->toolTip(), message);
        QVERIFY(marked(caption));
        QVERIFY(!m_page->newButton()->isEnabled());
        m_page->newButton()->click();
        m_page->createNewCustomWatermark();
        QVERIFY(m_page->customWatermarks().isEmpty());
        QVERIFY(m_page->hasConflict());
        QVERIFY(!m_window->dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(!m_window->dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
        QCOMPARE(m_page->refusedCharacterMessage(), message);
        const qsizetype boxes = m_window->boxes.shown().size();
        m_window->dialog.slotButtonApply();
        QCOMPARE(m_window->boxes.shown().size(), boxes + 1);
        QCOMPARE(m_window->boxes.shown().last().text, message);
        QVERIFY(m_window->runner.commands().isEmpty());
        QVERIFY(!m_window->dialog.closeRequested());
    }

    void checkButtons(bool create, bool save, bool remove)
    {
        QCOMPARE(m_page->newButton()->isEnabled(), create);
        QCOMPARE(m_page->saveButton()->isEnabled(), save);
        QCOMPARE(m_page->deleteButton()->isEnabled(), remove);
    }

    // The keyboard order from the custom field over the widgets that take focus.
    QList<QWidget*> focusOrder() const
    {
        QList<QWidget*> order{m_page->customTextEdit()};
        for (QWidget* w = m_page->customTextEdit()->nextInFocusChain(); order.size() < 4; w = w->nextInFocusChain()) {
            if (w == m_page->customTextEdit())
                break;
            if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                order << w;
                if (w == m_page->repeatBox())
                    break;
            }
        }
        return order;
    }

    std::unique_ptr<PageWindow> m_window;
    WatermarkTab* m_page = nullptr;
};

QTEST_MAIN(WatermarkTabTest)
#include "WatermarkTabTest.moc"
