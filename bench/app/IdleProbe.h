#pragma once

// When a window is shown and the application idle: the first moment the event
// loop is about to wait with no posted event left, a top-level window exposed
// and, where asked, painted since the probe was armed. Needs Qt's own event
// dispatcher (QT_NO_GLIB=1): the GLib one says it is about to wait on every
// round, work pending or not.

#include <QObject>

#include <cstdint>
#include <functional>

// CLOCK_MONOTONIC in nanoseconds: the clock the bench harness starts its
// children by, so a child's times and the harness's compare.
std::int64_t monotonicNs();
// The process's peak resident set so far, in KiB.
long peakRssKb();
// The processor time the process itself has used so far (user and system,
// its children's not counted), in microseconds.
long long ownCpuUs();

class IdleProbe : public QObject
{
public:
    // Call after the application object exists.
    IdleProbe();

    // The next idle moment calls `then` once with its time (from the event
    // loop, so it may do any work). With `needPaint`, only after a widget painted.
    void arm(bool needPaint, std::function<void(std::int64_t idleNs)> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aboutToBlock();

    std::function<void(std::int64_t)> m_then;
    bool m_needPaint = false;
    bool m_painted = false;
};
