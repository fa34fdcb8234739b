/*
 * Drives the publishing page, where three switches (cover mode, page insert, transparency
 * interleaving) each enable their own boxes, radios, media combo and page-list field.
 * checkPageList validates the "insert before pages" text and produces a sorted, comma-joined list;
 * checkPageInsertInputText runs it on every edit and when the front-cover boxes change, and keeps
 * the list and an error flag that hasConflict reads. loadSettings reads the Om* settings with
 * every widget's signals blocked and reapplies the cover rule by hand. extraSettings writes the
 * same keys back, packing the cover boxes and the insert sides into bit values.
 * checkInputConstraints marks interleaving as conflicting with cover mode and with page insert.
 */
#include "settings/pages/PublishingTab.h"

#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/LazyIcon.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <set>

namespace {

// The error text shown to the user repeats this count as a literal "50".
constexpr std::size_t kMaxPages = 50;
// Allowed pages run from 2 to 511. checkPageList raises the lowest to 3 when both front-cover
// boxes are ticked.
constexpr long long kLowestPage = 2;
constexpr long long kHighestPage = 511;
// Any number above the highest page: digits beyond it only keep it there.
constexpr long long kBeyondAnyPage = 1'000'000'000;

// The second argument to addLinkedWidget for every widget linked to a switch.
const QString kNoDefault = QStringLiteral("no_default");

// A run of digits as a number, stopping at kBeyondAnyPage instead of overflowing.
long long pageNumber(const QString& digits)
{
    // Returns 0 for any non-digit. For example, "9999999999" reaches 999,999,999 after nine
    // digits, and the tenth gives 9,999,999,999, which is capped to 1,000,000,000. Further digits
    // give at most 10,000,000,009 before the cap, which still fits a long long.
    long long value = 0;
    for (QChar c : digits) {
        if (!c.isDigit())
            return 0;
        value = std::min(value * 10 + c.digitValue(), kBeyondAnyPage);
    }
    return value;
}

bool hasInvalidPageCharacters(const QString& text)
{
    // Only ASCII digits, '-', ',' and space are allowed.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-') && c != QLatin1Char(',') &&
               c != QLatin1Char(' ');
    });
}

bool holdsDigit(const QString& item)
{
    return std::any_of(item.cbegin(), item.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

const QRegularExpression& completeRange()
{
    // Matches a whole item of two numbers joined by '-', with optional spaces, and captures both
    // numbers.
    static const QRegularExpression pattern(QStringLiteral("^ *([0-9]+) *- *([0-9]+) *$"));
    return pattern;
}

bool hasBadRange(const QStringList& items)
{
    // The last item may be a range still being typed.
    static const QRegularExpression openRange(QStringLiteral("^ *([2-9]|[1-9][0-9]+) *- *$"));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        // Items without '-' and complete ranges are fine wherever they stand.
        if (!item.contains(QLatin1Char('-')) || completeRange().match(item).hasMatch())
            continue;
        if (i == items.size() - 1 && openRange.match(item).hasMatch())
            continue;
        return true;
    }
    return false;
}

bool hasEmptyItem(const QStringList& items)
{
    // A single item is never judged empty, and the last item is never checked, since it may still
    // be being typed. For example, "3,,5" is refused, while "3," is not.
    if (items.size() < 2)
        return false;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (!holdsDigit(items[i]))
            return true;
    }
    return false;
}

bool hasBlankSeparatedNumbers(const QStringList& items)
{
    // Refuses two numbers separated only by spaces, such as "3 4".
    static const QRegularExpression twoNumbers(QStringLiteral("^ *[0-9]+ +[0-9]+ *$"));
    return std::any_of(items.cbegin(), items.cend(),
                       [](const QString& item) { return twoNumbers.match(item).hasMatch(); });
}

} // namespace

// Checks run from cheap to costly (empty text, characters, item shapes, then expansion), and the
// first failure returns with its message.
PageListCheck checkPageList(const QString& text, bool frontCoverBothSides)
{
    PageListCheck check;
    const QString badPages = PublishingTab::tr("Please enter your specified pages.");
    const QString tooMany = PublishingTab::tr("You can only insert up to 50 pages.");
    if (text.isEmpty()) {
        check.message = PublishingTab::tr("Please type a page range.");
        return check;
    }
    if (hasInvalidPageCharacters(text)) {
        check.message = badPages;
        return check;
    }
    // split keeps empty parts, which hasEmptyItem relies on.
    const QStringList items = text.split(QLatin1Char(','));
    if (hasBadRange(items) || hasEmptyItem(items) || hasBlankSeparatedNumbers(items)) {
        check.message = badPages;
        return check;
    }

    std::set<long long> numbers;
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        if (!item.contains(QLatin1Char('-'))) {
            // "0" or "1" is inserted as is and then refused by the range check below.
            numbers.insert(pageNumber(item));
            continue;
        }
        const QRegularExpressionMatch range = completeRange().match(item);
        if (!range.hasMatch())
            continue; // an open range adds nothing yet
        const long long a = pageNumber(range.captured(1));
        const long long b = pageNumber(range.captured(2));
        const long long low = std::min(a, b);
        const long long high = std::max(a, b);
        // Refused before it is expanded, however far it reaches.
        if (high - low + 1 > static_cast<long long>(kMaxPages)) {
            check.message = tooMany;
            return check;
        }
        for (long long n = low; n <= high; ++n)
            numbers.insert(n);
    }
    // For example, "5-" alone passes the shape checks but adds no page, so the result has no
    // message and is not accepted.
    if (numbers.empty()) {
        check.keepMark = false;
        return check;
    }
    // The set counts overlaps once; for example, "2-30,20-50" is 49 pages and passes.
    if (numbers.size() > kMaxPages) {
        check.message = tooMany;
        return check;
    }
    // The caller passes true only when both front-cover boxes are ticked, which refuses page 2.
    if (*numbers.begin() < 3 && frontCoverBothSides) {
        check.message = PublishingTab::tr("You can only enter page numbers between 3 and 511");
        return check;
    }
    if (*numbers.rbegin() > kHighestPage || *numbers.begin() < kLowestPage) {
        check.message = PublishingTab::tr("You can only enter page numbers between 2 and 511");
        return check;
    }
    // For example, "2,5," has a valid list but an empty last item, so it is returned without being
    // accepted.
    if (!holdsDigit(items.last()))
        return check; // a list still being typed
    QStringList parts;
    for (long long n : numbers)
        parts.append(QString::number(n));
    // std::set yields the numbers ascending and unique; for example, " 7, 3-5,4" becomes
    // "3,4,5,7".
    check.accepted = true;
    check.keepMark = false;
    check.normalised = parts.join(QLatin1Char(','));
    return check;
}

PublishingTab::PublishingTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("publishing");
    // Set before the widgets exist: Qt keeps the sheet a widget was first
    // styled with while nothing on the page has been shown.
    setStyleSheet(QStringLiteral("ComboBoxEx{ margin-bottom: 0px }OrvButtonGroup{ margin-bottom: 0px }"
                                 "QCheckBox{ margin-bottom: 0px }OrvCheckBoxButton{ margin-bottom: 0px; }"));
    // The widgets must exist before connectOptionWidgets connects them.
    createWidgets();
    connectOptionWidgets();

    // Indents the four cover boxes under the "Front" and "Back" captions.
    const QString boxStyle = QStringLiteral("margin-bottom: 0px; margin-left: 40px");
    const QString sideStyle = QStringLiteral("margin-left: 20px");
    // Rows 0 to 12 hold cover mode, row 13 a rule, and rows 14 to 17 interleaving.
    auto* left = new QGridLayout;
    left->addWidget(m_coverCaption, 0, 0, 1, 3);
    left->addWidget(m_coverSwitch, 1, 0, 2, 1);
    left->addWidget(m_frontRadio, 1, 1, 1, 3);
    left->addWidget(m_frontAndBackRadio, 2, 1, 1, 3);
    left->addWidget(m_printOntoCaption, 3, 1, 1, 3);
    m_frontCoverCaption->setStyleSheet(sideStyle);
    left->addWidget(m_frontCoverCaption, 5, 1, 1, 2);
    for (QCheckBox* box : {m_frontOutsideBox, m_frontInsideBox, m_backInsideBox, m_backOutsideBox})
        box->setStyleSheet(boxStyle);
    left->addWidget(m_frontOutsideBox, 6, 1, 1, 1);
    left->addWidget(m_frontInsideBox, 7, 1, 1, 1);
    m_backCoverCaption->setStyleSheet(sideStyle);
    left->addWidget(m_backCoverCaption, 8, 1, 1, 2);
    left->addWidget(m_backInsideBox, 9, 1, 1, 1);
    left->addWidget(m_backOutsideBox, 10, 1, 1, 1);
    left->addWidget(m_coverMediaCaption, 11, 1, 1, 3);
    m_coverMediaCombo->setStyleSheet(QStringLiteral("margin-bottom: 15px; combobox-popup: 0"));
    left->addWidget(m_coverMediaCombo, 12, 1, 1, 3);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    left->addWidget(line, 13, 0, 1, 4);
    m_interleaveCaption->setStyleSheet(QStringLiteral("margin-top: 15px; margin-bottom: 0px"));
    left->addWidget(m_interleaveCaption, 14, 0, 1, 3);
    left->addWidget(m_interleaveSwitch, 15, 0, 2, 1);
    left->addWidget(m_printBackingBox, 15, 1);
    left->addWidget(m_backingMediaCaption, 16, 1);
    left->addWidget(m_backingMediaCombo, 17, 1);
    // The stretch column and row take the spare space, keeping the widgets at the top left.
    left->setColumnStretch(3, 1);
    left->setRowStretch(22, 1);

    auto* right = new QGridLayout;
    right->addWidget(m_pageInsertCaption, 0, 0, 1, 3);
    right->addWidget(m_pageInsertSwitch, 1, 0, 2, 1);
    right->addWidget(m_printFrontBox, 1, 1, 1, 2);
    right->addWidget(m_printBackBox, 2, 1, 1, 2);
    right->addWidget(m_pageListCaption, 3, 1, 1, 2);
    right->addWidget(m_pageListField, 4, 1, 1, 2);
    right->addWidget(m_pageMediaCaption, 5, 1, 1, 2);
    right->addWidget(m_pageMediaCombo, 6, 1, 1, 2);
    right->setColumnStretch(4, 1);
    right->setRowStretch(15, 1);

    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    auto* vline = new QFrame;
    vline->setFrameShape(QFrame::VLine);
    vline->setFrameShadow(QFrame::Plain);
    // The vertical rule gets stretch factor 1 between the two grids.
    box->addWidget(vline, 1);
    box->addLayout(right);

    connect(m_coverSwitch, &OrvCheckBoxButton::toggled, this, &Tab::optionChanged);
    connect(m_coverSwitch, &OrvCheckBoxButton::toggled, this, &PublishingTab::coverRadioButtonSelectionChanged);
    // The three slots run in connection order: optionChanged first, then the radio rule, then the
    // reset done when the switch goes off.
    connect(m_coverSwitch, &OrvCheckBoxButton::toggled, this, &PublishingTab::coverModeToggled);
    connect(m_interleaveSwitch, &OrvCheckBoxButton::toggled, this, &Tab::optionChanged);
    connect(m_interleaveSwitch, &OrvCheckBoxButton::toggled, this, &PublishingTab::interleaveToggled);
    // clicked fires only on user clicks, not on setChecked, which is why the loaders call the
    // radio rule themselves.
    for (QRadioButton* radio : {m_frontRadio, m_frontAndBackRadio})
        connect(radio, &QRadioButton::clicked, this, &PublishingTab::coverRadioButtonSelectionChanged);
    // textEdited fires only on typing, so the setText in loadPageInsertSettings triggers no check
    // here and runs one itself.
    connect(m_pageListField, &QLineEdit::textEdited, this, &PublishingTab::checkPageInsertInputText);
    connect(m_pageListField, &QLineEdit::textEdited, this, &Tab::optionChanged);
    for (QCheckBox* front : {m_frontInsideBox, m_frontOutsideBox})
        connect(front, &QCheckBox::stateChanged, this, &PublishingTab::checkPageInsertInputText);
    m_frontRadio->setChecked(true);
}

void PublishingTab::initTabName()
{
    m_pageName = tabName();
}

void PublishingTab::createWidgets()
{
    m_coverCaption = new QLabel(this);
    m_frontRadio = new QRadioButton(this);
    m_frontAndBackRadio = new QRadioButton(this);
    m_printOntoCaption = new QLabel(this);
    m_frontCoverCaption = new QLabel(this);
    m_frontOutsideBox = new QCheckBox(this);
    m_frontInsideBox = new QCheckBox(this);
    m_backCoverCaption = new QLabel(this);
    m_backOutsideBox = new QCheckBox(this);
    m_backInsideBox = new QCheckBox(this);
    m_coverMediaCaption = new QLabel(this);
    m_coverMediaCombo = new ComboBoxEx(this);
    m_coverMediaCombo->setMinimumWidth(185);
    m_coverSwitch = new OrvCheckBoxButton(this, tr("Cover mode:"), lazyIcon(QStringLiteral(":/icons/covermode.svg")));

    m_pageInsertCaption = new QLabel(this);
    m_printFrontBox = new QCheckBox(this);
    m_printBackBox = new QCheckBox(this);
    m_pageListCaption = new QLabel(this);
    m_pageListField = new QLineEdit(this);
    m_pageListField->setMinimumWidth(185);
    // Accepts an empty text, or a digit followed by digits, spaces, commas and hyphens, so the
    // field cannot start with ',' or '-'.
    m_pageListField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9][0-9 ,-]*)?")), m_pageListField));
    m_pageMediaCaption = new QLabel(this);
    m_pageMediaCombo = new ComboBoxEx(this);
    m_pageMediaCombo->setMinimumWidth(185);
    m_pageInsertSwitch = new OrvCheckBoxButton(this, tr("Page insert:"), lazyIcon(QStringLiteral(":/icons/pageinsert.svg")));

    m_interleaveCaption = new QLabel(this);
    m_printBackingBox = new QCheckBox(this);
    m_backingMediaCaption = new QLabel(this);
    m_backingMediaCombo = new ComboBoxEx(this);
    m_backingMediaCombo->setMinimumWidth(185);
    m_interleaveSwitch =
        new OrvCheckBoxButton(this, tr("Transparency interleaving:"), lazyIcon(QStringLiteral(":/icons/transparency.svg")));
    // The captions get their texts before they are handed to the switches.
    setTexts();
    m_coverSwitch->setCaption(m_coverCaption);
    m_pageInsertSwitch->setCaption(m_pageInsertCaption);
    m_interleaveSwitch->setCaption(m_interleaveCaption);
    m_pageName += tr("Publishing");

    nameWidgets({{m_coverSwitch, "CoverSwitch"}, {m_frontRadio, "FrontCover"}, {m_frontAndBackRadio, "FrontAndBackCovers"},
                 {m_frontOutsideBox, "FrontOutside"}, {m_frontInsideBox, "FrontInside"},
                 {m_backOutsideBox, "BackOutside"}, {m_backInsideBox, "BackInside"},
                 {m_pageInsertSwitch, "PageInsertSwitch"}, {m_printFrontBox, "InsertPrintFront"},
                 {m_printBackBox, "InsertPrintBack"}, {m_pageListField, "PageList"},
                 {m_interleaveSwitch, "InterleaveSwitch"}, {m_printBackingBox, "PrintOnBacking"}});
    // The media combos are stored under the PPD keywords that isSupported tests, so Tab's loading
    // and marking treat them like the other option widgets.
    m_optionWidgets.insert(QStringLiteral("CvrM"), m_coverMediaCombo);
    m_optionWidgets.insert(QStringLiteral("Pmed"), m_pageMediaCombo);
    m_optionWidgets.insert(QStringLiteral("Tmed"), m_backingMediaCombo);
    m_labelWidgets.insert(QStringLiteral("CvrM"), m_coverMediaCaption);
    m_labelWidgets.insert(QStringLiteral("Pmed"), m_pageMediaCaption);
    m_labelWidgets.insert(QStringLiteral("Tmed"), m_backingMediaCaption);
    m_checkBoxButtons << m_coverSwitch << m_pageInsertSwitch << m_interleaveSwitch;

    // The widgets tied to each switch.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_frontRadio, m_frontAndBackRadio, m_printOntoCaption, m_frontCoverCaption, m_frontOutsideBox,
             m_frontInsideBox, m_backCoverCaption, m_backOutsideBox, m_backInsideBox, m_coverMediaCaption,
             m_coverMediaCombo})
        m_coverSwitch->addLinkedWidget(widget, kNoDefault);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_printFrontBox, m_printBackBox, m_pageListCaption,
                                                           m_pageListField, m_pageMediaCaption, m_pageMediaCombo})
        m_pageInsertSwitch->addLinkedWidget(widget, kNoDefault);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_printBackingBox, m_backingMediaCaption, m_backingMediaCombo})
        m_interleaveSwitch->addLinkedWidget(widget, kNoDefault);
}

void PublishingTab::setTexts()
{
    m_coverCaption->setText(tr("Cover mode:"));
    m_frontRadio->setText(tr("Front"));
    m_frontAndBackRadio->setText(tr("Front and back"));
    m_printOntoCaption->setText(tr("Print onto:"));
    m_frontCoverCaption->setText(tr("Front"));
    m_frontOutsideBox->setText(tr("Outside"));
    m_frontInsideBox->setText(tr("Inside"));
    m_backCoverCaption->setText(tr("Back"));
    m_backOutsideBox->setText(tr("Outside"));
    m_backInsideBox->setText(tr("Inside"));
    m_coverMediaCaption->setText(tr("Media for cover:"));
    m_pageInsertCaption->setText(tr("Page insert:"));
    m_printFrontBox->setText(tr("Print onto front"));
    m_printBackBox->setText(tr("Print onto back"));
    m_pageListCaption->setText(tr("Insert before pages:"));
    m_pageMediaCaption->setText(tr("Media for page:"));
    m_interleaveCaption->setText(tr("Transparency interleaving:"));
    m_printBackingBox->setText(tr("Print onto backing"));
    m_backingMediaCaption->setText(tr("Media for backing:"));
}

void PublishingTab::retranslateUi()
{
    m_pageName = tr("Publishing");
    setTexts();
    // Repaints every child so the new texts show.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->update();
}

bool PublishingTab::isSupported() const
{
    return currentPpdHasOption({"CvrM", "Pmed", "Tmed"});
}

bool PublishingTab::hasConflict() const
{
    if (!isSupported())
        return false;
    // With page insert on, an empty field or a list that was not accepted also counts as a
    // conflict.
    return m_conflicted ||
           (m_pageInsertSwitch->isChecked() && (m_pageListError || m_pageListField->text().isEmpty()));
}

void PublishingTab::resetDisabledTab()
{
    switchOffHiddenPage();
}

// Loading ------------------------------------------------------------------

void PublishingTab::loadSettings()
{
    // Programmatic changes below reach no slot, so the loaders apply the cover rule and the page
    // check themselves.
    BlockAllSignals(true);
    // Cleared, so a list from the previous settings does not stay when the new settings hold none.
    m_pageListField->clear();
    initTabName();
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    loadOptionWidgets();
    markAllOptions();
    loadCoverModeSettings();
    loadPageInsertSettings();
    loadInterleaveSettings();
    BlockAllSignals(false);
}

void PublishingTab::BlockAllSignals(bool block)
{
    // Holds the sixteen interactive widgets; captions and rules are left out.
    for (QObject* widget : std::initializer_list<QObject*>{
             m_frontRadio, m_frontAndBackRadio, m_frontOutsideBox, m_frontInsideBox, m_backOutsideBox, m_backInsideBox,
             m_coverMediaCombo, m_coverSwitch, m_printFrontBox, m_printBackBox, m_pageListField, m_pageMediaCombo,
             m_pageInsertSwitch, m_printBackingBox, m_backingMediaCombo, m_interleaveSwitch})
        widget->blockSignals(block);
}

void PublishingTab::loadCoverModeSettings()
{
    m_coverSwitch->setChecked(settingsValue(QStringLiteral("OmCoverModeEnabled")) == QLatin1String("True"));
    // Any value other than "2" selects "Front".
    const bool both = settingsValue(QStringLiteral("OmCovermodeRadioButtonState")) == QLatin1String("2");
    m_frontAndBackRadio->setChecked(both);
    m_frontRadio->setChecked(!both);
    // Setting the switch by program emits nothing: the radio rule runs here.
    coverRadioButtonSelectionChanged();
    // Bits 1, 2, 4 and 8 stand for front outside, front inside, back outside and back inside. The
    // saved 16 or 32 has none of them set, so no box is ticked; a non-number gives 0.
    const int value = settingsValue(QStringLiteral("OmCoverModeValue")).toInt();
    m_frontOutsideBox->setChecked(value & 1);
    m_frontInsideBox->setChecked(value & 2);
    m_backOutsideBox->setChecked(value & 4);
    m_backInsideBox->setChecked(value & 8);
    // Back-cover bits loaded with "Front" would stay ticked on disabled boxes
    // the user could not untick: the radio rule again.
    coverRadioButtonSelectionChanged();
}

void PublishingTab::loadPageInsertSettings()
{
    m_pageInsertSwitch->setChecked(settingsValue(QStringLiteral("OmPageInsertEnabled")) == QLatin1String("True"));
    const QString numbers = settingsValue(QStringLiteral("OmPageinsertNums"));
    if (!numbers.isEmpty()) {
        m_pageListField->setText(numbers);
        // Runs only if the switch, set just above, is on; otherwise the list is not checked.
        checkPageInsertInputText();
    }
    const int value = settingsValue(QStringLiteral("OmPageinsertValue")).toInt();
    // The saved -1 has every bit set in two's complement, so the value >= 1 guard keeps both boxes
    // unticked; 3 ticks both.
    m_printFrontBox->setChecked(value >= 1 && (value & 1));
    m_printBackBox->setChecked(value >= 1 && (value & 2));
}

void PublishingTab::loadInterleaveSettings()
{
    m_interleaveSwitch->setChecked(settingsValue(QStringLiteral("OmIntLvEnabled")) == QLatin1String("True"));
    // "2" means printing onto the backing, as saveInterleaveSettings writes it.
    m_printBackingBox->setChecked(settingsValue(QStringLiteral("OmIntLvValue")) == QLatin1String("2"));
}

// The user's changes ----------------------------------------------------------

void PublishingTab::coverRadioButtonSelectionChanged()
{
    // Does nothing while cover mode is off; coverModeToggled resets the widgets then.
    if (!m_coverSwitch->isChecked())
        return;
    const bool both = m_frontAndBackRadio->isChecked();
    // The back boxes are usable only with "Front and back"; choosing "Front" also unticks them.
    for (QCheckBox* back : {m_backOutsideBox, m_backInsideBox}) {
        back->setEnabled(both);
        if (!both)
            back->setChecked(false);
    }
}

void PublishingTab::coverModeToggled(bool on)
{
    // Switching on changes nothing; switching off resets the radio, the media combo and every box.
    if (on)
        return;
    m_frontRadio->setChecked(true);
    m_coverMediaCombo->setCurrentIndex(0);
    for (QCheckBox* box : {m_frontOutsideBox, m_frontInsideBox, m_backOutsideBox, m_backInsideBox})
        box->setChecked(false);
}

void PublishingTab::pageInsertToggled(bool on)
{
    // Switching off unticks both sides, empties the list and resets the media combo.
    if (on)
        return;
    m_printFrontBox->setChecked(false);
    m_printBackBox->setChecked(false);
    m_pageListField->clear();
    m_pageMediaCombo->setCurrentIndex(0);
}

void PublishingTab::interleaveToggled(bool on)
{
    if (on)
        return;
    m_printBackingBox->setChecked(false);
    m_backingMediaCombo->setCurrentIndex(0);
}

void PublishingTab::checkPageInsertInputText()
{
    // With page insert off, the previous list and error flag stay as they were.
    if (!m_pageInsertSwitch->isChecked())
        return;
    m_normalisedPageList.clear();
    // Starts as an error with no list; only an accepted check clears it.
    m_pageListError = true;
    const PageListCheck check =
        checkPageList(m_pageListField->text(), m_frontOutsideBox->isChecked() && m_frontInsideBox->isChecked());
    if (!check.message.isEmpty()) {
        setLabelConstraint(m_pageInsertCaption, check.message, true);
        return;
    }
    // The caption's mark stays and the error flag stays true, as for a list still being typed.
    if (check.keepMark)
        return;
    if (check.accepted) {
        m_normalisedPageList = check.normalised;
        m_pageListError = false;
    }
    // Also reached when no page was found, such as "5-". The mark clears, but the error flag stays
    // true, so hasConflict still reports the page.
    setLabelConstraint(m_pageInsertCaption, QString(), false);
}

// Marks ----------------------------------------------------------------------

void PublishingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // Also removes the error marks on the three switch captions, which Tab's own clearing does not
    // cover here.
    for (QLabel* caption : {m_coverCaption, m_pageInsertCaption, m_interleaveCaption})
        removeCaptionErrorMarks(caption);
}

void PublishingTab::checkInputConstraints()
{
    // Only interleaving conflicts with the other two, so with it off, every link mark goes.
    if (!m_interleaveSwitch->isChecked()) {
        for (OrvCheckBoxButton* button : {m_coverSwitch, m_pageInsertSwitch, m_interleaveSwitch})
            removeLinkedConstraint(button);
        return;
    }
    const bool cover = m_coverSwitch->isChecked();
    const bool insert = m_pageInsertSwitch->isChecked();
    // For example, with interleaving and cover on and insert off, interleaving and cover are
    // marked and insert is unmarked.
    if (cover) {
        addLinkedConstraint(m_interleaveSwitch, m_interleaveCaption);
        addLinkedConstraint(m_coverSwitch, m_coverCaption);
    } else {
        removeLinkedConstraint(m_coverSwitch);
    }
    if (insert) {
        addLinkedConstraint(m_interleaveSwitch, m_interleaveCaption);
        addLinkedConstraint(m_pageInsertSwitch, m_pageInsertCaption);
    } else {
        removeLinkedConstraint(m_pageInsertSwitch);
    }
    if (!cover && !insert)
        removeLinkedConstraint(m_interleaveSwitch);
}

void PublishingTab::markLinkedConstraints()
{
    Tab::markLinkedConstraints();
    // The page list is checked again after the base marks, so its own error mark is set last.
    checkPageInsertInputText();
}

// Settings -------------------------------------------------------------------

QString PublishingTab::coverModeValue() const
{
    // For example, front outside plus back inside gives 1|8 = 9.
    int value = (m_frontOutsideBox->isChecked() ? 1 : 0) | (m_frontInsideBox->isChecked() ? 2 : 0) |
                (m_backOutsideBox->isChecked() ? 4 : 0) | (m_backInsideBox->isChecked() ? 8 : 0);
    // With no box ticked, 16 records "Front" and 32 records "Front and back".
    if (value == 0 && m_frontRadio->isChecked())
        value = 16;
    else if (value == 0 && m_frontAndBackRadio->isChecked())
        value = 32;
    return QString::number(value);
}

QString PublishingTab::coverRadioState() const
{
    if (m_frontRadio->isChecked())
        return QStringLiteral("1");
    if (m_frontAndBackRadio->isChecked())
        return QStringLiteral("2");
    // Reached only when neither radio is checked.
    return QStringLiteral("-1");
}

QString PublishingTab::pageInsertValue() const
{
    // 1 for front, 2 for back, 3 for both, 0 for neither.
    return QString::number((m_printFrontBox->isChecked() ? 1 : 0) + (m_printBackBox->isChecked() ? 2 : 0));
}

SettingsMap PublishingTab::extraSettings()
{
    SettingsMap map;
    saveCoverModeSettings(map);
    savePageInsertSettings(map);
    saveInterleaveSettings(map);
    return map;
}

void PublishingTab::saveCoverModeSettings(SettingsMap& map) const
{
    const bool on = m_coverSwitch->isChecked();
    map.replace(QStringLiteral("OmCoverModeEnabled"), on ? QStringLiteral("True") : QStringLiteral("False"));
    // When off, only the enabled flag is written.
    if (!on)
        return;
    map.replace(QStringLiteral("OmCoverModeValue"), coverModeValue());
    map.replace(QStringLiteral("OmCovermodeRadioButtonState"), coverRadioState());
    map.replace(QStringLiteral("OMCoverMedia"), m_coverMediaCombo->currentText());
}

void PublishingTab::savePageInsertSettings(SettingsMap& map) const
{
    const bool on = m_pageInsertSwitch->isChecked();
    map.replace(QStringLiteral("OmPageInsertEnabled"), on ? QStringLiteral("True") : QStringLiteral("False"));
    if (!on) {
        // When off, "Pins" is "Off" and the value is -1, which loadPageInsertSettings reads back
        // as no side ticked.
        map.replace(QStringLiteral("Pins"), QStringLiteral("Off"));
        map.replace(QStringLiteral("OmPageinsertValue"), QStringLiteral("-1"));
        return;
    }
    map.replace(QStringLiteral("Pins"), QStringLiteral("On"));
    map.replace(QStringLiteral("OmPageinsertValue"), pageInsertValue());
    // The list from the last accepted check; it is empty unless a check has accepted the field's
    // text.
    map.replace(QStringLiteral("OmPageinsertNums"), m_normalisedPageList);
    map.replace(QStringLiteral("OMPageinsertMedia"), m_pageMediaCombo->currentText());
}

void PublishingTab::saveInterleaveSettings(SettingsMap& map) const
{
    const bool on = m_interleaveSwitch->isChecked();
    map.replace(QStringLiteral("OmIntLvEnabled"), on ? QStringLiteral("True") : QStringLiteral("False"));
    if (!on) {
        // Written as 0 when off, and as 1 or 2 when on, with 2 meaning the backing is printed.
        map.replace(QStringLiteral("OmIntLvValue"), QStringLiteral("0"));
        return;
    }
    map.replace(QStringLiteral("OmIntLvValue"), m_printBackingBox->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
    map.replace(QStringLiteral("OMTransparencyinterleavingMedia"), m_backingMediaCombo->currentText());
}
