#pragma once

// The small modal prompt for a password and the method (sudo or su) that
// runs the privileged PPD writer when installable options were changed: sudo
// asks for the user's own password, su for the superuser's, and the prompt
// says which; sudo is offered only where it is installed, and first only
// where the user may use it. Cancel writes nothing. The password lives only in its field and, for one run, on the
// standard input of sudo or su; it is cleared as soon as the run has it.

#include "settings/core/PrivilegedWriter.h"
#include "settings/core/Services.h"

#include <QDialog>

class ComboBoxEx;
class QLabel;
class QLineEdit;
class QPushButton;

class PasswordPrompt : public QDialog
{
    Q_OBJECT

public:
    // The prompt of one write. It clears closeRequested, which only a
    // successful authorisation sets again: OK of the main window then keeps
    // the window open after a refused or abandoned one.
    PasswordPrompt(PrivilegedWrite write, int sudoResetMs, Services services, bool& closeRequested);

    // The writer ran and succeeded.
    bool authorized() const { return m_authorized; }

    QLineEdit* passwordField() const { return m_password; }
    ComboBoxEx* methodBox() const { return m_method; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QLabel* promptLabel() const { return m_label; }

public slots:
    // "sudo -k", the writer with the password, "sudo -k" again; "Could not
    // authorize." unless it succeeded; then the prompt closes.
    void okButtonSlot();
    // Cancel, or closing the prompt any other way, writes nothing.
    void reject() override;

private slots:
    // The label asks for the password the chosen method wants.
    void showMethodText();

private:
    PrivilegedWrite m_write;
    int m_sudoResetMs;
    Services m_services;
    bool& m_closeRequested;
    bool m_authorized = false;
    QLineEdit* m_password;
    ComboBoxEx* m_method;
    QLabel* m_label;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
