#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace orv::test {

class TempDir;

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

// Bytes this process has read so far (read and its kin), as the kernel counts
// them: how often a test's run read a file, without a hook in the code.
std::uint64_t bytesReadSoFar();

// Makes the file `size` bytes long; what it grows by is a hole, never written.
void makeSparse(const std::string& path, std::uint64_t size);

// How often `what` stands in the text (not overlapping).
std::size_t occurrences(std::string_view text, std::string_view what);

// n bytes of every value, the same for the same seed.
std::string randomBytes(std::size_t n, unsigned seed);

// count PickOne option blocks "<prefix><n>" with the choices A (default) and
// B (or A alone) and no code: the bulk of a large PPD.
std::string pickOneOptionBlocks(std::string_view prefix, int count, bool secondChoice = true);

// A copy of a fixture PPD, written into dir, with one more option block (the
// lines from "*OpenUI" to "*CloseUI") at the start of its first group.
// Returns the copy's path.
std::string ppdWithOption(const TempDir& dir, const std::string& fixturePpd, std::string_view optionBlock);

// The printers' collation option Coll (True/False) with the given default, as
// an option block for ppdWithOption.
std::string collOptionBlock(std::string_view defaultChoice);

// What is wrong with how a device stream frames its job: empty when every
// "@PJL JOB" line is closed by a later "@PJL EOJ" line and the stream ends
// with the universal exit language sequence, so the device sees the job end;
// otherwise what is missing. A PJL command counts at a line's start or right
// after a UEL in the line (a raster stream's page data comes before the UEL).
std::string pjlJobFramingProblem(std::string_view stream);

} // namespace orv::test
