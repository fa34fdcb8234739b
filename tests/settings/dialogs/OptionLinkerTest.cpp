// Settings shown on two pages stay in step, and the cross-page rules mark
// both pages of an impossible combination (blocking OK) and unmark them when
// it is gone, on the model PPD of the PostScript colour printer.

#include "settings/core/PpdAccess.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OptionLinker.h"
#include "settings/pages/BookletTab.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PublishingTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// A button group counts as marked when its caption carries an error mark, a label when its own
// text does. Any other widget always answers false, so a check of `!marked` on such a widget would
// pass whatever the rules do.
bool marked(QWidget* widget)
{
    if (auto* group = qobject_cast<OrvButtonGroup*>(widget))
        return errorMarkCount(group->captionLabel()->text()) > 0;
    if (auto* label = qobject_cast<QLabel*>(widget))
        return errorMarkCount(label->text()) > 0;
    return false;
}

// Each test gets its own window on the colour model unless given another file. The same model is
// opened twice, once per argument of load.
struct LinkedWindow : PageWindow {
    explicit LinkedWindow(const std::string& model = "orvalin-cirra-c5260.ppd")
    {
        load(orv::test::openModelPpd(model), orv::test::openModelPpd(model), QString());
        // Set after the PPD is loaded. The cross-page marks and the disabled OK button that the
        // tests check are expected from these rules.
        dialog.setConstraints();
    }
    GeneralTab* basic() { return dialog.generalTab(); }
    PublishingTab* publishing() { return dialog.publishingTab(); }
    // The tests read a conflict as blocking when this turns false.
    bool okEnabled() { return dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled(); }
    // A switch turned as the user turns it: its signal goes out.
    static void turn(OrvCheckBoxButton* feature, bool on)
    {
        // A click toggles, so clicking only on a difference makes the call idempotent. A second
        // turn to the same state changes nothing.
        if (feature->isChecked() != on)
            feature->checkBox()->click();
    }
};

} // namespace

class OptionLinkerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests refuse to run as root; the message names the way to run them.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void tonerSaveInStep()
    {
        LinkedWindow w;
        QCheckBox* box = w.basic()->tonerSaveBox();
        OrvButtonGroup* group = w.dialog.imagingTab()->tonsparoGroup();
        // A real click, so the tie between pages fires just as it does for the user.
        box->click();
        QCOMPARE(group->checkedIndex(), 1);
        // More than two choices: the middle level.
        QCOMPARE(orv::ppd::markedChoice(w.state.currentPpd.get(), QStringLiteral("Tosp")), QStringLiteral("Level3"));
        // The box follows without a click; its state change marks nothing the PPD lacks.
        group->button(0)->click();
        // Group index 0 leaves the box unchecked, and the PPD choice goes back to Off.
        QVERIFY(!box->isChecked());
        QCOMPARE(orv::ppd::markedChoice(w.state.currentPpd.get(), QStringLiteral("Tosp")), QStringLiteral("Off"));
    }

    // A PPD without Tosp: the box's click changes nothing and breaks nothing.
    void tonerSaveWithoutTheOption()
    {
        orv::test::TempDir dir;
        PageWindow w;
        // Only Duplex is in the spec, so the PPD has no Tosp keyword at all.
        const orv::test::PpdSpec spec{{"Duplex"}, {}};
        w.load(orv::test::openTestPpd(dir, spec), orv::test::openTestPpd(dir, spec), QString());
        w.dialog.generalTab()->tonerSaveBox()->click();
        // An empty string is what a keyword the PPD lacks reads as.
        QCOMPARE(orv::ppd::markedChoice(w.state.currentPpd.get(), QStringLiteral("Tosp")), QString());
    }

    void colourModeInStep()
    {
        LinkedWindow w;
        OrvButtonGroup* basic = w.basic()->colorGroup();
        OrvButtonGroup* imaging = w.dialog.imagingTab()->colorModeGroup();
        // The tie is checked both ways: basic to imaging, then imaging to basic.
        basic->button(1)->click();
        QCOMPARE(imaging->checkedIndex(), 1);
        imaging->button(0)->click();
        QCOMPARE(basic->checkedIndex(), 0);
    }

    void duplexWithPublishing()
    {
        LinkedWindow w;
        OrvButtonGroup* duplex = w.basic()->duplexGroup();
        PublishingTab* pub = w.publishing();
        // The publishing rules only count on a model that supports the page (see
        // unsupportedPublishingTakesNoPart).
        QVERIFY(pub->isSupported());
        // This collate choice is the one collateWithJobStorage shows clears the job rule.
        // interleavingNeedsTransparencies and bookletWithPublishing start from it too.
        w.basic()->collateGroup()->button(1)->click();

        // Long edge with interleaving (on transparencies, so only this rule speaks).
        ComboBoxEx* media = w.basic()->mediaTypeCombo();
        // If the text were missing, findText would give -1 and the combo would be left with no
        // selection rather than failing here.
        media->setCurrentIndex(media->findText(QStringLiteral("Transparency")));
        duplex->button(1)->click();
        LinkedWindow::turn(pub->interleaveSwitch(), true);
        QVERIFY(marked(pub->interleaveCaption()));
        QVERIFY(!w.okEnabled());
        // Duplex off clears the interleave conflict. Interleave is then turned off and plain media
        // restored, so the cover case below starts with no marks.
        duplex->button(0)->click();
        QVERIFY(!marked(pub->interleaveCaption()));
        LinkedWindow::turn(pub->interleaveSwitch(), false);
        media->setCurrentIndex(media->findText(QStringLiteral("Plain")));
        QVERIFY(!marked(duplex));

        // Off with the front cover printed inside.
        LinkedWindow::turn(pub->coverSwitch(), true);
        // With the cover switch on and duplex off, printing the front cover inside marks both
        // pages. Long edge takes both marks away and frees OK again.
        pub->frontInsideBox()->click();
        QVERIFY(marked(duplex));
        QVERIFY(marked(pub->coverCaption()));
        duplex->button(1)->click();
        QVERIFY(!marked(duplex));
        QVERIFY(!marked(pub->coverCaption()));
        QVERIFY(w.okEnabled());
    }

    void collateWithJobStorage()
    {
        LinkedWindow w;
        OrvButtonGroup* collate = w.basic()->collateGroup();
        JobTab* job = w.dialog.jobTab();
        collate->button(0)->click();
        LinkedWindow::turn(job->storageSwitch(), true);
        const int privatePrint = job->storageModeCombo()->findText(QStringLiteral("Private print"));
        // Guards the index, since setCurrentIndex(-1) would only clear the combo.
        QVERIFY(privatePrint >= 0);
        job->storageModeCombo()->setCurrentIndex(privatePrint);
        // Typed as keys, so the edit's signals fire. The conflict with uncollated output is
        // checked once a code is filled in.
        QTest::keyClicks(job->accessCodeEdit(), QStringLiteral("1234"));
        QVERIFY(marked(collate));
        QVERIFY(marked(job->jobSettingsCaption()));
        QVERIFY(!w.okEnabled());
        // Collating again ends the conflict on both pages.
        collate->button(1)->click();
        QVERIFY(!marked(collate));
        QVERIFY(!marked(job->jobSettingsCaption()));
    }

    void interleavingNeedsTransparencies()
    {
        LinkedWindow w;
        w.basic()->collateGroup()->button(1)->click();
        ComboBoxEx* media = w.basic()->mediaTypeCombo();
        // Plain media with interleaving marks the media label and the interleave caption.
        // Switching to transparencies clears both.
        media->setCurrentIndex(media->findText(QStringLiteral("Plain")));
        LinkedWindow::turn(w.publishing()->interleaveSwitch(), true);
        QVERIFY(marked(w.basic()->mediaTypeLabel()));
        QVERIFY(marked(w.publishing()->interleaveCaption()));
        media->setCurrentIndex(media->findText(QStringLiteral("Transparency")));
        QVERIFY(!marked(w.basic()->mediaTypeLabel()));
        QVERIFY(!marked(w.publishing()->interleaveCaption()));
    }

    void bookletWithPublishing()
    {
        LinkedWindow w;
        w.basic()->collateGroup()->button(1)->click();
        OrvButtonGroup* booklet = w.dialog.bookletTab()->bookletGroup();
        // A booklet choice together with the cover switch marks both pages. Going back to index 0
        // clears them.
        booklet->button(1)->click();
        LinkedWindow::turn(w.publishing()->coverSwitch(), true);
        QVERIFY(marked(booklet));
        QVERIFY(marked(w.publishing()->coverCaption()));
        booklet->button(0)->click();
        QVERIFY(!marked(booklet));
        QVERIFY(!marked(w.publishing()->coverCaption()));
    }

    // A printer without the publishing page: its switches never count.
    void unsupportedPublishingTakesNoPart()
    {
        LinkedWindow w("orvalin-cirra-p4550.ppd");
        QVERIFY(!w.publishing()->isSupported());
        // Set without a click, so no user signal goes out. Even the collate and duplex choices
        // that conflict on the colour model then mark nothing, and OK stays enabled.
        w.publishing()->interleaveSwitch()->setChecked(true);
        w.basic()->collateGroup()->button(0)->click();
        w.basic()->duplexGroup()->button(1)->click();
        QVERIFY(!marked(w.basic()->collateGroup()));
        QVERIFY(!marked(w.basic()->duplexGroup()));
        QVERIFY(w.okEnabled());
    }

    // Black and white with the watermark off conflicts with nothing, whatever
    // colour the switched-off editor shows; the switch turned on with a
    // colour brings the marks, turned off again takes them away.
    void colourRuleOnlyWhileTheWatermarkIsOn()
    {
        LinkedWindow w;
        WatermarkTab* watermarkPage = w.dialog.watermarkTab();
        OrvCheckBoxButton* watermark = watermarkPage->watermarkSwitch();
        ComboBoxEx* colour = watermarkPage->colorCombo();
        QVERIFY(!watermark->isChecked());
        // The editor shows a colour other than black while switched off. The test thus proves the
        // rule ignores it until the switch is on.
        QVERIFY(colour->currentText() != QStringLiteral("Black"));
        OrvButtonGroup* basicColour = w.basic()->colorGroup();
        QList<QWidget*> marks{basicColour, w.dialog.imagingTab()->colorModeGroup(), watermarkPage->colorCaption()};
        // marked is passed straight in as the predicate for each of the three widgets.
        const auto noneMarked = [&] { return std::none_of(marks.begin(), marks.end(), marked); };

        basicColour->button(1)->click();
        QVERIFY(noneMarked());
        QVERIFY(w.okEnabled());
        // Basic colour index 1 writes Gray to the PPD.
        QCOMPARE(orv::ppd::markedChoice(w.state.currentPpd.get(), QStringLiteral("ColorModel")), QStringLiteral("Gray"));

        LinkedWindow::turn(watermark, true);
        colour->setCurrentIndex(colour->findText(QStringLiteral("Red")));
        QVERIFY(std::all_of(marks.begin(), marks.end(), marked));
        QVERIFY(!w.okEnabled());
        LinkedWindow::turn(watermark, false);
        QVERIFY(noneMarked());
        QVERIFY(w.okEnabled());
    }

    // The colour rule marks three pages; the job rule's mark on the basic
    // page is its own, so neither rule takes the other's away.
    void colourWithWatermarkAndSeparateKeys()
    {
        LinkedWindow w;
        WatermarkTab* watermarkPage = w.dialog.watermarkTab();
        QVERIFY(watermarkPage->isSupported());
        LinkedWindow::turn(watermarkPage->watermarkSwitch(), true);
        ComboBoxEx* colour = watermarkPage->colorCombo();
        QLabel* caption = watermarkPage->colorCaption();
        const int black = colour->findText(QStringLiteral("Black"));
        // Any item but black stands in for the colour. For example, black at 0 gives 1, and black
        // at 3 gives 0.
        const int red = black == 0 ? 1 : 0;
        QVERIFY(black >= 0 && colour->count() > 1);
        // Black is chosen before gray is picked, so the switch to gray creates no conflict until
        // the colour changes.
        colour->setCurrentIndex(black);

        OrvButtonGroup* basicColour = w.basic()->colorGroup();
        basicColour->button(1)->click();
        colour->setCurrentIndex(red);
        QVERIFY(marked(basicColour));
        QVERIFY(marked(w.dialog.imagingTab()->colorModeGroup()));
        QVERIFY(marked(caption));
        QVERIFY(!w.okEnabled());

        // The job rule holds and then stops holding: the colour marks stay.
        w.basic()->collateGroup()->button(0)->click();
        LinkedWindow::turn(w.dialog.jobTab()->storageSwitch(), true);
        w.dialog.jobTab()->storageModeCombo()->setCurrentIndex(
            w.dialog.jobTab()->storageModeCombo()->findText(QStringLiteral("Private print")));
        QTest::keyClicks(w.dialog.jobTab()->accessCodeEdit(), QStringLiteral("1234"));
        // Collating again ends the job rule. The colour marks on the basic page must survive this,
        // as they belong to the other rule.
        w.basic()->collateGroup()->button(1)->click();
        QVERIFY(marked(basicColour));
        QVERIFY(marked(caption));

        // Back to black clears every colour mark and the watermark page's conflict, and OK is
        // enabled again.
        colour->setCurrentIndex(black);
        QVERIFY(!marked(basicColour));
        QVERIFY(!marked(w.dialog.imagingTab()->colorModeGroup()));
        QVERIFY(!marked(caption));
        QVERIFY(!w.dialog.watermarkTab()->hasConflict());
        QVERIFY(w.okEnabled());
    }
};

QTEST_MAIN(OptionLinkerTest)
#include "OptionLinkerTest.moc"
