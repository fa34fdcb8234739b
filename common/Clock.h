#pragma once

#include <ctime>
#include <string>

namespace orv {

// The filters' view of the time of day, so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm localNow() const = 0;
};

// The "yymmdd HHMMSS" stamp job names carry.
inline std::string jobDateStamp(const Clock& clock)
{
    std::tm tm = clock.localNow();
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, "%y%m%d %H%M%S", &tm);
    return std::string(text, n);
}

// The machine's local time.
class SystemClock final : public Clock {
public:
    std::tm localNow() const override
    {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm;
    }
};

// Always the same moment.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const std::tm& tm) : m_tm(tm) {}
    std::tm localNow() const override { return m_tm; }

private:
    std::tm m_tm;
};

} // namespace orv
