#pragma once

// The PDF filter's test PPD and the fixed bytes of its device stream, written
// out as the tests expect them.

#include <string>

namespace orv::pdf {

inline const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-pdf-test.ppd";
inline const std::string kUel = "\033%-12345X";
inline const std::string kHeaderStart = kUel + "@PJL\n@PJL JOB\n";
inline const std::string kTrailer = kUel + "@PJL\n@PJL EOJ\n@PJL EOJ\n" + kUel;

} // namespace orv::pdf
