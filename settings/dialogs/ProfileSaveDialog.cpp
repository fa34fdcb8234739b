/*
 * Implements the shared name-and-description form and its two uses: saving the collected settings
 * as a new profile file, and renaming or redescribing an existing one. Each subclass connects both
 * fields' change signals to checkInput, which tests the input against the queue names loaded last.
 * For that reason show and exec reload those names before the dialog appears. On OK each subclass
 * writes through the profile file functions, reports a failed write and closes as accepted.
 */
#include "settings/dialogs/ProfileSaveDialog.h"

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/Profiles.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/SettingsCollector.h"
#include "settings/dialogs/WriteFailureNotice.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

ProfileFormDialog::ProfileFormDialog(AppState& state, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), m_state(state), m_boxes(boxes)
{
    // Window-modal: it blocks input only to the window it belongs to while it is open.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(350, 200);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_nameCaption = new QLabel;
    m_nameField = new QLineEdit;
    m_descriptionCaption = new QLabel;
    m_descriptionField = new QTextEdit;
    m_descriptionField->setMaximumSize(400, 50);
    // The fixed layout takes its size from the fields: at least 350 by 200.
    m_nameField->setMinimumWidth(330);
    m_descriptionField->setMinimumSize(330, 50);
    // Tab moves focus on instead of typing a tab into the description, and pasted rich text
    // arrives as plain text, so toPlainText holds what the user sees.
    m_descriptionField->setTabChangesFocus(true);
    m_descriptionField->setAcceptRichText(false);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    // OK starts disabled; only checkInput enables it, on each edit and on each reload of the queue
    // names.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_nameField->setObjectName(QStringLiteral("ProfileName"));
    m_descriptionField->setObjectName(QStringLiteral("ProfileDescription"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ProfileSaveOk"));
    // Rows left empty take no height; row 9 is kept at least 16 pixels high to set the buttons
    // apart from the description.
    grid->addWidget(m_nameCaption, 1, 1);
    grid->addWidget(m_nameField, 2, 1);
    grid->addWidget(m_descriptionCaption, 7, 1);
    grid->addWidget(m_descriptionField, 8, 1);
    grid->addWidget(m_buttonBox, 10, 1);
    grid->setRowMinimumHeight(9, 16);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::close);
}

void ProfileFormDialog::checkInput()
{
    m_buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(profileInputAcceptable(m_nameField->text(), m_descriptionField->toPlainText(), m_queueNames));
}

void ProfileFormDialog::reloadQueueNames()
{
    // Reading the list at each showing makes checkInput test against the queues installed now, not
    // those present at construction.
    m_queueNames = installedQueueNames();
    checkInput();
}

QString ProfileFormDialog::descriptionLine() const
{
    return descriptionToLine(m_descriptionField->toPlainText());
}

// Saving ---------------------------------------------------------------------

ProfileSaveDialog::ProfileSaveDialog(AppState& state, MessageBoxes& boxes, SettingsCollector& collector,
                                     QWidget* parent)
    : ProfileFormDialog(state, boxes, parent), m_collector(collector)
{
    setWindowTitle(tr("Save Profile"));
    m_nameCaption->setText(tr("Name:"));
    m_descriptionCaption->setText(tr("Description") + QStringLiteral(":"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ProfileSaveDialog::saveProfile);
    connect(m_nameField, &QLineEdit::textChanged, this, &ProfileSaveDialog::checkProfileNameAndDescription);
    connect(m_descriptionField, &QTextEdit::textChanged, this, &ProfileSaveDialog::checkProfileNameAndDescription);
}

void ProfileSaveDialog::checkProfileNameAndDescription()
{
    checkInput();
}

bool ProfileSaveDialog::prepare()
{
    // The limit is checked before the fields are touched, so the dialog is neither shown nor run:
    // show returns, and exec returns Rejected.
    if (countProfiles(m_state.userDir) >= kMaxProfiles) {
        m_boxes.show({MessageBoxRequest::Icon::None, tr("Save Profile"),
                      tr("The profile could not be added. A maximum profile count of 25 has been reached.")});
        return false;
    }
    // Clearing fires the change signals, so checkInput runs; the reload that follows checks again
    // against the fresh queue names.
    m_nameField->clear();
    m_descriptionField->clear();
    reloadQueueNames();
    return true;
}

void ProfileSaveDialog::show()
{
    if (prepare())
        QDialog::show();
}

int ProfileSaveDialog::exec()
{
    return prepare() ? QDialog::exec() : int(QDialog::Rejected);
}

void ProfileSaveDialog::saveProfile()
{
    const QString name = m_nameField->text();
    // Each refusal shows a box and returns without accepting, so the dialog stays open with the
    // user's input.
    if (name.isEmpty()) {
        m_boxes.show({MessageBoxRequest::Icon::None, tr("Save Profile"), tr("You must enter a profile name")});
        return;
    }
    if (name == m_state.queueName) {
        m_boxes.show({MessageBoxRequest::Icon::None, tr("Save Profile"), tr("This name is reserved")});
        return;
    }
    // Without a current PPD, or with a null model name, the profile is written with an empty model
    // string.
    const char* model = m_state.currentPpd ? m_state.currentPpd->modelname : nullptr;
    const WriteResult written = writeProfileFile(m_state.userDir, name, QString::fromLatin1(model ? model : ""),
                                                 descriptionLine(), m_collector.gatherSettings());
    // After a failed write the notice appears every time, and the dialog is accepted all the same.
    if (!written.ok())
        WriteFailureNotice::show(m_state, m_boxes, written, WriteFailureNotice::Repeat::EveryTime);
    accept();
}

// Editing --------------------------------------------------------------------

ProfileEditDialog::ProfileEditDialog(AppState& state, MessageBoxes& boxes, QWidget* parent)
    : ProfileFormDialog(state, boxes, parent)
{
    setWindowTitle(tr("Edit Profile"));
    m_nameCaption->setText(tr("Name:"));
    m_descriptionCaption->setText(tr("Description:"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ProfileEditDialog::editProfile);
    connect(m_nameField, &QLineEdit::textChanged, this, &ProfileEditDialog::checkProfileName);
    connect(m_descriptionField, &QTextEdit::textChanged, this, &ProfileEditDialog::checkProfileName);
}

void ProfileEditDialog::setProfile(const QString& name, const QString& description)
{
    // The file's present name is kept apart from the field, so editProfile can still find the file
    // after the user changes the name.
    m_formerName = name;
    m_nameField->setText(name);
    // Stored escapes become real line breaks for editing. Setting both fields fires checkInput;
    // show and exec refresh its queue names.
    m_descriptionField->setPlainText(descriptionFromLine(description));
}

void ProfileEditDialog::checkProfileName()
{
    checkInput();
}

void ProfileEditDialog::show()
{
    reloadQueueNames();
    QDialog::show();
}

int ProfileEditDialog::exec()
{
    reloadQueueNames();
    return QDialog::exec();
}

void ProfileEditDialog::editProfile()
{
    const QString name = m_nameField->text();
    // Another profile of the new name is replaced only when the user says so;
    // No keeps both and leaves the dialog open for another name.
    const QString target = m_state.userDir.filePath(profileFileName(name));
    // An unchanged name never asks, because the file found is the profile's own. Example: renaming
    // "A" to "B" while a file for "B" exists asks; keeping "A" does not.
    if (name != m_formerName && !target.isEmpty() && QFile::exists(target)) {
        const MessageBoxAnswer answer =
            m_boxes.show({MessageBoxRequest::Icon::Question, tr("Edit Profile"),
                          tr("A profile named \"%1\" exists already. Replace it?").arg(name),
                          MessageBoxRequest::Buttons::YesNo});
        // No, or any answer other than Yes, returns without writing.
        if (answer != MessageBoxAnswer::Yes)
            return;
    }
    // The field's plain text, line breaks included, is passed with the former and the new name.
    const WriteResult written = editProfileFile(m_state.userDir, m_formerName, name, m_descriptionField->toPlainText());
    if (!written.ok())
        WriteFailureNotice::show(m_state, m_boxes, written, WriteFailureNotice::Repeat::EveryTime);
    accept();
}
