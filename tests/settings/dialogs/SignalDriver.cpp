// The application as main.cpp starts it (startSettingsApplication, the real
// boxes and commands), with a hook that acts as a user would before a signal
// comes: once the main window is shown it selects QUEUE, chooses another
// paper size without applying it and, when asked, opens a window over it.
// Run it under the maker edition's file name (orvdialog4).
//
//   SignalDriver QUEUE [about|box|consent|during]
//
// "about" opens the About window, "box" a question box; "consent" selects
// nothing and only waits for the consent question of the first start;
// "during" stops inside the selection, once the PPD is parsed and before the
// pages load (when the window takes the queue's title), and waits there for
// the signal. When all of it is in place, standard error gets "copy <path>"
// (where the queue's PPD copy was) and standard output one byte; at the end,
// "returned <status>" on standard error and that exit status.

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/QtMessageBoxes.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "tests/settings/dialogs/DriverSteps.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The user's steps, each once the window is ready for it.
class User : public QObject {
public:
    User(QString queue, QString extra) : m_queue(std::move(queue)), m_extra(std::move(extra))
    {
        connect(&m_poll, &QTimer::timeout, this, &User::step);
        m_poll.start(20);
    }

private:
    void step()
    {
        OrvDialog* dialog = shownMainWindow();
        if (m_extra == QLatin1String("consent")) {
            // The question at the first start, before the main window exists.
            if (dialog || !QApplication::activeModalWidget())
                return;
            m_poll.stop();
            std::fputc('R', stdout);
            std::fflush(stdout);
            return;
        }
        if (!dialog)
            return;
        if (!m_selected) {
            if (QApplication::activeModalWidget())
                return;
            m_selected = true;
            select(*dialog);
            return;
        }
        if (!m_extra.isEmpty() && !QApplication::activeModalWidget())
            return;
        m_poll.stop();
        ready(*dialog);
    }

    void ready(OrvDialog& dialog)
    {
        const QString copy = dialog.state().ppdPath;
        if (copy.isEmpty())
            return fail("no PPD copy");
        std::fprintf(stderr, "copy %s\n", qPrintable(copy));
        std::fflush(stderr);
        std::fputc('R', stdout);
        std::fflush(stdout);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<OrvDialog*>(watched);
        if (dialog && event->type() == QEvent::WindowTitleChange && !dialog->state().queueName.isEmpty() &&
            dialog->state().currentPpd) {
            // Inside the selection: the signal comes here.
            ready(*dialog);
            for (;;)
                pause();
        }
        return false;
    }

    void select(OrvDialog& dialog)
    {
        if (m_extra == QLatin1String("during")) {
            m_poll.stop();
            dialog.installEventFilter(this);
        }
        QTableWidget& table = *dialog.printerTab()->printerTable();
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 0)->text() == m_queue)
                table.setCurrentCell(row, 0);
        }
        if (dialog.state().queueName != m_queue || !dialog.state().currentPpd)
            return fail("queue not selected");
        // A change the user has not applied.
        ComboBoxEx* paper = dialog.generalTab()->mediaSizeCombo();
        paper->setCurrentIndex(paper->findText(QStringLiteral("Letter")));
        // A window over the main one runs an event loop of its own.
        if (m_extra == QLatin1String("about"))
            QTimer::singleShot(0, dialog.aboutButton(), &QPushButton::click);
        else if (m_extra == QLatin1String("box"))
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.messageBoxes().show({MessageBoxRequest::Icon::Question, QStringLiteral("Question"),
                                            QStringLiteral("Keep going?"), MessageBoxRequest::Buttons::YesNo});
            });
    }

    QString m_queue;
    QString m_extra;
    QTimer m_poll;
    bool m_selected = false;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: SignalDriver QUEUE [about|box|consent|during]\n");
        return 2;
    }
    const QString queue = QString::fromLocal8Bit(argv[1]);
    const QString extra = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QtMessageBoxes boxes;
    const int status = startSettingsApplication(argc, argv, userFromEnvironment(), boxes,
                                                [&] { (new User(queue, extra))->setParent(qApp); });
    std::fprintf(stderr, "returned %d\n", status);
    return status;
}
