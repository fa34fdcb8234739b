// orv_bench_app: the settings application started as main.cpp starts it, then
// driven through one session for the benchmark. Run it under the file name
// of an edition (orvdialog4), as the installed program is.
//
//   orv_bench_app QUEUE [REFUSED]
//
// The start is the application's own (startSettingsApplication). Once the
// main window is shown and idle it selects REFUSED first, when named (a
// queue whose PPD the window does not load: its box must come and Apply stay
// off), waits until idle, then selects QUEUE in the printer list,
// waits until the pages have loaded and the window is idle again, chooses
// Letter paper on the basic page (a change: the PPD marked, the constraints
// checked), waits until idle, clicks Apply (one lpoptions run stores
// the paper), waits until idle; then removes QUEUE's settings file and
// selects the queue's other row (the colour model has two), a first
// selection that writes its settings at once (one lpoptions run removes the
// stored paper again, back at the PPD's default); then opens the profiles
// window and closes it; and ends. Standard error gets:
//   orv-bench idle <ns> <peak KiB> <µs>  the main window shown and idle
//   orv-bench refused <from ns> <to ns> <µs>  REFUSED's selection until idle again
//   orv-bench switch <from ns> <to ns> <µs>  the selection until idle again
//   orv-bench change <from ns> <to ns> <µs>  Letter chosen until idle again
//   orv-bench apply <from ns> <to ns> <µs>   the click on Apply (Letter chosen) until idle again
//   orv-bench first <from ns> <to ns> <µs>   the first selection until idle again
//   orv-bench profiles <from ns> <to ns> <µs> the profiles window until idle
//   orv-bench box <title>: <text>        each message box (not shown; its first button answers)
//   orv-bench end <peak KiB>
// Times are CLOCK_MONOTONIC; <µs> is the processor time the application
// itself used so far or in the step (the commands it ran not counted).
// Message boxes are the only difference from the
// application's own start: a modal box would wait for a person.

#include "bench/app/IdleProbe.h"

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/ComboBoxEx.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cstdio>
#include <memory>

namespace {

class PrintedBoxes : public RecordingMessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "orv-bench box %s: %s\n", qPrintable(request.title),
                     qPrintable(QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return RecordingMessageBoxes::show(request);
    }
};

// Ends the session with a reason; the harness counts the run as failed.
void fail(const char* why)
{
    std::fprintf(stderr, "orv-bench failed %s\n", why);
    QCoreApplication::exit(1);
}

OrvDialog* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<OrvDialog*>(window))
            return dialog;
    }
    return nullptr;
}

int rowOfQueue(const QTableWidget& table, const QString& queue, int after = -1)
{
    for (int row = after + 1; row < table.rowCount(); ++row) {
        if (table.item(row, 0) && table.item(row, 0)->text() == queue)
            return row;
    }
    return -1;
}

// The session after the start: a refused selection, switch, apply, end.
class Session {
public:
    Session(IdleProbe& probe, const PrintedBoxes& boxes, QString queue, QString refused)
        : m_probe(probe), m_boxes(boxes), m_queue(std::move(queue)), m_refused(std::move(refused))
    {
    }

    void started(std::int64_t idleNs)
    {
        std::fprintf(stderr, "orv-bench idle %lld %ld %lld\n", static_cast<long long>(idleNs), peakRssKb(), ownCpuUs());
        if (m_refused.isEmpty())
            return select();
        OrvDialog* dialog = mainWindow();
        if (!dialog)
            return fail("no main window");
        const int row = rowOfQueue(*dialog->printerTab()->printerTable(), m_refused);
        if (row < 0)
            return fail("refused queue not listed");
        const qsizetype boxes = m_boxes.shown().size();
        const long long cpu = ownCpuUs();
        const std::int64_t from = monotonicNs();
        dialog->printerTab()->printerTable()->setCurrentCell(row, 0);
        m_probe.arm(true, [this, from, cpu, boxes](std::int64_t to) {
            OrvDialog* window = mainWindow();
            if (m_boxes.shown().size() != boxes + 1 || window->state().currentPpd ||
                window->buttonBox()->button(QDialogButtonBox::Apply)->isEnabled())
                return fail("refused queue loaded");
            std::fprintf(stderr, "orv-bench refused %lld %lld %lld\n", static_cast<long long>(from),
                         static_cast<long long>(to), ownCpuUs() - cpu);
            select();
        });
    }

    void select()
    {
        OrvDialog* dialog = mainWindow();
        if (!dialog)
            return fail("no main window");
        QTableWidget& table = *dialog->printerTab()->printerTable();
        const int row = rowOfQueue(table, m_queue);
        if (row < 0)
            return fail("queue not listed");
        const long long cpu = ownCpuUs();
        const std::int64_t from = monotonicNs();
        table.setCurrentCell(row, 0);
        m_probe.arm(true, [this, from, cpu](std::int64_t to) { switched(from, to, ownCpuUs() - cpu); });
    }

    void switched(std::int64_t from, std::int64_t to, long long cpuUs)
    {
        std::fprintf(stderr, "orv-bench switch %lld %lld %lld\n", static_cast<long long>(from),
                     static_cast<long long>(to), cpuUs);
        OrvDialog* dialog = mainWindow();
        ComboBoxEx* paper = dialog->generalTab()->mediaSizeCombo();
        const int letter = paper->findText(QStringLiteral("Letter"));
        if (letter < 0 || letter == paper->currentIndex())
            return fail("no Letter paper to choose");
        // The choice marks the PPD and checks the constraints at once.
        const long long cpu = ownCpuUs();
        const std::int64_t chosen = monotonicNs();
        paper->setCurrentIndex(letter);
        m_probe.arm(false, [this, chosen, cpu](std::int64_t done) {
            std::fprintf(stderr, "orv-bench change %lld %lld %lld\n", static_cast<long long>(chosen),
                         static_cast<long long>(done), ownCpuUs() - cpu);
            applyChange();
        });
    }

    void applyChange()
    {
        OrvDialog* dialog = mainWindow();
        QPushButton* apply = dialog->buttonBox()->button(QDialogButtonBox::Apply);
        if (!apply->isEnabled())
            return fail("Apply disabled");
        const long long cpu = ownCpuUs();
        const std::int64_t clicked = monotonicNs();
        apply->click();
        m_probe.arm(false, [this, clicked, cpu](std::int64_t done) {
            std::fprintf(stderr, "orv-bench apply %lld %lld %lld\n", static_cast<long long>(clicked),
                         static_cast<long long>(done), ownCpuUs() - cpu);
            firstSelection();
        });
    }

    void firstSelection()
    {
        OrvDialog* dialog = mainWindow();
        QTableWidget& table = *dialog->printerTab()->printerTable();
        // The queue's other row where it has two; else the same row again,
        // the current cell dropped first without the window seeing it.
        int other = rowOfQueue(table, m_queue, table.currentRow());
        if (other < 0) {
            other = table.currentRow();
            const QSignalBlocker quiet(&table);
            table.setCurrentCell(-1, -1);
        }
        const QString settings = dialog->state().userDir.filePath(m_queue + QStringLiteral(".cfg"));
        if (!QFile::remove(settings))
            return fail("no settings file to remove");
        const long long cpu = ownCpuUs();
        const std::int64_t from = monotonicNs();
        table.setCurrentCell(other, 0);
        m_probe.arm(true, [this, from, cpu, settings](std::int64_t to) {
            if (!QFile::exists(settings))
                return fail("first selection stored nothing");
            std::fprintf(stderr, "orv-bench first %lld %lld %lld\n", static_cast<long long>(from),
                         static_cast<long long>(to), ownCpuUs() - cpu);
            profiles();
        });
    }

    void profiles()
    {
        OrvDialog* dialog = mainWindow();
        const long long cpu = ownCpuUs();
        const std::int64_t from = monotonicNs();
        dialog->profilesButton()->click();
        m_probe.arm(true, [dialog, from, cpu](std::int64_t to) {
            std::fprintf(stderr, "orv-bench profiles %lld %lld %lld\n", static_cast<long long>(from),
                         static_cast<long long>(to), ownCpuUs() - cpu);
            dialog->profileDialog()->hide();
            std::fprintf(stderr, "orv-bench end %ld\n", peakRssKb());
            QCoreApplication::quit();
        });
    }

private:
    IdleProbe& m_probe;
    const PrintedBoxes& m_boxes;
    QString m_queue;
    QString m_refused;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: orv_bench_app QUEUE [REFUSED]\n");
        return 2;
    }
    const QString queue = QString::fromLocal8Bit(argv[1]);
    const QString refused = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    PrintedBoxes boxes;
    std::unique_ptr<IdleProbe> probe;
    std::unique_ptr<Session> session;
    return startSettingsApplication(argc, argv, userFromEnvironment(), boxes, [&] {
        probe = std::make_unique<IdleProbe>();
        session = std::make_unique<Session>(*probe, boxes, queue, refused);
        probe->arm(true, [&session](std::int64_t idleNs) { session->started(idleNs); });
    });
}
