// The imaging page on PPDs written at test time: the halftone binding, the
// fallback resolution, the value forms it gathers, and the colour-adjustment
// dialog (loading, typed values, the hue clearing rules, the mode switch).

#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/ImagingTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

// kHues holds the master followed by the six colours, in the order the modify combo's index
// selects them. kAll adds six more for thirteen in all, and adjustmentGroup pairs it index by
// index with its captions.
const QStringList kHues = {"CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHc", "CaHb", "CaHm"};
const QStringList kAll = kHues + QStringList{"Cast", "Cabt", "Cact", "CaCR", "CaMG", "CaYB"};

// A slider option with the choices the page writes for positions -2 to 4.
std::vector<std::string> sliderOption(const std::string& keyword, const std::string& text)
{
    // Positions -2 to 4 become the choice names: the master uses ten times the position (-20 to
    // 40), and the others use "0" for 0 and "p.0" otherwise, so -2 gives "-2.0"; the default is
    // always 0.
    const bool master = keyword == "CaHueMaster";
    std::vector<std::string> lines{"*OpenUI *" + keyword + "/" + text + ": PickOne",
                                   "*Default" + keyword + ": 0"};
    for (int p = -2; p <= 4; ++p) {
        const std::string value = master ? std::to_string(p * 10) : p == 0 ? "0" : std::to_string(p) + ".0";
        lines.push_back("*" + keyword + " " + value + "/" + value + ": \"\"");
    }
    lines.push_back("*CloseUI: *" + keyword);
    return lines;
}

// The "Adjustment" group: Cadj, CaColorSpace and the thirteen sliders.
std::vector<std::string> adjustmentGroup()
{
    // Cadj is a Boolean, and CaColorSpace offers -1 for none, 0 for HSL mode and 1 for balance
    // mode; the caption at texts[i] belongs to the slider keyword kAll[i].
    std::vector<std::string> lines{"*OpenGroup: Adjustment/Adjustment",
                                   "*OpenUI *Cadj/Custom: Boolean", "*DefaultCadj: False",
                                   "*Cadj True/On: \"\"", "*Cadj False/Off: \"\"", "*CloseUI: *Cadj",
                                   "*OpenUI *CaColorSpace/Mode: PickOne", "*DefaultCaColorSpace: -1",
                                   "*CaColorSpace -1/None: \"\"", "*CaColorSpace 0/HSL mode: \"\"",
                                   "*CaColorSpace 1/Balance mode: \"\"", "*CloseUI: *CaColorSpace"};
    const QStringList texts = {"Master", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta",
                               "Saturation", "Lightness", "Contrast", "CR", "MG", "YB"};
    for (int i = 0; i < kAll.size(); ++i) {
        for (const std::string& line : sliderOption(kAll[i].toStdString(), texts[i].toStdString()))
            lines.push_back(line);
    }
    lines.push_back("*CloseGroup: Adjustment");
    return lines;
}

} // namespace

class ImagingTabTest : public QObject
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
        // m_page comes from the new window built for this test, so it is read again in every
        // init().
        m_page = m_window->dialog.imagingTab();
    }

    void cleanup() { m_window.reset(); }

    // The last present of OSCREENMODE, OCHalftone, JCLHalftone binds the
    // list, and only that keyword is gathered; the next printer re-binds it.
    void halftoneBindsTheLastPresentKeyword_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("bound");
        // The winner is the last present keyword in the fixed order OSCREENMODE, OCHalftone,
        // JCLHalftone, not in the order the row lists them; "all three" lists JCLHalftone first
        // and still binds it.
        QTest::newRow("screen mode") << QStringList{"OSCREENMODE"} << "OSCREENMODE";
        QTest::newRow("halftone") << QStringList{"OCHalftone"} << "OCHalftone";
        QTest::newRow("screen mode and halftone") << QStringList{"OSCREENMODE", "OCHalftone"} << "OCHalftone";
        QTest::newRow("halftone and JCL") << QStringList{"OCHalftone", "JCLHalftone"} << "JCLHalftone";
        QTest::newRow("all three") << QStringList{"JCLHalftone", "OCHalftone", "OSCREENMODE"} << "JCLHalftone";
    }

    void halftoneBindsTheLastPresentKeyword()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, bound);
        std::vector<std::string> names;
        for (const QString& option : options)
            names.push_back(option.toStdString());
        load({names, {}}, "");
        QCOMPARE(m_page->optionWidgetMap().value(bound), m_page->halftoneCombo());
        const SettingsMap values = m_page->ppdOptions();
        // Only the bound keyword may appear among the gathered options; the other two must be
        // absent even when the PPD has them.
        for (const QString keyword : {"OSCREENMODE", "OCHalftone", "JCLHalftone"})
            QCOMPARE(values.contains(keyword), keyword == bound);
        QVERIFY(m_page->isSupported());

        // Loading a PPD with only OSCREENMODE must rebind the combo to it and drop the other two
        // keywords from the widget map.
        load({{"OSCREENMODE"}, {}}, "");
        QCOMPARE(m_page->optionWidgetMap().value("OSCREENMODE"), m_page->halftoneCombo());
        QVERIFY(!m_page->optionWidgetMap().contains("OCHalftone"));
        QVERIFY(!m_page->optionWidgetMap().contains("JCLHalftone"));
    }

    // No Resolution: one disabled "600 dpi" item and no value; with one, the PPD's choices.
    void resolutionFallsBackTo600Dpi()
    {
        // With no Resolution option, the combo holds one disabled "600 dpi" item, and no
        // Resolution is gathered.
        load({{"Trap"}, {}}, "");
        QCOMPARE(m_page->resolutionCombo()->count(), 1);
        QCOMPARE(m_page->resolutionCombo()->itemText(0), QStringLiteral("600 dpi"));
        QVERIFY(!m_page->resolutionCombo()->isEnabled());
        QVERIFY(!m_page->ppdOptions().contains("Resolution"));

        // With a Resolution option, the combo lists the two choices of the test PPD and gathers
        // the stored B.
        load({{"Resolution"}, {}}, "Resolution=B\n");
        QCOMPARE(m_page->resolutionCombo()->count(), 2);
        QVERIFY(m_page->resolutionCombo()->isEnabled());
        QCOMPARE(m_page->ppdOptions().value("Resolution"), QStringLiteral("B"));
    }

    // A ColorModel of one choice, or none: the group shows "Black & white",
    // disabled only for the one choice, its caption in the normal colour.
    void colorModelFallsBackToBlackAndWhite()
    {
        // A ColorModel with only Gray shows "Black & white" with the group disabled, and Gray is
        // still gathered.
        load({{"Trap"}, {}, {"*OpenUI *ColorModel/Color mode: PickOne", "*DefaultColorModel: Gray",
                              "*ColorModel Gray/Black & white: \"\"", "*CloseUI: *ColorModel"}},
             "");
        QCOMPARE(m_page->colorModeGroup()->checkedButtonName(), QStringLiteral("Black & white"));
        QVERIFY(!m_page->colorModeGroup()->isEnabled());
        QCOMPARE(m_page->ppdOptions().value("ColorModel"), QStringLiteral("Gray"));

        // With no ColorModel at all, the same caption is shown, but nothing is gathered for it.
        load({{"Trap"}, {}}, "");
        QCOMPARE(m_page->colorModeGroup()->checkedButtonName(), QStringLiteral("Black & white"));
        QVERIFY(!m_page->ppdOptions().contains("ColorModel"));
    }

    // Slider positions in their written forms; CaColorSpace only with Cadj,
    // CaHSLCB and HueSelection by the mode whatever the PPD.
    void gatheredValueForms()
    {
        load({{}, {}, adjustmentGroup()}, "Cadj=True\nCaColorSpace=0\nHueSelection=2\n");
        // The positions here lie outside the -2 to 4 choices of the test PPD and are still written
        // in their forms: master -3 gives "-30", Cast 4 gives "4.0", Cabt -10 gives "-10.0", and 0
        // gives a plain "0".
        m_page->adjustmentSlider("CaHueMaster")->setValue(-3);
        m_page->adjustmentSlider("CaCR")->setValue(0);
        m_page->adjustmentSlider("Cast")->setValue(4);
        m_page->adjustmentSlider("Cabt")->setValue(-10);
        SettingsMap values = m_page->ppdOptions();
        QCOMPARE(values.value("CaHueMaster"), QStringLiteral("-30"));
        QCOMPARE(values.value("CaCR"), QStringLiteral("0"));
        QCOMPARE(values.value("Cast"), QStringLiteral("4.0"));
        QCOMPARE(values.value("Cabt"), QStringLiteral("-10.0"));
        QCOMPARE(values.value("Cadj"), QStringLiteral("True"));
        QCOMPARE(values.value("CaColorSpace"), QStringLiteral("0"));
        SettingsMap extra = m_page->extraSettings();
        // CaColorSpace=0 selects HSL, so CaHSLCB reads "HSL", and the stored HueSelection 2 is
        // passed on as "2".
        QCOMPARE(extra.value("CaHSLCB"), QStringLiteral("HSL"));
        QCOMPARE(extra.value("HueSelection"), QStringLiteral("2"));

        // Unticking Custom changes the gathered CaColorSpace to -1, not removing it.
        m_page->customBox()->setChecked(false);
        QCOMPARE(m_page->ppdOptions().value("CaColorSpace"), QStringLiteral("-1"));

        // Without Cadj no colour space, yet the mode's extra keys.
        load({{"Trap"}, {}}, "");
        // Without a Cadj option, CaColorSpace is never gathered, but the balance radio still sets
        // CaHSLCB to ColorBalance, with HueSelection 0.
        m_page->colorBalanceRadio()->setChecked(true);
        QVERIFY(!m_page->ppdOptions().contains("CaColorSpace"));
        extra = m_page->extraSettings();
        QCOMPARE(extra.value("CaHSLCB"), QStringLiteral("ColorBalance"));
        QCOMPARE(extra.value("HueSelection"), QStringLiteral("0"));
    }

    // Stored values load truncated (the master in tens), the hue list follows HueSelection.
    void adjustmentLoadsFromTheSettingsFile_data()
    {
        QTest::addColumn<QString>("hueSelection");
        QTest::addColumn<int>("index");
        // A missing, zero, negative or non-numeric HueSelection selects index 0, 3 selects the
        // fourth hue, and 7 is past the seven entries and leaves the combo at -1 with no hue
        // slider shown.
        QTest::newRow("none") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-4" << 0;
        QTest::newRow("fourth") << "3" << 3;
        QTest::newRow("past the end") << "7" << -1;
        QTest::newRow("no number") << "x" << 0;
    }

    void adjustmentLoadsFromTheSettingsFile()
    {
        QFETCH(QString, hueSelection);
        QFETCH(int, index);
        // Master -35 loads as position -3, because tens are truncated toward zero, and shows
        // "-30". Cast 4.0 loads as 4 and shows "4". CaMG -2.7 truncates to -2, and CaColorSpace=1
        // checks the balance radio.
        load({{}, {}, adjustmentGroup()},
             "Cadj=True\nCaColorSpace=1\nCaHueMaster=-35\nCast=4.0\nCaMG=-2.7\nHueSelection=" + hueSelection + "\n");
        QVERIFY(m_page->customBox()->isChecked());
        QVERIFY(m_page->colorBalanceRadio()->isChecked());
        QCOMPARE(m_page->hslRadio()->text(), QStringLiteral("HSL mode"));
        QCOMPARE(m_page->adjustmentSlider("CaHueMaster")->value(), -3);
        QCOMPARE(m_page->adjustmentLineEdit("CaHueMaster")->text(), QStringLiteral("-30"));
        QCOMPARE(m_page->adjustmentSlider("Cast")->value(), 4);
        QCOMPARE(m_page->adjustmentLineEdit("Cast")->text(), QStringLiteral("4"));
        QCOMPARE(m_page->adjustmentSlider("CaMG")->value(), -2);
        QCOMPARE(m_page->modifyCombo()->count(), 7);
        QCOMPARE(m_page->modifyCombo()->currentIndex(), index);
        // Only the hue slider at the combo's index may be visible; with index -1 every one of them
        // is hidden.
        for (int i = 0; i < kHues.size(); ++i)
            QCOMPARE(!m_page->adjustmentSlider(kHues[i])->isHidden(), i == index);
    }

    // Typed text: the master in tens truncated toward zero, others as typed;
    // no integer restores the slider's text and leaves the page responsive.
    void typedValues_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        // Master text is divided by ten and truncated, so 35 gives 3 (shown "30") and 5 gives 0. A
        // lone minus or empty text is not an integer, so the slider keeps the 2 set beforehand and
        // its text is restored to "20".
        QTest::newRow("master 35") << "CaHueMaster" << "35" << 3 << "30";
        QTest::newRow("master -35") << "CaHueMaster" << "-35" << -3 << "-30";
        QTest::newRow("master 5") << "CaHueMaster" << "5" << 0 << "0";
        QTest::newRow("master lone minus") << "CaHueMaster" << "-" << 2 << "20";
        QTest::newRow("master empty") << "CaHueMaster" << "" << 2 << "20";
        // Saturation takes the typed number as it is, -7, even though the test PPD's choices stop
        // at -2.
        QTest::newRow("saturation -7") << "Cast" << "-7" << -7 << "-7";
        QTest::newRow("saturation lone minus") << "Cast" << "-" << 2 << "2";
    }

    void typedValues()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        load({{}, {}, adjustmentGroup()}, "Cadj=True\nCaColorSpace=0\n");
        m_page->adjustmentSlider(keyword)->setValue(2);
        QLineEdit* field = m_page->adjustmentLineEdit(keyword);
        // setText does not emit editingFinished, so the signal is emitted by hand to run the
        // page's handling of typed text.
        field->setText(typed);
        emit field->editingFinished();
        QCOMPARE(m_page->adjustmentSlider(keyword)->value(), position);
        QCOMPARE(field->text(), shown);
        // After handling the text, neither the slider nor the Custom box may be left with its
        // signals blocked; otherwise later edits would go unnoticed.
        QVERIFY(!m_page->adjustmentSlider(keyword)->signalsBlocked());
        QVERIFY(!m_page->customBox()->signalsBlocked());
        if (keyword == "CaHueMaster" && position == 3)
            QCOMPARE(m_page->ppdOptions().value(keyword), QStringLiteral("30"));
    }

    // The master and the colours exclude each other, and the value just set
    // is kept however many colours were non-zero.
    void hueClearingKeepsTheValueJustSet_data()
    {
        // Each entry is keyword=position and is set with the slider's signals blocked, so the
        // clearing rules do not run during setup.
        QTest::addColumn<QStringList>("before"); // keyword=position
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("to");
        QTest::newRow("red while the master is set") << QStringList{"CaHueMaster=5"} << "CaHr" << 3;
        QTest::newRow("master while red is set") << QStringList{"CaHr=2"} << "CaHueMaster" << 5;
        QTest::newRow("master while red and yellow are set") << QStringList{"CaHr=2", "CaHy=-4"} << "CaHueMaster" << 5;
        QTest::newRow("master while all colours are set")
            << QStringList{"CaHr=1", "CaHy=2", "CaHg=3", "CaHc=4", "CaHb=5", "CaHm=6"} << "CaHueMaster" << -7;
    }

    void hueClearingKeepsTheValueJustSet()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, set);
        QFETCH(int, to);
        load({{}, {}, adjustmentGroup()}, "Cadj=True\nCaColorSpace=0\n");
        for (const QString& entry : before) {
            const QStringList parts = entry.split('=');
            // Loaded as the settings file would leave them, without the rules.
            const QSignalBlocker blocker(m_page->adjustmentSlider(parts[0]));
            m_page->adjustmentSlider(parts[0])->setValue(parts[1].toInt());
        }
        // Setting one hue slider must zero every other hue slider, whether the master or any
        // number of colours were non-zero, while keeping the value just set; the master's field
        // shows ten times its position.
        m_page->adjustmentSlider(set)->setValue(to);
        for (const QString& keyword : kHues)
            QCOMPARE(m_page->adjustmentSlider(keyword)->value(), keyword == set ? to : 0);
        QCOMPARE(m_page->adjustmentLineEdit(set)->text(), QString::number(set == "CaHueMaster" ? to * 10 : to));
    }

    // A change of mode clears all thirteen sliders; Custom off marks -1 and clears them too.
    void modeSwitchClearsEverySlider()
    {
        // Cast 3 and CaHr 2 are loaded and CaCR is set to 4, so the switch to balance mode is seen
        // to clear sliders from both the loaded and the edited state.
        load({{}, {}, adjustmentGroup()}, "Cadj=True\nCaColorSpace=0\nCast=3\nCaHr=2\n");
        m_window->dialog.show();
        m_page->adjustmentSlider("CaCR")->setValue(4);
        m_page->colorBalanceRadio()->setChecked(true);
        for (const QString& keyword : kAll)
            QCOMPARE(m_page->adjustmentSlider(keyword)->value(), 0);
        // Balance mode shows the colour-levels group and hides the hue group inside the adjustment
        // dialog, and gathers CaColorSpace 1.
        QVERIFY(m_page->colorLevelsGroup()->isVisibleTo(m_page->adjustmentDialog()));
        QVERIFY(!m_page->hueGroup()->isVisibleTo(m_page->adjustmentDialog()));
        QCOMPARE(m_page->ppdOptions().value("CaColorSpace"), QStringLiteral("1"));

        m_page->adjustmentSlider("CaYB")->setValue(3);
        // Turning Custom off clears a slider set afterwards as well, disables the balance radio
        // and gathers -1.
        m_page->customBox()->setChecked(false);
        QCOMPARE(m_page->adjustmentSlider("CaYB")->value(), 0);
        QVERIFY(!m_page->colorBalanceRadio()->isEnabled());
        QCOMPARE(m_page->ppdOptions().value("CaColorSpace"), QStringLiteral("-1"));
    }

    // Return in a text field leaves the dialog open.
    void returnDoesNotCloseTheDialog()
    {
        load({{}, {}, adjustmentGroup()}, "Cadj=True\nCaColorSpace=0\n");
        m_page->adjustmentDialog()->show();
        // The test waits for the dialog to be exposed, so the Return and Enter key events go to a
        // shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_page->adjustmentDialog()));
        QLineEdit* field = m_page->adjustmentLineEdit("Cast");
        field->setFocus();
        field->setText("6");
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QVERIFY(m_page->adjustmentDialog()->isVisible());
        // Both keys leave the dialog open, and the typed 6 still reaches the Cast slider.
        QCOMPARE(m_page->adjustmentSlider("Cast")->value(), 6);
        m_page->adjustmentDialog()->close();
    }

private:
    void load(const orv::test::PpdSpec& spec, const QString& settings)
    {
        // The spec is opened twice, once for each of the two PPD arguments of PageWindow::load;
        // unlike select() in the finishing test, this helper does not check currentPpd afterwards.
        m_window->load(orv::test::openTestPpd(m_window->root, spec), orv::test::openTestPpd(m_window->root, spec),
                       settings);
    }

    std::unique_ptr<PageWindow> m_window;
    ImagingTab* m_page = nullptr;
};

QTEST_MAIN(ImagingTabTest)
#include "ImagingTabTest.moc"
