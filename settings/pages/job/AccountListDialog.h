#pragma once

// The modal list of stored account IDs behind the job page's "Account ID
// List" button. New, Edit and Delete work on a copy of the page's list, which
// the page takes back on OK.

#include "settings/pages/job/JobAccounting.h"

#include <QDialog>

class AccountIdEditDialog;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;

class AccountListDialog : public QDialog
{
    Q_OBJECT

public:
    // A window of the page; its edit dialog too.
    explicit AccountListDialog(QWidget* page);

    // Shows the list to work on a copy of ids.
    void showIds(const AccountIds& ids);
    // The copy as New, Edit and Delete left it.
    const AccountIds& pendingIds() const { return m_pendingIds; }
    // The table anew from the copy, in the order of its sort column.
    void loadTable();
    // Edit and Delete only with a row chosen.
    void updateButtons();
    void retranslateUi();

    QTableWidget* table() const { return m_table; }
    QPushButton* newButton() const { return m_newButton; }
    QPushButton* editButton() const { return m_editButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QDialogButtonBox* buttons() const { return m_buttons; }
    AccountIdEditDialog* editDialog() const { return m_editDialog; }

signals:
    // Delete took an ID off the copy.
    void idDeleted();

private:
    void editChosenId();
    // The edit dialog's OK: its entry into the copy, unless the ID is missing or taken.
    void saveEditedId();
    void deleteChosenId();

    AccountIds m_pendingIds;
    QTableWidget* m_table = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    AccountIdEditDialog* m_editDialog = nullptr;
};
