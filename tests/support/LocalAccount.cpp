/*
 * Makes a throwaway local user with useradd in the constructor and removes it with userdel in the
 * destructor, both run through runProcess; removal happens only when creation succeeded.
 */
#include "tests/support/LocalAccount.h"

#include "tests/support/TempDir.h"

#include "tests/support/Subprocess.h"

#include <unistd.h>

namespace orv::test {

namespace {

// Full path of the first executable tool by that name in the three directories, tried in their
// order; empty when none is found.
std::string findTool(const std::string& name)
{
    for (const char* dir : {"/usr/sbin/", "/sbin/", "/usr/bin/"}) {
        std::string path = dir + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

} // namespace

// The name depends on this process's id through lettersOf; each early return leaves m_made false
// with a reason in m_why.
LocalAccount::LocalAccount() : m_name("orvt" + lettersOf(static_cast<unsigned long>(getpid())))
{
    if (geteuid() != 0) {
        m_why = "making a local account needs root (CI runs as root)";
        return;
    }
    std::string useradd = findTool("useradd");
    if (useradd.empty()) {
        m_why = "useradd is not installed";
        return;
    }
    ProcessSpec spec;
    spec.program = useradd;
    spec.argv = {"useradd", "--no-create-home", "--shell", "/usr/sbin/nologin", m_name};
    spec.env = filterEnv();
    ProcessResult r = runProcess(spec);
    m_made = r.exitStatus == 0;
    if (!m_made)
        m_why = "useradd failed: " + r.err;
}

LocalAccount::~LocalAccount()
{
    if (!m_made)
        return;
    ProcessSpec spec;
    spec.program = findTool("userdel");
    spec.argv = {"userdel", m_name};
    spec.env = filterEnv();
    if (!spec.program.empty())
        runProcess(spec);
}

} // namespace orv::test
