#pragma once

namespace orv {

// How the scheduler's cancel (SIGTERM) reaches a filter: armed while the filter
// can end the job cleanly, ignored while disarmed; the filter's loops ask
// whether it came.
class CancelSignal {
public:
    virtual ~CancelSignal() = default;
    virtual void arm() = 0;
    virtual void disarm() = 0;
    virtual bool cancelled() const = 0;
};

// Never cancels (tests, benchmarks, fuzzers).
class NoCancel final : public CancelSignal {
public:
    void arm() override {}
    void disarm() override {}
    bool cancelled() const override { return false; }
};

// The process's SIGTERM. The handler only sets a flag; it is installed
// without SA_RESTART, so a blocked read returns to a loop that checks it.
// Before the first arm() SIGTERM keeps its default action.
class SigtermCancel final : public CancelSignal {
public:
    void arm() override;
    void disarm() override;
    bool cancelled() const override;
};

} // namespace orv
