#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in a terminal) end the
// settings application as its Cancel does: nothing is applied, open boxes and
// dialogs close with the answer of their close button, every event loop ends
// and main returns, so the files of ours go with their
// owners. The handler only writes the signal's number to a pipe, which the
// event loop reads.

#include <QObject>

#include <csignal>
#include <iterator>
#include <memory>

class QSocketNotifier;

class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    // Takes the three signals from now on (one object at a time); a signal
    // ignored when the application started (nohup) stays ignored.
    explicit QuitOnSignals(QObject* parent = nullptr);
    // The signals' former handling comes back.
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    void quit();

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(kSignals)] = {};
    bool m_taken[std::size(kSignals)] = {};
};
