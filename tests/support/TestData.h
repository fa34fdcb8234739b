#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace orv::test {

// A broken-down local time for fixed clocks (month 1-12).
inline std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return tm;
}

// n bytes of every value, the same for the same seed.
std::string randomBytes(std::size_t n, unsigned seed);

} // namespace orv::test
