/*
 * Builds the password prompt and runs one privileged write from it. The constructor asks which
 * privilege methods to offer, fills the method box with them and lays out the label, box, field
 * and buttons; the box's current text picks the label's wording. OK hands the typed password and
 * the chosen method to the privileged writer between two drops of sudo's cached credentials. It
 * then records the outcome in m_authorized and in the shared close flag, and closes the prompt
 * whether the write succeeded or not.
 */
#include "settings/dialogs/PasswordPrompt.h"

#include "settings/core/MessageBoxes.h"
#include "settings/widgets/ComboBoxEx.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <pwd.h>
#include <unistd.h>

namespace {

// Only Sudo maps to "sudo" and every other method shows as "su"; privilegeMethodNamed reads these
// texts back in showMethodText and okButtonSlot.
QString methodName(PrivilegeMethod method)
{
    return method == PrivilegeMethod::Sudo ? QStringLiteral("sudo") : QStringLiteral("su");
}

// The account whose password sudo asks for: the one this process runs as.
QString ownAccountName()
{
    // A uid with no password entry gives an empty name, so the sudo label then shows an empty
    // account.
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

PasswordPrompt::PasswordPrompt(PrivilegedWrite write, int sudoResetMs, Services services, bool& closeRequested)
    : QDialog(nullptr),
      m_write(std::move(write)),
      m_sudoResetMs(sudoResetMs),
      m_services(services),
      m_closeRequested(closeRequested)
{
    setWindowTitle(tr("Password Prompt"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_closeRequested = false;

    // sudo wants the user's own password, su the superuser's: the method
    // offered first is the one this system and account can use.
    const QList<PrivilegeMethod> methods = offeredPrivilegeMethods(
        probeSudoAccess(m_services.runner, m_write.writerPath, m_sudoResetMs), processGroupNames());
    m_label = new QLabel;
    m_method = new ComboBoxEx(this);
    for (PrivilegeMethod method : methods)
        m_method->addItem(methodName(method));
    connect(m_method, &QComboBox::currentTextChanged, this, &PasswordPrompt::showMethodText);
    // The items were added before the connect above, so filling the box triggered nothing; this
    // explicit call sets the first label.
    showMethodText();
    m_okButton = new QPushButton(QStringLiteral("OK"));
    connect(m_okButton, &QPushButton::clicked, this, &PasswordPrompt::okButtonSlot);
    // Return in the field still means OK.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &PasswordPrompt::reject);
    m_label->setObjectName(QStringLiteral("RootPrompt"));
    m_cancelButton->setObjectName(QStringLiteral("RootCancel"));
    m_password = new QLineEdit;
    m_password->setEchoMode(QLineEdit::Password);
    m_method->setObjectName(QStringLiteral("RootMethod"));
    m_password->setObjectName(QStringLiteral("RootPassword"));
    m_okButton->setObjectName(QStringLiteral("RootOk"));
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                                    Qt::ImhNoPredictiveText);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label, 1, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(m_method, 2, 1, Qt::AlignRight);
    grid->addWidget(m_password, 2, 2, Qt::AlignLeft);
    grid->addWidget(m_okButton, 3, 2, Qt::AlignRight);
    grid->addWidget(m_cancelButton, 3, 3, Qt::AlignLeft);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_password->setFocus();
}

void PasswordPrompt::showMethodText()
{
    if (privilegeMethodNamed(m_method->currentText()) == PrivilegeMethod::Sudo)
        m_label->setText(tr("Please enter your own password (account %1) for sudo.").arg(ownAccountName()));
    else
        m_label->setText(tr("Please enter the root password."));
}

void PasswordPrompt::okButtonSlot()
{
    // A name privilegeMethodNamed does not know leaves method empty; the writer is then skipped
    // and the attempt counts as failed.
    const std::optional<PrivilegeMethod> method = privilegeMethodNamed(m_method->currentText());
    // The field lets go of the text first, so the copy here is the only one left to clear.
    QString typed = m_password->text();
    m_password->clear();
    QByteArray password = typed.toUtf8();
    clearSecret(typed);

    // No cached authorisation is used, none is left behind.
    dropSudoCredentials(m_services.runner, m_sudoResetMs);
    m_authorized = method && runPrivilegedWriter(m_services.runner, password, *method, m_write);
    clearSecret(password);
    dropSudoCredentials(m_services.runner, m_sudoResetMs);

    if (m_authorized) {
        m_closeRequested = true;
        QDialog::accept();
        return;
    }
    // On failure the shared flag stays false as the constructor left it, and the prompt is
    // rejected after the box.
    m_services.boxes.show({MessageBoxRequest::Icon::None, tr("Error"), tr("Could not authorize.")});
    QDialog::reject();
}

void PasswordPrompt::reject()
{
    // The field is emptied so no typed text outlives the prompt; the failure path of okButtonSlot
    // calls QDialog::reject directly, with its field already cleared.
    m_password->clear();
    QDialog::reject();
}
