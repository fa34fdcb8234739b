/*
 * Starts the settings application in a fixed order: the application object, signal handling,
 * resources, style, icon and translators, the state on the data root, the command runner, and then
 * the superuser refusal, first-start consent, main window and event loop. ApplicationSetup owns
 * the two translators and removes them in its destructor; it is declared before the state and
 * window in startSettingsApplication, so it outlives them.
 */
#include "settings/dialogs/ApplicationStart.h"

#include "orv/BuildConfig.h"
#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/ConsentFile.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/Translation.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/QuitOnSignals.h"
#include "settings/dialogs/TelemetryDialog.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <unistd.h>

void initSettingsResources()
{
    Q_INIT_RESOURCE(pictures);
}

ApplicationSetup::ApplicationSetup(QApplication& app, const QString& localeName)
    : m_appName(appNameFromPath(QCoreApplication::applicationFilePath())),
      m_translator(std::make_unique<QTranslator>()),
      m_qtTranslator(std::make_unique<QTranslator>())
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QString icon = editionIconPath(editionForName(m_appName));
    if (!icon.isEmpty())
        app.setWindowIcon(QIcon(icon));

    // A catalogue that does not load leaves the English source texts.
    m_translated = m_translator->load(catalogueResource(localeName));
    // Qt's own texts are only sought once the application's catalogue loaded, so an English start
    // keeps Qt's defaults too.
    if (m_translated) {
        app.installTranslator(m_translator.get());
        // Qt has some languages for one country only (Portuguese: Brazil's),
        // which then serves the language's other countries too.
        const QDir qtTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // Files of the same language in any country, sorted by name: for "pt_PT" the pattern is
        // "qtbase_pt_*.qm".
        const QStringList sameLanguage =
            qtTexts.entryList({QStringLiteral("qtbase_%1_*.qm").arg(catalogueLanguage(localeName))}, QDir::Files,
                              QDir::Name);
        // The locale's exact file is tried first; only when it fails to load does the first
        // same-language file by name serve.
        if (m_qtTranslator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"), qtTexts.path()) ||
            (!sameLanguage.isEmpty() && m_qtTranslator->load(sameLanguage.first(), qtTexts.path())))
            app.installTranslator(m_qtTranslator.get());
    }
}

ApplicationSetup::~ApplicationSetup()
{
    // Removed before the unique_ptrs delete them, in the reverse order of installing.
    QCoreApplication::removeTranslator(m_qtTranslator.get());
    QCoreApplication::removeTranslator(m_translator.get());
}

bool refuseSuperuser(uid_t effectiveUser, const AppState& state, MessageBoxes& boxes)
{
    if (effectiveUser != 0)
        return false;
    boxes.show({MessageBoxRequest::Icon::None, {},
                QCoreApplication::translate("OrvDialog", "Please do not run %1 as root.").arg(state.appName)});
    return true;
}

void askFirstStartConsent(AppState& state, MessageBoxes& boxes)
{
    // Runs before OrvDialog is constructed; an existing consent file, whatever its content, skips
    // the dialog.
    if (!editionAsksConsent(state.edition) || consentFileExists(state.userDir))
        return;
    TelemetryDialog consent(state, boxes);
    consent.exec();
}

int runSettingsApplication(QApplication& app, AppState& state, Services services)
{
    // Superuser: status 0 without a main window or event loop.
    if (refuseSuperuser(geteuid(), state, services.boxes))
        return 0;
    askFirstStartConsent(state, services.boxes);
    OrvDialog dialog(state, services);
    dialog.show();
    return app.exec();
}

int startSettingsApplication(int& argc, char* argv[], const QString& user, MessageBoxes& boxes,
                             const std::function<void()>& ready, const std::optional<ProgramTable>& programs)
{
    QApplication app(argc, argv);
    // Before the state, so it is taken until the state and its files are gone.
    QuitOnSignals quitOnSignals;
    if (ready)
        ready();
    initSettingsResources();
    ApplicationSetup setup(app, QLocale::system().name());
    AppState state(orv::config::kDataRoot, user, setup.appName());
    // An explicit table replaces the one ProgramTable::find returns.
    ProcessCommandRunner runner(programs ? *programs : ProgramTable::find());
    return runSettingsApplication(app, state, {boxes, runner});
}
