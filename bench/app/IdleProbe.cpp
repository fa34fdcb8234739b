/*
 * Provides the timing probe and resource helpers for benchmark programs. The constructor filters
 * every application event and listens for the dispatcher's about-to-wait signal. arm stores a
 * callback and clears the painted flag. Widget paint events set that flag. Each about-to-wait
 * round checks the conditions and, once they hold, hands the callback its captured time through a
 * zero-delay timer.
 */
#include "bench/app/IdleProbe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>
#include <time.h>

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long long ownCpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds of user and system time are added separately, so 1 s 200000 µs user
    // plus 0 s 900000 µs system gives 2100000.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

IdleProbe::IdleProbe()
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &IdleProbe::aboutToBlock);
}

void IdleProbe::arm(bool needPaint, std::function<void(std::int64_t)> then)
{
    m_then = std::move(then);
    m_needPaint = needPaint;
    m_painted = false;
}

bool IdleProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType())
        m_painted = true;
    // Returning false lets every event, paint included, still reach its target; the filter only
    // watches.
    return false;
}

void IdleProbe::aboutToBlock()
{
    // When the probe is not armed, or a paint is still awaited, this round is skipped and the next
    // wait is checked again.
    if (!m_then || (m_needPaint && !m_painted))
        return;
    bool exposed = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        exposed = exposed || (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed());
    if (!exposed)
        return;
    // The work runs from the loop, not from inside its wait.
    const std::int64_t now = monotonicNs();
    // std::exchange empties m_then, so later rounds do nothing until arm is called again. The time
    // is taken before the timer, so the callback gets the idle moment, not the moment the timer
    // fires.
    QTimer::singleShot(0, this, [then = std::exchange(m_then, {}), now] { then(now); });
}
