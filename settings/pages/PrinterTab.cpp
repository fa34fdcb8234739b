/*
 * Runs the printer page: a table of the edition's queues above a scroll area holding widgets for
 * the current PPD's "InstallableOptions" group. Clicking a row fires currentCellChanged, and the
 * connection order means changePPD swaps the PPD handles in AppState before printerSelected is
 * forwarded to the rest of the window. loadSettings then rebuilds the installable widgets, marks
 * them on both handles, connects them and records their values as the baseline. Later edits are
 * compared with that baseline in checkForChanges, which shows or hides the root-access notice.
 * refreshPrinterList rebuilds the table with signals held, and PrinterTable undoes the selection a
 * click would leave behind.
 */
#include "settings/pages/PrinterTab.h"

#include "common/TextCut.h"
#include "settings/core/AppState.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/PrinterList.h"
#include "settings/core/QueuePpd.h"
#include "settings/core/SettingsFiles.h"
#include "settings/widgets/ComboBoxEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace orv::ppd;

namespace {

// Used only when the table is empty, because fillPrinterTable resizes columns to their contents
// only when it has rows.
constexpr int kColumnWidthWithoutRows = 186;
// A row's name item holds whether the queue's PPD could not be read.
constexpr int kPpdUnreadableRole = Qt::UserRole + 1;
// Appended to each installable widget's style sheet to space the grid rows.
const char* const kMarginStyle = "margin-bottom: 8px";

// The list of queues. A click whose selection found the printers changed has
// the list rebuilt under it; the view would then select the row now under the
// pointer, though no printer is selected: the selection is cleared after it.
class PrinterTable : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    // Called by refreshPrinterList after every rebuild, so that a press can tell whether a rebuild
    // happened inside its own handling.
    void noteRebuilt() { ++m_rebuilds; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Snapshot taken before the base handler, which may change the current cell and so reach
        // refreshPrinterList synchronously.
        const unsigned before = m_rebuilds;
        QTableWidget::mousePressEvent(event);
        // Only inequality is tested, so wrap-around of the unsigned counter goes unnoticed only
        // after exactly 2^32 rebuilds within one press.
        if (m_rebuilds != before)
            clearSelection();
    }

private:
    unsigned m_rebuilds = 0;
};

// The box's text for a PPD refused before its parse, naming the limit passed.
QString refusalText(PpdRefusal refusal)
{
    // Each limit's text carries the limit itself. For TooLarge, shifting right by 20 divides by
    // 1,048,576 and truncates, so the number shown is whole megabytes rounded down.
    switch (refusal) {
    case PpdRefusal::None:
        break;
    case PpdRefusal::TooLarge:
        return PrinterTab::tr("The printer's PPD file is larger than %1 MB and is not loaded.").arg(kPpdSizeLimit >> 20);
    case PpdRefusal::TooManyOptions:
        return PrinterTab::tr("The printer's PPD file has more than %1 options and is not loaded.").arg(kPpdOptionLimit);
    case PpdRefusal::TooManyChoices:
        return PrinterTab::tr("The printer's PPD file has more than %1 choices and is not loaded.").arg(kPpdChoiceLimit);
    case PpdRefusal::TooManyConstraints:
        return PrinterTab::tr("The printer's PPD file has more than %1 constraints and is not loaded.")
            .arg(kPpdConstraintLimit);
    case PpdRefusal::TooManyTranslations:
        return PrinterTab::tr("The printer's PPD file has more than %1 translated texts and is not loaded.")
            .arg(kPpdTranslationLimit);
    case PpdRefusal::TooManyGroups:
        return PrinterTab::tr("The printer's PPD file has more than %1 groups and is not loaded.").arg(kPpdGroupLimit);
    case PpdRefusal::TooManyKeywordLines:
        return PrinterTab::tr("The printer's PPD file has more than %1 keyword lines and is not loaded.")
            .arg(kPpdKeywordLineLimit);
    case PpdRefusal::TooManyLines:
        return PrinterTab::tr("The printer's PPD file has more than %1 lines and is not loaded.").arg(kPpdLineLimit);
    }
    // Reached for None; changePPD calls this only when the refusal is not None.
    return {};
}

} // namespace

PrinterTab::PrinterTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("printer");
    createWidgets();
}

// Overwrites whatever createWidgets appended, using tabName() from Tab.
void PrinterTab::initTabName()
{
    // The name given at construction stays.
    m_pageName = tabName();
}

void PrinterTab::createWidgets()
{
    setContentsMargins(3, 3, 3, 3);
    // Appends to whatever Tab's constructor left in m_pageName.
    m_pageName += tr("Printer");
    createPrinterTable();
    // Returns at once when no PPD is open yet; otherwise it builds the widgets for the PPD already
    // held in AppState.
    buildInstallableOptions();
}

bool PrinterTab::isSupported() const
{
    return true;
}

void PrinterTab::createPrinterTable()
{
    // Emptied here and refilled from the listing by fillPrinterTable.
    state().knownPrinters.clear();
    auto* box = new QVBoxLayout(this);

    // Created without a parent; adding it to the box layout reparents it to this page.
    // refreshPrinterList's static_cast relies on this being a PrinterTable.
    m_printerTable = new PrinterTable(0, 3);
    m_printerTable->setObjectName(QStringLiteral("PrinterTable"));
    m_printerTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_printerTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_printerTable->verticalHeader()->hide();
    m_printerTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_printerTable->horizontalHeader()->setStretchLastSection(true);
    m_printerTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab moves the focus out of the table instead of from cell to cell.
    m_printerTable->setTabKeyNavigation(false);
    fillPrinterTable();
    box->addWidget(m_printerTable);
    // With rows, the columns were already sized to their contents; without rows, each of the three
    // columns gets the same fixed width.
    if (m_printerTable->rowCount() == 0) {
        for (int column = 0; column < 3; ++column)
            m_printerTable->setColumnWidth(column, kColumnWidthWithoutRows);
    }

    m_installedOptionsLabel = new QLabel(tr("Installed options"));
    // Enabled by enableInstalledOptionsLabel during loadSettings, and disabled again by
    // clearInstallableOptions.
    m_installedOptionsLabel->setEnabled(false);
    // The border takes the page's background colour: it keeps the notice's
    // height without showing.
    m_rootAccessNotice = new QLabel;
    setRootAccessNoticeText();
    m_rootAccessNotice->setStyleSheet(
        QStringLiteral("QLabel{color: red; font-family: Sans; font-size: 10px; border-width: 1px; border-color: "
                       "%1; border-style: solid}")
            .arg(QApplication::palette(this).color(backgroundRole()).name()));
    // Shown only while checkForChanges finds an installable value that differs from the baseline.
    m_rootAccessNotice->hide();
    auto* captions = new QGridLayout;
    captions->addWidget(m_installedOptionsLabel, 0, 0, 1, 3, Qt::AlignLeft);
    // Placed on the caption's row, spanning grid columns 3 to 10, to the right of the caption.
    captions->addWidget(m_rootAccessNotice, 0, 3, 1, 8, Qt::AlignLeft);
    box->addLayout(captions);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget;
    m_installableGrid = new QGridLayout(contents);
    // Rows are filled from 0 upward by m_installableRowCount. Row 999 takes the spare height so
    // the widgets stay packed at the top, and column 2 takes the spare width.
    m_installableGrid->setColumnStretch(2, 1);
    m_installableGrid->setRowStretch(999, 1);
    // The contents widget is held at its layout's size hint, so the scroll area scrolls instead of
    // squeezing the widgets.
    m_installableGrid->setSizeConstraint(QLayout::SetFixedSize);
    scroll->setWidget(contents);
    box->addWidget(scroll);

    // The page loads the queue's PPD before the dialog brings the pages up to date.
    connect(m_printerTable, &QTableWidget::currentCellChanged, this, &PrinterTab::changePPD);
    // Qt calls slots in the order they were connected, so changePPD has opened the new PPD before
    // the forwarded signal carries the same four arguments on.
    connect(m_printerTable, &QTableWidget::currentCellChanged, this, &PrinterTab::printerSelected);
}

void PrinterTab::setHeaderCaptions()
{
    // Existing header items are edited in place. QTableWidget::clear() deletes them, which is why
    // the else branch creates them anew after a refresh.
    const QString captions[] = {tr("Printers"), tr("Destination"), tr("Status")};
    for (int column = 0; column < 3; ++column) {
        if (QTableWidgetItem* header = m_printerTable->horizontalHeaderItem(column))
            header->setText(captions[column]);
        else
            m_printerTable->setHorizontalHeaderItem(column, new QTableWidgetItem(captions[column]));
    }
}

void PrinterTab::fillPrinterTable()
{
    setHeaderCaptions();
    const PrinterListing listing = listPrinters(state().edition, state().destinations());
    // The names of the listing are kept in AppState separately from the rows shown.
    state().knownPrinters = listing.names;
    m_printerTable->setRowCount(static_cast<int>(listing.rows.size()));
    for (int row = 0; row < listing.rows.size(); ++row) {
        const PrinterRow& printer = listing.rows.at(row);
        auto* name = new QTableWidgetItem(printer.name);
        // The flag is kept on the row, so retranslateUi can rebuild the status text without
        // listing the printers again.
        name->setData(kPpdUnreadableRole, printer.ppdUnreadable);
        m_printerTable->setItem(row, 0, name);
        m_printerTable->setItem(row, 1, new QTableWidgetItem(printer.deviceUri));
        // The state is looked up by queue name in the listing's state table.
        m_printerTable->setItem(row, 2, new QTableWidgetItem(rowState(stateOf(listing.states, printer.name), printer.ppdUnreadable)));
    }
    if (!listing.rows.isEmpty()) {
        m_printerTable->resizeColumnsToContents();
        m_printerTable->resizeRowsToContents();
    }
}

void PrinterTab::refreshPrinterList()
{
    // No selection change may reach the printer switch while the rows go.
    const bool tableBlocked = m_printerTable->blockSignals(true);
    // The installable widgets are about to be deleted. This keeps them from reaching the marking
    // slots while they go.
    blockOptionSignals(true);
    state().knownPrinters.clear();
    clearInstallableOptions();
    // clear() also removes the header items and the selection; setRowCount(0) then drops the empty
    // rows.
    m_printerTable->clear();
    m_printerTable->setRowCount(0);
    fillPrinterTable();
    // With no current item, the next click reports previousRow as -1. changePPD therefore never
    // returns early, even when the same row index is clicked again.
    m_printerTable->setCurrentItem(nullptr);
    m_printerTable->clearSelection();
    // Bumps PrinterTable's counter, so a press during which this rebuild ran clears the selection
    // it would otherwise leave.
    static_cast<PrinterTable*>(m_printerTable)->noteRebuilt();
    m_printerTable->blockSignals(tableBlocked);
}

void PrinterTab::retranslateUi()
{
    setHeaderCaptions();
    m_pageName = tr("Printer");
    // One request gives every queue's state.
    const QHash<QString, QString> states = printerStates();
    for (int row = 0; row < m_printerTable->rowCount(); ++row) {
        QTableWidgetItem* name = m_printerTable->item(row, 0);
        if (!name)
            continue;
        // The selected queue's PPD was read now.
        if (name->text() == state().queueName && currentPpd())
            name->setData(kPpdUnreadableRole, false);
        // Built from the fresh states, with the stored flag adding the note. For example, "Idle"
        // with an unreadable PPD gives "Idle (PPD file cannot be read)".
        const QString status = rowState(stateOf(states, name->text()), name->data(kPpdUnreadableRole).toBool());
        // Covers a row whose status item is missing.
        if (QTableWidgetItem* cell = m_printerTable->item(row, 2))
            cell->setText(status);
        else
            m_printerTable->setItem(row, 2, new QTableWidgetItem(status));
    }
    m_installedOptionsLabel->setText(tr("Installed options"));
    // Only the text is renewed; whether the notice is visible is left unchanged.
    setRootAccessNoticeText();
}

QString PrinterTab::rowState(const QString& printerState, bool ppdUnreadable)
{
    // Listed, and said why its settings may not load.
    return ppdUnreadable ? tr("%1 (PPD file cannot be read)").arg(printerState) : printerState;
}

void PrinterTab::setRootAccessNoticeText()
{
    m_rootAccessNotice->setText(tr("Root access is required to make changes to installable options"));
}

void PrinterTab::changePPD(int currentRow, int, int previousRow, int)
{
    // currentCellChanged also fires when only the column moves within a row; nothing is reloaded
    // then.
    if (currentRow == previousRow)
        return;
    const QTableWidgetItem* item = m_printerTable->item(currentRow, 0);
    // currentRow is -1 when the current item was cleared, as refreshPrinterList does, and then
    // item() gives null.
    if (!item)
        return;
    AppState& app = state();
    const QByteArray name = item->text().toUtf8();
    // From here on, queueName is the row text's UTF-8 bytes passed through orv::utf8Cut with 255,
    // not the row text itself.
    app.queueName = QString::fromStdString(orv::utf8Cut(std::string_view(name.constData(), name.size()), 255));

    // The handles and the copy of the previous selection go; so does its notice.
    QueuePpd ppd = openQueuePpd(app.queueName, knownCupsVersion(app));
    app.ppdPath = ppd.path;
    app.currentPpd = std::move(ppd.current);
    app.installablePpd = std::move(ppd.installable);
    // The baseline belonged to the previous queue, so its notice no longer applies.
    m_rootAccessNotice->hide();
    // Parsing it would hold the window for a long time: it stays unselected.
    if (ppd.refusal != PpdRefusal::None)
        messageBoxes().show({MessageBoxRequest::Icon::None, tr("Error"), refusalText(ppd.refusal)});

    // A profile loaded before is forgotten.
    app.selectedSettingsPath = app.userDir.filePath(app.queueName + QStringLiteral(".cfg"));
    app.profileSelected = false;
}

void PrinterTab::buildInstallableOptions()
{
    ppd_file_t* ppd = currentPpd();
    // Nothing is built while no PPD is open.
    if (!ppd)
        return;
    // The last group of that name holds them, when several do.
    const ppd_group_t* group = nullptr;
    for (int g = 0; g < ppd->num_groups; ++g) {
        if (std::strcmp(ppd->groups[g].name, "InstallableOptions") == 0)
            group = &ppd->groups[g];
    }
    // Called after the search, so a PPD without the group leaves the grid empty.
    removeInstallableWidgets();
    if (!group)
        return;

    QWidget* contents = m_installableGrid->parentWidget();
    // Keywords of the boolean and pick-one options, each taken once and kept in the file's order,
    // because the hash maps below do not keep an order.
    QStringList inPpdOrder;
    for (int o = 0; o < group->num_options; ++o) {
        const ppd_option_t& option = group->options[o];
        const QString keyword = optionKeyword(&option);
        // Options of any other UI type get no widget and no row.
        if ((option.ui == PPD_UI_BOOLEAN || option.ui == PPD_UI_PICKONE) && !inPpdOrder.contains(keyword))
            inPpdOrder.append(keyword);
        if (option.ui == PPD_UI_BOOLEAN) {
            // A check box shows its own caption, so the same widget is stored in both maps.
            auto* box = new QCheckBox(checkBoxText(optionText(&option)), contents);
            box->setStyleSheet(QLatin1String(kMarginStyle));
            box->setObjectName(keyword);
            m_optionWidgets.insert(keyword, box);
            m_labelWidgets.insert(keyword, box);
        } else if (option.ui == PPD_UI_PICKONE) {
            auto* combo = new ComboBoxEx(contents);
            // Appended, so any sheet ComboBoxEx sets for itself is kept.
            combo->setStyleSheet(combo->styleSheet() + QLatin1String(kMarginStyle));
            combo->setObjectName(keyword);
            m_optionWidgets.insert(keyword, combo);
            // A combo box gets a separate, empty QLabel as its caption.
            m_labelWidgets.insert(keyword, new QLabel(contents));
        }
    }

    // In the PPD's order, never the maps' (which changes from one display to
    // the next): a combo box goes below its caption.
    for (const QString& keyword : std::as_const(inPpdOrder)) {
        QWidget* caption = m_labelWidgets.value(keyword);
        // Only combo boxes have a separate QLabel. For example, pick-one A followed by boolean B
        // gives row 0 A's label, row 1 A's combo, row 2 B's box, and m_installableRowCount ends at
        // 3.
        if (auto* label = qobject_cast<QLabel*>(caption)) {
            m_installableGrid->addWidget(label, m_installableRowCount++, 0, Qt::AlignLeft | Qt::AlignBottom);
            m_installableGrid->addWidget(m_optionWidgets.value(keyword), m_installableRowCount++, 0,
                                         Qt::AlignLeft | Qt::AlignTop);
        } else {
            m_installableGrid->addWidget(caption, m_installableRowCount++, 0, Qt::AlignLeft);
        }
    }
}

void PrinterTab::removeInstallableWidgets()
{
    // Freed once the event that runs this is done, for it may come from one of them.
    QSet<QWidget*> widgets(m_optionWidgets.cbegin(), m_optionWidgets.cend());
    for (QWidget* label : std::as_const(m_labelWidgets))
        widgets.insert(label);
    for (QWidget* widget : std::as_const(widgets)) {
        // Hidden and silenced at once, so that nothing shows or emits during the deferred
        // deletion.
        widget->hide();
        widget->blockSignals(true);
        m_installableGrid->removeWidget(widget);
        widget->deleteLater();
    }
    m_optionWidgets.clear();
    m_labelWidgets.clear();
    // The next build places its widgets from row 0 again.
    m_installableRowCount = 0;
}

void PrinterTab::clearInstallableOptions()
{
    m_printerTable->clearSelection();
    removeInstallableWidgets();
    m_installedOptionsLabel->setEnabled(false);
}

void PrinterTab::enableInstalledOptionsLabel()
{
    m_installedOptionsLabel->setEnabled(true);
    m_installedOptionsLabel->setText(tr("Installed options"));
}

void PrinterTab::loadSettings()
{
    // Silences the old widgets before buildInstallableOptions schedules them for deletion.
    blockOptionSignals(true);
    buildInstallableOptions();
    // The new widgets stay silent too until they are loaded and marked.
    blockOptionSignals(true);
    initTabName();
    // The old marks go before the captions are refreshed from the new PPD.
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    enableInstalledOptionsLabel();
    loadOptionWidgets();
    // markAllOptions is Tab's marking of the shown options; markAllInstallableOptions then marks
    // the installable handle.
    markAllOptions();
    markAllInstallableOptions();
    // Connected only after loading and marking, so the loaded values reach no slot.
    // UniqueConnection stops repeated calls from doubling a connection.
    connectInstallableWidgets();
    // The baseline is taken from the values just loaded and marked.
    saveInstallableState();
    enableInstalledOptions();
    // From here on, user changes run the slots that connectComboBox and connectCheckBox set up.
    blockOptionSignals(false);
}

// Unlike loadSettings, this neither rebuilds nor reloads the widgets, and leaves the baseline
// alone.
void PrinterTab::markInstallableOptionsSilently()
{
    blockOptionSignals(true);
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    markAllOptions();
    markAllInstallableOptions();
    blockOptionSignals(false);
}

void PrinterTab::markInstallableOption(int value, QWidget* widget)
{
    if (widget)
        markWidgetOn(installablePpd(), value, widget);
}

void PrinterTab::markInstallableOption(int value)
{
    // sender() is null when the call does not come from a signal, and the cast also gives null for
    // a non-widget sender; in both cases nothing is marked.
    markInstallableOption(value, qobject_cast<QWidget*>(sender()));
}

void PrinterTab::markAllInstallableOptions()
{
    for (QWidget* widget : std::as_const(m_optionWidgets)) {
        // Widgets for which markValue has no value are skipped.
        if (const std::optional<int> value = markValue(widget))
            markInstallableOption(*value, widget);
    }
}

void PrinterTab::connectInstallableWidgets()
{
    for (QWidget* widget : std::as_const(m_optionWidgets)) {
        if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
            connectComboBox(combo);
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            connectCheckBox(box);
    }
}

void PrinterTab::connectComboBox(ComboBoxEx* combo)
{
    // The combo box sizes itself to its items once, when it is first shown.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    connect(combo, &QComboBox::currentIndexChanged, this, &Tab::markOption, Qt::UniqueConnection);
    connect(combo, &QComboBox::currentIndexChanged, this, qOverload<int>(&PrinterTab::markInstallableOption),
            Qt::UniqueConnection);
    connect(combo, &QComboBox::currentIndexChanged, this, &PrinterTab::checkForChanges, Qt::UniqueConnection);
    connect(combo, &QComboBox::currentIndexChanged, this, &PrinterTab::installedOptionChanged, Qt::UniqueConnection);
    connect(combo, &QComboBox::currentIndexChanged, this, &Tab::optionChanged, Qt::UniqueConnection);
}

// stateChanged carries Qt::CheckState as an int: 0 when unchecked and 2 when checked, which is
// what the marking slots receive from here.
void PrinterTab::connectCheckBox(QCheckBox* box)
{
    connect(box, &QCheckBox::stateChanged, this, &Tab::markOption, Qt::UniqueConnection);
    connect(box, &QCheckBox::stateChanged, this, qOverload<int>(&PrinterTab::markInstallableOption),
            Qt::UniqueConnection);
    connect(box, &QCheckBox::stateChanged, this, &PrinterTab::checkForChanges, Qt::UniqueConnection);
    connect(box, &QCheckBox::stateChanged, this, &PrinterTab::installedOptionChanged, Qt::UniqueConnection);
    connect(box, &QCheckBox::stateChanged, this, &Tab::optionChanged, Qt::UniqueConnection);
}

void PrinterTab::enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    // Maps each item's text to the first item index that has it, so choices are matched to items
    // by their text.
    const QHash<QString, int> items = firstItemsByText(combo);
    const std::vector<bool> conflicting = installableConflicts(option);
    bool currentRuledOut = false;
    int firstFree = -1;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        const int item = items.value(choiceText(choice), -1);
        // Skips -1, a choice with no item, and item 0, which the rules never grey or choose.
        if (item < 1)
            continue;
        const bool conflicts = conflicting[i];
        setComboItemUsable(item, combo, conflicts);
        if (conflicts && item == combo->currentIndex())
            currentRuledOut = true;
        // The first free item is taken in the PPD's choice order, not the combo's item order.
        if (!conflicts && firstFree < 0)
            firstFree = item;
    }
    // The move is no change of the user's: no marking of its own, no check.
    if (currentRuledOut && firstFree >= 0) {
        const bool blocked = combo->blockSignals(true);
        combo->setCurrentIndex(firstFree);
        // Signals are blocked, so the handles are marked here directly for the new index.
        markOptionFromWidget(firstFree, combo);
        combo->blockSignals(blocked);
    }
}

void PrinterTab::enableInstalledCheckBox(QCheckBox* box, ppd_option_t* option)
{
    const std::vector<bool> conflicting = installableConflicts(option);
    const auto ruledOut = [&](const char* choice) {
        const ppd_choice_t* found = findChoice(option, QLatin1String(choice));
        // The pointer difference gives the choice's index into the conflict vector. A choice that
        // is not in the PPD counts as allowed.
        return found && conflicting[static_cast<std::size_t>(found - option->choices)];
    };
    const bool onRuledOut = ruledOut("True");
    const bool offRuledOut = ruledOut("False");
    const bool checked = box->isChecked();
    // Off a forbidden state onto the free one, silently, as a combo box moves.
    if ((checked ? onRuledOut && !offRuledOut : offRuledOut && !onRuledOut)) {
        const bool blocked = box->blockSignals(true);
        box->setChecked(!checked);
        markOptionFromWidget(box->isChecked() ? 1 : 0, box);
        box->blockSignals(blocked);
    }
    // Locked while the other state is forbidden.
    box->setEnabled(!(box->isChecked() ? offRuledOut : onRuledOut) || (onRuledOut && offRuledOut));
}

QString PrinterTab::installableValue(QWidget* widget) const
{
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
        return combo->currentText();
    // Any other widget type gives a null string.
    return {};
}

void PrinterTab::checkForChanges(int)
{
    m_installableChanged = false;
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        // A key missing from the baseline reads as an empty string, so a box showing "False" with
        // no baseline entry counts as a change. The scan does not stop at the first difference.
        if (installableValue(it.value()) != m_savedInstallableState.value(it.key()))
            m_installableChanged = true;
    }
    m_rootAccessNotice->setVisible(m_installableChanged);
}

void PrinterTab::saveInstallableState()
{
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it)
        m_savedInstallableState.insert(it.key(), installableValue(it.value()));
    m_installableChanged = false;
    m_rootAccessNotice->hide();
}

bool PrinterTab::installableOptionsChanged() const
{
    return m_installableChanged;
}

SettingsMap PrinterTab::installableChoices() const
{
    SettingsMap choices;
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        const QString marked = markedChoice(installablePpd(), it.key());
        // A null result means no choice is marked for that keyword on the installable handle, and
        // the key is left out.
        if (!marked.isNull())
            choices.replace(it.key(), marked);
    }
    return choices;
}
