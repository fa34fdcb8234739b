#include "settings/pages/JobTab.h"

#include "common/Cipher.h"
#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/SettingsFiles.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

using namespace orv::ppd;

namespace {

// Control characters would end a settings line or a PJL value early.
const QString kNoControl = QStringLiteral("\\x00-\\x1f\\x7f");

QValidator* validator(const QString& pattern, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

QFrame* line(QFrame::Shape shape)
{
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QLabel* picture(const QString& path, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(path));
    return label;
}

bool hasDoubleQuote(const QString& text)
{
    return text.contains(QLatin1Char('"'));
}

QString doubleQuoteMessage()
{
    return JobTab::tr("Value cannot contain the double quote (\") character.");
}

// What a job header cannot carry between its quotes: the filters drop the
// double quote and control characters, so the device would get another
// value than the one typed.
bool refusedByJobHeader(QChar c)
{
    return c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool hasRefusedCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), refusedByJobHeader);
}

QString refusedCharactersMessage()
{
    return JobTab::tr("Value cannot contain the double quote (\") or control characters.");
}

// The message for a stored value the job header cannot carry.
QString storedValueMessage(const QString& text)
{
    return hasDoubleQuote(text) ? doubleQuoteMessage() : refusedCharactersMessage();
}

// A field's validator that also tells whether its last refusal was a
// character the job header cannot carry, which the field then names.
class HeaderFieldValidator : public QRegularExpressionValidator
{
public:
    HeaderFieldValidator(const QString& pattern, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(pattern), parent)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        m_refusedCharacter = state == Invalid && hasRefusedCharacter(input);
        return state;
    }
    bool refusedCharacter() const { return m_refusedCharacter; }

private:
    mutable bool m_refusedCharacter = false;
};

// A stored login field: deciphered, UTF-8, each doubled backslash one again.
// A field that does not decipher gives an empty text.
QString loginFieldText(const QString& field)
{
    const std::optional<std::string> plain = orv::decryptString(field.toStdString());
    if (!plain)
        return QString();
    return QString::fromUtf8(plain->data(), qsizetype(plain->size())).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// The stored form of a login field; empty when enciphering fails.
QString loginField(const QString& text)
{
    QString doubled = text;
    doubled.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    const QByteArray bytes = doubled.toUtf8();
    const std::optional<std::string> field = orv::encryptString(std::string_view(bytes.constData(), size_t(bytes.size())));
    return field ? QString::fromStdString(*field) : QString();
}

// The keyword the option's default names, also when no choice has it (a
// "Custom." default carries its value in the keyword).
QString defaultKeyword(const ppd_option_t* option)
{
    return option ? QString::fromUtf8(option->defchoice) : QString();
}

} // namespace

JobTab::JobTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("job");
    createWidgets();
    layOut();
    connectWidgets();
    enableCustomJobNameSettings(0);
}

void JobTab::initTabName()
{
    m_pageName = tr("Job");
    m_pageName = tabName();
}

QIcon JobTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-job"));
}

QIcon JobTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-job-constraint"));
}

void JobTab::createWidgets()
{
    m_pageName += tr("Job");
    const QString colon = QStringLiteral(":");
    setStyleSheet(QStringLiteral("QLineEdit:disabled{background-color: rgba(204, 204, 204, 100) }"));

    m_jobSettingsCaption = new QLabel(tr("Job settings") + colon, this);
    m_storageModeCombo = new ComboBoxEx(this);
    m_storageModeCombo->setMinimumWidth(180);
    m_storageModeCombo->setMaximumWidth(180);
    m_accessCodeCaption = new QLabel(tr("Access code") + colon, this);
    m_accessCodeEdit = new QLineEdit(this);
    m_accessCodeEdit->setMaxLength(4);
    m_accessCodeEdit->setEchoMode(QLineEdit::Password);
    // The code goes into the device's job header: digits only.
    m_accessCodeEdit->setValidator(validator(QStringLiteral("[0-9]{0,4}"), this));
    m_boxNumberCaption = new QLabel(tr("Box number") + colon, this);
    m_boxNumberEdit = new QLineEdit(this);
    m_boxNumberEdit->setMaxLength(4);
    m_boxNumberEdit->setValidator(validator(QStringLiteral("[0-9]{0,4}"), this));
    m_boxPasswordCaption = new QLabel(tr("Password") + colon, this);
    m_boxPasswordEdit = new QLineEdit(this);
    m_boxPasswordEdit->setEchoMode(QLineEdit::Password);
    m_boxPasswordEdit->setMaxLength(16);
    m_boxPasswordEdit->setValidator(new HeaderFieldValidator(QStringLiteral("[^\"%1]{0,16}").arg(kNoControl), this));

    m_accountingCaption = new QLabel(tr("Job accounting") + colon, this);
    m_accountingModeCombo = new ComboBoxEx(this);
    m_accountingModeCombo->addItems({tr("Use specific account ID"), tr("Select account ID")});
    m_storageSwitch = new OrvCheckBoxButton(this, QStringLiteral("storage"), QIcon(QStringLiteral(":/icons/storage")));
    m_accountingPicture = picture(QStringLiteral(":/icons/jobaccounting"), this);
    m_accountIdEdit = new QLineEdit(this);
    m_accountIdEdit->setMaxLength(8);
    m_accountIdEdit->setValidator(validator(QStringLiteral("[0-9]{0,8}"), this));
    m_selectAccountCaption = new QLabel(tr("Select account ID"), this);
    m_accountListCombo = new ComboBoxEx(this);
    m_accountListCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_accountListButton = new QPushButton(tr("Account ID List"), this);
    m_accountingSwitch =
        new OrvCheckBoxButton(this, QStringLiteral("accounting"), QIcon(QStringLiteral(":/icons/accounting")));

    m_accountListDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_accountListDialog->setWindowTitle(tr("Account ID"));
    m_accountListDialog->setFixedSize(400, 200);
    m_accountListDialog->setWindowModality(Qt::WindowModal);
    m_accountTable = new QTableWidget(0, 2, m_accountListDialog);
    m_accountTable->setHorizontalHeaderLabels({tr("Account ID"), tr("Description")});
    m_accountTable->setColumnWidth(0, 143);
    m_accountTable->setColumnWidth(1, 142);
    m_accountTable->verticalHeader()->hide();
    m_accountTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accountTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_accountTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_accountTable->horizontalHeader()->setStretchLastSection(true);
    m_accountTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_accountTable->setStyleSheet(kConstraintToolTipStyle);
    m_accountTable->setSortingEnabled(true);
    m_accountTable->sortByColumn(0, Qt::AscendingOrder);
    m_accountTable->setTabKeyNavigation(false);
    m_newButton = new QPushButton(tr("New"), m_accountListDialog);
    m_editButton = new QPushButton(tr("Edit"), m_accountListDialog);
    m_deleteButton = new QPushButton(tr("Delete"), m_accountListDialog);
    m_listButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal,
                                         m_accountListDialog);

    m_accountEditDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_accountIdCaption = new QLabel(tr("Account ID:"), m_accountEditDialog);
    m_accountIdField = new QLineEdit(m_accountEditDialog);
    m_accountIdField->setMaxLength(8);
    m_accountIdField->setValidator(validator(QStringLiteral("[0-9]{0,8}"), this));
    m_descriptionCaption = new QLabel(tr("Description:"), m_accountEditDialog);
    m_descriptionField = new QLineEdit(m_accountEditDialog);
    // The stored line is "ID=description": a "=" would cut the description.
    m_descriptionField->setValidator(validator(QStringLiteral("[^=%1]{0,31}").arg(kNoControl), this));
    m_editButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal,
                                         m_accountEditDialog);

    m_jobNameCaption = new QLabel(tr("Job name") + colon, this);
    m_jobNamePicture = picture(QStringLiteral(":/icons/name"), this);
    m_jobNameModeCombo = new ComboBoxEx(this);
    m_jobNameModeCombo->addItems({tr("Application defined"), tr("Custom")});
    m_jobNameEdit = new QLineEdit(this);
    m_jobNameEdit->setValidator(
        validator(QStringLiteral("^[^\" %1][^\"%1]{0,63}$").arg(kNoControl), this));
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
    m_emailEdit->setValidator(validator(QStringLiteral("[^%1]{0,128}").arg(kNoControl), this));
    m_emailSwitch = new OrvCheckBoxButton(this, QStringLiteral("email"), QIcon(QStringLiteral(":/icons/email")));

    m_loginCaption = new QLabel(tr("User Login") + colon, this);
    m_loginNameCaption = new QLabel(tr("Name:"), this);
    m_loginNameEdit = new QLineEdit(this);
    m_loginNameEdit->setMaxLength(64);
    m_loginNameEdit->setValidator(
        new HeaderFieldValidator(QStringLiteral("^[^\" %1][^\"%1]{0,63}$").arg(kNoControl), this));
    m_loginPasswordCaption = new QLabel(tr("Password:"), this);
    m_loginPasswordEdit = new QLineEdit(this);
    m_loginPasswordEdit->setMaxLength(64);
    m_loginPasswordEdit->setEchoMode(QLineEdit::Password);
    m_loginPasswordEdit->setValidator(new HeaderFieldValidator(QStringLiteral("[^\"%1]{0,64}").arg(kNoControl), this));
    m_loginSwitch = new OrvCheckBoxButton(this, QStringLiteral("login"), QIcon(QStringLiteral(":/icons/user")));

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
    m_optionWidgets.insert(QStringLiteral("OCCollate1"), m_storageModeCombo);
    m_labelWidgets.insert(QStringLiteral("OCCollate1"), m_jobSettingsCaption);
    m_labelWidgets.insert(QStringLiteral("OmManagment"), m_accountingCaption);
    m_dependentWidgets.insert(QStringLiteral("OmManagment"), m_accountingPicture);
    m_checkBoxButtons.append(m_storageSwitch);
    m_checkBoxButtons.append(m_accountingSwitch);

    const QString noDefault = QStringLiteral("no_default");
    m_storageSwitch->addLinkedWidget(m_storageModeCombo, tr("None"));
    for (QWidget* widget : {static_cast<QWidget*>(m_accessCodeCaption), static_cast<QWidget*>(m_accessCodeEdit),
                            static_cast<QWidget*>(m_boxNumberCaption), static_cast<QWidget*>(m_boxNumberEdit),
                            static_cast<QWidget*>(m_boxPasswordCaption), static_cast<QWidget*>(m_boxPasswordEdit)})
        m_storageSwitch->addLinkedWidget(widget, noDefault);
    for (QWidget* widget : {static_cast<QWidget*>(m_accountingModeCombo), static_cast<QWidget*>(m_accountIdEdit),
                            static_cast<QWidget*>(m_selectAccountCaption), static_cast<QWidget*>(m_accountListCombo),
                            static_cast<QWidget*>(m_accountListButton)})
        m_accountingSwitch->addLinkedWidget(widget, noDefault);
    for (QWidget* widget : {static_cast<QWidget*>(m_loginNameCaption), static_cast<QWidget*>(m_loginNameEdit),
                            static_cast<QWidget*>(m_loginPasswordCaption), static_cast<QWidget*>(m_loginPasswordEdit)})
        m_loginSwitch->addLinkedWidget(widget, noDefault);
}

void JobTab::layOut()
{
    auto* listGrid = new QGridLayout(m_accountListDialog);
    listGrid->addWidget(m_newButton, 0, 2);
    listGrid->addWidget(m_editButton, 1, 2);
    listGrid->addWidget(m_deleteButton, 2, 2);
    listGrid->addWidget(m_accountTable, 0, 0, 4, 2);
    listGrid->addWidget(m_listButtons, 4, 1, 1, 2);
    listGrid->setRowStretch(4, 1);
    auto* editGrid = new QGridLayout(m_accountEditDialog);
    editGrid->addWidget(m_accountIdCaption, 0, 0);
    editGrid->addWidget(m_accountIdField, 1, 0);
    editGrid->addWidget(m_descriptionCaption, 2, 0);
    editGrid->addWidget(m_descriptionField, 3, 0);
    editGrid->addWidget(m_editButtons, 4, 0);

    auto* left = new QGridLayout;
    left->addWidget(m_jobSettingsCaption, 0, 0, 1, 2);
    left->addWidget(m_storageSwitch, 1, 0, 2, 1);
    left->addWidget(m_storageModeCombo, 1, 1, 1, 4);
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
    box->addWidget(line(QFrame::VLine), 1);
    box->addLayout(right);

    m_accountIdEdit->hide();
    m_accountListCombo->hide();
    m_accountListButton->hide();
    // Kept for their enabled states, outside every layout: shown, they would
    // lie over the page's first caption.
    m_accountingPicture->hide();
    m_selectAccountCaption->hide();
}

void JobTab::connectWidgets()
{
    const auto unique = Qt::UniqueConnection;
    // What the constraint check must see leaves through the page's signal.
    const auto changed = &JobTab::optionChanged;

    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, changed);
    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::enableCustomJobNameSettings);
    connect(m_jobNameModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::verifyjobName);
    connect(m_accountingSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    connect(m_accountListButton, &QPushButton::clicked, this, &JobTab::showCustomAccountIDDialog);
    connect(m_accountListButton, &QPushButton::clicked, this, &JobTab::checkCustomIDButtonStates);
    connect(m_accountListButton, &QPushButton::clicked, this, &JobTab::loadCustomIDTable);
    connect(m_accountTable, &QTableWidget::itemSelectionChanged, this, &JobTab::checkCustomIDButtonStates);
    connect(m_accountTable, &QTableWidget::cellDoubleClicked, this, &JobTab::customAccountIDDoubleClicked);
    connect(m_accountIdField, &QLineEdit::textChanged, this, &JobTab::checkCustomIDButtonStates);
    connect(m_descriptionField, &QLineEdit::textChanged, this, &JobTab::checkCustomIDButtonStates);
    connect(m_newButton, &QPushButton::clicked, this, &JobTab::showNewCustomAccountIDDialog);
    connect(m_editButton, &QPushButton::clicked, this, &JobTab::editCustomAccountID);
    connect(m_editButtons, &QDialogButtonBox::accepted, this, &JobTab::createNewCustomAccountID);
    connect(m_editButtons, &QDialogButtonBox::rejected, m_accountEditDialog, &QDialog::hide);
    connect(m_deleteButton, &QPushButton::clicked, this, &JobTab::deleteCustomAccountID);
    connect(m_accountIdEdit, &QLineEdit::textEdited, this, changed, unique);
    connect(m_accountIdEdit, &QLineEdit::textEdited, this, &JobTab::verifySpecificJobAccountID);
    connect(m_listButtons, &QDialogButtonBox::accepted, this, &JobTab::saveTempAccountIDs);
    connect(m_listButtons, &QDialogButtonBox::rejected, m_accountListDialog, &QDialog::hide);
    connect(m_listButtons, &QDialogButtonBox::accepted, this, changed, unique);
    connect(m_listButtons, &QDialogButtonBox::accepted, this, &JobTab::verifySpecificJobAccountID);
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::selectJobAccount, unique);
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, changed, unique);
    connect(m_accountingModeCombo, &QComboBox::currentIndexChanged, this, &JobTab::verifySpecificJobAccountID,
            unique);
    connect(m_accountingSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::verifySpecificJobAccountID);
    connect(m_loginSwitch, &OrvCheckBoxButton::toggled, this, changed);
    connect(m_loginSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::toggleUserLogin);
    for (QLineEdit* field : {m_loginNameEdit, m_loginPasswordEdit}) {
        connect(field, &QLineEdit::textChanged, this, changed);
        connect(field, &QLineEdit::textChanged, this, &JobTab::verifyUserLogin);
    }
    // A character the job header cannot carry is refused as it is typed,
    // and the caption says why; the next accepted edit takes the mark away.
    const std::pair<QLineEdit*, QLabel*> headerFields[] = {
        {m_loginNameEdit, m_loginCaption}, {m_loginPasswordEdit, m_loginCaption}, {m_boxPasswordEdit, m_boxPasswordCaption}};
    for (const auto& entry : headerFields) {
        QLineEdit* field = entry.first;
        QLabel* caption = entry.second;
        connect(field, &QLineEdit::inputRejected, this, [this, field, caption] { showRefusedCharacters(field, caption); });
    }
    connectOptionWidgets();
    connect(m_storageSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::toggleJobSettingsCheckBox, unique);
    connect(m_storageSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    for (QLineEdit* field : {m_accessCodeEdit, m_boxNumberEdit, m_boxPasswordEdit, m_jobNameEdit})
        connect(field, &QLineEdit::textEdited, this, changed, unique);
    connect(m_jobNameEdit, &QLineEdit::textEdited, this, &JobTab::verifyjobName);
    // By index: an item greyed out by the installed options changes its data,
    // which a text signal would report as a change of mode.
    connect(m_storageModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { toggleJobSettingsInput(m_storageModeCombo->currentText()); });
    connect(m_storageModeCombo, &QComboBox::currentIndexChanged, this, changed, unique);
    connect(m_emailEdit, &QLineEdit::textChanged, this, changed, unique);
    connect(m_emailEdit, &QLineEdit::textChanged, this, &JobTab::verifyJobEmail);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::jobEMailNotificationToggle);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, changed, unique);
    connect(m_emailSwitch, &OrvCheckBoxButton::toggled, this, &JobTab::verifyJobEmail);
}

bool JobTab::supportsAttribute(const char* name) const
{
    ppd_file_t* ppd = currentPpd();
    if (!ppd)
        return false;
    ppd_attr_t* attr = ppdFindAttr(ppd, name, nullptr);
    return attr && attr->value && std::strcmp(attr->value, "True") == 0;
}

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

void JobTab::loadSettings()
{
    blockOptionSignals(true);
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
        m_accountingSwitch->setChecked(false);
        m_accountingSwitch->setEnabled(false);
    } else {
        m_accountingSwitch->setEnabled(true);
    }
}

void JobTab::loadJobSettings()
{
    const QString custom = QStringLiteral("Custom.");
    // Option lookups ignore case here: the e-mail option is "EMail" or "Email".
    ppd_file_t* ppd = currentPpd();
    ppd_option_t* email = ppd ? ppdFindOption(ppd, "EMail") : nullptr;
    if (!email) {
        m_emailSwitch->setChecked(false);
        m_emailEdit->setEnabled(false);
        m_emailEdit->clear();
    } else {
        const QString defaultValue = defaultKeyword(email);
        const QString value = settingsValue(QStringLiteral("EMailNotification"));
        QString address;
        bool on = false;
        if (!value.isNull() && value != QLatin1String("off")) {
            on = true;
            address = value;
        } else if (value.isNull() && !defaultValue.isEmpty() && defaultValue != QLatin1String("off")) {
            on = true;
            address = QString(defaultValue).remove(custom);
        }
        m_emailSwitch->setChecked(on);
        m_emailEdit->setEnabled(on);
        m_emailEdit->setText(address);
    }
    verifyJobEmail();

    const QString name = settingsValue(QStringLiteral("CustomJobName"));
    const QString jobDate = settingsValue(QStringLiteral("JobDate"));
    ppd_option_t* jobNameOption = ppd ? ppdFindOption(ppd, "JobName") : nullptr;
    const QString nameDefault = defaultKeyword(jobNameOption);
    if (!name.isNull()) {
        m_jobNameModeCombo->setCurrentIndex(1);
        m_jobNameEdit->setEnabled(true);
        m_jobNameEdit->setText(name);
    } else if (!nameDefault.isEmpty() && nameDefault != QLatin1String("off") && jobDate.isNull()) {
        m_jobNameModeCombo->setCurrentIndex(1);
        m_jobNameEdit->setEnabled(true);
        m_jobNameEdit->setText(nameDefault.mid(custom.size()));
    } else {
        m_jobNameModeCombo->setCurrentIndex(0);
        m_jobNameEdit->clear();
        m_jobNameEdit->setEnabled(false);
    }

    bool replace = false;
    if (!jobDate.isNull()) {
        replace = jobDate == QLatin1String("false");
    } else if (ppd_option_t* dateOption = ppd ? ppdFindOption(ppd, "JobDate") : nullptr) {
        replace = defaultKeyword(dateOption) == QLatin1String("false");
    }
    m_overwriteCombo->setCurrentIndex(replace ? 1 : 0);

    updateJobStorageChoices();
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
    auto select = [this](const QString& text) { m_storageModeCombo->setCurrentIndex(m_storageModeCombo->findText(text)); };
    if (!settingsValue(QStringLiteral("JobStorage")).isNull())
        select(jobStorageText());
    if (!settingsValue(QStringLiteral("PrivatePrint")).isNull())
        select(tr("Private print"));
    if (const QString code = settingsValue(QStringLiteral("AccessCode")); !code.isNull())
        m_accessCodeEdit->setText(code);
    if (const QString box = settingsValue(QStringLiteral("CustomBox"));
        !box.isNull() && m_storageModeCombo->findText(tr("Custom box")) >= 0) {
        select(tr("Custom box"));
        m_boxNumberEdit->setText(box);
    }
    if (const QString password = settingsValue(QStringLiteral("CustomBoxPassword")); !password.isNull())
        m_boxPasswordEdit->setText(password);
    loadJobStorageMode(m_storageModeCombo->currentText());
}

QString JobTab::jobStorageText() const
{
    ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
    ppd_choice_t* choice = storage ? findChoice(storage, QStringLiteral("JobStorage")) : nullptr;
    return choice ? choiceText(choice) : QString();
}

void JobTab::selectProofAndHold()
{
    const int item = m_storageModeCombo->findText(tr("Proof and hold"));
    m_storageModeCombo->setCurrentIndex(item >= 0 ? item : 0);
}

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
            const int item = m_storageModeCombo->findText(tr("Proof and hold"));
            if (item >= 0)
                m_storageModeCombo->setCurrentIndex(item);
        } else if (mode != tr("Job storage") && mode != tr("Private print") && mode != tr("Custom box")) {
            m_storageSwitch->setChecked(true);
        }
    }
    const bool code = (!jobStorageText().isEmpty() && mode == jobStorageText()) || mode == tr("Private print");
    const bool box = mode == tr("Custom box");
    showStorageInputs(code, box);
    if (code || box)
        m_storageSwitch->setChecked(true);
}

void JobTab::showStorageInputs(bool code, bool box)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_accessCodeCaption), static_cast<QWidget*>(m_accessCodeEdit)})
        widget->setVisible(code);
    for (QWidget* widget : {static_cast<QWidget*>(m_boxNumberCaption), static_cast<QWidget*>(m_boxNumberEdit),
                            static_cast<QWidget*>(m_boxPasswordCaption), static_cast<QWidget*>(m_boxPasswordEdit)})
        widget->setVisible(box);
}

void JobTab::updateJobStorageChoices()
{
    auto removeItem = [this](const QString& text) {
        const int item = m_storageModeCombo->findText(text);
        if (item < 0)
            return;
        if (m_storageModeCombo->currentIndex() == item)
            m_storageModeCombo->setCurrentIndex(0);
        m_storageModeCombo->removeItem(m_storageModeCombo->findText(text));
    };
    if (!currentOption(QStringLiteral("OCCollate1"))) {
        removeItem(tr("Private print"));
        removeItem(tr("Custom box"));
        return;
    }
    const QString device = markedChoice(currentPpd(), QStringLiteral("Option18"));
    if (device.isEmpty())
        return;
    if (ppdFindAttr(currentPpd(), "SupportsPrivatePrint", nullptr)) {
        if (device != QLatin1String("None") && supportsAttribute("SupportsPrivatePrint")) {
            if (m_storageModeCombo->findText(tr("Private print")) < 0)
                m_storageModeCombo->addItem(tr("Private print"));
        } else {
            removeItem(tr("Private print"));
        }
    }
    if (ppdFindAttr(currentPpd(), "SupportsCustomBox", nullptr)) {
        if ((device == QLatin1String("SSDrive") || device == QLatin1String("HardDisk")) &&
            supportsAttribute("SupportsCustomBox")) {
            if (m_storageModeCombo->findText(tr("Custom box")) < 0)
                m_storageModeCombo->addItem(tr("Custom box"));
        } else {
            removeItem(tr("Custom box"));
        }
    }
}

void JobTab::toggleJobSettingsInput(const QString& mode)
{
    const QString storageText = jobStorageText();
    const bool code = (!storageText.isEmpty() && mode == storageText) || (storageText.isEmpty() && mode.isEmpty()) ||
                      mode == tr("Private print");
    const bool box = mode == tr("Custom box");
    showStorageInputs(code, box);
    if (code)
        m_accessCodeEdit->clear();
    if (box) {
        m_boxNumberEdit->clear();
        m_boxPasswordEdit->clear();
    }
}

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

void JobTab::jobEMailNotificationToggle(bool on)
{
    m_emailEdit->setEnabled(on);
    m_emailEdit->clear();
}

void JobTab::enableCustomJobNameSettings(int index)
{
    m_jobNameEdit->setEnabled(index == 1);
    if (index != 1)
        m_jobNameEdit->clear();
}

void JobTab::verifyJobStoragePasswordLineEdit()
{
    QString code = m_accessCodeEdit->text();
    code.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    if (code != m_accessCodeEdit->text())
        m_accessCodeEdit->setText(code);
}

void JobTab::verifyJobEmail()
{
    const QString address = m_emailEdit->text();
    const QString format = tr("Enter the e-mail address in a valid format.") + QLatin1Char('\n') +
                           tr("For example: ") + QStringLiteral("name@example.com");
    QString message;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (!m_emailSwitch->isChecked()) {
        message.clear();
    } else if (hasDoubleQuote(address)) {
        message = doubleQuoteMessage();
    } else if (address.isEmpty()) {
        message = tr("Enter a valid e-mail address.");
    } else if (at < 0) {
        message = format;
    } else if (address.contains(QLatin1Char(' '))) {
        message = tr("E-mail address cannot contain any spaces.");
    } else if (std::any_of(address.cbegin(), address.cend(), [](QChar c) { return c.unicode() > 0x7f; })) {
        message = tr("E-mail address should use only ASCII characters.");
    } else if (at == 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0 ||
               address.at(at - 1) == QLatin1Char('.') || address.startsWith(QLatin1Char('.')) ||
               address.contains(QStringLiteral("..")) || address.indexOf(QLatin1Char('.'), at) < 0 ||
               address.endsWith(QLatin1Char('.'))) {
        message = format;
    }
    setLabelConstraint(m_emailCaption, message, !message.isEmpty());
}

void JobTab::verifyjobName()
{
    const bool missing = m_jobNameModeCombo->currentIndex() == 1 && m_jobNameEdit->text().isEmpty();
    setLabelConstraint(m_jobNameCaption, tr("The custom job name field requires a name within a 64 character limit."),
                       missing);
}

void JobTab::verifyJobStorage()
{
    setLabelConstraint(m_jobSettingsCaption, QString(), false);
    if (!m_storageSwitch->isChecked())
        return;
    const QString mode = m_storageModeCombo->currentText();
    const qsizetype codeLength = m_accessCodeEdit->text().size();
    const QString codeMessage = tr("Access code must be 4 numbers in length.");
    if (!jobStorageText().isEmpty() && mode.compare(jobStorageText(), Qt::CaseInsensitive) == 0) {
        if (codeLength > 0 && codeLength < 4)
            setLabelConstraint(m_jobSettingsCaption, codeMessage, true);
    } else if (mode.compare(tr("Private print"), Qt::CaseInsensitive) == 0) {
        if (codeLength != 4)
            setLabelConstraint(m_jobSettingsCaption, codeMessage, true);
    } else if (mode.compare(tr("Custom box"), Qt::CaseInsensitive) == 0) {
        const int number = m_boxNumberEdit->text().toInt();
        if (number < 1 || number > 1000)
            setLabelConstraint(m_jobSettingsCaption, tr("Box number must be a value between 1 and 1000."), true);
        // The filters drop these from the job header: the job would be
        // stored under a password the user never typed.
        else if (hasRefusedCharacter(m_boxPasswordEdit->text()))
            setLabelConstraint(m_jobSettingsCaption, storedValueMessage(m_boxPasswordEdit->text()), true);
    }
}

bool JobTab::customJobNameMissing() const
{
    return m_jobNameModeCombo->currentIndex() == 1 && m_jobNameEdit->text().trimmed().isEmpty();
}

bool JobTab::jobStorageInputMissing() const
{
    if (!m_storageSwitch->isChecked())
        return false;
    const QString mode = m_storageModeCombo->currentText();
    return (mode == tr("Custom box") && m_boxNumberEdit->text().isEmpty()) ||
           (mode == tr("Private print") && m_accessCodeEdit->text().size() != 4);
}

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

void JobTab::enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    if (combo != m_storageModeCombo) {
        Tab::enableInstalledComboBox(combo, option);
        return;
    }
    const QString keyword = optionKeyword(option);
    bool currentRuledOut = false;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        const int item = combo->findText(choiceText(choice));
        if (item < 0)
            continue;
        const bool conflicts = installableConflict(installablePpd(), keyword, choiceKeyword(choice));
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

SettingsMap JobTab::ppdOptions()
{
    m_optionValues.clear();
    const QString mode = m_storageModeCombo->currentText();
    ppd_option_t* storage = currentOption(QStringLiteral("OCCollate1"));
    const bool extraMode = mode.compare(tr("Job storage"), Qt::CaseInsensitive) == 0 ||
                           mode.compare(tr("Private print"), Qt::CaseInsensitive) == 0 ||
                           mode.compare(tr("Custom box"), Qt::CaseInsensitive) == 0;
    if (!extraMode && storage) {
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
    if (m_jobNameModeCombo->currentIndex() != 1)
        m_optionValues.replace(QStringLiteral("JobName"), QStringLiteral("off"));
    return m_optionValues;
}

SettingsMap JobTab::extraSettings()
{
    SettingsMap settings;
    settings.replace(QStringLiteral("EMailNotification"),
                     m_emailSwitch->isChecked() ? m_emailEdit->text() : QStringLiteral("off"));
    if (m_jobNameModeCombo->currentIndex() == 1)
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
        } else if (mode.compare(tr("Private print"), Qt::CaseInsensitive) == 0) {
            settings.replace(QStringLiteral("PrivatePrint"), QStringLiteral("True"));
            settings.replace(QStringLiteral("OCCollate1"), QStringLiteral("Custom1"));
            settings.replace(QStringLiteral("AccessCode"), code);
        } else if (mode.compare(tr("Custom box"), Qt::CaseInsensitive) == 0) {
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
        if (m_accountingSwitch->isChecked())
            id = m_accountingModeCombo->currentIndex() == 0 ? m_accountIdEdit->text() : m_accountListCombo->currentText();
        if (!m_accountingSwitch->isChecked()) {
            settings.replace(QStringLiteral("OmManagment"), QStringLiteral("Default"));
        } else if (!id.isEmpty()) {
            settings.replace(QStringLiteral("CustomAccountID"), id);
            settings.replace(QStringLiteral("OmManagment"), id);
        }
    }
    for (auto it = m_accountIds.cbegin(); it != m_accountIds.cend(); ++it)
        settings.insert(QStringLiteral("CustomAccountIDStore"), it.key() + QLatin1Char('=') + it.value());

    if (!m_loginSwitch->isChecked()) {
        settings.replace(QStringLiteral("UserLogin"), QStringLiteral("False"));
    } else {
        settings.replace(QStringLiteral("UserLogin"), QStringLiteral("True"));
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
    // A refused character's message lasts until the next check.
    removeCaptionErrorMarks(m_boxPasswordCaption);
    m_boxPasswordCaption->setToolTip(QString());
}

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

bool JobTab::hasConflict() const
{
    if (!isSupported())
        return false;
    const bool conflict = (m_storageSwitch->isChecked() && !m_jobSettingsCaption->toolTip().isEmpty()) ||
                          (m_emailSwitch->isChecked() &&
                           (!m_emailCaption->toolTip().isEmpty() || m_emailEdit->text().isEmpty())) ||
                          (m_loginSwitch->isChecked() && m_loginNameEdit->text().isEmpty()) ||
                          (m_loginSwitch->isChecked() && (hasRefusedCharacter(m_loginNameEdit->text()) ||
                                                          hasRefusedCharacter(m_loginPasswordEdit->text()))) ||
                          customJobNameMissing() || jobStorageInputMissing() || accountIDMissing();
    if (conflict) {
        const_cast<JobTab*>(this)->m_conflicted = true;
        return true;
    }
    return m_conflicted;
}

void JobTab::retranslateUi()
{
    const QSignalBlocker b1(m_accountListButton), b2(m_accountListDialog), b3(m_accountTable), b4(m_newButton),
        b5(m_editButton), b6(m_deleteButton), b7(m_jobNameModeCombo), b8(m_overwriteCombo), b9(m_emailSwitch),
        b10(m_accountingModeCombo);
    const QString colon = QStringLiteral(":");
    m_accountListButton->setText(tr("Account ID List"));
    m_accountListDialog->setWindowTitle(tr("Account ID"));
    m_accountTable->setHorizontalHeaderLabels({tr("Account ID"), tr("Description")});
    m_newButton->setText(tr("New"));
    m_editButton->setText(tr("Edit"));
    m_deleteButton->setText(tr("Delete"));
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
    m_accountIdCaption->setText(tr("Account ID:"));
    m_descriptionCaption->setText(tr("Description:"));
}

void JobTab::resetDisabledTab()
{
    switchOffHiddenPage();
    // The switches outside the page's list and the name mode go off too.
    m_emailSwitch->setChecked(false);
    m_loginSwitch->setChecked(false);
    const QSignalBlocker blocker(m_jobNameModeCombo);
    m_jobNameModeCombo->setCurrentIndex(0);
    m_overwriteCombo->setCurrentIndex(0);
    m_jobNameEdit->setEnabled(false);
}

// Job accounting.

void JobTab::loadJobAccounting()
{
    const QString value = settingsValue(QStringLiteral("OmManagment"));
    QString fallback = QStringLiteral("Default");
    if (value.isNull()) {
        if (ppd_option_t* option = currentOption(QStringLiteral("OmManagment")))
            fallback = defaultKeyword(option);
    }
    // Each load starts from this printer: a stored "Default" means accounting
    // off, whatever the previous printer showed.
    m_accountingSwitch->setChecked(false);
    if (value != QLatin1String("Default") && m_accountingSwitch->isEnabled())
        m_accountingSwitch->setChecked(true);

    m_accountIds.clear();
    m_accountIdEdit->clear();
    for (const QString& line : state().settingsFile.values(state().selectedSettingsPath, QStringLiteral("CustomAccountIDStore"))) {
        const QStringList parts = line.split(QLatin1Char('='));
        m_accountIds.insert(parts.value(0), parts.value(1));
    }
    fillAccountIDCombo();

    const QString id = settingsValue(QStringLiteral("CustomAccountID"));
    if (!id.isNull() && m_accountIds.contains(id)) {
        m_accountingModeCombo->setCurrentIndex(1);
        m_accountListCombo->setCurrentIndex(m_accountListCombo->findText(id));
    } else if (!id.isNull()) {
        m_accountIdEdit->setText(id);
        m_accountingModeCombo->setCurrentIndex(0);
    } else if (fallback == QLatin1String("Default")) {
        m_accountingSwitch->setChecked(false);
        m_accountingModeCombo->setCurrentIndex(1);
    } else {
        m_accountIdEdit->setText(QString(fallback).remove(QStringLiteral("MG")).remove(QStringLiteral("Custom.")));
        m_accountingModeCombo->setCurrentIndex(0);
    }
    selectJobAccount();
}

void JobTab::selectJobAccount()
{
    const bool specific = m_accountingModeCombo->currentIndex() == 0;
    m_accountIdEdit->setVisible(specific);
    m_accountListCombo->setVisible(!specific);
    m_accountListButton->setVisible(!specific);
    if (!specific)
        m_accountIdEdit->clear();
}

void JobTab::fillAccountIDCombo()
{
    // The chosen ID stays chosen while it is stored: jobs are never charged
    // to another account without a word.
    const QString chosen = m_accountListCombo->currentText();
    QStringList ids = m_accountIds.keys();
    ids.sort();
    const QSignalBlocker blocker(m_accountListCombo);
    m_accountListCombo->clear();
    m_accountListCombo->addItems(ids);
    const int item = m_accountListCombo->findText(chosen);
    m_accountListCombo->setCurrentIndex(item >= 0 ? item : (ids.isEmpty() ? -1 : 0));
}

void JobTab::showCustomAccountIDDialog()
{
    m_pendingAccountIds = m_accountIds;
    m_accountListDialog->show();
}

void JobTab::loadCustomIDTable()
{
    m_accountTable->setRowCount(0);
    const int column = m_accountTable->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = m_accountTable->horizontalHeader()->sortIndicatorOrder();
    m_accountTable->setSortingEnabled(false);
    QStringList ids = m_pendingAccountIds.keys();
    ids.sort();
    for (const QString& id : std::as_const(ids)) {
        const int row = m_accountTable->rowCount();
        m_accountTable->insertRow(row);
        m_accountTable->setItem(row, 0, new QTableWidgetItem(id));
        m_accountTable->setItem(row, 1, new QTableWidgetItem(m_pendingAccountIds.value(id)));
    }
    m_accountTable->setSortingEnabled(true);
    m_accountTable->sortByColumn(column, order);
}

void JobTab::checkCustomIDButtonStates()
{
    const bool row = m_accountTable->currentRow() >= 0;
    m_editButton->setEnabled(row);
    m_deleteButton->setEnabled(row);
}

void JobTab::showNewCustomAccountIDDialog()
{
    m_accountEditDialog->setWindowTitle(tr("New Account ID"));
    m_accountIdField->setEnabled(true);
    m_accountIdField->clear();
    m_descriptionField->clear();
    m_accountEditDialog->setWindowModality(Qt::WindowModal);
    m_accountEditDialog->setFixedSize(300, 165);
    m_accountEditDialog->show();
    m_newAccountIdMode = true;
    m_editedAccountId.clear();
}

void JobTab::customAccountIDDoubleClicked(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    editCustomAccountID();
}

void JobTab::editCustomAccountID()
{
    const int row = m_accountTable->currentRow();
    if (row < 0)
        return;
    const QString id = m_accountTable->item(row, 0)->text();
    m_accountEditDialog->setWindowTitle(tr("Edit Account ID"));
    m_accountIdField->setText(id);
    m_descriptionField->setText(m_accountTable->item(row, 1)->text());
    m_accountEditDialog->setWindowModality(Qt::WindowModal);
    m_accountEditDialog->show();
    loadCustomIDTable();
    checkCustomIDButtonStates();
    m_newAccountIdMode = false;
    m_editedAccountId = id;
}

void JobTab::createNewCustomAccountID()
{
    const QString id = m_accountIdField->text();
    const bool idChanged = !m_newAccountIdMode && m_editedAccountId != id;
    const QString title = tr("Account ID Error");
    if (id.isEmpty()) {
        QMessageBox::warning(m_accountEditDialog, title, tr("Account ID must be 1 to 8 numbers in length"));
        return;
    }
    if (m_pendingAccountIds.contains(id) && (m_newAccountIdMode || idChanged)) {
        QMessageBox::warning(m_accountEditDialog, title, tr("This Account ID already exists."));
        return;
    }
    if (idChanged)
        m_pendingAccountIds.remove(m_editedAccountId);
    m_pendingAccountIds.insert(id, m_descriptionField->text());
    loadCustomIDTable();
    checkCustomIDButtonStates();
    m_accountEditDialog->close();
}

void JobTab::deleteCustomAccountID()
{
    const int row = m_accountTable->currentRow();
    if (row >= 0)
        m_pendingAccountIds.remove(m_accountTable->item(row, 0)->text());
    loadCustomIDTable();
    checkCustomIDButtonStates();
    fillAccountIDCombo();
}

void JobTab::saveTempAccountIDs()
{
    m_accountIds = m_pendingAccountIds;
    m_accountListDialog->hide();
    fillAccountIDCombo();
}

void JobTab::verifySpecificJobAccountID()
{
    if (!m_accountingSwitch->isChecked()) {
        m_accountIdEdit->clear();
        setLabelConstraint(m_accountingCaption, QString(), false);
    } else if (m_accountingModeCombo->currentIndex() == 0 && m_accountIdEdit->text().isEmpty()) {
        setLabelConstraint(m_accountingCaption, tr("Account ID must be 1 to 8 numbers in length"), true);
    } else if (m_accountingModeCombo->currentIndex() == 1 && m_accountListCombo->currentText().isEmpty()) {
        setLabelConstraint(m_accountingCaption, tr("You must add an account ID to the list."), true);
    } else {
        setLabelConstraint(m_accountingCaption, QString(), false);
    }
}

bool JobTab::accountIDMissing() const
{
    if (!m_accountingSwitch->isChecked())
        return false;
    const int index = m_accountingModeCombo->currentIndex();
    return (index == 1 && m_accountListCombo->currentText().isEmpty()) ||
           (index == 0 && m_accountIdEdit->text().isEmpty());
}

// User login.

void JobTab::loadUserLogin()
{
    ppd_file_t* ppd = currentPpd();
    ppd_attr_t* attr = ppd ? ppdFindAttr(ppd, "SupportsUserLogin", nullptr) : nullptr;
    const bool supported = attr && attr->value && std::strstr(attr->value, "True");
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
    if (m_loginSwitch->isChecked())
        return;
    m_loginNameEdit->clear();
    m_loginPasswordEdit->clear();
}

void JobTab::verifyUserLogin()
{
    const bool on = m_loginSwitch->isChecked();
    const QString name = m_loginNameEdit->text();
    const QString password = m_loginPasswordEdit->text();
    if (on && (hasRefusedCharacter(name) || hasRefusedCharacter(password)))
        setLabelConstraint(m_loginCaption, storedValueMessage(name + password), true);
    else if (on && m_loginNameEdit->text().isEmpty())
        setLabelConstraint(m_loginCaption, tr("User name must be at least one character long."), true);
    else
        setLabelConstraint(m_loginCaption, QString(), false);
}

void JobTab::showRefusedCharacters(QLineEdit* field, QLabel* caption)
{
    const auto* check = dynamic_cast<const HeaderFieldValidator*>(field->validator());
    if (check && check->refusedCharacter())
        setLabelConstraint(caption, refusedCharactersMessage(), true);
}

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
