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

// The caller's process state survives exec, sudo and su as well: a file-size
// limit with SIGXFSZ ignored silently cuts the copy of the PPD lpadmin
// uploads, and a blocked SIGALRM switches the deadline off. Lifts the
// file-size limit (to no limit, as the superuser may; else to the hard
// limit), gives every ignored signal its default action back (handlers do
// not survive exec) and empties the signal mask. False when a file-size
// limit stays (no privilege to lift it): the writer then changes nothing.
bool resetCallersProcessState();

} // namespace orv::ppdwriter
