#include "settings/dialogs/PasswordPrompt.h"

#include "settings/core/MessageBoxes.h"
#include "settings/widgets/ComboBoxEx.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

    auto* label = new QLabel(tr("Please enter the root password."));
    m_method = new ComboBoxEx(this);
    m_method->addItems({QStringLiteral("sudo"), QStringLiteral("su")});
    m_okButton = new QPushButton(QStringLiteral("OK"));
    connect(m_okButton, &QPushButton::clicked, this, &PasswordPrompt::okButtonSlot);
    m_password = new QLineEdit;
    m_password->setEchoMode(QLineEdit::Password);
    m_method->setObjectName(QStringLiteral("RootMethod"));
    m_password->setObjectName(QStringLiteral("RootPassword"));
    m_okButton->setObjectName(QStringLiteral("RootOk"));
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                                    Qt::ImhNoPredictiveText);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 1, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(m_method, 2, 1, Qt::AlignRight);
    grid->addWidget(m_password, 2, 2, Qt::AlignLeft);
    grid->addWidget(m_okButton, 3, 2, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_password->setFocus();
}

void PasswordPrompt::okButtonSlot()
{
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
    m_services.boxes.show({MessageBoxRequest::Icon::None, tr("Error"), tr("Could not authorize.")});
    QDialog::reject();
}

void PasswordPrompt::reject()
{
    m_password->clear();
    QDialog::reject();
}
