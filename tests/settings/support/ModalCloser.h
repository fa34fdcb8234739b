#pragma once

// Closes the modal windows a test brings up and records what they were: the
// class and the text of each. It polls QApplication::activeModalWidget() with
// a timer, so it works inside the nested event loop of exec(). A window is
// handed to the next scripted action, or rejected when none is left.

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

struct SeenModal {
    QString className; // the window's class, as its meta-object names it
    QString title;
    QString text;      // a message box's text; empty for other windows
};

class ModalCloser : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget*)>;

    ModalCloser();

    // The next modal window goes to this action, which must close it.
    void then(Action action);
    const QList<SeenModal>& seen() const { return m_seen; }
    // The classes seen, in order.
    QStringList classes() const;

private:
    void poll();

    QTimer m_timer;
    QList<Action> m_actions;
    QList<SeenModal> m_seen;
    QWidget* m_handling = nullptr;
};

// Presses a dialog's OK (the accept role) or Cancel (the reject role) button.
void pressOk(QWidget* dialog);
void pressCancel(QWidget* dialog);
