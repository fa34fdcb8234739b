#include "settings/dialogs/OrvDialog.h"

#include "settings/core/AppState.h"
#include "settings/core/CupsVersion.h"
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
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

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
    m_state.cupsVersion = queryCupsVersion(m_services.runner);

    setFixedSize(800, 735);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);

    // The background picture fills the window; without it the window keeps its colour.
    const QPixmap background(QStringLiteral(":/icons/background"));
    if (!background.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::All, QPalette::Window, QBrush(background));
        setPalette(pal);
    }

    m_printerTab = new PrinterTab(this);
    m_generalTab = new GeneralTab(this);
    m_bookletTab = new BookletTab(this);
    m_finishingTab = new FinishingTab(this);
    m_imagingTab = new ImagingTab(this);
    m_publishingTab = new PublishingTab(this);
    m_jobTab = new JobTab(this);
    m_watermarkTab = new WatermarkTab(this);
    m_tabs = {m_printerTab, m_generalTab, m_bookletTab, m_finishingTab,
              m_imagingTab, m_publishingTab, m_jobTab, m_watermarkTab};
    linkSharedOptionWidgets(m_tabs);

    m_saveAsButton = unfocusedButton(tr("Save As..."));
    m_saveAsButton->setEnabled(false);
    m_saveAsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_profilesButton = unfocusedButton(tr("Profiles") + QStringLiteral("..."));
    m_profilesButton->setEnabled(false);

    m_tabWidget = new OrvTabWidget;
    m_tabWidget->setTabPosition(QTabWidget::West);
    m_tabWidget->setIconSize(QSize(30, 30));
    for (Tab* page : m_tabs) {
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
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &OrvDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &OrvDialog::reject);

    m_aboutButton = new QPushButton;
    m_aboutButton->setFocusPolicy(Qt::NoFocus);
    if (editionShowsLogo(m_state.edition)) {
        m_aboutButton->setIcon(QIcon(QStringLiteral(":/icons/logo")));
        m_aboutButton->setIconSize(QSize(148, 32));
        m_aboutButton->setStyleSheet(QStringLiteral("padding-left: -100px; border: none; outline: none;"));
    } else {
        m_aboutButton->setText(tr("About"));
        m_aboutButton->setFixedWidth(100);
    }

    setStyleSheet(QStringLiteral("ComboBoxEx { padding-left: 4px } "));

    grid->addWidget(m_tabWidget, 1, 1, 1, 8);
    grid->addWidget(m_saveAsButton, 2, 6, 1, 2, Qt::AlignRight);
    grid->addWidget(m_profilesButton, 2, 8, 1, 1);
    grid->addItem(new QSpacerItem(1, 50, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 1, 1, 3);
    grid->addWidget(m_aboutButton, 4, 1, 1, 3, Qt::AlignBottom);
    grid->addWidget(m_buttonBox, 4, 4, 1, 5, Qt::AlignRight | Qt::AlignBottom);

    setWindowTitle(m_state.edition == Edition::Maker ? tr("Orvalin Setora") : tr("Setora"));
    styleTabBar();
    m_buttonBox->button(QDialogButtonBox::Ok)->clearFocus();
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

void OrvDialog::enableInstalledOptions()
{
    for (Tab* page : m_tabs)
        page->enableInstalledOptions();
}

void OrvDialog::setConstraints(int)
{
    // The pages' marks are in place when this runs; the check of the marked
    // PPD's conflicts and the pages' own inputs is not wired to the pages yet.
}

void OrvDialog::setConstraints(bool)
{
    setConstraints(0);
}

void OrvDialog::setConstraints(const QString&)
{
    setConstraints(0);
}

void OrvDialog::setConstraints()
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
    m_tabWidget->setStyleSheet(kTabBarStyle);
}

void linkSharedOptionWidgets(const QList<Tab*>& tabs)
{
    QHash<QString, QWidget*> first;
    for (Tab* page : tabs) {
        const QHash<QString, QWidget*> widgets = page->optionWidgetMap();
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
