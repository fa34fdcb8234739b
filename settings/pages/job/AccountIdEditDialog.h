#pragma once

// The modal window of the account list that makes a new account ID or
// changes one, with its description.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class AccountIdEditDialog : public QDialog
{
    Q_OBJECT

public:
    // A window of the page, as the account list is.
    explicit AccountIdEditDialog(QWidget* page);

    // Empty fields for a new ID.
    void openNew();
    // The fields of the entry id.
    void openEdit(const QString& id, const QString& description);
    // Opened by openNew; else editedId is the ID of the entry being changed.
    bool isNew() const { return m_new; }
    const QString& editedId() const { return m_editedId; }
    void retranslateUi();

    QLineEdit* idField() const { return m_idField; }
    QLineEdit* descriptionField() const { return m_descriptionField; }
    QDialogButtonBox* buttons() const { return m_buttons; }

private:
    bool m_new = false;
    QString m_editedId;
    QLabel* m_idCaption = nullptr;
    QLineEdit* m_idField = nullptr;
    QLabel* m_descriptionCaption = nullptr;
    QLineEdit* m_descriptionField = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
