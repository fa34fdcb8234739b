#include "settings/dialogs/QuitOnSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's writing end, for the handler.
volatile std::sig_atomic_t g_wakeFd = -1;

extern "C" void wakeEventLoop(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd, &number, 1);
    errno = saved;
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent)
{
    Q_ASSERT(g_wakeFd == -1);
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_wakeFd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitOnSignals::quit);

    struct sigaction action = {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    // The calls a signal interrupts go on: the event loop ends the work.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (::sigaction(kSignals[i], nullptr, &m_previous[i]) != 0 || m_previous[i].sa_handler == SIG_IGN)
            continue;
        m_taken[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

QuitOnSignals::~QuitOnSignals()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (m_taken[i])
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    m_notifier.reset();
    g_wakeFd = -1;
    for (int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

void QuitOnSignals::quit()
{
    unsigned char numbers[16];
    while (::read(m_pipe[0], numbers, sizeof numbers) > 0) {
    }

    // Boxes and dialogs close innermost first, as their close button closes
    // them: a box gives its escape answer, a dialog its Cancel. Nothing waits
    // for a person: a logout ends the application soon after.
    for (QWidget *modal = QApplication::activeModalWidget(), *last = nullptr; modal && modal != last;
         last = modal, modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            modal->hide();
    }
    // Every running loop ends, and a loop started from now on ends at once,
    // until the application's own loop (which may not have started yet:
    // the first-start consent) has ended too.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
