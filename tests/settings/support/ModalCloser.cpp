/*
 * Polls every 10 ms for the active modal widget. It records the widget's class, its title and, for
 * a message box, its text, then hands it to the oldest queued action, or rejects or closes it when
 * no action is left. pressOk and pressCancel click the first button-box button with the matching
 * role.
 */
#include "tests/settings/support/ModalCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>

ModalCloser::ModalCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::poll);
    m_timer.start(10);
}

void ModalCloser::then(Action action)
{
    m_actions.append(std::move(action));
}

QStringList ModalCloser::classes() const
{
    QStringList names;
    for (const SeenModal& s : m_seen)
        names.append(s.className);
    return names;
}

void ModalCloser::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // m_handling skips the window still being handled: an action that spins an event loop lets the
    // timer fire again while the same modal is active.
    if (!modal || modal == m_handling || !modal->isVisible())
        return;
    m_handling = modal;
    SeenModal seen{QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        seen.text = box->text();
    m_seen.append(seen);

    if (!m_actions.isEmpty()) {
        // Actions are taken first in, first out, one per modal window, whatever the window's
        // class.
        m_actions.takeFirst()(modal);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
    // Cleared so the same widget is handled again if it comes up modal later.
    m_handling = nullptr;
}

namespace {

void pressRole(QWidget* dialog, QDialogButtonBox::ButtonRole role)
{
    // The first button with the role in child order wins; with no such button nothing is clicked.
    for (auto* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
    }
}

} // namespace

void pressOk(QWidget* dialog)
{
    pressRole(dialog, QDialogButtonBox::AcceptRole);
}

void pressCancel(QWidget* dialog)
{
    pressRole(dialog, QDialogButtonBox::RejectRole);
}
