/*
 * Starts a scheduler with default options, then exports its socket path and its conf directory for
 * libcups and child processes.
 */
#include "tests/settings/support/PrivateScheduler.h"

#include <QByteArray>
#include <QtGlobal>

namespace orv::test {

std::unique_ptr<Cupsd> startPrivateScheduler(std::string& why)
{
    std::unique_ptr<Cupsd> cupsd = Cupsd::start({}, &why);
    if (!cupsd)
        return nullptr;
    qputenv("CUPS_SERVER", QByteArray::fromStdString(cupsd->socketPath()));
    qputenv("CUPS_SERVERROOT", QByteArray::fromStdString((cupsd->dir().path() / "conf").string()));
    return cupsd;
}

} // namespace orv::test
