#pragma once

// The writer runs as the superuser for whoever started it, so nothing of the
// caller's environment may steer it: libcups and lpadmin honour CUPS_SERVER,
// CUPS_SERVERROOT (whose ppd/<queue>.ppd a local client takes as the queue's
// PPD), TMPDIR and more. The writer replaces its environment with a fixed one
// before anything else, and lpadmin gets only that, with TMPDIR naming the
// run's own folder (TempFolder, Deadline.h).

namespace orv::ppdwriter {

// The search path of the writer's environment (lpadmin is started by its
// absolute path all the same).
inline constexpr const char* kWriterSearchPath = "/usr/sbin:/usr/bin:/sbin:/bin";

// Replaces the whole environment with PATH=kWriterSearchPath and LC_ALL=C, so
// the scheduler is the system's, reached as its own configuration says.
// keepServer keeps the caller's CUPS_SERVER: only the test build of the writer
// (never installed) passes true, to reach a test's private scheduler. False
// when the environment could not be replaced.
bool resetWriterEnvironment(bool keepServer);

} // namespace orv::ppdwriter
