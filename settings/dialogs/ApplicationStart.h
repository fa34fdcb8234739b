#pragma once

// The start of the settings application once the consent switch is out of the
// way and the application object exists: its style, edition, icon and
// language; the refusal of the superuser; the consent at first start; the
// main window and the event loop. Nothing here ends the process: main returns
// what these give.

#include "settings/core/ProgramTable.h"
#include "settings/core/Services.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class MessageBoxes;
class QApplication;
class QTranslator;
struct AppState;

// Makes the embedded pictures, texts and catalogues available (they live in
// static libraries).
void initSettingsResources();

// Fusion style, the edition from the executable's own file name, its window
// icon, and the catalogue of the locale's language (with Qt's own texts for
// the standard buttons in that language). The catalogues stay installed while
// the object lives.
class ApplicationSetup {
public:
    ApplicationSetup(QApplication& app, const QString& localeName);
    ~ApplicationSetup();
    ApplicationSetup(const ApplicationSetup&) = delete;
    ApplicationSetup& operator=(const ApplicationSetup&) = delete;

    const QString& appName() const { return m_appName; }
    // Whether the language's catalogue was loaded.
    bool translated() const { return m_translated; }

private:
    QString m_appName;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    bool m_translated = false;
};

// True for the superuser, after the box "Please do not run <name> as root."
// was shown: the application must end with status 0.
bool refuseSuperuser(uid_t effectiveUser, const AppState& state, MessageBoxes& boxes);

// At the first start (no consent file) of the maker's and the first partner's
// editions: the consent dialog, before anything of the main window exists.
void askFirstStartConsent(AppState& state, MessageBoxes& boxes);

// The rest of the start: refusal, first-start consent, main window, event
// loop. Returns the exit status.
int runSettingsApplication(QApplication& app, AppState& state, Services services);

// main's start once the consent switch is handled: the application object,
// the end on SIGTERM, SIGINT and SIGHUP (QuitOnSignals), the resources, the
// setup, the state on the package's data root and runSettingsApplication
// with the real commands and the given boxes. `ready`,
// when given, runs as soon as the application object exists (the benchmark's
// driver hooks in there). The commands' programs are the system's, or those
// of the table given (a test build's stand-ins). Returns the exit status.
int startSettingsApplication(int& argc, char* argv[], const QString& user, MessageBoxes& boxes,
                             const std::function<void()>& ready = {},
                             const std::optional<ProgramTable>& programs = std::nullopt);
