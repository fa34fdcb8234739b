/*
 * Shows a copy of the account list in a sortable two-column table and lets the user change that
 * copy through a separate edit dialog. showIds stores the copy, and loadTable rebuilds the table
 * from it after every change. New opens the edit dialog empty, while Edit and a double-click open
 * it on the current row. The edit dialog's OK runs saveEditedId, which checks the entry and writes
 * it into the copy. Delete removes the current row's ID and emits idDeleted, and the page reads
 * the result through pendingIds.
 */
#include "settings/pages/job/AccountListDialog.h"

#include "settings/pages/Tab.h"
#include "settings/pages/job/AccountIdEditDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

// The texts keep the page's translation context.
AccountListDialog::AccountListDialog(QWidget* page)
    : QDialog(page, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QCoreApplication::translate("JobTab", "Account ID"));
    setFixedSize(400, 200);
    setWindowModality(Qt::WindowModal);
    // The table starts with no rows; rows come only from loadTable.
    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels(
        {QCoreApplication::translate("JobTab", "Account ID"), QCoreApplication::translate("JobTab", "Description")});
    m_table->setColumnWidth(0, 143);
    m_table->setColumnWidth(1, 142);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only: every change goes through the edit dialog and saveEditedId, so the
    // table never holds text the copy lacks.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setStyleSheet(kConstraintToolTipStyle);
    m_table->setSortingEnabled(true);
    // The table starts sorted by ID, ascending; loadTable reads this indicator back, so whatever
    // order the user picks later is kept.
    m_table->sortByColumn(0, Qt::AscendingOrder);
    // Tab leaves the table for the buttons instead of moving between cells.
    m_table->setTabKeyNavigation(false);
    m_newButton = new QPushButton(QCoreApplication::translate("JobTab", "New"), this);
    m_editButton = new QPushButton(QCoreApplication::translate("JobTab", "Edit"), this);
    m_deleteButton = new QPushButton(QCoreApplication::translate("JobTab", "Delete"), this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_newButton, 0, 2);
    grid->addWidget(m_editButton, 1, 2);
    grid->addWidget(m_deleteButton, 2, 2);
    grid->addWidget(m_table, 0, 0, 4, 2);
    grid->addWidget(m_buttons, 4, 1, 1, 2);
    grid->setRowStretch(4, 1);

    // A window of the page, not of this list.
    m_editDialog = new AccountIdEditDialog(page);

    connect(m_table, &QTableWidget::itemSelectionChanged, this, &AccountListDialog::updateButtons);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &AccountListDialog::editChosenId);
    // Typing in the edit dialog re-checks the buttons, just as a change of selection does.
    connect(m_editDialog->idField(), &QLineEdit::textChanged, this, &AccountListDialog::updateButtons);
    connect(m_editDialog->descriptionField(), &QLineEdit::textChanged, this, &AccountListDialog::updateButtons);
    connect(m_newButton, &QPushButton::clicked, m_editDialog, &AccountIdEditDialog::openNew);
    connect(m_editButton, &QPushButton::clicked, this, &AccountListDialog::editChosenId);
    // Only the edit dialog's OK saves; its warnings leave it open, and saveEditedId closes it
    // after a save succeeds.
    connect(m_editDialog->buttons(), &QDialogButtonBox::accepted, this, &AccountListDialog::saveEditedId);
    connect(m_deleteButton, &QPushButton::clicked, this, &AccountListDialog::deleteChosenId);
    // Cancel only hides the dialog; the copy keeps its edits until the next showIds replaces it.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void AccountListDialog::showIds(const AccountIds& ids)
{
    // Replaces any edits left over from an earlier showing.
    m_pendingIds = ids;
    show();
}

void AccountListDialog::loadTable()
{
    m_table->setRowCount(0);
    // The sort indicator is read before sorting is turned off, so the user's column and order
    // survive the rebuild: Description descending stays Description descending.
    const int column = m_table->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = m_table->horizontalHeader()->sortIndicatorOrder();
    // With sorting on, a row could move as soon as its ID cell is set, and its description would
    // then land in another row.
    m_table->setSortingEnabled(false);
    for (const QString& id : sortedAccountIds(m_pendingIds)) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, new QTableWidgetItem(id));
        m_table->setItem(row, 1, new QTableWidgetItem(m_pendingIds.value(id)));
    }
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(column, order);
}

void AccountListDialog::updateButtons()
{
    // currentRow is -1 when no row is current, as after the table empties.
    const bool row = m_table->currentRow() >= 0;
    m_editButton->setEnabled(row);
    m_deleteButton->setEnabled(row);
}

void AccountListDialog::editChosenId()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    // The ID and description come from the row's own cells, so the table's sort order does not
    // matter here.
    m_editDialog->openEdit(m_table->item(row, 0)->text(), m_table->item(row, 1)->text());
    loadTable();
    updateButtons();
}

void AccountListDialog::saveEditedId()
{
    const QString id = m_editDialog->idField()->text();
    const QString title = QCoreApplication::translate("JobTab", "Account ID Error");
    // The warnings are parented to the edit dialog, which stays open so the entry can be
    // corrected.
    switch (accountEntryProblem(m_pendingIds, id, m_editDialog->isNew(), m_editDialog->editedId())) {
    case AccountEntryProblem::NoId:
        QMessageBox::warning(m_editDialog, title, accountIdLengthMessage());
        return;
    case AccountEntryProblem::IdTaken:
        QMessageBox::warning(m_editDialog, title,
                             QCoreApplication::translate("JobTab", "This Account ID already exists."));
        return;
    case AccountEntryProblem::None:
        break;
    }
    // A renamed entry: editing 12 into 34 removes 12 before 34 is inserted, so the old ID does not
    // linger. When the ID is unchanged, insert simply overwrites its description.
    if (!m_editDialog->isNew() && m_editDialog->editedId() != id)
        m_pendingIds.remove(m_editDialog->editedId());
    m_pendingIds.insert(id, m_editDialog->descriptionField()->text());
    loadTable();
    updateButtons();
    m_editDialog->close();
}

void AccountListDialog::deleteChosenId()
{
    const int row = m_table->currentRow();
    if (row >= 0)
        m_pendingIds.remove(m_table->item(row, 0)->text());
    loadTable();
    updateButtons();
    emit idDeleted();
}

void AccountListDialog::retranslateUi()
{
    // The dialog, the table and the buttons send no signals while their texts change, so no
    // connected slot runs during retranslation.
    const QSignalBlocker b1(this), b2(m_table), b3(m_newButton), b4(m_editButton), b5(m_deleteButton);
    setWindowTitle(QCoreApplication::translate("JobTab", "Account ID"));
    m_table->setHorizontalHeaderLabels(
        {QCoreApplication::translate("JobTab", "Account ID"), QCoreApplication::translate("JobTab", "Description")});
    m_newButton->setText(QCoreApplication::translate("JobTab", "New"));
    m_editButton->setText(QCoreApplication::translate("JobTab", "Edit"));
    m_deleteButton->setText(QCoreApplication::translate("JobTab", "Delete"));
}
