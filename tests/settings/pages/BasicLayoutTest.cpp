// The basic and layout pages on the package's model PPDs, the imaging page's
// toner saving and its link with the basic page, the constraint check that
// gates OK, Apply and "Save As...", and the settings the pages gather.

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/SettingsCollector.h"
#include "settings/pages/BookletTab.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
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
#include <QTest>

namespace {

const QString kMaker = QStringLiteral("orvalin-cirra-c5260.ppd");
// Toner save on or off: the raster models' two choices.
const QString kColourRaster = QStringLiteral("dalmorin-vesta-c2630.ppd");
// The partner's model as it once shipped: "Custom." defaults, a default naming
// no choice, options its route cannot print.
const QString kPartner = QString::fromStdString(orv::test::modelFixturePath("partner-edge-cases.ppd"));

const QColor kGreyCaption(0x9f, 0x9e, 0x9e);

// A PPD of the basic options a test needs, written at test time.
std::vector<std::string> pickOne(const std::string& keyword, const std::string& defaultChoice,
                                 const std::vector<std::string>& choices)
{
    std::vector<std::string> lines{"*OpenUI *" + keyword + "/" + keyword + ": PickOne",
                                   "*Default" + keyword + ": " + defaultChoice};
    for (const std::string& choice : choices)
        lines.push_back("*" + keyword + " " + choice + ": \"\"");
    lines.push_back("*CloseUI: *" + keyword);
    return lines;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> kDuplex =
    pickOne("Duplex", "None", {"None/Off", "DuplexNoTumble/Long edge", "DuplexTumble/Short edge"});

// A page whose maps a test gives.
class GivenTab : public Tab
{
public:
    GivenTab(OrvDialog* owner, SettingsMap options, SettingsMap extra)
        : Tab(owner->pageServices()), m_options(std::move(options)), m_extra(std::move(extra))
    {
        owner->connectPage(this);
        createWidgets();
    }
    void initTabName() override { m_pageName = tabName(); }
    void createWidgets() override { m_pageName = QStringLiteral("Given"); }
    bool isSupported() const override { return true; }
    SettingsMap ppdOptions() override { return m_options; }
    SettingsMap extraSettings() override { return m_extra; }

private:
    SettingsMap m_options;
    SettingsMap m_extra;
};

// A page with a feature switch over a bound list and a text field, hidden as
// the publishing, job and watermark pages are hidden.
class FeaturePage : public Tab
{
public:
    explicit FeaturePage(OrvDialog* owner) : Tab(owner->pageServices())
    {
        owner->connectPage(this);
        createWidgets();
    }
    void initTabName() override { m_pageName = tabName(); }
    void createWidgets() override
    {
        m_pageName = QStringLiteral("Feature");
        list = new ComboBoxEx(this);
        m_optionWidgets.insert(QStringLiteral("Stpl"), list);
        feature = new OrvCheckBoxButton(this, QStringLiteral("staple"), QIcon());
        feature->addLinkedWidget(list, QStringLiteral("Off"));
        m_checkBoxButtons.append(feature);
        field = new QLineEdit(this);
    }
    bool isSupported() const override { return false; }
    void resetDisabledTab() override { switchOffHiddenPage(); }

    ComboBoxEx* list = nullptr;
    OrvCheckBoxButton* feature = nullptr;
    QLineEdit* field = nullptr;
};

QString shownCaption(const QLabel* label)
{
    return withoutErrorMarks(label->text());
}

bool captionMarked(const QWidget* caption)
{
    if (auto* label = qobject_cast<const QLabel*>(caption))
        return label->text().contains(QLatin1String(":/icons/error"));
    if (auto* group = qobject_cast<const OrvButtonGroup*>(caption))
        return group->captionLabel()->text().contains(QLatin1String(":/icons/error"));
    return false;
}

QColor captionColour(const OrvButtonGroup* group)
{
    return group->captionLabel()->palette().color(QPalette::WindowText);
}

QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(28, 28)).toImage();
}

} // namespace

class BasicLayoutTest : public QObject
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
        m_general = m_dialog->generalTab();
        m_booklet = m_dialog->bookletTab();
        m_imaging = m_dialog->imagingTab();
    }

    void cleanup() { m_window.reset(); }

    // The basic page on the maker's model: the page's own captions, the
    // sizes without "Custom", the PPD defaults, and what it gathers after a
    // few changes, the media size under its four companion keywords.
    void basicPageLoadsAndGathers()
    {
        select(kMaker);
        QVERIFY(isTabEnabled(m_general) && isTabEnabled(m_booklet));
        const KeywordWidgets captions = m_general->labelWidgetMap();
        QCOMPARE(shownCaption(qobject_cast<QLabel*>(captions.value("PageSize"))), QStringLiteral("Print size:"));
        QCOMPARE(shownCaption(m_general->mediaTypeLabel()), QStringLiteral("Media type:"));
        QCOMPARE(shownCaption(qobject_cast<QLabel*>(captions.value("InputSlot"))), QStringLiteral("Source:"));
        QCOMPARE(shownCaption(qobject_cast<QLabel*>(captions.value("OutputBin"))), QStringLiteral("Destination:"));
        QCOMPARE(m_general->tonerSaveBox()->text(), QStringLiteral("Toner save"));
        QCOMPARE(m_general->duplexGroup()->captionLabel()->text(), QStringLiteral("Duplex:  Off"));

        ComboBoxEx* size = m_general->mediaSizeCombo();
        QStringList sizes;
        for (int i = 0; i < size->count(); ++i)
            sizes.append(size->itemText(i));
        QCOMPARE(sizes, (QStringList{"A4", "Letter", "A5", "A3", "Legal"}));
        QCOMPARE(size->currentText(), QStringLiteral("A4"));
        QCOMPARE(m_general->collateGroup()->checkedButtonName(), QStringLiteral("On"));
        QCOMPARE(m_general->colorGroup()->checkedButtonName(), QStringLiteral("Full color"));
        QVERIFY(m_general->colorGroup()->isEnabled());
        QVERIFY(!m_general->tonerSaveBox()->isChecked());

        size->setCurrentIndex(size->findText(QStringLiteral("Letter")));
        m_general->duplexGroup()->button(2)->click();
        m_general->collateGroup()->button(0)->click();
        m_general->colorGroup()->button(1)->click();
        QCOMPARE(orv::ppd::markedChoice(ppd(), "PageSize"), QStringLiteral("Letter"));
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Duplex"), QStringLiteral("DuplexTumble"));
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Coll"), QStringLiteral("False"));
        const SettingsMap expected{{"PageSize", "Letter"},    {"PageRegion", "Letter"},  {"ImageableArea", "Letter"},
                                   {"PaperDimension", "Letter"}, {"MediaSize", "Letter"}, {"MediaType", "PrnDef"},
                                   {"InputSlot", "TX410A"},   {"OutputBin", "Inner"},    {"Coll", "False"},
                                   {"Duplex", "DuplexTumble"}, {"ColorModel", "Gray"},   {"Tosp", "False"}};
        QCOMPARE(m_general->ppdOptions(), expected);
    }

    // A "Custom" default leaves the size list without a current item and the
    // map without a size; a stored size gives all five keywords.
    void customSizeDefault_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing stored") << "" << "";
        QTest::newRow("stored") << "PageSize=A5\n" << "A5";
        QTest::newRow("the custom size stored") << "PageSize=Custom.600x900\n" << "";
    }

    void customSizeDefault()
    {
        QFETCH(QString, settings);
        QFETCH(QString, shown);
        select(kPartner, settings);
        ComboBoxEx* size = m_general->mediaSizeCombo();
        QCOMPARE(size->findText(QStringLiteral("Custom")), -1);
        QCOMPARE(size->count(), 4);
        QCOMPARE(size->currentText(), shown);
        const SettingsMap gathered = m_general->ppdOptions();
        for (const char* keyword : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension", "MediaSize"})
            QCOMPARE(gathered.value(keyword), shown);
        QCOMPARE(gathered.contains("PageSize"), !shown.isEmpty());
    }

    // The toner-save box shows the PPD choice the settings or the default
    // name: on for any choice but "Off".
    void tonerSaveBox_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("checked");
        QTest::newRow("default Off") << kMaker << "" << false;
        QTest::newRow("a level") << kMaker << "Tosp=Level2\n" << true;
        QTest::newRow("Off") << kMaker << "Tosp=Off\n" << false;
        QTest::newRow("no choice") << kMaker << "Tosp=True\n" << false;
        QTest::newRow("On") << kColourRaster << "Tosp=On\n" << true;
    }

    void tonerSaveBox()
    {
        QFETCH(QString, model);
        QFETCH(QString, settings);
        QFETCH(bool, checked);
        select(model, settings);
        QCOMPARE(m_general->tonerSaveBox()->isChecked(), checked);
    }

    // A printer without a colour choice shows "Black & white", unusable, its
    // caption in the normal colour, also after the installed options' greying.
    void colourGroupOfAMonochromePrinter_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no colour option") << QStringList{};
        QStringList one;
        for (const std::string& line : pickOne("ColorModel", "Gray", {"Gray/Black & white"}))
            one.append(q(line));
        QTest::newRow("one colour choice") << one;
    }

    void colourGroupOfAMonochromePrinter()
    {
        QFETCH(QStringList, lines);
        orv::test::PpdSpec spec;
        spec.lines = kDuplex;
        for (const QString& line : lines)
            spec.lines.push_back(line.toStdString());
        selectSpec(spec);
        m_dialog->setConstraints(1);
        OrvButtonGroup* colour = m_general->colorGroup();
        QCOMPARE(colour->checkedButtonName(), QStringLiteral("Black & white"));
        QVERIFY(!colour->isEnabled());
        QVERIFY(captionColour(colour) != kGreyCaption);
        QCOMPARE(m_general->ppdOptions().value("ColorModel"), lines.isEmpty() ? QString() : QStringLiteral("Gray"));
    }

    // The layout page: its groups follow the options the PPD has; a stored
    // value no button shows checks "Off"; choice texts that are no button's
    // name leave the booklet out of the map.
    void layoutPage_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("bookletEnabled");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("booklet"); // gathered; empty: none
        QTest::addColumn<QString>("fold");
        QTest::newRow("fold only") << kPartner << "Fold=True\n" << false << "" << "" << "True";
        QTest::newRow("defaults") << kMaker << "" << true << "Off" << "None" << "False";
        QTest::newRow("stored") << kMaker << "OCBooklet=Right\n" << true << "Right edge binding" << "Right"
                                << "False";
        QTest::newRow("stale") << kMaker << "OCBooklet=Sideways\n" << true << "Off" << "None" << "False";
        QTest::newRow("texts of another name") << "" << "OCBooklet=Left\n" << true << "Off" << "" << "";
    }

    void layoutPage()
    {
        QFETCH(QString, model);
        QFETCH(QString, settings);
        QFETCH(bool, bookletEnabled);
        QFETCH(QString, checked);
        QFETCH(QString, booklet);
        QFETCH(QString, fold);
        if (model.isEmpty()) {
            orv::test::PpdSpec spec;
            spec.lines = pickOne("OCBooklet", "None", {"None/No booklet", "Left/Bound left", "Right/Bound right"});
            selectSpec(spec, settings);
        } else {
            select(model, settings);
        }
        QVERIFY(isTabEnabled(m_booklet));
        OrvButtonGroup* group = m_booklet->bookletGroup();
        QCOMPARE(group->isEnabled(), bookletEnabled);
        QCOMPARE(captionColour(group) == kGreyCaption, !bookletEnabled);
        QCOMPARE(group->checkedButtonName(), checked);
        QCOMPARE(m_booklet->foldBox()->isEnabled(), !fold.isEmpty());
        const SettingsMap gathered = m_booklet->ppdOptions();
        QCOMPARE(gathered.value("OCBooklet"), booklet);
        QCOMPARE(gathered.value("Fold"), fold);
        QCOMPARE(gathered.size(), qsizetype(!booklet.isEmpty()) + qsizetype(!fold.isEmpty()));
    }

    // The imaging page's toner saving: the group, the level list and the
    // value the settings file gets, for two-, three- and six-choice options.
    // A PPD with toner saving as its only imaging option hides the page, which
    // loads the group all the same.
    void imagingTonerSave_data()
    {
        QTest::addColumn<QString>("model"); // empty: a PPD of toner saving alone
        QTest::addColumn<QStringList>("choices"); // the first is the default
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("level"); // -1: the list is hidden
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("box"); // the basic page's box, which reads choice keywords only
        const QStringList six{"Off", "Level1", "Level2", "Level3", "Level4", "Level5"};
        QTest::newRow("six, nothing stored") << kMaker << six << "" << false << 2 << "Off" << false;
        QTest::newRow("six, a level") << kMaker << six << "Tosp=Level5\n" << true << 4 << "Level5" << true;
        QTest::newRow("six, On") << kMaker << six << "Tosp=On\n" << true << 2 << "Level3" << false;
        QTest::newRow("two, On") << kColourRaster << QStringList{"Off", "On"} << "Tosp=On\n" << true << -1 << "On"
                                 << true;
        QTest::newRow("two, the basic page's form") << kColourRaster << QStringList{"Off", "On"} << "Tosp=True\n"
                                                    << false << -1 << "Off" << false;
        QTest::newRow("hidden, three") << "" << QStringList{"Off", "Level1", "Level2"} << "Tosp=On\n" << true << 1
                                       << "Level2" << false;
        QTest::newRow("hidden, a stored level") << "" << QStringList{"Off", "Level1", "Level2", "Level3"}
                                                << "Tosp=Level2\n" << true << 1 << "Level2" << true;
    }

    void imagingTonerSave()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, choices);
        QFETCH(QString, settings);
        QFETCH(bool, on);
        QFETCH(int, level);
        QFETCH(QString, written);
        QFETCH(bool, box);
        if (model.isEmpty()) {
            std::vector<std::string> lines;
            for (const QString& choice : choices)
                lines.push_back(choice.toStdString() + "/" + choice.toStdString());
            orv::test::PpdSpec spec;
            spec.lines = pickOne("Tosp", choices.first().toStdString(), lines);
            selectSpec(spec, settings);
            QVERIFY(!isTabEnabled(m_imaging));
        } else {
            select(model, settings);
            QVERIFY(isTabEnabled(m_imaging));
        }
        QCOMPARE(m_imaging->tonsparoGroup()->checkedIndex(), on ? 1 : 0);
        QCOMPARE(m_general->tonerSaveBox()->isChecked(), box);
        ComboBoxEx* levels = m_imaging->tonsparoLevelCombo();
        QCOMPARE(levels->isVisibleTo(m_imaging), level >= 0);
        if (level >= 0) {
            QCOMPARE(levels->count(), choices.size() - 1);
            QCOMPARE(levels->currentIndex(), level);
            QCOMPARE(levels->isEnabledTo(m_imaging), on);
        }
        QCOMPARE(m_imaging->ppdOptions().value("Tosp"), written);
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Tosp"), written);
        // The imaging page comes after the basic page's "True" or "False".
        QCOMPARE(gathered().value("Tosp"), written);
    }

    // A printer switch reloads a hidden imaging page too: the next printer
    // never gets the previous one's toner saving, and a printer without the
    // option gets no toner-save line at all.
    void hiddenImagingPageForgetsThePreviousPrinter()
    {
        select(kMaker, "Tosp=Level5\n");
        QCOMPARE(gathered().value("Tosp"), QStringLiteral("Level5"));

        orv::test::PpdSpec onlyTonerSave;
        onlyTonerSave.lines = concat({kDuplex, pickOne("Tosp", "Off", {"Off/Off", "On/On"})});
        selectSpec(onlyTonerSave);
        QVERIFY(!isTabEnabled(m_imaging));
        QCOMPARE(gathered().value("Tosp"), QStringLiteral("Off"));

        select(kMaker, "Tosp=Level4\n");
        orv::test::PpdSpec noTonerSave;
        noTonerSave.lines = kDuplex;
        selectSpec(noTonerSave);
        QVERIFY(!gathered().contains("Tosp"));
        QVERIFY(!m_imaging->tonsparoGroup()->isEnabled());
        QCOMPARE(m_imaging->tonsparoGroup()->checkedIndex(), 0);
    }

    // The basic page's box and the imaging page's group move together and
    // mark the PPD's own choices; the gathered value follows.
    void tonerSaveLinkedAcrossPages_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("on");
        QTest::newRow("six choices") << kMaker << "Level3";
        QTest::newRow("two choices") << kColourRaster << "On";
    }

    void tonerSaveLinkedAcrossPages()
    {
        QFETCH(QString, model);
        QFETCH(QString, on);
        select(model);
        m_general->tonerSaveBox()->click();
        QCOMPARE(m_imaging->tonsparoGroup()->checkedIndex(), 1);
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Tosp"), on);
        QCOMPARE(gathered().value("Tosp"), on);

        m_imaging->tonsparoGroup()->button(0)->click();
        QVERIFY(!m_general->tonerSaveBox()->isChecked());
        QCOMPARE(orv::ppd::markedChoice(ppd(), "Tosp"), QStringLiteral("Off"));
        QCOMPARE(gathered().value("Tosp"), QStringLiteral("Off"));

        m_imaging->tonsparoGroup()->button(1)->click();
        QVERIFY(m_general->tonerSaveBox()->isChecked());
        QCOMPARE(gathered().value("Tosp"), on);
    }

    // A conflict disables OK, Apply and "Save As..." and marks both ends,
    // with each page's tab showing its conflict picture; removing its cause
    // restores all at the same change.
    void conflictsBlockApplying_data()
    {
        QTest::addColumn<bool>("crossPage");
        QTest::newRow("duplex and transparency") << false;
        QTest::newRow("duplex and booklet fold") << true;
    }

    void conflictsBlockApplying()
    {
        QFETCH(bool, crossPage);
        if (crossPage) {
            orv::test::PpdSpec spec;
            spec.lines = concat({kDuplex,
                                 {"*OpenUI *Fold/Booklet fold: Boolean", "*DefaultFold: False", "*Fold True/On: \"\"",
                                  "*Fold False/Off: \"\"", "*CloseUI: *Fold",
                                  "*UIConstraints: *Fold True *Duplex DuplexNoTumble",
                                  "*UIConstraints: *Duplex DuplexNoTumble *Fold True"}});
            selectSpec(spec);
        } else {
            select(kMaker);
        }
        m_dialog->setConstraints(1);
        QVERIFY(applyingAllowed(true));

        m_general->duplexGroup()->button(1)->click();
        QVERIFY(applyingAllowed(true));
        if (crossPage)
            m_booklet->foldBox()->click();
        else
            m_general->mediaTypeCombo()->setCurrentIndex(m_general->mediaTypeCombo()->findText("Transparency"));
        QVERIFY(applyingAllowed(false));
        QVERIFY(m_general->hasConflict());
        QVERIFY(captionMarked(m_general->duplexGroup()));
        QVERIFY(tabShowsConflict(m_general, true));
        if (crossPage) {
            QVERIFY(m_booklet->hasConflict());
            QVERIFY(!m_booklet->foldBox()->icon().isNull());
            QVERIFY(tabShowsConflict(m_booklet, true));
        } else {
            QVERIFY(captionMarked(m_general->mediaTypeLabel()));
            QVERIFY(!m_booklet->hasConflict());
        }

        m_general->duplexGroup()->button(0)->click();
        QVERIFY(applyingAllowed(true));
        QVERIFY(!captionMarked(m_general->duplexGroup()));
        QVERIFY(!captionMarked(m_general->mediaTypeLabel()));
        QVERIFY(m_booklet->foldBox()->icon().isNull());
        QVERIFY(tabShowsConflict(m_general, false));
        QVERIFY(tabShowsConflict(m_booklet, false));
    }

    // The settings file's lines come in a fixed order: the keys in page order,
    // an extra setting's line before the PPD option's line of the same key;
    // each gathering starts afresh.
    void gatheringHasAFixedOrder()
    {
        GivenTab first(m_dialog, {{"Duplex", "None"}, {"JobDate", "true"}}, {});
        GivenTab second(m_dialog, {{"Duplex", "DuplexTumble"}, {"Tosp", "On"}}, {{"JobDate", "false"}});
        GivenTab third(m_dialog, {}, {{"CustomJobName", "Report"}});
        const QList<Tab*> pages{m_dialog->printerTab(), &first, &second, &third};
        SettingsCollector collector(pages);
        const QByteArray expected("Duplex=DuplexTumble\nJobDate=false\nJobDate=true\nTosp=On\nCustomJobName=Report\n");
        QCOMPARE(settingsFileText(collector.gatherSettings()), expected);
        QCOMPARE(settingsFileText(collector.gatherSettings()), expected);
    }

    // A hidden page gives what an unused page gives: its features off, its
    // fields empty, whatever the previous printer's page held.
    void hiddenPageSwitchesItsFeaturesOff()
    {
        select(kMaker);
        FeaturePage page(m_dialog);
        page.loadSettings();
        page.feature->setChecked(true);
        page.list->setCurrentIndex(page.list->findText(QStringLiteral("Front")));
        page.field->setText(QStringLiteral("4711"));
        QCOMPARE(page.ppdOptions().value("Stpl"), QStringLiteral("Front"));

        page.resetDisabledTab();
        QVERIFY(!page.feature->isChecked());
        QVERIFY(page.field->text().isEmpty());
        QCOMPARE(page.ppdOptions(), (SettingsMap{{"Stpl", ""}}));
    }

    // Apply without a printer says so and does nothing else.
    void applyWithoutAPrinter()
    {
        m_dialog->slotButtonApply();
        QCOMPARE(m_window->boxes.shown().size(), 1);
        QCOMPARE(m_window->boxes.shown().front().text, QStringLiteral("Select a printer."));
        QVERIFY(m_window->boxes.shown().front().title.isEmpty());
        for (const Command& command : m_window->runner.commands())
            QVERIFY(command.program != QLatin1String("lpoptions"));
    }

private:
    // The model PPD selected as a printer selection loads it: tabs, pages.
    void select(const QString& model, const QString& settings = QString())
    {
        m_window->load(orv::test::openModelPpd(model.toStdString()), orv::test::openModelPpd(model.toStdString()),
                       settings);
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
        return m_dialog->tabWidget()->isTabEnabled(m_dialog->tabWidget()->indexOf(page));
    }

    bool tabShowsConflict(Tab* page, bool conflict) const
    {
        const QImage shown = picture(m_dialog->tabWidget()->tabIcon(m_dialog->tabWidget()->indexOf(page)));
        return shown == picture(conflict ? page->tabConstraintIcon() : page->tabIcon());
    }

    bool applyingAllowed(bool allowed) const
    {
        return m_dialog->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled() == allowed &&
               m_dialog->buttonBox()->button(QDialogButtonBox::Apply)->isEnabled() == allowed &&
               m_dialog->saveAsButton()->isEnabled() == allowed && m_window->state.settingsConsistent == allowed;
    }

    SettingsMap gathered() const { return SettingsCollector(m_dialog->tabs()).gatherSettings(); }

    std::unique_ptr<PageWindow> m_window;
    OrvDialog* m_dialog = nullptr;
    GeneralTab* m_general = nullptr;
    BookletTab* m_booklet = nullptr;
    ImagingTab* m_imaging = nullptr;
};

QTEST_MAIN(BasicLayoutTest)
#include "BasicLayoutTest.moc"
