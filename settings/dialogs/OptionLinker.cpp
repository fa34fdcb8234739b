/*
 * Links options that live on different pages of the settings window: when one widget changes, a
 * rule slot recomputes from the current widget states whether a conflict exists and sets or clears
 * a mark on every page concerned through setMark. Qt calls a signal's slots in connection order,
 * so for each watched widget the page's own optionChanged connection is removed and made again
 * after the rule slots, letting the page's constraint check see the marks already updated. The
 * constructor wires all rules except the watermark colour one, which waits for linkWatermark;
 * until then color_watermark_constraint returns at once.
 */
#include "settings/dialogs/OptionLinker.h"

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/BookletTab.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PublishingTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace orv::ppd;

namespace {

// buttonClicked is overloaded; these pick the variant that passes the button and the one that
// passes its index.
const auto kGroupPointer = qOverload<QAbstractButton*>(&OrvButtonGroup::buttonClicked);
const auto kGroupIndex = qOverload<int>(&OrvButtonGroup::buttonClicked);
// A widget's way to the constraint check: its own page's signal, which the
// window connects to the check.
const auto kChanged = &Tab::optionChanged;

} // namespace

OptionLinker::OptionLinker(OrvDialog* owner, BookletTab* layout, FinishingTab* finishing, GeneralTab* general,
                           ImagingTab* imaging, JobTab* job, PrinterTab* printer, PublishingTab* publishing,
                           WatermarkTab* watermark)
    : m_owner(owner), m_layout(layout), m_finishing(finishing), m_general(general), m_imaging(imaging), m_job(job),
      m_printer(printer), m_publishing(publishing), m_watermark(watermark)
{
    // Each key is an empty widget used only for its address, naming one rule's mark on a page so
    // that rule can remove exactly its own mark; the keys live as long as the linker.
    for (auto& key : m_keys)
        key = std::make_unique<QWidget>();
    // Connections are made in the constructor, so every page passed must already hold its widgets.
    connectOptions();
}

OptionLinker::~OptionLinker() = default;

void OptionLinker::connectOptions()
{
    // Toner saving: the check that follows the box's click runs again after
    // the marks, and the imaging group's own reaction comes last.
    QCheckBox* box = m_general->tonerSaveBox();
    connect(box, &QCheckBox::clicked, this, &OptionLinker::tonSparoChanged_GeneralTab);
    connect(box, &QCheckBox::clicked, m_general, kChanged);
    connect(box, &QCheckBox::clicked, m_imaging, &ImagingTab::tonsparoButtonToggled);
    // The imaging group's click feeds back only to the general box, through setChecked.
    connect(m_imaging->tonsparoGroup(), kGroupIndex, this, &OptionLinker::tonSparoChanged_ImagingTab);

    // Colour mode: either group selects the other's button of the same name.
    OrvButtonGroup* basicColour = m_general->colorGroup();
    OrvButtonGroup* imagingColour = m_imaging->colorModeGroup();
    connect(basicColour, kGroupPointer, imagingColour, qOverload<QAbstractButton*>(&OrvButtonGroup::setButton));
    connect(imagingColour, kGroupPointer, basicColour, qOverload<QAbstractButton*>(&OrvButtonGroup::setButton));
    const std::pair<OrvButtonGroup*, Tab*> colourGroups[] = {{basicColour, m_general}, {imagingColour, m_imaging}};
    for (const auto& [group, page] : colourGroups) {
        // The colour rule runs on the pointer signal, the page check on the index one;
        // reconnecting the check after the disconnect puts it behind the rule, and
        // UniqueConnection keeps it single.
        connect(group, kGroupPointer, this, &OptionLinker::color_watermark_constraint);
        disconnect(group, kGroupIndex, page, kChanged);
        connect(group, kGroupIndex, page, kChanged, Qt::UniqueConnection);
    }

    OrvButtonGroup* collate = m_general->collateGroup();
    OrvButtonGroup* duplex = m_general->duplexGroup();
    OrvButtonGroup* booklet = m_layout->bookletGroup();
    ComboBoxEx* media = m_general->mediaTypeCombo();
    ComboBoxEx* storageMode = m_job->storageModeCombo();
    OrvCheckBoxButton* storage = m_job->storageSwitch();
    OrvCheckBoxButton* cover = m_publishing->coverSwitch();
    OrvCheckBoxButton* insert = m_publishing->pageInsertSwitch();
    OrvCheckBoxButton* interleave = m_publishing->interleaveSwitch();
    // The three publishing switches take part in the collate, booklet and duplex rules alike.
    const QList<OrvCheckBoxButton*> features = {cover, insert, interleave};
    QList<QRadioButton*> radios = {m_publishing->frontRadio(), m_publishing->frontAndBackRadio()};
    QList<QCheckBox*> coverSides = {m_publishing->frontInsideBox(), m_publishing->backOutsideBox()};

    // The rules, each before the constraint check of its widgets.
    connect(collate, kGroupPointer, this, &OptionLinker::collate_publishing_constraint);
    for (OrvCheckBoxButton* feature : features)
        connect(feature, &OrvCheckBoxButton::toggled, this, &OptionLinker::collate_publishing_constraint);
    connect(collate, kGroupPointer, this, &OptionLinker::collate_job_settings_constraint);
    connect(storageMode, &QComboBox::currentIndexChanged, this, &OptionLinker::collate_job_settings_constraint);
    connect(storage, &OrvCheckBoxButton::toggled, this, &OptionLinker::collate_job_settings_constraint);
    for (OrvCheckBoxButton* feature : features)
        connect(feature, &OrvCheckBoxButton::toggled, this, &OptionLinker::booklet_publishing_constraint);
    connect(booklet, kGroupIndex, this, &OptionLinker::booklet_publishing_constraint);
    for (OrvCheckBoxButton* feature : features)
        connect(feature, &OrvCheckBoxButton::toggled, this, &OptionLinker::duplex_publishing_constraint);
    for (QRadioButton* radio : radios)
        connect(radio, &QRadioButton::toggled, this, &OptionLinker::duplex_publishing_constraint);
    for (QCheckBox* side : coverSides)
        connect(side, &QCheckBox::toggled, this, &OptionLinker::duplex_publishing_constraint);
    // The print-back box is watched through clicked, so a programmatic change does not rerun the
    // duplex rule.
    connect(m_publishing->printBackBox(), &QCheckBox::clicked, this, &OptionLinker::duplex_publishing_constraint);
    connect(interleave, &OrvCheckBoxButton::toggled, this, &OptionLinker::media_publishing_constraint);
    connect(media, &QComboBox::currentIndexChanged, this, &OptionLinker::media_publishing_constraint);
    // Duplex joins the duplex rule last among its sources; its page check is moved behind it
    // below.
    connect(duplex, kGroupPointer, this, &OptionLinker::duplex_publishing_constraint);

    // The pages' own checks of these widgets, made again after the rules.
    const std::pair<OrvButtonGroup*, Tab*> groups[] = {{collate, m_general}, {booklet, m_layout}, {duplex, m_general}};
    // Same reordering as for the colour groups, here for collate, booklet and duplex.
    for (const auto& [group, page] : groups) {
        disconnect(group, kGroupIndex, page, kChanged);
        connect(group, kGroupIndex, page, kChanged, Qt::UniqueConnection);
    }
    const std::pair<QComboBox*, Tab*> combos[] = {{storageMode, m_job}, {media, m_general}};
    for (const auto& [combo, page] : combos) {
        disconnect(combo, &QComboBox::currentIndexChanged, page, kChanged);
        connect(combo, &QComboBox::currentIndexChanged, page, kChanged, Qt::UniqueConnection);
    }
    const std::pair<OrvCheckBoxButton*, Tab*> switches[] = {
        {cover, m_publishing}, {insert, m_publishing}, {interleave, m_publishing}, {storage, m_job}};
    for (const auto& [feature, page] : switches) {
        disconnect(feature, &OrvCheckBoxButton::toggled, page, kChanged);
        connect(feature, &OrvCheckBoxButton::toggled, page, kChanged, Qt::UniqueConnection);
    }
    for (QCheckBox* side : coverSides) {
        disconnect(side, &QCheckBox::toggled, m_publishing, kChanged);
        connect(side, &QCheckBox::toggled, m_publishing, kChanged, Qt::UniqueConnection);
    }
    for (QRadioButton* radio : radios) {
        disconnect(radio, &QRadioButton::clicked, m_publishing, kChanged);
        connect(radio, &QRadioButton::clicked, m_publishing, kChanged, Qt::UniqueConnection);
    }
    // Connected after the duplex rule above, and only once thanks to UniqueConnection.
    connect(m_publishing->printBackBox(), &QCheckBox::clicked, m_publishing, kChanged, Qt::UniqueConnection);

    // The page-insert switch and its two sides check the page list.
    connect(insert, &OrvCheckBoxButton::toggled, m_publishing, &PublishingTab::checkPageInsertInputText);
    // Toggling page insert first rechecks the page list, then lets the page react to the switch.
    connect(insert, &OrvCheckBoxButton::toggled, m_publishing, &PublishingTab::pageInsertToggled);
    for (QCheckBox* side : {m_publishing->printFrontBox(), m_publishing->printBackBox()})
        connect(side, &QCheckBox::clicked, m_publishing, &PublishingTab::checkPageInsertInputText);
}

void OptionLinker::linkWatermark(OrvCheckBoxButton* watermarkSwitch, QComboBox* colourCombo, QWidget* colourCaption)
{
    // Stored for color_watermark_constraint, whose first test is whether the switch has been
    // linked.
    m_watermarkSwitch = watermarkSwitch;
    m_watermarkColour = colourCombo;
    m_watermarkCaption = colourCaption;
    connect(colourCombo, &QComboBox::currentIndexChanged, this, &OptionLinker::color_watermark_constraint);
    // Same reordering: the colour rule before the watermark page's check.
    disconnect(colourCombo, &QComboBox::currentIndexChanged, m_watermark, kChanged);
    connect(colourCombo, &QComboBox::currentIndexChanged, m_watermark, kChanged, Qt::UniqueConnection);
    // The switch decides whether there is a watermark colour at all: its
    // marks come and go with it, and the check that follows shows that.
    connect(watermarkSwitch, &OrvCheckBoxButton::toggled, this, &OptionLinker::color_watermark_constraint);
    connect(watermarkSwitch, &OrvCheckBoxButton::toggled, m_watermark, kChanged, Qt::UniqueConnection);
}

void OptionLinker::setMark(Tab* page, Key key, QWidget* mark, bool on)
{
    // A mark is keyed per rule, so one caption can carry several marks at once (the cover caption
    // has DuplexCover, BookletCover and CollateCover) and clearing one leaves the others.
    if (on)
        page->addLinkedConstraint(m_keys[key].get(), mark);
    else
        page->removeLinkedConstraint(m_keys[key].get());
}

bool OptionLinker::publishingOn(const OrvCheckBoxButton* featureSwitch) const
{
    // A publishing switch counts only while the page is supported, whatever its checked state.
    return m_publishing->isSupported() && featureSwitch->isChecked();
}

bool OptionLinker::collateOff() const
{
    // Index 1 is the only state taken as collated; every other index counts as off.
    return m_general->collateGroup()->checkedIndex() != 1;
}

void OptionLinker::tonSparoChanged_GeneralTab()
{
    // Only a QCheckBox sender is served; a direct call, or a sender of another type, leaves the
    // PPD untouched, as does a Tosp option that is not found.
    auto* box = qobject_cast<QCheckBox*>(sender());
    ppd_file_t* ppd = m_owner->state().currentPpd.get();
    ppd_option_t* option = findOption(ppd, QStringLiteral("Tosp"));
    if (!box || !option)
        return;
    // The group's buttons are "Off" and "On", in this order; setting one emits no click.
    if (box->isChecked()) {
        m_imaging->tonsparoGroup()->setButton(1);
        // An option with exactly two choices is marked "On"; any other count gets "Level3".
        markChoice(ppd, QStringLiteral("Tosp"), option->num_choices == 2 ? QStringLiteral("On") : QStringLiteral("Level3"));
    } else {
        m_imaging->tonsparoGroup()->setButton(0);
        markChoice(ppd, QStringLiteral("Tosp"), QStringLiteral("Off"));
    }
}

void OptionLinker::tonSparoChanged_ImagingTab()
{
    auto* group = qobject_cast<OrvButtonGroup*>(sender());
    // Any checked index but 0 ("Off") checks the general box.
    if (!group)
        return;
    // setChecked emits no click, so this does not come back here.
    m_general->tonerSaveBox()->setChecked(group->checkedIndex() != 0);
}

void OptionLinker::duplex_publishing_constraint()
{
    // Index 0 is duplex off; any higher index counts as on. Interleave conflicts with duplex on,
    // cover and insert with duplex off: e.g. duplex off with the cover switch on and the
    // front-inside box checked marks the cover caption and the duplex group.
    const bool duplexOn = m_general->duplexGroup()->checkedIndex() > 0;
    const bool interleave = duplexOn && publishingOn(m_publishing->interleaveSwitch());
    const bool cover = !duplexOn && publishingOn(m_publishing->coverSwitch()) &&
                       (m_publishing->frontInsideBox()->isChecked() || m_publishing->backOutsideBox()->isChecked());
    // Insert conflicts only when its print-back side is asked for.
    const bool insert =
        !duplexOn && publishingOn(m_publishing->pageInsertSwitch()) && m_publishing->printBackBox()->isChecked();
    setMark(m_publishing, DuplexInterleave, m_publishing->interleaveCaption(), interleave);
    setMark(m_publishing, DuplexCover, m_publishing->coverCaption(), cover);
    setMark(m_publishing, DuplexInsert, m_publishing->pageInsertCaption(), insert);
    setMark(m_general, DuplexBasic, m_general->duplexGroup(), interleave || cover || insert);
}

void OptionLinker::booklet_publishing_constraint()
{
    OrvButtonGroup* booklet = m_layout->bookletGroup();
    // The booklet counts only while its page is supported, its group enabled and a non-first
    // button checked; then any enabled publishing feature conflicts.
    const bool bookletOn = m_layout->isSupported() && booklet->isEnabled() && booklet->checkedIndex() > 0;
    const bool cover = bookletOn && publishingOn(m_publishing->coverSwitch());
    const bool insert = bookletOn && publishingOn(m_publishing->pageInsertSwitch());
    const bool interleave = bookletOn && publishingOn(m_publishing->interleaveSwitch());
    setMark(m_publishing, BookletCover, m_publishing->coverCaption(), cover);
    setMark(m_publishing, BookletInsert, m_publishing->pageInsertCaption(), insert);
    setMark(m_publishing, BookletInterleave, m_publishing->interleaveCaption(), interleave);
    // The layout page's mark stays while at least one publishing mark does.
    setMark(m_layout, BookletLayout, booklet, cover || insert || interleave);
}

void OptionLinker::collate_publishing_constraint()
{
    // Uncollated printing conflicts with each publishing feature that is on, and the collate group
    // is marked if any is.
    const bool off = collateOff();
    const bool cover = off && publishingOn(m_publishing->coverSwitch());
    const bool insert = off && publishingOn(m_publishing->pageInsertSwitch());
    const bool interleave = off && publishingOn(m_publishing->interleaveSwitch());
    setMark(m_publishing, CollateCover, m_publishing->coverCaption(), cover);
    setMark(m_publishing, CollateInsert, m_publishing->pageInsertCaption(), insert);
    setMark(m_publishing, CollateInterleave, m_publishing->interleaveCaption(), interleave);
    setMark(m_general, CollateBasic, m_general->collateGroup(), cover || insert || interleave);
}

void OptionLinker::media_publishing_constraint()
{
    // The PPD's texts may stay untranslated: its choice keyword counts too.
    const QString text = m_general->mediaTypeCombo()->currentText();
    const bool transparency =
        text == tr("Transparency") ||
        choiceKeywordForText(findOption(m_owner->state().currentPpd.get(), QStringLiteral("MediaType")), text) ==
            QLatin1String("Transparency");
    // Interleaving conflicts with every media type except transparency: the media label and the
    // interleave caption are marked together.
    const bool on = publishingOn(m_publishing->interleaveSwitch()) && !transparency;
    setMark(m_general, MediaBasic, m_general->mediaTypeLabel(), on);
    setMark(m_publishing, MediaInterleave, m_publishing->interleaveCaption(), on);
}

void OptionLinker::color_watermark_constraint()
{
    OrvButtonGroup* colour = m_general->colorGroup();
    // Without the watermark's widgets, or while one of them cannot take
    // part, the marks stay as they are.
    if (!m_watermarkSwitch || !colour->isEnabled() || !m_watermarkSwitch->isEnabled() || !m_watermark->isSupported())
        return;
    // A watermark switched off has no colour to conflict with.
    const bool on = m_watermarkSwitch->isChecked() && colour->checkedButtonName() != GeneralTab::tr("Full color") &&
                    m_watermarkColour->currentText() != WatermarkTab::tr("Black");
    // The three marks go together: on when the watermark is on, the colour mode is not full colour
    // and the watermark colour is not black. The texts compared are translated, so they match only
    // texts shown through the same catalogue.
    setMark(m_general, ColourBasic, colour, on);
    setMark(m_imaging, ColourImaging, m_imaging->colorModeGroup(), on);
    setMark(m_watermark, ColourWatermark, m_watermarkCaption, on);
}

void OptionLinker::collate_job_settings_constraint()
{
    const QString mode = m_job->storageModeCombo()->currentText();
    // Conflict when collation is off, job storage is on and the mode is one of the two texts; any
    // other mode clears both marks.
    const bool on = collateOff() && m_job->storageSwitch()->isChecked() &&
                    (mode == JobTab::tr("Private print") || mode == JobTab::tr("Custom box"));
    setMark(m_general, JobBasic, m_general->collateGroup(), on);
    setMark(m_job, JobCaption, m_job->jobSettingsCaption(), on);
}
