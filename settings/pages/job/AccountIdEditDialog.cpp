/*
 * Builds the account list's ID dialog once and reuses it: the constructor makes the fields and
 * validators, then openNew or openEdit fills them, shows the window modally and records whether
 * the entry is new and which ID it replaces. Only the rejected signal is connected here.
 */
#include "settings/pages/job/AccountIdEditDialog.h"

#include "settings/pages/job/JobHeaderFields.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The texts keep the page's translation context.
AccountIdEditDialog::AccountIdEditDialog(QWidget* page)
    : QDialog(page, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    m_idCaption = new QLabel(QCoreApplication::translate("JobTab", "Account ID:"), this);
    m_idField = new QLineEdit(this);
    m_idField->setMaxLength(8);
    // Digits only, up to eight, matching the maximum length.
    m_idField->setValidator(patternValidator(QStringLiteral("[0-9]{0,8}"), this));
    m_descriptionCaption = new QLabel(QCoreApplication::translate("JobTab", "Description:"), this);
    m_descriptionField = new QLineEdit(this);
    // The stored line is "ID=description": a "=" would cut the description.
    m_descriptionField->setValidator(patternValidator(QStringLiteral("[^=%1]{0,31}").arg(kNoControl), this));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_idCaption, 0, 0);
    grid->addWidget(m_idField, 1, 0);
    grid->addWidget(m_descriptionCaption, 2, 0);
    grid->addWidget(m_descriptionField, 3, 0);
    grid->addWidget(m_buttons, 4, 0);

    // Hiding keeps the dialog for the next open.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void AccountIdEditDialog::openNew()
{
    setWindowTitle(QCoreApplication::translate("JobTab", "New Account ID"));
    m_idField->setEnabled(true);
    m_idField->clear();
    m_descriptionField->clear();
    setWindowModality(Qt::WindowModal);
    // Only openNew fixes the size, and it stays 300 by 165 for later edits.
    setFixedSize(300, 165);
    show();
    m_new = true;
    // A new entry replaces no ID.
    m_editedId.clear();
}

void AccountIdEditDialog::openEdit(const QString& id, const QString& description)
{
    setWindowTitle(QCoreApplication::translate("JobTab", "Edit Account ID"));
    m_idField->setText(id);
    m_descriptionField->setText(description);
    setWindowModality(Qt::WindowModal);
    show();
    m_new = false;
    m_editedId = id;
}

void AccountIdEditDialog::retranslateUi()
{
    // The window title is set by each open call instead.
    m_idCaption->setText(QCoreApplication::translate("JobTab", "Account ID:"));
    m_descriptionCaption->setText(QCoreApplication::translate("JobTab", "Description:"));
}
