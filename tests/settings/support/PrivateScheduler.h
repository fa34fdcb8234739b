#pragma once

// A private scheduler for the application's tests, run as the test account.

#include "tests/support/CupsdHarness.h"

#include <memory>
#include <string>

namespace orv::test {

// Starts it and points CUPS_SERVER and CUPS_SERVERROOT at it, which must come
// before the first call into libcups (it reads both once); the programs the
// test starts inherit them. Null, with the reason, when none can start.
std::unique_ptr<Cupsd> startPrivateScheduler(std::string& why);

} // namespace orv::test
