/*
 * Builds the shared state from the data root, user name and executable name, and finds the CUPS
 * version only when first asked.
 */
#include "settings/core/AppState.h"

#include "orv/BuildConfig.h"

#include <cstdlib>
#include <utility>

AppState::AppState(const QString& dataRoot, const QString& userName, const QString& name)
    : appName(name),
      edition(editionForName(name)),
      userDir(dataRoot, userName),
      ppdWriterPath(QString::fromUtf8(orv::config::kPpdWriterPath)),
      modelPpdFolder(dataRoot + QStringLiteral("/ppd4"))
{
}

const CupsVersion& knownCupsVersion(AppState& state)
{
    // Swapping the probe for nullptr before calling it runs it at most once; later calls return
    // the stored version.
    if (state.cupsVersionProbe)
        state.cupsVersion = std::exchange(state.cupsVersionProbe, nullptr)();
    return state.cupsVersion;
}

QString userFromEnvironment()
{
    const char* user = std::getenv("USER");
    return user ? QString::fromLocal8Bit(user) : QString();
}
