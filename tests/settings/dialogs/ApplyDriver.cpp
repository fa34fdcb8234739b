// The application as main.cpp starts it (startSettingsApplication, the real
// commands), with boxes recorded, used as a user would who applies without
// touching anything: once the main window is shown it selects QUEUE, presses
// Apply and closes the window with Cancel. Run it under the file name of the
// edition that lists the queue.
//
//   ApplyDriver QUEUE
//
// Standard output gets "applied" when "Settings applied." was the one box
// shown; otherwise standard error says why and the exit status is 3.

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/PrinterTab.h"
#include "tests/settings/dialogs/DriverSteps.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace {

class User : public QObject {
public:
    User(QString queue, const RecordingMessageBoxes& boxes) : m_queue(std::move(queue)), m_boxes(boxes)
    {
        connect(&m_poll, &QTimer::timeout, this, &User::step);
        m_poll.start(20);
    }

private:
    void step()
    {
        OrvDialog* dialog = shownMainWindow();
        if (!dialog || QApplication::activeModalWidget())
            return;
        m_poll.stop();

        QTableWidget& table = *dialog->printerTab()->printerTable();
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 0)->text() == m_queue)
                table.setCurrentCell(row, 0);
        }
        if (dialog->state().queueName != m_queue || !dialog->state().currentPpd)
            return fail(QStringLiteral("queue not selected"));
        if (!m_boxes.shown().isEmpty())
            return fail(QStringLiteral("a box at the selection: ") + m_boxes.shown().constFirst().text);

        dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
        if (m_boxes.shown().size() != 1 || m_boxes.shown().constFirst().text != QLatin1String("Settings applied.")) {
            QStringList texts;
            for (const MessageBoxRequest& box : m_boxes.shown())
                texts.append(box.text);
            return fail(QStringLiteral("boxes at the apply: ") + texts.join(QStringLiteral(" | ")));
        }
        std::fputs("applied", stdout);
        std::fflush(stdout);
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QCoreApplication::exit(0);
    }

    QString m_queue;
    const RecordingMessageBoxes& m_boxes;
    QTimer m_poll;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ApplyDriver QUEUE\n");
        return 2;
    }
    const QString queue = QString::fromLocal8Bit(argv[1]);
    RecordingMessageBoxes boxes;
    return startSettingsApplication(argc, argv, userFromEnvironment(), boxes,
                                    [&] { (new User(queue, boxes))->setParent(qApp); });
}
