/*
 * The "Job" settings page, covering job storage under OCCollate1 (with access code, box number and
 * box password), job accounting, a custom job name with an overwrite choice, e-mail notification
 * and user login. The constructor builds, lays out and wires the widgets once. loadSettings then
 * fills them from the current PPD and the settings file with signals held back, enabling each
 * feature by its PPD option or "Supports…" attribute. User edits emit optionChanged and run verify
 * slots that put messages on the captions. ppdOptions and extraSettings turn the widget states
 * back into keyword maps. m_accountIds holds the stored account IDs and is replaced whole when the
 * account dialog is accepted.
 */
#include "settings/pages/JobTab.h"

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/SettingsFiles.h"
#include "settings/pages/job/JobEmail.h"
#include "settings/pages/job/JobHeaderFields.h"
#include "settings/pages/job/JobName.h"
#include "settings/pages/job/JobStorage.h"
#include "settings/pages/job/UserLogin.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/LazyIcon.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstring>

using namespace orv::ppd;

namespace {

// A plain separator, created without a parent; the page's layouts take it over when it is added.
QFrame* line(QFrame::Shape shape)
{
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

// If the resource cannot be loaded, the QPixmap is null and the label shows nothing.
QLabel* picture(const QString& path, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(path));
    return label;
}

// The keyword the option's default names, also when no choice has it (a
// "Custom." default carries its value in the keyword).
QString defaultKeyword(const ppd_option_t* option)
{
    // A missing option gives a null QString rather than the text of any choice.
    return option ? QString::fromUtf8(option->defchoice) : QString();
}

} // namespace

// Widgets must exist before layOut places them and before connectWidgets wires them.
JobTab::JobTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("job");
    createWidgets();
    layOut();
    connectWidgets();
    // Index 0 is "Application defined", so the custom name field starts disabled and empty until
    // the mode changes.
    enableCustomJobNameSettings(0);
}

void JobTab::initTabName()
{
    m_pageName = tr("Job");
    m_pageName = tabName();
}

QIcon JobTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-job.svg"));
}

QIcon JobTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-job-constraint.svg"));
}

void JobTab::createWidgets()
{
    m_pageName += tr("Job");
    const QString colon = QStringLiteral(":");
    // A disabled field gets a translucent grey background, so a switched-off input reads as
    // unavailable.
    setStyleSheet(QStringLiteral("QLineEdit:disabled{background-color: rgba(204, 204, 204, 100) }"));

    m_jobSettingsCaption = new QLabel(tr("Job settings") + colon, this);
    m_storageModeCombo = new ComboBoxEx(this);
    // Equal minimum and maximum fix the combo at 180 pixels, so storage items of different lengths
    // do not reflow the left column.
    m_storageModeCombo->setMinimumWidth(180);
    m_storageModeCombo->setMaximumWidth(180);
    m_accessCodeCaption = new QLabel(tr("Access code") + colon, this);
    m_accessCodeEdit = new QLineEdit(this);
    m_accessCodeEdit->setMaxLength(4);
    m_accessCodeEdit->setEchoMode(QLineEdit::Password);
    // The code goes into the device's job header: digits only.
    m_accessCodeEdit->setValidator(patternValidator(QStringLiteral("[0-9]{0,4}"), this));
    m_boxNumberCaption = new QLabel(tr("Box number") + colon, this);
    // Four digits at most; extraSettings left-pads the number with zeros, so a typed "7" is
    // written as "0007".
    m_boxNumberEdit = new QLineEdit(this);
    m_boxNumberEdit->setMaxLength(4);
    m_boxNumberEdit->setValidator(patternValidator(QStringLiteral("[0-9]{0,4}"), this));
    m_boxPasswordCaption = new QLabel(tr("Password") + colon, this);
    m_boxPasswordEdit = new QLineEdit(this);
    m_boxPasswordEdit->setEchoMode(QLineEdit::Password);
    m_boxPasswordEdit->setMaxLength(16);
    // Up to 16 characters, with no double quote and none of the pattern's excluded set. This field
    // is also one of the header fields that connectWidgets hands to showRefusedCharacters.
    m_boxPasswordEdit->setValidator(headerFieldValidator(QStringLiteral("[^\"%1]{0,16}").arg(kNoControl), this));

    m_accountingCaption = new QLabel(tr("Job accounting") + colon, this);
    m_accountingModeCombo = new ComboBoxEx(this);
    // The accounting mode is read back by index against kTypedAccountId and kListedAccountId, and
    // retranslateUi re-adds these items in the same order.
    m_accountingModeCombo->addItems({tr("Use specific account ID"), tr("Select account ID")});
    m_storageSwitch = new OrvCheckBoxButton(this, QStringLiteral("storage"), lazyIcon(QStringLiteral(":/icons/storage.svg")));
    m_accountingPicture = picture(QStringLiteral(":/icons/jobaccounting.svg"), this);
    m_accountIdEdit = new QLineEdit(this);
    m_accountIdEdit->setMaxLength(8);
    // Account IDs are digits only, eight at most.
    m_accountIdEdit->setValidator(patternValidator(QStringLiteral("[0-9]{0,8}"), this));
    m_selectAccountCaption = new QLabel(tr("Select account ID"), this);
    m_accountListCombo = new ComboBoxEx(this);
    // The width fits the IDs that are in the list when it is first shown.
    m_accountListCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_accountListButton = new QPushButton(tr("Account ID List"), this);
    m_accountingSwitch =
        new OrvCheckBoxButton(this, QStringLiteral("accounting"), lazyIcon(QStringLiteral(":/icons/accounting.svg")));

    m_jobNameCaption = new QLabel(tr("Job name") + colon, this);
    m_jobNamePicture = picture(QStringLiteral(":/icons/name.svg"), this);
    m_jobNameModeCombo = new ComboBoxEx(this);
    // Index 1 is the custom mode: enableCustomJobNameSettings tests for 1, while the other checks
    // use kCustomJobName.
    m_jobNameModeCombo->addItems({tr("Application defined"), tr("Custom")});
    m_jobNameEdit = new QLineEdit(this);
    // No setMaxLength is set here, so the pattern alone limits the name to 64 characters. The
    // first character may be neither a space nor a double quote.
    m_jobNameEdit->setValidator(
        patternValidator(QStringLiteral("^[^\" %1][^\"%1]{0,63}$").arg(kNoControl), this));
    // A line break in the translation becomes <br>, so the rich-text caption can wrap over two
    // lines.
    m_overwriteCaption = new QLabel(
        QStringLiteral("<font>") + tr("Overwrite job name:").replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
            QStringLiteral("</font>"),
        this);
    m_overwriteCombo = new ComboBoxEx(this);
    m_overwriteCombo->addItems({tr("Use job name + date and time"), tr("Replace existing file")});
    m_overwriteCombo->setMinimumWidth(200);
    m_overwriteCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_emailCaption = new QLabel(QStringLiteral("<font>") +
                                    tr("Job e-mail notification").replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                                    colon + QStringLiteral("</font>"),
                                this);
    m_emailEdit = new QLineEdit(this);
    m_emailEdit->setMaxLength(128);
    m_emailEdit->setValidator(patternValidator(QStringLiteral("[^%1]{0,128}").arg(kNoControl), this));
    m_emailSwitch = new OrvCheckBoxButton(this, QStringLiteral("email"), lazyIcon(QStringLiteral(":/icons/email.svg")));

    m_loginCaption = new QLabel(tr("User Login") + colon, this);
    m_loginNameCaption = new QLabel(tr("Name:"), this);
    m_loginNameEdit = new QLineEdit(this);
    m_loginNameEdit->setMaxLength(64);
    // Same pattern as the job name, but it is a header-field validator with an explicit
    // 64-character limit, so refused characters are reported on the login caption.
    m_loginNameEdit->setValidator(
        headerFieldValidator(QStringLiteral("^[^\" %1][^\"%1]{0,63}$").arg(kNoControl), this));
    m_loginPasswordCaption = new QLabel(tr("Password:"), this);
    m_loginPasswordEdit = new QLineEdit(this);
    m_loginPasswordEdit->setMaxLength(64);
    m_loginPasswordEdit->setEchoMode(QLineEdit::Password);
    m_loginPasswordEdit->setValidator(headerFieldValidator(QStringLiteral("[^\"%1]{0,64}").arg(kNoControl), this));
    m_loginSwitch = new OrvCheckBoxButton(this, QStringLiteral("login"), lazyIcon(QStringLiteral(":/icons/user.svg")));

    // The strings are the keys that loadJobSettings reads and extraSettings writes, for example
    // "CustomBox" for the box number field.
    nameWidgets({{m_storageSwitch, "StorageSwitch"}, {m_accessCodeEdit, "AccessCode"}, {m_boxNumberEdit, "CustomBox"},
                 {m_boxPasswordEdit, "CustomBoxPassword"}, {m_accountingSwitch, "AccountingSwitch"},
                 {m_accountingModeCombo, "AccountingMode"}, {m_accountIdEdit, "CustomAccountID"},
                 {m_jobNameModeCombo, "JobNameMode"}, {m_jobNameEdit, "CustomJobName"},
                 {m_emailSwitch, "EmailSwitch"}, {m_emailEdit, "EMailNotification"}, {m_loginSwitch, "LoginSwitch"},
                 {m_loginNameEdit, "UserLoginName"}, {m_loginPasswordEdit, "UserLoginPass"}});
    m_storageSwitch->setCaption(m_jobSettingsCaption);
    m_accountingSwitch->setCaption(m_accountingCaption);
    m_emailSwitch->setCaption(m_emailCaption);
    m_loginSwitch->setCaption(m_loginCaption);
    // OCCollate1 is the page's only PPD option bound to a widget. OmManagment registers just its
    // caption and a dependent picture, which is why layOut keeps that picture although it is
    // hidden.
    m_optionWidgets.insert(QStringLiteral("OCCollate1"), m_storageModeCombo);
    m_labelWidgets.insert(QStringLiteral("OCCollate1"), m_jobSettingsCaption);
    m_labelWidgets.insert(QStringLiteral("OmManagment"), m_accountingCaption);
    m_dependentWidgets.insert(QStringLiteral("OmManagment"), m_accountingPicture);
    // Only the storage and accounting switches join this list; resetDisabledTab turns the e-mail
    // and login switches off on its own.
    m_checkBoxButtons.append(m_storageSwitch);
    m_checkBoxButtons.append(m_accountingSwitch);

    const QString noDefault = QStringLiteral("no_default");
    m_storageSwitch->addLinkedWidget(m_storageModeCombo, tr("None"));
    // The casts give the braced list a single element type, which std::initializer_list deduction
    // requires.
    for (QWidget* widget : {static_cast<QWidget*>(m_accessCodeCaption), static_cast<QWidget*>(m_accessCodeEdit),
                            static_cast<QWidget*>(m_boxNumberCaption), static_cast<QWidget*>(m_boxNumberEdit),
                            static_cast<QWidget*>(m_boxPasswordCaption), static_cast<QWidget*>(m_boxPasswordEdit)})
        m_storageSwitch->addLinkedWidget(widget, noDefault);
    for (QWidget* widget : {static_cast<QWidget*>(m_accountingModeCombo), static_cast<QWidget*>(m_accountIdEdit),
                            static_cast<QWidget*>(m_selectAccountCaption), static_cast<QWidget*>(m_accountListCombo),
                            static_cast<QWidget*>(m_accountListButton)})
        m_accountingSwitch->addLinkedWidget(widget, noDefault);
    // The e-mail switch has no linked widgets; jobEMailNotificationToggle enables and clears its
    // field instead.
    for (QWidget* widget : {static_cast<QWidget*>(m_loginNameCaption), static_cast<QWidget*>(m_loginNameEdit),
                            static_cast<QWidget*>(m_loginPasswordCaption), static_cast<QWidget*>(m_loginPasswordEdit)})
        m_loginSwitch->addLinkedWidget(widget, noDefault);
}

// Two columns split by a vertical line. Widgets that are never shown together share grid cells.
void JobTab::layOut()
{
    auto* left = new QGridLayout;
    left->addWidget(m_jobSettingsCaption, 0, 0, 1, 2);
    left->addWidget(m_storageSwitch, 1, 0, 2, 1);
    left->addWidget(m_storageModeCombo, 1, 1, 1, 4);
    // Box number and access code share rows 2 and 3; showStorageInputs shows whichever set the
    // storage mode asks for.
    left->addWidget(m_boxNumberCaption, 2, 1, 1, 2);
    left->addWidget(m_accessCodeCaption, 2, 1, 1, 2);
    left->addWidget(m_boxNumberEdit, 3, 1, 1, 2);
    left->addWidget(m_accessCodeEdit, 3, 1, 1, 2);
    left->addWidget(m_boxPasswordCaption, 4, 1, 1, 2);
    left->addWidget(m_boxPasswordEdit, 5, 1, 1, 2);
    left->addWidget(line(QFrame::HLine), 8, 0, 1, 6);
    left->addWidget(m_accountingCaption, 9, 0, 1, 4);
    left->addWidget(m_accountingSwitch, 10, 0, 2, 1);
    left->addWidget(m_accountingModeCombo, 10, 1);
    // The typed ID field and the ID list share a cell; selectJobAccount shows one of the two by
    // accounting mode.
    left->addWidget(m_accountIdEdit, 11, 1);
    left->addWidget(m_accountListCombo, 11, 1);
    left->addWidget(m_accountListButton, 12, 1);
    left->addWidget(line(QFrame::HLine), 14, 0, 1, 6);
    left->addWidget(m_loginCaption, 15, 0, 1, 2);
    left->addWidget(m_loginSwitch, 16, 0, 2, 1);
    left->addWidget(m_loginNameCaption, 16, 1);
    left->addWidget(m_loginNameEdit, 17, 1);
    left->addWidget(m_loginPasswordCaption, 18, 1);
    left->addWidget(m_loginPasswordEdit, 19, 1);
    // The stretch in the last column and the last row keeps the grid packed into the top-left
    // corner.
    left->setColumnStretch(5, 1);
    left->setRowStretch(20, 1);

    auto* right = new QGridLayout;
    right->addWidget(m_jobNameCaption, 0, 0, 1, 2);
    right->addWidget(m_jobNamePicture, 1, 0, 2, 1);
    right->addWidget(m_jobNameModeCombo, 1, 1);
    right->addWidget(m_jobNameEdit, 2, 1);
    right->addWidget(m_overwriteCaption, 3, 1, 1, 5);
    right->addWidget(m_overwriteCombo, 4, 1, 2, 1);
    right->addWidget(line(QFrame::HLine), 6, 0, 1, 7);
    right->addWidget(m_emailCaption, 7, 0, 2, 5);
    right->addWidget(m_emailSwitch, 9, 0, 2, 1);
    right->addWidget(m_emailEdit, 9, 1);
    right->setColumnStretch(13, 1);
    right->setRowStretch(14, 1);

    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    // With stretch 1 on the separator and none on the two grids, spare width goes to the
    // separator's slot between the columns.
    box->addWidget(line(QFrame::VLine), 1);
    box->addLayout(right);

    // These start hidden; selectJobAccount shows the right ones when settings are loaded.
    m_accountIdEdit->hide();
    m_accountListCombo->hide();
    m_accountListButton->hide();
    // Kept for their enabled states, outside every layout: shown, they would
    // lie over the page's first caption.
    m_accountingPicture->hide();
    m_selectAccountCaption->hide();
}

// Slots on one signal run in connection order. When the name mode changes, for instance,
// optionChanged fires first, then the field is enabled or cleared, and only then does
// verifyjobName check the field's updated text.
void JobTab::connectWidgets()
{
    // Qt honours UniqueConnection only for member-function targets, and those are the only targets
    // it is used with here.
    const auto unique = Qt::UniqueConnection;
    // What the constraint check must see leaves through the page's signal.
    const auto changed = &JobTab::optionChanged;

    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, changed);
    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::enableCustomJobNameSettings);
    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::verifyjobName);
    connect(m_accountingSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    // The dialog is created on first use, filled with the current IDs, and only then refreshes its
    // buttons and table.
    connect(m_accountListButton, &QPushButton::clicked, this, [this] {
        showCustomAccountIDDialog();
        accountList()->updateButtons();
        accountList()->loadTable();
    });
    connect(m_accountIdEdit, &QLineEdit::textEdited, this, changed, unique);
    connect(m_accountIdEdit, &QLineEdit::textEdited, this, &JobTab::verifySpecificJobAccountID);
    // selectJobAccount runs first and clears a typed ID when list mode is chosen, so the later
    // verification does not judge stale text.
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::selectJobAccount, unique);
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, changed, unique);
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::verifySpecificJobAccountID,
            unique);
    // Switching accounting off makes the verifier clear the typed ID and the caption's mark.
    connect(m_accountingSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::verifySpecificJobAccountID);
    connect(m_loginSwitch, &OrvCheckBoxButton::toggled, this, changed);
    connect(m_loginSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::toggleUserLogin);
    // textChanged also fires on programmatic setText and clear, unlike the textEdited used for the
    // other fields. For this reason loadUserLogin blocks both fields while it fills them.
    for (QLineEdit* field : {m_loginNameEdit, m_loginPasswordEdit}) {
        connect(field, &QLineEdit::textChanged, this, changed);
        connect(field, &QLineEdit::textChanged, this, &JobTab::verifyUserLogin);
    }
    // A character the job header cannot carry stays as typed, and the caption
    // says why for as long as the field holds it; the page is then in conflict.
    const std::pair<QLineEdit*, QLabel*> headerFields[] = {
        {m_loginNameEdit, m_loginCaption}, {m_loginPasswordEdit, m_loginCaption}, {m_boxPasswordEdit, m_boxPasswordCaption}};
    for (const auto& [field, caption] : headerFields)
        showRefusedCharacters(field, caption,
                              [](char32_t c) { return c == U'"' ? doubleQuoteMessage() : refusedCharactersMessage(); });
    connectOptionWidgets();
    // The toggle handler resets the mode before optionChanged reports the change.
    connect(m_storageSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::toggleJobSettingsCheckBox, unique);
    connect(m_storageSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    // textEdited comes only from typing, so the loaders' setText calls and the clears in
    // toggleJobSettingsInput do not emit optionChanged.
    for (QLineEdit* field : {m_accessCodeEdit, m_boxNumberEdit, m_boxPasswordEdit, m_jobNameEdit})
        connect(field, &QLineEdit::textEdited, this, changed, unique);
    connect(m_jobNameEdit, &QLineEdit::textEdited, this, &JobTab::verifyjobName);
    // By index: an item greyed out by the installed options changes its data,
    // which a text signal would report as a change of mode.
    connect(m_storageModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { toggleJobSettingsInput(m_storageModeCombo->currentText()); });
    connect(m_storageModeCombo, &QComboBox::currentIndexChanged, this, changed, unique);
    // textChanged also fires when jobEMailNotificationToggle clears the field, so the e-mail check
    // runs again after every toggle.
    connect(m_emailEdit, &QLineEdit::textChanged, this, changed, unique);
    connect(m_emailEdit, &QLineEdit::textChanged, this, &JobTab::verifyJobEmail);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::jobEMailNotificationToggle);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::verifyJobEmail);
}

// Only an attribute whose value is exactly "True" counts; "true" or "True " do not. Without a
// current PPD the answer is false.
bool JobTab::supportsAttribute(const char* name) const
{
    ppd_file_t* ppd = currentPpd();
    if (!ppd)
        return false;
    ppd_attr_t* attr = ppdFindAttr(ppd, name, nullptr);
    return attr && attr->value && std::strcmp(attr->value, "True") == 0;
}

// Either the OCCollate1 option or any one of the five attributes set to exactly "True" makes the
// page supported.
bool JobTab::isSupported() const
{
    if (currentPpdHasOption({"OCCollate1"}))
        return true;
    for (const char* feature :
         {"JobFinishNotice", "SupportsUserLogin", "SupportsCustomJobName", "SupportsPrivatePrint", "SupportsCustomBox"}) {
        if (supportsAttribute(feature))
            return true;
    }
    return false;
}

// Order matters here. Storage choices are updated before loadJobSettings selects among them, and
// enableJobFeatures settles the accounting switch's enabled state before loadJobAccounting tests
// it.
void JobTab::loadSettings()
{
    blockOptionSignals(true);
    // These blockers last until the method returns, after blockOptionSignals(false). Mode changes
    // made while loading therefore run none of their slots; the loaders set the dependent states
    // themselves.
    const QSignalBlocker accountingBlocker(m_accountingModeCombo);
    const QSignalBlocker nameBlocker(m_jobNameModeCombo);
    initTabName();
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    loadOptionWidgets();
    updateJobStorageChoices();
    enableJobFeatures();
    loadJobSettings();
    loadJobAccounting();
    loadUserLogin();
    markAllOptions();
    verifyJobEmail();
    blockOptionSignals(false);
}

// Each feature follows its own source: e-mail and job-name widgets follow exact "True" attributes,
// and accounting follows the presence of OmManagment. The job name field is left for
// loadJobSettings.
void JobTab::enableJobFeatures()
{
    const bool email = supportsAttribute("JobFinishNotice");
    for (QWidget* widget : {static_cast<QWidget*>(m_emailSwitch), static_cast<QWidget*>(m_emailEdit),
                            static_cast<QWidget*>(m_emailCaption)})
        widget->setEnabled(email);
    const bool jobName = supportsAttribute("SupportsCustomJobName");
    for (QWidget* widget : {static_cast<QWidget*>(m_jobNameModeCombo), static_cast<QWidget*>(m_jobNameCaption),
                            static_cast<QWidget*>(m_jobNamePicture), static_cast<QWidget*>(m_overwriteCombo),
                            static_cast<QWidget*>(m_overwriteCaption)})
        widget->setEnabled(jobName);
    if (!currentOption(QStringLiteral("OmManagment"))) {
        // Without the option the switch is unchecked and locked, so extraSettings writes no
        // accounting keys.
        m_accountingSwitch->setChecked(false);
        m_accountingSwitch->setEnabled(false);
    } else {
        m_accountingSwitch->setEnabled(true);
    }
}

void JobTab::loadJobSettings()
{
    // Option lookups ignore case here: the e-mail option is "EMail" or "Email".
    ppd_file_t* ppd = currentPpd();
    // Not found, or with no PPD at all, e-mail is switched off and the field emptied.
    ppd_option_t* email = ppd ? ppdFindOption(ppd, "EMail") : nullptr;
    if (!email) {
        m_emailSwitch->setChecked(false);
        m_emailEdit->setEnabled(false);
        m_emailEdit->clear();
    } else {
        // The stored setting and the PPD default decide together whether notification is on and
        // which address is shown.
        const EmailNotice notice =
            loadedEmailNotice(settingsValue(QStringLiteral("EMailNotification")), defaultKeyword(email));
        m_emailSwitch->setChecked(notice.on);
        m_emailEdit->setEnabled(notice.on);
        m_emailEdit->setText(notice.address);
    }
    verifyJobEmail();

    // The same stored JobDate value feeds both the name choice and the overwrite choice.
    const QString jobDate = settingsValue(QStringLiteral("JobDate"));
    const JobNameChoice name = loadedJobName(settingsValue(QStringLiteral("CustomJobName")), jobDate,
                                             defaultKeyword(ppd ? ppdFindOption(ppd, "JobName") : nullptr));
    if (name.custom) {
        m_jobNameModeCombo->setCurrentIndex(kCustomJobName);
        m_jobNameEdit->setEnabled(true);
        m_jobNameEdit->setText(name.name);
    } else {
        m_jobNameModeCombo->setCurrentIndex(kApplicationJobName);
        m_jobNameEdit->clear();
        m_jobNameEdit->setEnabled(false);
    }
    const bool replace =
        replacesExistingJob(jobDate, defaultKeyword(ppd ? ppdFindOption(ppd, "JobDate") : nullptr));
    // Item 1 is "Replace existing file".
    m_overwriteCombo->setCurrentIndex(replace ? 1 : 0);

    updateJobStorageChoices();
    // With no stored OCCollate1, the PPD default choice is selected and storage switched on, but
    // only if the combo shows that choice's text. A default of None is turned back off by
    // loadJobStorageMode.
    if (ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
        storage && settingsValue(QStringLiteral("OCCollate1")).isNull()) {
        if (ppd_choice_t* def = defaultChoice(storage)) {
            const int item = m_storageModeCombo->findText(choiceText(def));
            if (item >= 0) {
                m_storageModeCombo->setCurrentIndex(item);
                m_storageSwitch->setChecked(true);
            }
        }
    }
    // When the text is missing, findText gives -1 and the combo ends with no current item.
    auto select = [this](const QString& text) { m_storageModeCombo->setCurrentIndex(m_storageModeCombo->findText(text)); };
    // Later stored modes override earlier ones: a stored PrivatePrint wins over JobStorage, and
    // CustomBox wins over both.
    if (!settingsValue(QStringLiteral("JobStorage")).isNull())
        select(jobStorageText());
    if (!settingsValue(QStringLiteral("PrivatePrint")).isNull())
        select(privatePrintText());
    if (const QString code = settingsValue(QStringLiteral("AccessCode")); !code.isNull())
        m_accessCodeEdit->setText(code);
    // The box number is loaded only while the combo still offers the custom box mode;
    // updateJobStorageChoices may have removed it.
    if (const QString box = settingsValue(QStringLiteral("CustomBox"));
        !box.isNull() && m_storageModeCombo->findText(customBoxText()) >= 0) {
        select(customBoxText());
        m_boxNumberEdit->setText(box);
    }
    if (const QString password = settingsValue(QStringLiteral("CustomBoxPassword")); !password.isNull())
        m_boxPasswordEdit->setText(password);
    // The final text decides the switch state and which input fields show.
    loadJobStorageMode(m_storageModeCombo->currentText());
}

// The display text of OCCollate1's "JobStorage" choice, used to recognise that mode in the combo.
// It is empty when the option or the choice is missing.
QString JobTab::jobStorageText() const
{
    ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
    ppd_choice_t* choice = storage ? findChoice(storage, QStringLiteral("JobStorage")) : nullptr;
    return choice ? choiceText(choice) : QString();
}

// Falls back to the first item when proof-and-hold is not in the list.
void JobTab::selectProofAndHold()
{
    const int item = m_storageModeCombo->findText(proofAndHoldText());
    m_storageModeCombo->setCurrentIndex(item >= 0 ? item : 0);
}

// Without OCCollate1 the switch is locked off. Otherwise a stored or default "None" turns it off
// and selects proof-and-hold. Any mode other than the three text-matched modes turns it on.
// Whenever the mode needs a code or a box, the switch ends up on, whatever the earlier branches
// decided.
void JobTab::loadJobStorageMode(const QString& mode)
{
    ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
    if (!storage) {
        m_storageSwitch->setEnabled(false);
        m_storageSwitch->setChecked(false);
    } else {
        m_storageSwitch->setEnabled(true);
        const QString value = settingsValue(QStringLiteral("OCCollate1"));
        if (value == QLatin1String("None") || (value.isNull() && defaultKeyword(storage) == QLatin1String("None"))) {
            m_storageSwitch->setChecked(false);
            const int item = m_storageModeCombo->findText(proofAndHoldText());
            if (item >= 0)
                m_storageModeCombo->setCurrentIndex(item);
        } else if (mode != jobStorageModeText() && mode != privatePrintText() && mode != customBoxText()) {
            m_storageSwitch->setChecked(true);
        }
    }
    const StorageInputs inputs = storageInputs(mode, jobStorageText());
    showStorageInputs(inputs.code, inputs.box);
    if (inputs.code || inputs.box)
        m_storageSwitch->setChecked(true);
}

// The code pair and the four box widgets are shown or hidden independently.
void JobTab::showStorageInputs(bool code, bool box)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_accessCodeCaption), static_cast<QWidget*>(m_accessCodeEdit)})
        widget->setVisible(code);
    for (QWidget* widget : {static_cast<QWidget*>(m_boxNumberCaption), static_cast<QWidget*>(m_boxNumberEdit),
                            static_cast<QWidget*>(m_boxPasswordCaption), static_cast<QWidget*>(m_boxPasswordEdit)})
        widget->setVisible(box);
}

// Private print and custom box are extra combo items, not only PPD choices. They stay only while
// the device marked in Option18 offers them and the PPD's attribute is exactly "True". If the PPD
// lacks an attribute altogether, that item is left as it is.
void JobTab::updateJobStorageChoices()
{
    // If the item is current, the combo moves to item 0 first, so the removal does not leave Qt to
    // pick the next selection.
    auto removeItem = [this](const QString& text) {
        const int item = m_storageModeCombo->findText(text);
        if (item < 0)
            return;
        if (m_storageModeCombo->currentIndex() == item)
            m_storageModeCombo->setCurrentIndex(0);
        m_storageModeCombo->removeItem(m_storageModeCombo->findText(text));
    };
    if (!currentOption(QStringLiteral("OCCollate1"))) {
        removeItem(privatePrintText());
        removeItem(customBoxText());
        return;
    }
    const QString device = markedChoice(currentPpd(), QStringLiteral("Option18"));
    // Nothing is marked for the device, so the extra items are left untouched.
    if (device.isEmpty())
        return;
    if (ppdFindAttr(currentPpd(), "SupportsPrivatePrint", nullptr)) {
        if (deviceOffersPrivatePrint(device) && supportsAttribute("SupportsPrivatePrint")) {
            if (m_storageModeCombo->findText(privatePrintText()) < 0)
                m_storageModeCombo->addItem(privatePrintText());
        } else {
            removeItem(privatePrintText());
        }
    }
    if (ppdFindAttr(currentPpd(), "SupportsCustomBox", nullptr)) {
        if (deviceOffersCustomBox(device) && supportsAttribute("SupportsCustomBox")) {
            if (m_storageModeCombo->findText(customBoxText()) < 0)
                m_storageModeCombo->addItem(customBoxText());
        } else {
            removeItem(customBoxText());
        }
    }
}

// The inputs a mode needs are shown and emptied, so each mode change starts them blank; going from
// private print to job storage, for instance, clears the access code.
void JobTab::toggleJobSettingsInput(const QString& mode)
{
    const QString storageText = jobStorageText();
    StorageInputs inputs = storageInputs(mode, storageText);
    // Without a storage choice, no mode at all asks for the code too.
    inputs.code = inputs.code || (storageText.isEmpty() && mode.isEmpty());
    showStorageInputs(inputs.code, inputs.box);
    if (inputs.code)
        m_accessCodeEdit->clear();
    if (inputs.box) {
        m_boxNumberEdit->clear();
        m_boxPasswordEdit->clear();
    }
}

// Turning storage on changes nothing here. Turning it off selects proof-and-hold while the combo
// is blocked, so its index slots do not run midway. It then marks None in the PPD and updates the
// inputs once.
void JobTab::toggleJobSettingsCheckBox(bool on)
{
    if (on)
        return;
    {
        const QSignalBlocker blocker(m_storageModeCombo);
        selectProofAndHold();
    }
    if (currentPpd() && currentOption(QStringLiteral("OCCollate1")))
        markChoice(currentPpd(), QStringLiteral("OCCollate1"), QStringLiteral("None"));
    toggleJobSettingsInput(m_storageModeCombo->currentText());
}

// The address is cleared both ways, so switching off and on again loses what was typed.
void JobTab::jobEMailNotificationToggle(bool on)
{
    m_emailEdit->setEnabled(on);
    m_emailEdit->clear();
}

// Index 1 is the custom mode; any other index disables and empties the name field.
void JobTab::enableCustomJobNameSettings(int index)
{
    m_jobNameEdit->setEnabled(index == 1);
    if (index != 1)
        m_jobNameEdit->clear();
}

// Strips non-digits from the access code, so "1a2" becomes "12". setText runs only when the text
// actually changed.
void JobTab::verifyJobStoragePasswordLineEdit()
{
    QString code = m_accessCodeEdit->text();
    code.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    if (code != m_accessCodeEdit->text())
        m_accessCodeEdit->setText(code);
}

// The address is checked only while notification is on; switched off, the caption's mark is
// cleared.
void JobTab::verifyJobEmail()
{
    const QString message = m_emailSwitch->isChecked() ? emailAddressProblem(m_emailEdit->text()) : QString();
    setLabelConstraint(m_emailCaption, message, !message.isEmpty());
}

// A missing name means custom mode with an empty field.
void JobTab::verifyjobName()
{
    const bool missing = m_jobNameModeCombo->currentIndex() == kCustomJobName && m_jobNameEdit->text().isEmpty();
    setLabelConstraint(m_jobNameCaption, jobNameMessage(), missing);
}

// The mark is cleared first, so with storage off the caption stays clean. Otherwise it shows
// whatever problem the mode and its inputs give.
void JobTab::verifyJobStorage()
{
    setLabelConstraint(m_jobSettingsCaption, QString(), false);
    if (!m_storageSwitch->isChecked())
        return;
    const QString problem = jobStorageProblem(m_storageModeCombo->currentText(), jobStorageText(),
                                              m_accessCodeEdit->text(), m_boxNumberEdit->text(),
                                              m_boxPasswordEdit->text());
    if (!problem.isEmpty())
        setLabelConstraint(m_jobSettingsCaption, problem, true);
}

// If the installable options mark Option18 as "None", storage is forced off and locked, and
// proof-and-hold is marked None in the PPD. The switch is blocked while it goes off, so the toggle
// handler does not run; this method repeats that handler's steps itself.
void JobTab::enableInstalledOptions()
{
    Tab::enableInstalledOptions();
    // Job storage is offered only where the PPD has it: without the option
    // the switch stays off and disabled, and nothing of it is written.
    if (!currentOption(QStringLiteral("OCCollate1"))) {
        m_storageSwitch->setChecked(false);
        m_storageSwitch->setEnabled(false);
        return;
    }
    ppd_file_t* installed = installablePpd();
    // With no installable PPD, or no OCCollate1 in it, the switch is just enabled and no items are
    // greyed.
    if (!installed || !findOption(installed, QStringLiteral("OCCollate1"))) {
        m_storageSwitch->setEnabled(true);
        return;
    }
    enableInstalledComboBox(m_storageModeCombo, findOption(installed, QStringLiteral("OCCollate1")));
    if (findOption(installed, QStringLiteral("Option18")) &&
        markedChoice(installed, QStringLiteral("Option18")) == QLatin1String("None")) {
        {
            const QSignalBlocker blocker(m_storageSwitch);
            m_storageSwitch->setChecked(false);
        }
        m_storageSwitch->setEnabled(false);
        selectProofAndHold();
        if (currentPpd() && currentOption(QStringLiteral("OCCollate1")))
            markChoice(currentPpd(), QStringLiteral("OCCollate1"), QStringLiteral("None"));
    } else {
        m_storageSwitch->setEnabled(true);
    }
}

// For the storage combo, each PPD choice is matched to an item by its text. conflicting is indexed
// by choice, so it must hold one flag per choice. If the current item is ruled out, the page falls
// back to proof-and-hold, updates the inputs and switches storage off.
void JobTab::enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    if (combo != m_storageModeCombo) {
        Tab::enableInstalledComboBox(combo, option);
        return;
    }
    const std::vector<bool> conflicting = installableConflicts(option);
    bool currentRuledOut = false;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        const int item = combo->findText(choiceText(choice));
        if (item < 0)
            continue;
        const bool conflicts = conflicting[i];
        setComboItemUsable(item, combo, conflicts);
        if (conflicts && item == combo->currentIndex())
            currentRuledOut = true;
    }
    if (currentRuledOut) {
        selectProofAndHold();
        toggleJobSettingsInput(combo->currentText());
        m_storageSwitch->setChecked(false);
    }
}

// Rebuilt on every call. OCCollate1 comes from the combo unless the mode is an extra one. Switch
// off overrides it with the first choice's keyword, and this runs after the combo value so the
// override wins. JobDate is inverted: replacing gives "false". A custom name leaves JobName out of
// the map.
SettingsMap JobTab::ppdOptions()
{
    m_optionValues.clear();
    const QString mode = m_storageModeCombo->currentText();
    ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
    if (!isExtraStorageMode(mode) && storage) {
        const QString value = widgetValue(m_storageModeCombo, storage);
        if (!value.isEmpty())
            m_optionValues.replace(QStringLiteral("OCCollate1"), value);
    }
    const bool replace = m_overwriteCombo->currentIndex() == 1;
    m_optionValues.replace(QStringLiteral("JobDate"), replace ? QStringLiteral("false") : QStringLiteral("true"));
    if (!m_storageSwitch->isChecked() && storage && storage->num_choices > 0)
        m_optionValues.replace(QStringLiteral("OCCollate1"), choiceKeyword(&storage->choices[0]));
    m_optionValues.replace(QStringLiteral("Email"),
                           m_emailSwitch->isChecked() ? m_emailEdit->text() : QStringLiteral("off"));
    if (m_jobNameModeCombo->currentIndex() != kCustomJobName)
        m_optionValues.replace(QStringLiteral("JobName"), QStringLiteral("off"));
    return m_optionValues;
}

// The storage mode is recognised by case-insensitive text. Job storage writes an access code only
// when one is given; private print always writes one, even empty. A custom box is zero-padded to
// four digits, e.g. "42" becomes "0042", and the field is updated to match. Accounting keys are
// written only while the switch is enabled; on, with an empty ID, no OmManagment is written at
// all.
SettingsMap JobTab::extraSettings()
{
    SettingsMap settings;
    settings.replace(QStringLiteral("EMailNotification"),
                     m_emailSwitch->isChecked() ? m_emailEdit->text() : QStringLiteral("off"));
    if (m_jobNameModeCombo->currentIndex() == kCustomJobName)
        settings.replace(QStringLiteral("CustomJobName"), m_jobNameEdit->text());
    if (m_overwriteCombo->currentIndex() == 1) {
        settings.replace(QStringLiteral("ReplaceJob"), QStringLiteral("true"));
        settings.replace(QStringLiteral("JobDate"), QStringLiteral("false"));
    }
    if (m_storageSwitch->isChecked()) {
        const QString mode = m_storageModeCombo->currentText();
        const QString code = m_accessCodeEdit->text();
        const QString storageText = jobStorageText();
        if (!storageText.isEmpty() && mode.compare(storageText, Qt::CaseInsensitive) == 0) {
            settings.replace(QStringLiteral("JobStorage"), QStringLiteral("True"));
            settings.replace(QStringLiteral("OCCollate1"), QStringLiteral("JobStorage"));
            if (!code.isEmpty())
                settings.replace(QStringLiteral("AccessCode"), code);
        } else if (mode.compare(privatePrintText(), Qt::CaseInsensitive) == 0) {
            settings.replace(QStringLiteral("PrivatePrint"), QStringLiteral("True"));
            settings.replace(QStringLiteral("OCCollate1"), QStringLiteral("Custom1"));
            settings.replace(QStringLiteral("AccessCode"), code);
        } else if (mode.compare(customBoxText(), Qt::CaseInsensitive) == 0) {
            const QString box = m_boxNumberEdit->text().rightJustified(4, QLatin1Char('0'));
            if (box != m_boxNumberEdit->text())
                m_boxNumberEdit->setText(box);
            settings.replace(QStringLiteral("CustomBox"), box);
            settings.replace(QStringLiteral("CustomBoxPassword"), m_boxPasswordEdit->text());
            settings.replace(QStringLiteral("OCCollate1"), QStringLiteral("Custom2"));
        }
    }

    if (m_accountingSwitch->isEnabled()) {
        QString id;
        // The ID comes from the typed field or from the list, chosen by the accounting mode.
        if (m_accountingSwitch->isChecked())
            id = m_accountingModeCombo->currentIndex() == kTypedAccountId ? m_accountIdEdit->text()
                                                                           : m_accountListCombo->currentText();
        if (!m_accountingSwitch->isChecked()) {
            settings.replace(QStringLiteral("OmManagment"), QStringLiteral("Default"));
        } else if (!id.isEmpty()) {
            settings.replace(QStringLiteral("CustomAccountID"), id);
            settings.replace(QStringLiteral("OmManagment"), id);
        }
    }
    // insert, unlike replace, keeps one entry per line under the same key, and loadJobAccounting
    // reads them all back with values().
    for (const QString& line : accountStoreLines(m_accountIds))
        settings.insert(QStringLiteral("CustomAccountIDStore"), line);

    if (!m_loginSwitch->isChecked()) {
        settings.replace(QStringLiteral("UserLogin"), QStringLiteral("False"));
    } else {
        settings.replace(QStringLiteral("UserLogin"), QStringLiteral("True"));
        // Empty login fields, after loginField's conversion, are left out.
        if (const QString name = loginField(m_loginNameEdit->text()); !name.isEmpty())
            settings.replace(QStringLiteral("UserLoginName"), name);
        if (const QString password = loginField(m_loginPasswordEdit->text()); !password.isEmpty())
            settings.replace(QStringLiteral("UserLoginPass"), password);
    }
    return settings;
}

void JobTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    for (QLabel* caption : {m_accountingCaption, m_loginCaption, m_emailCaption, m_jobNameCaption})
        removeCaptionErrorMarks(caption);
    // A refused character's message comes back with the check while the field holds it.
    removeCaptionErrorMarks(m_boxPasswordCaption);
    m_boxPasswordCaption->setToolTip(QString());
}

// The storage choices are updated and the access code cleaned before the login and accounting
// clash is marked.
void JobTab::checkInputConstraints()
{
    updateJobStorageChoices();
    verifyjobName();
    verifyJobStoragePasswordLineEdit();
    checkLoginAccountingConflict();
}

void JobTab::markLinkedConstraints()
{
    Tab::markLinkedConstraints();
    verifyJobStorage();
    verifyJobEmail();
    verifyUserLogin();
    verifySpecificJobAccountID();
    verifyjobName();
}

// A page that is not supported never reports a conflict. The storage part depends on the tooltip
// that verifyJobStorage leaves, so that check must have run first. E-mail switched on with an
// empty address conflicts even without a message. Once set, m_conflicted is never cleared by this
// method, so a past conflict keeps it true.
bool JobTab::hasConflict() const
{
    if (!isSupported())
        return false;
    const bool conflict = (m_storageSwitch->isChecked() && !m_jobSettingsCaption->toolTip().isEmpty()) ||
                          (m_emailSwitch->isChecked() &&
                           (!m_emailCaption->toolTip().isEmpty() || m_emailEdit->text().isEmpty())) ||
                          (m_loginSwitch->isChecked() &&
                           !userLoginProblem(m_loginNameEdit->text(), m_loginPasswordEdit->text()).isEmpty()) ||
                          customJobNameMissing(m_jobNameModeCombo->currentIndex(), m_jobNameEdit->text()) ||
                          (m_storageSwitch->isChecked() &&
                           jobStorageInputMissing(m_storageModeCombo->currentText(), m_accessCodeEdit->text(),
                                                  m_boxNumberEdit->text())) ||
                          (m_accountingSwitch->isChecked() &&
                           !accountIdProblem(m_accountingModeCombo->currentIndex(), m_accountIdEdit->text(),
                                             m_accountListCombo->currentText())
                                .isEmpty());
    if (conflict) {
        // const_cast lets this const check record that a conflict was found.
        const_cast<JobTab*>(this)->m_conflicted = true;
        return true;
    }
    return m_conflicted;
}

void JobTab::retranslateUi()
{
    // The combos are cleared and refilled with signals blocked, so the index changes run none of
    // their slots and emit no optionChanged.
    const QSignalBlocker b1(m_accountListButton), b7(m_jobNameModeCombo), b8(m_overwriteCombo), b9(m_emailSwitch),
        b10(m_accountingModeCombo);
    const QString colon = QStringLiteral(":");
    m_accountListButton->setText(tr("Account ID List"));
    if (m_accountListDialog)
        m_accountListDialog->retranslateUi();
    m_jobNameCaption->setText(tr("Job name") + colon);
    m_jobNameModeCombo->clear();
    m_jobNameModeCombo->addItems({tr("Application defined"), tr("Custom")});
    m_overwriteCombo->clear();
    m_overwriteCombo->addItems({tr("Use job name + date and time"), tr("Replace existing file")});
    m_accountingModeCombo->clear();
    m_accountingModeCombo->addItems({tr("Use specific account ID"), tr("Select account ID")});
    m_selectAccountCaption->setText(tr("Select account ID"));
    m_accessCodeCaption->setText(tr("Access code") + colon);
    m_boxNumberCaption->setText(tr("Box number") + colon);
    m_boxPasswordCaption->setText(tr("Password") + colon);
    if (m_accountListDialog)
        m_accountListDialog->editDialog()->retranslateUi();
}

void JobTab::resetDisabledTab()
{
    switchOffHiddenPage();
    // The switches outside the page's list and the name mode go off too.
    m_emailSwitch->setChecked(false);
    m_loginSwitch->setChecked(false);
    // The blocker keeps enableCustomJobNameSettings from running, which is why the name field is
    // disabled by hand below.
    const QSignalBlocker blocker(m_jobNameModeCombo);
    m_jobNameModeCombo->setCurrentIndex(0);
    m_overwriteCombo->setCurrentIndex(0);
    m_jobNameEdit->setEnabled(false);
}

// Job accounting.

void JobTab::loadJobAccounting()
{
    // Nothing stored means the PPD default keyword is used. For example, with no stored value and
    // a default of "Default", the switch goes on below because null differs from "Default". It is
    // then turned off again in the "Default" branch. Any other default keyword becomes a typed ID
    // and the switch stays on.
    const QString value = settingsValue(QStringLiteral("OmManagment"));
    QString fallback = QStringLiteral("Default");
    if (value.isNull()) {
        if (ppd_option_t* option = currentOption(QStringLiteral("OmManagment")))
            fallback = defaultKeyword(option);
    }
    // Each load starts from this printer: a stored "Default" means accounting
    // off, whatever the previous printer showed.
    m_accountingSwitch->setChecked(false);
    // Only if enableJobFeatures has already enabled the switch.
    if (value != QLatin1String("Default") && m_accountingSwitch->isEnabled())
        m_accountingSwitch->setChecked(true);

    m_accountIdEdit->clear();
    const QStringList store =
        state().settingsFile.values(state().selectedSettingsPath, QStringLiteral("CustomAccountIDStore"));
    // The stored lines are read back into the ID list.
    AccountIds ids = readAccountStore(store);
    // A profile changes the settings, never the user's stored IDs: it adds
    // its own, and an ID stored both ways keeps the user's description.
    if (state().profileSelected)
        ids.insert(m_accountIds);
    m_accountIds = ids;
    fillAccountIDCombo();

    // A stored ID that is in the list is chosen from the list; any other stored ID is shown as
    // typed.
    const QString id = settingsValue(QStringLiteral("CustomAccountID"));
    if (!id.isNull() && m_accountIds.contains(id)) {
        m_accountingModeCombo->setCurrentIndex(kListedAccountId);
        m_accountListCombo->setCurrentIndex(m_accountListCombo->findText(id));
    } else if (!id.isNull()) {
        m_accountIdEdit->setText(id);
        m_accountingModeCombo->setCurrentIndex(kTypedAccountId);
    } else if (fallback == QLatin1String("Default")) {
        m_accountingSwitch->setChecked(false);
        m_accountingModeCombo->setCurrentIndex(kListedAccountId);
    } else {
        m_accountIdEdit->setText(accountIdOfKeyword(fallback));
        m_accountingModeCombo->setCurrentIndex(kTypedAccountId);
    }
    // The mode combo is blocked during loadSettings, so the visible input is chosen here
    // explicitly.
    selectJobAccount();
}

void JobTab::selectJobAccount()
{
    // List mode clears any typed ID, so only one source of the ID holds text.
    const bool specific = m_accountingModeCombo->currentIndex() == kTypedAccountId;
    m_accountIdEdit->setVisible(specific);
    m_accountListCombo->setVisible(!specific);
    m_accountListButton->setVisible(!specific);
    if (!specific)
        m_accountIdEdit->clear();
}

// Refilled with signals blocked. The old choice is kept if it is still stored; otherwise the first
// ID is chosen, or no item at all when the list is empty.
void JobTab::fillAccountIDCombo()
{
    // The chosen ID stays chosen while it is stored: jobs are never charged
    // to another account without a word.
    const QString chosen = m_accountListCombo->currentText();
    const QStringList ids = sortedAccountIds(m_accountIds);
    const QSignalBlocker blocker(m_accountListCombo);
    m_accountListCombo->clear();
    m_accountListCombo->addItems(ids);
    const int item = m_accountListCombo->findText(chosen);
    m_accountListCombo->setCurrentIndex(item >= 0 ? item : (ids.isEmpty() ? -1 : 0));
}

// The connections are made only once, when the dialog is created.
AccountListDialog* JobTab::accountList()
{
    if (m_accountListDialog)
        return m_accountListDialog;
    // Made when first wanted: a window of the page is styled with the page at
    // the start, though most people never open it.
    m_accountListDialog = new AccountListDialog(this);
    // The list's own buttons are wired inside it; a deleted ID refreshes the page's list.
    connect(m_accountListDialog, &AccountListDialog::idDeleted, this, &JobTab::fillAccountIDCombo);
    QDialogButtonBox* buttons = m_accountListDialog->buttons();
    // The IDs are saved first, so the later optionChanged and verification see the new list.
    connect(buttons, &QDialogButtonBox::accepted, this, &JobTab::saveTempAccountIDs);
    connect(buttons, &QDialogButtonBox::accepted, this, &JobTab::optionChanged, Qt::UniqueConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, &JobTab::verifySpecificJobAccountID);
    return m_accountListDialog;
}

void JobTab::showCustomAccountIDDialog()
{
    accountList()->showIds(m_accountIds);
}

// Reached only through the dialog's accepted signal, so the dialog exists. The page's list is
// replaced whole by the dialog's pending IDs.
void JobTab::saveTempAccountIDs()
{
    m_accountIds = m_accountListDialog->pendingIds();
    m_accountListDialog->hide();
    fillAccountIDCombo();
}

void JobTab::verifySpecificJobAccountID()
{
    // With accounting off, a typed ID is dropped and the caption's mark is cleared.
    if (!m_accountingSwitch->isChecked()) {
        m_accountIdEdit->clear();
        setLabelConstraint(m_accountingCaption, QString(), false);
        return;
    }
    const QString problem = accountIdProblem(m_accountingModeCombo->currentIndex(), m_accountIdEdit->text(),
                                             m_accountListCombo->currentText());
    setLabelConstraint(m_accountingCaption, problem, !problem.isEmpty());
}

// User login.

void JobTab::loadUserLogin()
{
    // Unlike supportsAttribute, any value that merely contains "True" enables login here.
    ppd_file_t* ppd = currentPpd();
    ppd_attr_t* attr = ppd ? ppdFindAttr(ppd, "SupportsUserLogin", nullptr) : nullptr;
    const bool supported = attr && attr->value && std::strstr(attr->value, "True");
    // Blocked so that filling the fields emits no optionChanged and runs no login check.
    const QSignalBlocker nameBlocker(m_loginNameEdit);
    const QSignalBlocker passwordBlocker(m_loginPasswordEdit);
    m_loginSwitch->setChecked(false);
    if (!supported) {
        m_loginSwitch->setEnabled(false);
        for (QWidget* widget : {static_cast<QWidget*>(m_loginCaption), static_cast<QWidget*>(m_loginNameCaption),
                                static_cast<QWidget*>(m_loginPasswordCaption), static_cast<QWidget*>(m_loginNameEdit),
                                static_cast<QWidget*>(m_loginPasswordEdit)})
            widget->setEnabled(false);
        m_loginNameEdit->clear();
        m_loginPasswordEdit->clear();
        return;
    }
    m_loginSwitch->setEnabled(true);
    m_loginCaption->setEnabled(true);
    m_loginNameEdit->setEnabled(true);
    m_loginNameEdit->clear();
    m_loginPasswordEdit->setEnabled(true);
    m_loginPasswordEdit->clear();

    // Only a stored name turns login on; a stored password alone fills its field but leaves the
    // switch off. A field with nothing stored is disabled together with its caption.
    const QString name = settingsValue(QStringLiteral("UserLoginName"));
    if (!name.isNull()) {
        m_loginSwitch->setChecked(true);
        m_loginNameEdit->setText(loginFieldText(name));
    } else {
        m_loginNameEdit->setEnabled(false);
        m_loginNameCaption->setEnabled(false);
    }
    const QString password = settingsValue(QStringLiteral("UserLoginPass"));
    if (!password.isNull()) {
        m_loginPasswordEdit->setText(loginFieldText(password));
    } else {
        m_loginPasswordEdit->setEnabled(false);
        m_loginPasswordCaption->setEnabled(false);
    }
}

void JobTab::toggleUserLogin()
{
    // Switching login on keeps the fields as they are; switching it off empties both.
    if (m_loginSwitch->isChecked())
        return;
    m_loginNameEdit->clear();
    m_loginPasswordEdit->clear();
}

// Checked only while login is on; off, the caption's mark is cleared.
void JobTab::verifyUserLogin()
{
    const QString problem =
        m_loginSwitch->isChecked() ? userLoginProblem(m_loginNameEdit->text(), m_loginPasswordEdit->text()) : QString();
    setLabelConstraint(m_loginCaption, problem, !problem.isEmpty());
}

// Login and accounting on together mark both captions. If either is off, both marks are removed.
void JobTab::checkLoginAccountingConflict()
{
    if (m_loginSwitch->isChecked() && m_accountingSwitch->isChecked()) {
        addLinkedConstraint(m_loginCaption, m_loginCaption);
        addLinkedConstraint(m_accountingCaption, m_accountingCaption);
    } else {
        removeLinkedConstraint(m_loginCaption);
        removeLinkedConstraint(m_accountingCaption);
    }
}
