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
// limit with SIGXFSZ ignored silently cuts a copy of the PPD, an address-space
// or stack limit ended the writer by std::bad_alloc or SIGSEGV after lpadmin
// had changed the PPD, a processor-time limit by SIGXCPU or SIGKILL, and a
// blocked SIGALRM switches the deadline off. Raises every limit that can end
// the run (address space, data, stack, processor time, real-time processor
// time, open files, processes, file size) to at least what the kernel gives
// init: the hard one as far as the superuser may, the soft one up to it.
// (The main thread's stack grows up to the limit of the moment, with at least
// 128 MiB kept free below it whatever the limit at exec, so the writer needs
// no new start; lpadmin starts under the raised limits.) Gives every ignored
// signal its default action back (handlers do not survive exec), empties the
// signal mask and sets the umask to 077, so the lock files are the writer's
// own whatever the caller's. Returns the line to refuse the run with when a
// limit stays lower than the run needs (no privilege to raise it; processor
// time enough for runSeconds more will do), before anything changes; else
// null.
const char* resetCallersProcessState(unsigned runSeconds);

} // namespace orv::ppdwriter
