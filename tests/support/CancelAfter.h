#pragma once

#include "common/CancelSignal.h"

namespace orv::test {

// A cancel that comes once the filter, while armed, has asked a given number
// of times; never while disarmed, so a filter that forgets to arm is caught.
class CancelAfter final : public CancelSignal {
public:
    explicit CancelAfter(int checks) : m_checks(checks) {}
    void arm() override { m_armed = true; }
    void disarm() override { m_armed = false; }
    bool cancelled() const override { return m_armed && ++m_asked > m_checks; }
    // How often the filter asked while armed.
    int asked() const { return m_asked; }

private:
    int m_checks;
    bool m_armed = false;
    mutable int m_asked = 0;
};

} // namespace orv::test
