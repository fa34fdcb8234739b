/*
 * Binds the printer's watermark options to a set of lists, a repeat box and two switches, and
 * keeps the user's named custom watermarks, each a name with a look made of list positions. The
 * text list holds the PPD's texts, then a separator and the stored names. Choosing a stored name
 * puts it into the custom text field and shows its look, and the field's text decides which of
 * New, Save and Delete can act. loadSettings rebuilds everything in a fixed order with signals
 * blocked and m_loading set. The stored watermarks leave through extraSettings and come back from
 * the settings file at the next load.
 */
#include "settings/pages/WatermarkTab.h"

#include "common/WatermarkText.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/SettingsFiles.h"
#include "settings/core/AppState.h"
#include "settings/widgets/CharacterValidator.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/LazyIcon.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <tuple>

using namespace orv::ppd;

namespace {

const QString kWren = QStringLiteral("Wren");
const QString kWtxt = QStringLiteral("Wtxt");
const QString kWclr = QStringLiteral("Wclr");
const QString kSuper = QStringLiteral("OCSuperWatermark");
const QString kStoreKey = QStringLiteral("CustomWatermarkStore");
const QString kSetKey = QStringLiteral("CustomWatermarkSet");
// The PPD's own texts; any other Wtxt default names a custom text.
const QStringList kBuiltInTexts = {QStringLiteral("Confidential"), QStringLiteral("Original"), QStringLiteral("Copy"),
                                   QStringLiteral("DoNotPhotoCopy"), QStringLiteral("Draft"), QStringLiteral("Final"),
                                   QStringLiteral("Proof")};

// A character the custom text field refuses, naming it: one no watermark
// font prints, or one the text cannot travel with.
bool refusedInWatermark(char32_t c)
{
    // Refused when no watermark byte exists for the character, and also for "#", the double quote
    // and the backslash even where a font could print them.
    return !orv::watermarkByte(c) || c == U'#' || c == U'"' || c == U'\\';
}

// The first item showing exactly this text, or -1.
int itemWithText(const ComboBoxEx* combo, const QString& text)
{
    // An exact, case-sensitive match against the items' shown texts, so "draft" does not find
    // "Draft".
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The index of the item showing the option's default choice, or -1.
int defaultItem(const ComboBoxEx* combo, ppd_option_t* option)
{
    // A null option, or an option without a default choice, gives -1. So does a default whose text
    // no item shows.
    ppd_choice_t* choice = option ? defaultChoice(option) : nullptr;
    return choice ? itemWithText(combo, choiceText(choice)) : -1;
}

} // namespace

// The icon stem is set first. createWidgets fills the keyword maps that connectOptionWidgets
// walks. The layout can only place widgets that already exist.
WatermarkTab::WatermarkTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("watermark");
    createWidgets();
    connectOptionWidgets();
    layOut();
}

void WatermarkTab::initTabName()
{
    m_pageName = tr("Watermark");
    // Passing the name through tabName lets an empty translation be reported instead of giving a
    // blank tab.
    m_pageName = tabName();
}

void WatermarkTab::createWidgets()
{
    // This appended name is replaced when initTabName assigns the name at each load.
    m_pageName += tr("Watermark");
    const QString colon = QStringLiteral(":");

    m_sectionCaption = new QLabel(tr("Watermark/Stamp"), this);
    m_watermarkSwitch = new OrvCheckBoxButton(this, QStringLiteral("watermarkSwitch"), lazyIcon(QStringLiteral(":/icons/watermark.svg")));
    m_watermarkSwitch->setToolTip(tr("Watermark"));
    m_textCaption = new QLabel(tr("Text") + colon, this);
    m_textCombo = new ComboBoxEx(this);
    m_fontCaption = new QLabel(tr("Font") + colon, this);
    m_fontCombo = new ComboBoxEx(this);
    m_sizeCaption = new QLabel(tr("Size") + colon, this);
    m_sizeCombo = new ComboBoxEx(this);
    m_colorCaption = new QLabel(tr("Color") + colon, this);
    m_colorCombo = new ComboBoxEx(this);
    m_angleCaption = new QLabel(tr("Angle") + colon, this);
    m_angleCombo = new ComboBoxEx(this);
    m_styleCaption = new QLabel(tr("Style") + colon, this);
    m_styleCombo = new ComboBoxEx(this);
    m_fillCaption = new QLabel(tr("Fill") + colon, this);
    m_fillCombo = new ComboBoxEx(this);
    m_customCaption = new QLabel(tr("Custom watermark:"), this);
    m_customTextEdit = new QLineEdit(this);
    // Names longer than 32 characters cannot be typed or pasted.
    m_customTextEdit->setMaxLength(32);
    // No leading blank, no "#"; nothing that would break the quoted lpoptions
    // value or the settings line the name travels in; and only what the
    // watermark fonts print, so the paper shows the text as typed.
    m_customTextEdit->setValidator(
        new CharacterValidator(QStringLiteral(R"([^\s#"\\\p{Cc}][^#"\\\p{Cc}]*)"), refusedInWatermark, this));
    m_repeatBox = new QCheckBox(tr("Repeat watermark"), this);
    m_newButton = new QPushButton(tr("New"), this);
    m_saveButton = new QPushButton(tr("Save"), this);
    m_deleteButton = new QPushButton(tr("Delete"), this);
    m_superWatermarkSwitch = new OrvCheckBoxButton(this, QStringLiteral("superWatermarkSwitch"),
                                                   lazyIcon(QStringLiteral(":/icons/super-watermark.svg")));
    m_superWatermarkSwitch->setToolTip(tr("Super watermark"));
    m_superCaption = new QLabel(tr("Super watermark") + colon, this);
    m_superCombo = new ComboBoxEx(this);
    m_superWatermarkSwitch->setObjectName(QStringLiteral("SuperWatermarkSwitch"));
    m_watermarkSwitch->setCaption(m_sectionCaption);
    m_superWatermarkSwitch->setCaption(m_superCaption);

    // The entries are keyword, bound widget and caption; the watermark switch and the repeat box
    // are their own captions. Loading, marking and the settings maps follow this insertion order,
    // so Wren is handled before the lists it governs.
    const QList<std::tuple<QString, QWidget*, QWidget*>> bindings = {
        {kWren, m_watermarkSwitch, m_watermarkSwitch},     {kWtxt, m_textCombo, m_textCaption},
        {QStringLiteral("Wfnt"), m_fontCombo, m_fontCaption}, {QStringLiteral("Wsze"), m_sizeCombo, m_sizeCaption},
        {kWclr, m_colorCombo, m_colorCaption},             {QStringLiteral("Wang"), m_angleCombo, m_angleCaption},
        {QStringLiteral("Wtrans"), m_styleCombo, m_styleCaption},
        {QStringLiteral("Wtyp"), m_fillCombo, m_fillCaption},
        {QStringLiteral("Wflg"), m_repeatBox, m_repeatBox}, {kSuper, m_superCombo, m_superCaption}};
    for (const auto& [keyword, widget, caption] : bindings) {
        m_optionWidgets.insert(keyword, widget);
        m_labelWidgets.insert(keyword, caption);
    }

    const QString noDefault = QStringLiteral("no_default");
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_newButton, m_saveButton, m_deleteButton, m_textCaption, m_textCombo, m_fontCaption, m_fontCombo,
             m_sizeCaption, m_sizeCombo, m_colorCaption, m_colorCombo, m_angleCaption, m_angleCombo, m_styleCaption,
             m_styleCombo, m_fillCaption, m_fillCombo, m_customCaption, m_customTextEdit, m_repeatBox})
        m_watermarkSwitch->addLinkedWidget(widget, noDefault);
    m_superWatermarkSwitch->addLinkedWidget(m_superCaption, noDefault);
    // With the super switch off, its list stands for the item shown as "None".
    m_superWatermarkSwitch->addLinkedWidget(m_superCombo, tr("None"));
    // Only the super switch goes into the switch list; the watermark switch is already bound as
    // Wren.
    m_checkBoxButtons << m_superWatermarkSwitch;

    // textChanged also fires on setText and clear, so the buttons follow every selection and
    // reset, not only typing.
    connect(m_customTextEdit, &QLineEdit::textChanged, this, &WatermarkTab::handleCustomWatermarkTextEdit);
    // The character by its code point too: a Cyrillic "а" looks exactly like
    // the Latin one the field takes.
    showRefusedCharacters(m_customTextEdit, m_customCaption, [](char32_t c) {
        if (!hasVisibleForm(c))
            return tr("Watermark text cannot contain the character %1.").arg(codePointName(c));
        return tr("Watermark text cannot contain the character \"%1\" (%2).")
            .arg(QString::fromUcs4(&c, 1), codePointName(c));
    });
    // While the text holds such a character the page is in conflict: the
    // constraint check runs at each edit.
    connect(m_customTextEdit, &QLineEdit::textEdited, this, &Tab::optionChanged);
    connect(m_newButton, &QPushButton::clicked, this, &WatermarkTab::createNewCustomWatermark);
    connect(m_deleteButton, &QPushButton::clicked, this, &WatermarkTab::deleteCustomWatermark);
    connect(m_saveButton, &QPushButton::clicked, this, &WatermarkTab::editCustomWatermark);
    // The lambda reads the list's own current text rather than taking the index from the signal.
    connect(m_textCombo, &QComboBox::currentIndexChanged, this,
            [this] { handleWatermarkSelection(m_textCombo->currentText()); });
    connect(m_watermarkSwitch, &OrvCheckBoxButton::toggled, this, &WatermarkTab::toggleWatermarkSection);
}

void WatermarkTab::layOut()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_sectionCaption, 0, 0, 1, 2);
    // The switch spans the caption row and the list row of the text section.
    grid->addWidget(m_watermarkSwitch, 1, 0, 2, 1);
    grid->addWidget(m_textCaption, 1, 1, 1, 2);
    grid->addWidget(m_textCombo, 2, 1, 1, 2);
    // A two-by-two block: font and size side by side, with colour and angle below them.
    auto* lists = new QGridLayout;
    lists->addWidget(m_fontCaption, 0, 0);
    lists->addWidget(m_fontCombo, 1, 0);
    lists->addWidget(m_sizeCaption, 0, 1);
    lists->addWidget(m_sizeCombo, 1, 1);
    lists->addWidget(m_colorCaption, 2, 0);
    lists->addWidget(m_colorCombo, 3, 0);
    lists->addWidget(m_angleCaption, 2, 1);
    lists->addWidget(m_angleCombo, 3, 1);
    grid->addLayout(lists, 3, 1, 1, 2);
    grid->addWidget(m_styleCaption, 4, 1);
    grid->addWidget(m_styleCombo, 5, 1);
    grid->addWidget(m_fillCaption, 6, 1);
    grid->addWidget(m_fillCombo, 7, 1);
    grid->addWidget(m_customCaption, 8, 1, 1, 2);
    grid->addWidget(m_customTextEdit, 9, 1, 1, 2);
    grid->addWidget(m_repeatBox, 10, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newButton);
    buttons->addWidget(m_deleteButton);
    buttons->addWidget(m_saveButton);
    grid->addLayout(buttons, 11, 1, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 12, 0, 1, 3);
    grid->addWidget(m_superWatermarkSwitch, 13, 0, 2, 1);
    grid->addWidget(m_superCaption, 13, 1);
    grid->addWidget(m_superCombo, 14, 1);
    // The stretching column and row take up any extra space, so the controls stay packed at the
    // top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(17, 1);
}

bool WatermarkTab::isSupported() const
{
    // True as soon as any of the ten bound keywords exists. A PPD with only OCSuperWatermark still
    // shows the tab.
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        if (currentOption(it.key()))
            return true;
    }
    return false;
}

void WatermarkTab::loadSettings()
{
    // The lists show what was applied, which is what prints: choosing the
    // stored watermark below brings its text, not its stored look.
    const QScopedValueRollback loading(m_loading, true);
    blockOptionSignals(true);
    m_linkedConstraintMarks.clear();
    loadSuperWatermark();
    initTabName();
    updateLabelsFromPpd();
    // The lists are refilled here. So the "Black" item and the removal of "Custom" must come after
    // this call, and so must the look defaults that loadCustomWatermarks finds by item text.
    loadOptionWidgets();
    // A printer without the watermark switch option shows the section off.
    const bool watermark = currentOption(kWren) != nullptr;
    if (!watermark)
        m_watermarkSwitch->setChecked(false);
    m_watermarkSwitch->setEnabled(watermark);
    // A profile changes the settings, never the user's stored watermarks; a
    // printer's own file replaces them.
    CustomWatermarkStore kept;
    // For a profile the current store is copied before clearCustomWatermarks empties it, and is
    // merged back in after the file is read. For a printer selection, kept stays empty.
    if (state().profileSelected)
        kept = m_customWatermarks;
    clearCustomWatermarks();
    removeCustomTextItem();
    addBlackColorChoice();
    loadCustomWatermarks(kept);
    // The text list's signals are blocked here, so its selection handler is called directly. With
    // m_loading set, this does not overwrite the lists with a stored look.
    handleWatermarkSelection(m_textCombo->currentText());
    markAllOptions();
    // Run after marking: an unchecked switch resets the editor while signals are still blocked.
    toggleWatermarkSection(m_watermarkSwitch->isChecked());
    blockOptionSignals(false);
}

void WatermarkTab::loadSuperWatermark()
{
    if (!currentOption(kSuper)) {
        m_superWatermarkSwitch->setChecked(false);
        m_superWatermarkSwitch->setEnabled(false);
        return;
    }
    // Only this printer's stored choice turns it on, never the PPD default.
    m_superWatermarkSwitch->setEnabled(true);
    const QString value = settingsValue(kSuper);
    // A missing stored value is a null string, contains nothing, and so leaves the switch off.
    m_superWatermarkSwitch->setChecked(value.contains(QLatin1String("UF")) || value.contains(QLatin1String("SF")));
}

void WatermarkTab::addBlackColorChoice()
{
    ppd_option_t* color = currentOption(kWclr);
    // Example: a PPD whose Wclr has one choice gets a two-item list, that choice and then "Black".
    // The same happens when Wclr is absent but Wren is present.
    if (currentOption(kWren) && (!color || color->num_choices == 1))
        m_colorCombo->addItem(tr("Black"));
}

void WatermarkTab::enableInstalledOptions()
{
    // The super watermark needs the storage device; the page's other options
    // have no installed-option rules.
    if (!currentOption(kSuper) || !currentOption(QStringLiteral("Option18")))
        return;
    // Any marked Option18 choice other than "None" re-enables the switch but does not check it.
    if (markedChoice(installablePpd(), QStringLiteral("Option18")) != QLatin1String("None")) {
        m_superWatermarkSwitch->setEnabled(true);
        return;
    }
    m_superWatermarkSwitch->setChecked(false);
    m_superWatermarkSwitch->setEnabled(false);
    // Both PPD handles are marked, so the constraint check and the installable test agree on the
    // forced "None".
    markChoice(currentPpd(), kSuper, QStringLiteral("None"));
    markChoice(installablePpd(), kSuper, QStringLiteral("None"));
}

// The section ---------------------------------------------------------------

void WatermarkTab::toggleWatermarkSection(bool on)
{
    if (!on)
        resetWatermarkEditor();
    // A list whose option the PPD lacks stays disabled, as its loading left it.
    const auto follow = [this, on](QWidget* caption, QWidget* list) {
        // The keyword comes from the binding map. A list whose option the PPD lacks stays disabled
        // even while the switch is on.
        const bool usable = on && currentOption(keywordOf(list));
        caption->setEnabled(usable);
        list->setEnabled(usable);
    };
    follow(m_textCaption, m_textCombo);
    follow(m_fontCaption, m_fontCombo);
    follow(m_sizeCaption, m_sizeCombo);

    if (printsBlackOnly()) {
        m_colorCaption->setEnabled(false);
        m_colorCombo->setEnabled(false);
        // The colour list is locked on the appended "Black" item whatever the section's state.
        m_colorCombo->setCurrentIndex(itemWithText(m_colorCombo, tr("Black")));
    } else {
        follow(m_colorCaption, m_colorCombo);
    }

    if (on)
        handleCustomWatermarkTextEdit();
    else
        m_textCombo->setCurrentIndex(0);

    follow(m_angleCaption, m_angleCombo);
    follow(m_styleCaption, m_styleCombo);
    follow(m_fillCaption, m_fillCombo);
    m_customCaption->setEnabled(on);
    m_customTextEdit->setEnabled(on);
    m_repeatBox->setEnabled(on && currentOption(QStringLiteral("Wflg")));
    if (!on) {
        for (QPushButton* button : {m_newButton, m_saveButton, m_deleteButton})
            button->setEnabled(false);
    }
}

bool WatermarkTab::printsBlackOnly() const
{
    // Black only when the current PPD yields a null marked ColorModel choice.
    return markedChoice(currentPpd(), QStringLiteral("ColorModel")).isNull();
}

void WatermarkTab::resetWatermarkEditor()
{
    // Clearing the field fires textChanged, so the buttons are recomputed before the lists move.
    m_customTextEdit->clear();
    m_repeatBox->setChecked(false);
    m_textCombo->setCurrentIndex(0);
    m_fontCombo->setCurrentIndex(0);
    // The lists go to fixed item positions, not to the PPD defaults.
    m_sizeCombo->setCurrentIndex(8);
    m_colorCombo->setCurrentIndex(3);
    m_angleCombo->setCurrentIndex(23);
    m_styleCombo->setCurrentIndex(0);
    m_fillCombo->setCurrentIndex(0);
}

// The settings ----------------------------------------------------------------

SettingsMap WatermarkTab::ppdOptions()
{
    // The base's values without its empty entries for switched-off features:
    // this page writes its super watermark's "off" choice itself.
    m_optionValues.clear();
    // Only keywords the current PPD has are written, and an empty widget value writes nothing.
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        if (ppd_option_t* option = currentOption(it.key())) {
            if (const QString value = widgetValue(it.value(), option); !value.isEmpty())
                m_optionValues.replace(it.key(), value);
        }
    }
    // A super watermark switched off is "None", also where the missing
    // storage device switched it off: the list no longer offers "None", and
    // its own value would turn on what the window shows as off.
    if (ppd_option_t* option = currentOption(kSuper); option && !m_superWatermarkSwitch->isChecked()
        && (m_superWatermarkSwitch->isEnabled() || findChoice(option, QStringLiteral("None"))))
        m_optionValues.replace(kSuper, QStringLiteral("None"));
    const QString text = m_textCombo->currentText();
    // For a stored name, the combo's own value is replaced by the quoted text itself.
    if (currentOption(kWtxt) && isStoredName(text))
        m_optionValues.replace(kWtxt, quotedWatermarkText(text));
    return m_optionValues;
}

SettingsMap WatermarkTab::extraSettings()
{
    SettingsMap values;
    // The key is inserted once per stored watermark; loadCustomWatermarks reads these back as a
    // list of lines under that one key.
    for (auto it = m_customWatermarks.cbegin(); it != m_customWatermarks.cend(); ++it)
        values.insert(kStoreKey, customWatermarkLine(it.key(), it.value()));
    const QString text = m_textCombo->currentText();
    // CustomWatermarkSet is written only while a stored name is selected. rebuildTextCombo
    // reselects it at the next load.
    if (isStoredName(text))
        values.insert(kSetKey, text);
    return values;
}

void WatermarkTab::retranslateUi()
{
    initTabName();
    // These texts are set again here in the current language; initTabName renews the page name.
    m_customCaption->setText(tr("Custom watermark:"));
    m_newButton->setText(tr("New"));
    m_saveButton->setText(tr("Save"));
    m_deleteButton->setText(tr("Delete"));
}

void WatermarkTab::resetDisabledTab()
{
    switchOffHiddenPage();
    // With the store emptied, the rebuild drops the separator and every stored name, leaving only
    // the PPD's texts.
    clearCustomWatermarks();
    rebuildTextCombo();
}

// Custom watermarks -----------------------------------------------------------

void WatermarkTab::clearCustomWatermarks()
{
    m_customTextEdit->clear();
    m_customWatermarks.clear();
}

void WatermarkTab::removeCustomTextItem()
{
    // The PPD's own custom-text choice is not offered: stored names take its place.
    const int item = itemWithText(m_textCombo, tr("Custom"));
    if (item >= 0)
        m_textCombo->removeItem(item);
}

QString WatermarkTab::defaultCustomText() const
{
    ppd_option_t* option = currentOption(kWtxt);
    if (!option)
        return QString();
    const QString keyword = QString::fromUtf8(option->defchoice);
    // A built-in default gives an empty name. Any other default keyword loses its first seven
    // characters.
    return kBuiltInTexts.contains(keyword) ? QString() : keyword.mid(7);
}

void WatermarkTab::loadCustomWatermarks(const CustomWatermarkStore& kept)
{
    // loadSettings always empties the store before calling this, so the file is read at each load.
    if (m_customWatermarks.isEmpty()) {
        const QStringList lines = state().settingsFile.values(state().selectedSettingsPath, kStoreKey);
        for (const QString& line : lines) {
            // Lines that parseCustomWatermarkLine rejects are skipped.
            if (const auto entry = parseCustomWatermarkLine(line))
                m_customWatermarks.insert(entry->first, entry->second);
        }
        // None stored: a custom text the PPD defaults to, in the PPD's default look.
        const QString name = defaultCustomText();
        // Only when the file has no lines at all: lines that are present but all rejected add no
        // default entry.
        if (lines.isEmpty() && isSafeWatermarkName(name)) {
            ppd_option_t* repeat = currentOption(QStringLiteral("Wflg"));
            // Repeat is 0 only when Wflg exists and defaults to "False"; without Wflg it is 1. A
            // list default that no item shows is stored as -1.
            const bool noRepeat = repeat && qstrcmp(repeat->defchoice, "False") == 0;
            m_customWatermarks.insert(
                name, {defaultItem(m_fontCombo, currentOption(QStringLiteral("Wfnt"))),
                       defaultItem(m_sizeCombo, currentOption(QStringLiteral("Wsze"))),
                       defaultItem(m_colorCombo, currentOption(kWclr)),
                       defaultItem(m_angleCombo, currentOption(QStringLiteral("Wang"))),
                       defaultItem(m_styleCombo, currentOption(QStringLiteral("Wtrans"))),
                       defaultItem(m_fillCombo, currentOption(QStringLiteral("Wtyp"))), noRepeat ? 0 : 1});
        }
    }
    // The kept entries go over the file's: a name both hold keeps the user's look.
    m_customWatermarks.insert(kept);
    rebuildTextCombo();
    handleCustomWatermarkTextEdit();
}

void WatermarkTab::rebuildTextCombo()
{
    // The previous index and text are saved because the blocked signals below cannot report a
    // change.
    const int before = m_textCombo->currentIndex();
    const QString beforeText = m_textCombo->currentText();
    {
        // The list changes shape first; the selection is settled below.
        const QSignalBlocker blocker(m_textCombo);
        // An empty text marks the separator. That item and everything after it are removed, so
        // only the PPD's texts remain. Item 0 is never removed.
        for (int i = m_textCombo->count() - 1; i >= 1; --i) {
            if (!m_textCombo->itemText(i).isEmpty())
                continue;
            while (m_textCombo->count() > i)
                m_textCombo->removeItem(m_textCombo->count() - 1);
        }
        if (!m_customWatermarks.isEmpty()) {
            // The separator and the names are added only when something is stored. The names
            // follow the store's iteration order.
            m_textCombo->insertSeparator(m_textCombo->count());
            for (auto it = m_customWatermarks.cbegin(); it != m_customWatermarks.cend(); ++it)
                m_textCombo->addItem(it.key());
        }
    }

    int target = m_textCombo->currentIndex();
    const QString set = settingsValue(kSetKey);
    const QString defaultName = defaultCustomText();
    // A CustomWatermarkSet value from the settings file wins. Otherwise the PPD's custom default
    // is used, but only while the file holds no Wtxt value.
    if (!set.isNull()) {
        target = itemWithText(m_textCombo, set);
    } else if (!defaultName.isEmpty() && settingsValue(kWtxt).isNull()) {
        if (const int item = itemWithText(m_textCombo, defaultName); item >= 0)
            target = item;
    }
    // Changing the index emits the signal that runs the selection handler. If the index stays the
    // same but the item under it changed, the handler is called directly.
    if (target != m_textCombo->currentIndex())
        m_textCombo->setCurrentIndex(target);
    else if (m_textCombo->currentIndex() != before || m_textCombo->currentText() != beforeText)
        handleWatermarkSelection(m_textCombo->currentText());
}

void WatermarkTab::handleWatermarkSelection(const QString& text)
{
    const QString current = m_textCombo->currentText();
    // The check uses the list's current text, while the field takes the passed text; the signal
    // lambda and the direct callers pass the same text.
    if (!isStoredName(current)) {
        m_customTextEdit->clear();
    } else {
        m_customTextEdit->setText(text);
        // While the page loads the lists keep the look that was applied.
        if (!m_loading)
            showLook(m_customWatermarks.value(current));
    }
    handleCustomWatermarkTextEdit();
}

void WatermarkTab::showLook(const WatermarkLook& look)
{
    // A stored -1 leaves that list without a selection.
    m_fontCombo->setCurrentIndex(look.font);
    m_sizeCombo->setCurrentIndex(look.size);
    m_colorCombo->setCurrentIndex(look.color);
    m_angleCombo->setCurrentIndex(look.angle);
    m_styleCombo->setCurrentIndex(look.style);
    m_fillCombo->setCurrentIndex(look.fill);
    m_repeatBox->setChecked(look.repeat != 0);
    // The colour list of such a printer stays on black whatever was stored.
    if (printsBlackOnly())
        m_colorCombo->setCurrentIndex(itemWithText(m_colorCombo, tr("Black")));
}

void WatermarkTab::handleCustomWatermarkTextEdit()
{
    // The caption names a refused character for as long as the text holds one.
    removeCaptionErrorMarks(m_customCaption);
    m_customCaption->setToolTip(QString());
    markRefusedCharacter(m_customTextEdit);
    const QString text = m_customTextEdit->text();
    const int current = m_textCombo->currentIndex();
    bool listed = false;
    bool listedElsewhere = false;
    for (int i = 0; i < m_textCombo->count(); ++i) {
        if (m_textCombo->itemText(i) == text) {
            listed = true;
            // listedElsewhere ignores the selected item, so saving a stored watermark under its
            // own name stays allowed.
            listedElsewhere = listedElsewhere || i != current;
        }
    }
    // Off, the section's buttons stay disabled whatever the field holds.
    const bool on = m_watermarkSwitch->isChecked();
    // New needs a name that no item shows, and the PPD's texts count.
    const bool canCreate = on && isStorableText(text) && !listed;
    const bool canSave = on && isStorableText(text) && isStoredName(m_textCombo->currentText()) && !listedElsewhere;
    // Delete follows the field's text, not the selected item.
    const bool canDelete = on && isStoredName(text);
    m_newButton->setEnabled(canCreate);
    m_saveButton->setEnabled(canSave);
    m_deleteButton->setEnabled(canDelete);

    // The keyboard goes from the field to the buttons that can act.
    if (canCreate && !canDelete) {
        setTabOrder(m_customTextEdit, m_newButton);
        if (canSave) {
            setTabOrder(m_newButton, m_saveButton);
            setTabOrder(m_saveButton, m_repeatBox);
        } else {
            setTabOrder(m_newButton, m_repeatBox);
        }
    } else if (!canCreate && canSave && canDelete) {
        setTabOrder(m_customTextEdit, m_deleteButton);
        setTabOrder(m_deleteButton, m_saveButton);
        setTabOrder(m_saveButton, m_repeatBox);
    } else {
        setTabOrder(m_customTextEdit, m_repeatBox);
    }
}

bool WatermarkTab::isStorableText(const QString& text) const
{
    // The cast relies on the validator that createWidgets set on the field.
    const auto* check = static_cast<const CharacterValidator*>(m_customTextEdit->validator());
    return isSafeWatermarkName(text) && !check->firstRefused(text);
}

WatermarkLook WatermarkTab::currentLook() const
{
    // The same positions and the 1-or-0 repeat flag that loadCustomWatermarks builds for a PPD
    // default.
    return {m_fontCombo->currentIndex(),  m_sizeCombo->currentIndex(),  m_colorCombo->currentIndex(),
            m_angleCombo->currentIndex(), m_styleCombo->currentIndex(), m_fillCombo->currentIndex(),
            m_repeatBox->isChecked() ? 1 : 0};
}

void WatermarkTab::createNewCustomWatermark()
{
    const QString name = m_customTextEdit->text();
    if (!isStorableText(name))
        return;
    // Inserting under an existing name would replace its look, but the New button only acts for
    // names that no item shows.
    m_customWatermarks.insert(name, currentLook());
    rebuildTextCombo();
    handleCustomWatermarkTextEdit();
    // Selecting the new item runs handleWatermarkSelection, which shows the look that was just
    // stored.
    m_textCombo->setCurrentIndex(itemWithText(m_textCombo, name));
}

void WatermarkTab::editCustomWatermark()
{
    const QString previous = m_textCombo->currentText();
    const QString name = m_customTextEdit->text();
    if (!isStoredName(previous) || !isStorableText(name))
        return;
    // The look is taken before the store changes. Removing and then inserting renames the entry,
    // or just renews its look when the name is the same.
    const WatermarkLook look = currentLook();
    m_customWatermarks.remove(previous);
    m_customWatermarks.insert(name, look);
    rebuildTextCombo();
    handleCustomWatermarkTextEdit();
    m_textCombo->setCurrentIndex(itemWithText(m_textCombo, name));
}

void WatermarkTab::deleteCustomWatermark()
{
    // A field text that is no stored name removes nothing, and the list is still rebuilt.
    m_customWatermarks.remove(m_customTextEdit->text());
    rebuildTextCombo();
    handleCustomWatermarkTextEdit();
    // When the rebuild already left item 0 selected, no change signal follows, so the handler runs
    // directly. Otherwise selecting item 0 triggers it.
    if (m_textCombo->currentIndex() == 0)
        handleWatermarkSelection(m_textCombo->currentText());
    else
        m_textCombo->setCurrentIndex(0);
}
