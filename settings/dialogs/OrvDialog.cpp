#include "settings/dialogs/OrvDialog.h"

#include "settings/core/AppPrintSettingsSync.h"
#include "settings/core/AppState.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/CupsVersion.h"
#include "settings/core/LpoptionsPlan.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PrinterList.h"
#include "settings/core/Profiles.h"
#include "settings/core/QueuePpd.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/AboutDialog.h"
#include "settings/dialogs/OptionLinker.h"
#include "settings/dialogs/PasswordPrompt.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/dialogs/ProfileSaveDialog.h"
#include "settings/dialogs/WriteFailureNotice.h"
#include "settings/pages/BookletTab.h"
#include "settings/pages/FinishingTab.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/pages/PublishingTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvTabBar.h"
#include "settings/widgets/OrvTabWidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cstring>

namespace {

const QString kTabBarStyle = QStringLiteral(
    "QTabBar::tab {    background-color: rgba(0,0,0,127);   color: rgba(255,255,255, 255);   width: 180px;   "
    "height: 49px;} QTabBar::icon{   margin-top: 10px;   margin-bottom: 10px;   margin-left: 7px;   margin-right: "
    "7px;}QTabBar::tab:selected{   background-color: rgba(255,60,60,255);   color: rgba(255,255,255, 255);}"
    "QTabBar::tab:disabled{   width: 0;    height: 0;   margin: 0;   padding: 0;   border: none;}");

// A push button that never takes the keyboard focus.
QPushButton* unfocusedButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

OrvDialog::OrvDialog(AppState& state, Services services, QWidget* parent)
    : QDialog(parent), m_state(state), m_services(services)
{
    m_state.cupsVersionProbe = [&runner = m_services.runner] { return queryCupsVersion(runner); };

    setFixedSize(800, 735);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);

    // The background picture fills the window; without it the window keeps its colour.
    const QPixmap background(QStringLiteral(":/icons/background.svg"));
    if (!background.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::All, QPalette::Window, QBrush(background));
        setPalette(pal);
    }
    // The style sheets and the tab widget come before the pages, which are made
    // inside it: a sheet set, or a parent changed, above widgets that exist
    // restyles every one of them again, which cost a third of the start.
    setStyleSheet(QStringLiteral("ComboBoxEx { padding-left: 4px } "));
    m_tabWidget = new OrvTabWidget(this);
    m_tabWidget->setTabPosition(QTabWidget::West);
    m_tabWidget->setIconSize(QSize(30, 30));
    m_tabWidget->setObjectName(QStringLiteral("PageTabs"));
    styleTabBar();

    m_makingPages = true;
    m_printerTab = addPage<PrinterTab>();
    // The printer page opens the queue's PPD first; the window then brings
    // every page up to date.
    connect(m_printerTab, &PrinterTab::printerSelected, this, &OrvDialog::ppdChanged);
    connect(m_printerTab, &PrinterTab::installedOptionChanged, this, &OrvDialog::enableInstalledOptions);
    m_generalTab = addPage<GeneralTab>();
    m_bookletTab = addPage<BookletTab>();
    m_finishingTab = addPage<FinishingTab>();
    m_imagingTab = addPage<ImagingTab>();
    m_publishingTab = addPage<PublishingTab>();
    m_jobTab = addPage<JobTab>();
    m_watermarkTab = addPage<WatermarkTab>();
    m_optionLinker = std::make_unique<OptionLinker>(this, m_bookletTab, m_finishingTab, m_generalTab, m_imagingTab,
                                                    m_jobTab, m_printerTab, m_publishingTab, m_watermarkTab);
    m_optionLinker->linkWatermark(m_watermarkTab->watermarkSwitch(), m_watermarkTab->colorCombo(),
                                  m_watermarkTab->colorCaption());
    m_tabs = {m_printerTab, m_generalTab, m_bookletTab, m_finishingTab,
              m_imagingTab, m_publishingTab, m_jobTab, m_watermarkTab};
    linkSharedOptionWidgets(m_tabs);
    m_settingsCollector = std::make_unique<SettingsCollector>(m_tabs);

    m_saveAsButton = unfocusedButton(tr("Save As..."));
    m_saveAsButton->setEnabled(false);
    m_saveAsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_profilesButton = unfocusedButton(tr("Profiles") + QStringLiteral("..."));
    m_profilesButton->setEnabled(false);
    m_saveAsButton->setObjectName(QStringLiteral("SaveAsButton"));
    m_profilesButton->setObjectName(QStringLiteral("ProfilesButton"));

    m_makingPages = false;
    for (Tab* page : m_tabs) {
        // Every page and widget is named, so tools reach them by name.
        page->setObjectName(QString::fromLatin1(page->metaObject()->className()));
        m_tabWidget->addTab(page, page->tabIcon(), page->tabName());
        updateTabEnabled(page);
    }

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                       Qt::Horizontal);
    m_buttonBox->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        button->setFocusPolicy(Qt::NoFocus);
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    m_buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    m_buttonBox->button(QDialogButtonBox::Apply)->setObjectName(QStringLiteral("ApplyButton"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &OrvDialog::accept);
    connect(m_buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &OrvDialog::slotButtonApply);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &OrvDialog::reject);

    m_aboutButton = new QPushButton;
    m_aboutButton->setObjectName(QStringLiteral("AboutButton"));
    m_aboutButton->setFocusPolicy(Qt::NoFocus);
    if (editionShowsLogo(m_state.edition)) {
        m_aboutButton->setIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
        m_aboutButton->setIconSize(QSize(148, 32));
        m_aboutButton->setStyleSheet(QStringLiteral("padding-left: -100px; border: none; outline: none;"));
    } else {
        m_aboutButton->setText(tr("About"));
        m_aboutButton->setFixedWidth(100);
    }

    grid->addWidget(m_tabWidget, 1, 1, 1, 8);
    grid->addWidget(m_saveAsButton, 2, 6, 1, 2, Qt::AlignRight);
    grid->addWidget(m_profilesButton, 2, 8, 1, 1);
    grid->addItem(new QSpacerItem(1, 50, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 1, 1, 3);
    grid->addWidget(m_aboutButton, 4, 1, 1, 3, Qt::AlignBottom);
    grid->addWidget(m_buttonBox, 4, 4, 1, 5, Qt::AlignRight | Qt::AlignBottom);

    // The profiles window, Save As and About are made at their first use (made
    // here, they cost a seventh of the start). The profile files there now
    // are noted now: the profiles window never lists them as new.
    m_profileNamesAtStart = cfgNames(m_state.userDir);
    connect(m_profilesButton, &QPushButton::clicked, this, [this] {
        ProfileDialog* profiles = profileDialog();
        profiles->fillProfileTable();
        profiles->show();
    });
    connect(m_saveAsButton, &QPushButton::clicked, this, [this] { saveAsDialog()->show(); });
    connect(m_aboutButton, &QPushButton::clicked, this, [this] { aboutDialog()->exec(); });

    setWindowTitle(m_state.edition == Edition::Maker ? tr("Orvalin Setora") : tr("Setora"));
    m_buttonBox->button(QDialogButtonBox::Ok)->clearFocus();
}

OrvDialog::~OrvDialog()
{
    m_state.cupsVersionProbe = nullptr;
}

ProfileDialog* OrvDialog::profileDialog()
{
    if (!m_profileDialog)
        m_profileDialog =
            new ProfileDialog(this, *m_settingsCollector, m_services.boxes, std::move(m_profileNamesAtStart));
    return m_profileDialog;
}

ProfileSaveDialog* OrvDialog::saveAsDialog()
{
    if (!m_saveAsDialog)
        m_saveAsDialog = new ProfileSaveDialog(m_state, m_services.boxes, *m_settingsCollector, this);
    return m_saveAsDialog;
}

AboutDialog* OrvDialog::aboutDialog()
{
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog(m_state, m_services.boxes, this);
    return m_aboutDialog;
}

QWidget* OrvDialog::pageParent()
{
    return m_makingPages ? m_tabWidget->pageHolder() : this;
}

PageServices OrvDialog::pageServices()
{
    return {m_state, m_services.boxes, pageParent()};
}

void OrvDialog::connectPage(Tab* page)
{
    connect(page, &Tab::optionChanged, this, qOverload<>(&OrvDialog::setConstraints));
}

template <typename Page>
Page* OrvDialog::addPage()
{
    auto* page = new Page(pageServices());
    connectPage(page);
    return page;
}

void OrvDialog::updateTabHeader(Tab* page)
{
    const int index = m_tabWidget->indexOf(page);
    m_tabWidget->setTabText(index, page->tabName());
    m_tabWidget->setTabIcon(index, page->tabIcon());
}

void OrvDialog::updateTabEnabled(Tab* page)
{
    m_tabWidget->setTabEnabled(m_tabWidget->indexOf(page), page->isSupported());
}

void OrvDialog::setButtonsEnabled(bool enabled)
{
    m_saveAsButton->setEnabled(enabled);
    m_profilesButton->setEnabled(enabled);
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enabled);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(enabled);
}

void OrvDialog::showNoPrinter()
{
    m_printerTab->clearConstraintMarks();
    setWindowTitle(m_state.edition == Edition::Maker ? tr("Orvalin Setora") : tr("Setora"));
}

void OrvDialog::ppdChanged(int currentRow, int, int previousRow, int)
{
    // Another column of the same row.
    if (currentRow == previousRow)
        return;
    setButtonsEnabled(false);
    // When the printers changed, the selection is gone already.
    checkPrintersChanged();
    if (!m_state.currentPpd) {
        showNoPrinter();
        return;
    }

    ppdLocalize(m_state.currentPpd.get());
    if (m_state.installablePpd)
        ppdLocalize(m_state.installablePpd.get());
    for (Tab* page : std::as_const(m_tabs))
        page->retranslateUi();

    // The title follows the PPD's maker, whichever edition runs.
    const ppd_attr_t* deviceId = ppdFindAttr(m_state.currentPpd.get(), "1284DeviceID", nullptr);
    const bool maker = deviceId && deviceId->value && std::strstr(deviceId->value, "MFG:Orva");
    setWindowTitle((maker ? tr("Orvalin Setora") : tr("Setora")) + QStringLiteral(" - ") + m_state.queueName);

    for (Tab* page : std::as_const(m_tabs))
        updateTabEnabled(page);
    m_printerSwitching = true;
    profileChanged();
    m_printerSwitching = false;

    // A queue seen for the first time gets its settings file and lpoptions
    // defaults at once, without a success message.
    if (!optionFileExists(m_state.userDir, m_state.queueName)) {
        writeSettings(true);
        // A queue gone meanwhile leaves no printer to show.
        if (!m_state.currentPpd) {
            showNoPrinter();
            return;
        }
    }
    setConstraints(1);
    // Whatever the check found; the next change decides again.
    setButtonsEnabled(true);
}

void OrvDialog::profileChanged()
{
    ppd_file_t* ppd = m_state.currentPpd.get();
    if (!ppd)
        return;
    // The marks start from the PPD's defaults; the pages then apply the file,
    // read once for all of them.
    markGroupDefaults(ppd);
    m_state.settingsFile.forget();
    for (int i = 0; i < m_tabs.size(); ++i) {
        Tab* page = m_tabs.at(i);
        if (page == m_printerTab) {
            if (m_printerSwitching)
                m_printerTab->loadSettings();
            else
                m_printerTab->markInstallableOptionsSilently();
            updateTabHeader(page);
        } else if (m_tabWidget->isTabEnabled(i)) {
            page->loadSettings();
            updateTabHeader(page);
        } else {
            page->resetDisabledTab();
        }
    }
}

void OrvDialog::unselectPrinters()
{
    m_state.currentPpd.reset();
    m_state.ppdPath.clear();
    m_state.queueName.clear();
    m_printerTab->clearInstallableOptions();
    for (Tab* page : std::as_const(m_tabs))
        updateTabEnabled(page);
}

bool OrvDialog::checkPrintersChanged()
{
    // The scheduler's own queues only; no answer tells nothing, and a change
    // the user was just told of is not told again.
    const DestinationList destinations = m_state.destinations();
    if (!destinations.reachable())
        return false;
    const QueueChange change = queueChange(m_state.knownPrinters, destinationNames(destinations));
    if (change.isEmpty() || change == m_state.toldQueueChange)
        return false;
    m_state.toldQueueChange = change;
    unselectPrinters();
    messageBoxes().show({MessageBoxRequest::Icon::None, tr("Error"),
                         tr("It looks like your installed printers have changed.\nReloading list now.")});
    m_printerTab->refreshPrinterList();
    return true;
}

bool OrvDialog::writeTolpoptions()
{
    return writeSettings(false);
}

bool OrvDialog::writeSettings(bool firstSelection)
{
    // One box for a queue that is gone and for a failed run: then the
    // printer page comes to the front and the list is compared again.
    const auto fail = [this] {
        messageBoxes().show({MessageBoxRequest::Icon::None, tr("Error"),
                             tr("Error: Printer does not exist or lpoptions failed.")});
        m_tabWidget->setCurrentIndex(0);
        checkPrintersChanged();
        return false;
    };
    // One look at the destinations: the queue is still there, and what the
    // user's lpoptions hold for it.
    const QueueDestination destination = queueDestination(m_state.queueName);
    if (!destination.exists)
        return fail();

    const SettingsMap& settings = m_settingsCollector->gatherSettings();
    // A file that was not written leaves the filters with the old settings:
    // the apply stops there, and says so.
    const WriteResult written = writeOptionFile(m_state.userDir, m_state.queueName, settings);
    if (!written.ok()) {
        WriteFailureNotice::show(m_state, messageBoxes(), written,
                                 firstSelection ? WriteFailureNotice::Repeat::DirectoryOnce
                                                : WriteFailureNotice::Repeat::EveryTime);
        return false;
    }
    // lpoptions holds the user's choices only: a stored PPD default would
    // beat every later job's own sides, media and colour. What changed goes
    // in one run (each run fetches the PPD again); a queue only looked at
    // gets none.
    const LpoptionsPlan plan = lpoptionsPlan(m_state.currentPpd.get(), settings, destination.optionNames);
    QList<QPair<QString, QString>> options;
    for (const LpoptionsSetting& setting : plan.store)
        options.append({setting.keyword, setting.value});
    if (!runLpoptions(commandRunner(), m_state.queueName, options, plan.remove, m_state.limits.lpoptionsMs))
        return fail();
    syncApplicationPageSetups(settings, {std::chrono::milliseconds(m_state.limits.homeWalkStallMs),
                                         std::chrono::milliseconds(m_state.limits.fileOperationMs)});
    return true;
}

void OrvDialog::slotButtonApply()
{
    m_closeRequested = true;
    if (!m_state.currentPpd) {
        messageBoxes().show({MessageBoxRequest::Icon::None, {}, tr("Select a printer.")});
        return;
    }
    // A field holding a character that cannot print or travel: nothing is
    // applied, and the box names it (OK and Apply are enabled after a
    // printer selection whatever the pages hold).
    for (Tab* page : std::as_const(m_tabs)) {
        const int index = m_tabWidget->indexOf(page);
        const QString refused = m_tabWidget->isTabEnabled(index) ? page->refusedCharacterMessage() : QString();
        if (!refused.isEmpty()) {
            m_closeRequested = false;
            m_tabWidget->setCurrentIndex(index);
            messageBoxes().show({MessageBoxRequest::Icon::None, tr("Error"), refused});
            return;
        }
    }
    // The installable options first; the rest only when their write worked.
    if (m_printerTab->installableOptionsChanged() && !writeInstallableOptions())
        return;
    if (writeTolpoptions()) {
        showSuccessMessage();
    } else {
        // The window stays open over the box: nothing says the settings were applied.
        m_closeRequested = false;
    }
}

void OrvDialog::accept()
{
    slotButtonApply();
    if (m_closeRequested)
        QDialog::accept();
}

void OrvDialog::showSuccessMessage()
{
    messageBoxes().show({MessageBoxRequest::Icon::None, tr("Success"), tr("Settings applied.")});
}

bool OrvDialog::writeInstallableOptions()
{
    const PrivilegedWrite write{m_state.ppdWriterPath, m_state.queueName,
                                installableArguments(m_printerTab->installableChoices()),
                                m_state.limits.privilegedWriterMs};
    PasswordPrompt prompt(write, m_state.limits.sudoResetMs, m_services, m_closeRequested);
    prompt.exec();
    if (!prompt.authorized())
        return false;
    commitInstallableOptions();
    return true;
}

void OrvDialog::commitInstallableOptions()
{
    m_printerTab->saveInstallableState();
}

void OrvDialog::enableInstalledOptions()
{
    for (Tab* page : std::as_const(m_tabs))
        page->enableInstalledOptions();
}

void OrvDialog::setConstraints(int)
{
    ppd_file_t* ppd = m_state.currentPpd.get();
    if (!ppd)
        return;
    for (Tab* page : std::as_const(m_tabs))
        page->setConflicted(false);
    // What the installed options rule out moves first, so the check sees the result.
    for (Tab* page : std::as_const(m_tabs))
        page->enableInstalledOptions();

    cups_option_t* conflicts = nullptr;
    const int count = cupsGetConflicts(ppd, "", "", &conflicts);
    for (Tab* page : std::as_const(m_tabs)) {
        if (!page->isSupported())
            continue;
        const int index = m_tabWidget->indexOf(page);
        page->checkInputConstraints();
        page->clearConstraintMarks();
        m_tabWidget->setTabIcon(index, page->tabIcon());
        for (int i = 0; i < count; ++i)
            page->markConstraint(QString::fromUtf8(conflicts[i].name), QString::fromUtf8(conflicts[i].value));
        page->markLinkedConstraints();
        if (page->hasConflict())
            m_tabWidget->setTabIcon(index, page->tabConstraintIcon());
    }
    cupsFreeOptions(count, conflicts);

    bool consistent = true;
    for (Tab* page : std::as_const(m_tabs))
        consistent = consistent && !page->hasConflict();
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(consistent);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(consistent);
    m_saveAsButton->setEnabled(consistent);
    m_state.settingsConsistent = consistent;
}

void OrvDialog::setConstraints()
{
    setConstraints(0);
}

void OrvDialog::setConstraints(bool)
{
    setConstraints(0);
}

void OrvDialog::setConstraints(const QString&)
{
    setConstraints(0);
}

bool OrvDialog::focusNextPrevChild(bool)
{
    return false;
}

void OrvDialog::styleTabBar()
{
    QPalette pal = m_tabWidget->palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(245, 245, 245, 229)));
    m_tabWidget->setPalette(pal);
    m_tabWidget->orvTabBar()->setIconSize(QSize(28, 28));
    // On the bar, whose parts its rules are for: on the tab widget the sheet
    // would restyle every page.
    m_tabWidget->orvTabBar()->setStyleSheet(kTabBarStyle);
}

void linkSharedOptionWidgets(const QList<Tab*>& tabs)
{
    QHash<QString, QWidget*> first;
    for (Tab* page : tabs) {
        const KeywordWidgets widgets = page->optionWidgetMap();
        for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
            QWidget* seen = first.value(it.key());
            if (!seen) {
                first.insert(it.key(), it.value());
                continue;
            }
            if (it.key() == QLatin1String("Tosp"))
                continue;
            // Both ends are checked: a widget of another kind is left alone.
            if (auto* combo = qobject_cast<ComboBoxEx*>(it.value())) {
                if (auto* firstCombo = qobject_cast<ComboBoxEx*>(seen)) {
                    QObject::connect(combo, &QComboBox::currentIndexChanged, firstCombo, &QComboBox::setCurrentIndex);
                    QObject::connect(firstCombo, &QComboBox::currentIndexChanged, combo, &QComboBox::setCurrentIndex);
                }
            } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
                if (auto* firstBox = qobject_cast<QCheckBox*>(seen)) {
                    QObject::connect(box, &QCheckBox::clicked, firstBox, &QCheckBox::setChecked);
                    QObject::connect(firstBox, &QCheckBox::clicked, box, &QCheckBox::setChecked);
                }
            }
        }
    }
}
