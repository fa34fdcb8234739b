/*
 * Declares the Job settings page as a subclass of Tab. It overrides Tab's virtuals to make, load,
 * check, mark and gather the page, and adds slots that react to the page's widgets. The slots, the
 * private load helpers and the widget pointers all share state through this class's members. Every
 * widget pointer starts null, and the account list dialog is reached only through accountList().
 * The public accessors let tests drive the widgets directly.
 */
#pragma once

// The page "Job": job name, e-mail notice, job storage, job accounting and user login.
// The page makes, loads, checks and gathers its widgets; the decisions of each
// feature and the account list's dialogs live in settings/pages/job/.

#include "settings/pages/Tab.h"
#include "settings/pages/job/AccountIdEditDialog.h"
#include "settings/pages/job/AccountListDialog.h"
#include "settings/pages/job/JobAccounting.h"

// Forward declarations are enough because the class holds these types only by pointer. The job
// headers are included in full because accountList() results are dereferenced inline below and
// AccountIds is held by value.
class ComboBoxEx;
class OrvCheckBoxButton;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class JobTab : public Tab
{
    Q_OBJECT

public:
    // The constructor is explicit, so a PageServices reference cannot be converted into a page
    // without a visible call.
    explicit JobTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    void enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option) override;
    QIcon tabIcon() const override;
    QIcon tabConstraintIcon() const override;
    // When the PPD has job storage or announces one of the job features.
    bool isSupported() const override;
    void loadSettings() override;
    SettingsMap ppdOptions() override;
    SettingsMap extraSettings() override;
    void clearConstraintMarks() override;
    void checkInputConstraints() override;
    bool hasConflict() const override;
    void retranslateUi() override;
    void markLinkedConstraints() override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;

    // Widgets for the tests.
    ComboBoxEx* storageModeCombo() const { return m_storageModeCombo; }
    // Each const accessor returns the stored pointer as it is, so it yields null until that widget
    // has been made.
    OrvCheckBoxButton* storageSwitch() const { return m_storageSwitch; }
    QLineEdit* accessCodeEdit() const { return m_accessCodeEdit; }
    QLineEdit* boxNumberEdit() const { return m_boxNumberEdit; }
    QLineEdit* boxPasswordEdit() const { return m_boxPasswordEdit; }
    QLabel* jobSettingsCaption() const { return m_jobSettingsCaption; }
    ComboBoxEx* jobNameModeCombo() const { return m_jobNameModeCombo; }
    QLineEdit* jobNameEdit() const { return m_jobNameEdit; }
    QLabel* jobNameCaption() const { return m_jobNameCaption; }
    ComboBoxEx* overwriteCombo() const { return m_overwriteCombo; }
    QLabel* emailCaption() const { return m_emailCaption; }
    QLineEdit* emailEdit() const { return m_emailEdit; }
    OrvCheckBoxButton* emailSwitch() const { return m_emailSwitch; }
    QLabel* accountingCaption() const { return m_accountingCaption; }
    ComboBoxEx* accountingModeCombo() const { return m_accountingModeCombo; }
    QLineEdit* accountIdEdit() const { return m_accountIdEdit; }
    ComboBoxEx* accountListCombo() const { return m_accountListCombo; }
    OrvCheckBoxButton* accountingSwitch() const { return m_accountingSwitch; }
    QPushButton* accountListButton() const { return m_accountListButton; }
    // These accessors are not const because each one goes through accountList(). Calling any of
    // them, even just to read a button, makes and wires the dialog if it does not exist yet.
    QDialog* accountListDialog() { return accountList(); }
    QTableWidget* accountTable() { return accountList()->table(); }
    QPushButton* newAccountButton() { return accountList()->newButton(); }
    QPushButton* editAccountButton() { return accountList()->editButton(); }
    QPushButton* deleteAccountButton() { return accountList()->deleteButton(); }
    QDialogButtonBox* accountListButtons() { return accountList()->buttons(); }
    QDialog* accountEditDialog() { return accountList()->editDialog(); }
    // Each call goes through editDialog() again, so the field, the description and the buttons
    // come from whatever edit dialog the list dialog returns at that moment.
    QLineEdit* accountIdField() { return accountList()->editDialog()->idField(); }
    QLineEdit* descriptionField() { return accountList()->editDialog()->descriptionField(); }
    QDialogButtonBox* accountEditButtons() { return accountList()->editDialog()->buttons(); }
    QLabel* loginCaption() const { return m_loginCaption; }
    QLabel* boxPasswordCaption() const { return m_boxPasswordCaption; }
    QLineEdit* loginNameEdit() const { return m_loginNameEdit; }
    QLineEdit* loginPasswordEdit() const { return m_loginPasswordEdit; }
    OrvCheckBoxButton* loginSwitch() const { return m_loginSwitch; }

protected slots:
    // Because these slots are protected, only JobTab and its subclasses can call them directly.
    // Signal connections can still reach them.
    void verifyJobEmail();
    void verifyjobName();
    void verifyJobStorage();
    void verifySpecificJobAccountID();
    void verifyUserLogin();
    void enableCustomJobNameSettings(int index);
    void toggleJobSettingsInput(const QString& mode);
    void toggleJobSettingsCheckBox(bool on);
    void toggleUserLogin();
    void jobEMailNotificationToggle(bool on);
    void showCustomAccountIDDialog();
    void saveTempAccountIDs();
    void selectJobAccount();
    void verifyJobStoragePasswordLineEdit();

public slots:
    // This is a public slot, so another object's signal can trigger it. It also overrides Tab's
    // version, so calls through a Tab pointer land here.
    void enableInstalledOptions() override;

private:
    // The account ID list, made and wired at its first use.
    AccountListDialog* accountList();
    void layOut();
    void connectWidgets();
    void enableJobFeatures();
    void loadJobSettings();
    void loadJobStorageMode(const QString& mode);
    // The access-code inputs or the four box inputs.
    void showStorageInputs(bool code, bool box);
    void updateJobStorageChoices();
    void loadJobAccounting();
    void fillAccountIDCombo();
    void loadUserLogin();
    void checkLoginAccountingConflict();
    // The text of the storage choice "JobStorage"; empty when the PPD has none.
    QString jobStorageText() const;
    bool supportsAttribute(const char* name) const;
    void selectProofAndHold();

    // Each widget pointer has a null in-class initialiser, so a null check is meaningful before
    // the widgets exist.
    QLabel* m_jobSettingsCaption = nullptr;
    ComboBoxEx* m_storageModeCombo = nullptr;
    QLabel* m_accessCodeCaption = nullptr;
    QLineEdit* m_accessCodeEdit = nullptr;
    QLabel* m_boxNumberCaption = nullptr;
    QLineEdit* m_boxNumberEdit = nullptr;
    QLabel* m_boxPasswordCaption = nullptr;
    QLineEdit* m_boxPasswordEdit = nullptr;
    QLabel* m_accountingCaption = nullptr;
    ComboBoxEx* m_accountingModeCombo = nullptr;
    OrvCheckBoxButton* m_storageSwitch = nullptr;
    QLabel* m_accountingPicture = nullptr;
    QLineEdit* m_accountIdEdit = nullptr;
    QLabel* m_selectAccountCaption = nullptr;
    ComboBoxEx* m_accountListCombo = nullptr;
    QPushButton* m_accountListButton = nullptr;
    OrvCheckBoxButton* m_accountingSwitch = nullptr;
    // This stays null until accountList() first runs. Go through accountList() rather than reading
    // this field, so the dialog is not dereferenced while it is still null.
    AccountListDialog* m_accountListDialog = nullptr;
    // The list dialog's OK and Cancel.
    AccountIds m_accountIds;
    QLabel* m_jobNameCaption = nullptr;
    QLabel* m_jobNamePicture = nullptr;
    ComboBoxEx* m_jobNameModeCombo = nullptr;
    QLineEdit* m_jobNameEdit = nullptr;
    QLabel* m_overwriteCaption = nullptr;
    ComboBoxEx* m_overwriteCombo = nullptr;
    QLabel* m_emailCaption = nullptr;
    QLineEdit* m_emailEdit = nullptr;
    OrvCheckBoxButton* m_emailSwitch = nullptr;
    QLabel* m_loginCaption = nullptr;
    QLabel* m_loginNameCaption = nullptr;
    QLineEdit* m_loginNameEdit = nullptr;
    QLabel* m_loginPasswordCaption = nullptr;
    QLineEdit* m_loginPasswordEdit = nullptr;
    OrvCheckBoxButton* m_loginSwitch = nullptr;
};
