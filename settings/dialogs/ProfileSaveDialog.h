#pragma once

// The two small dialogs that manage profile files: saving the pages' current
// settings under a new name with a description, and giving a profile a new
// name or description. Both check the name as it is typed: OK is enabled only
// for a name a profile may take.

#include <QDialog>
#include <QStringList>

class MessageBoxes;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class SettingsCollector;
struct AppState;

// The name and description fields with their captions and OK and Cancel,
// laid out alike in both dialogs.
class ProfileFormDialog : public QDialog
{
    Q_OBJECT

public:
    QLineEdit* nameField() const { return m_nameField; }
    QTextEdit* descriptionField() const { return m_descriptionField; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    QLabel* nameCaption() const { return m_nameCaption; }
    QLabel* descriptionCaption() const { return m_descriptionCaption; }
    // The queue names no profile may take, as last reloaded.
    const QStringList& queueNames() const { return m_queueNames; }

protected:
    ProfileFormDialog(AppState& state, MessageBoxes& boxes, QWidget* parent);
    // OK enabled exactly when the name and the description may be saved.
    void checkInput();
    void reloadQueueNames();
    QString descriptionLine() const;

    AppState& m_state;
    MessageBoxes& m_boxes;
    QLabel* m_nameCaption;
    QLineEdit* m_nameField;
    QLabel* m_descriptionCaption;
    QTextEdit* m_descriptionField;
    QDialogButtonBox* m_buttonBox;
    QStringList m_queueNames;
};

class ProfileSaveDialog : public ProfileFormDialog
{
    Q_OBJECT

public:
    ProfileSaveDialog(AppState& state, MessageBoxes& boxes, SettingsCollector& collector, QWidget* parent);

public slots:
    // Writes the profile from every page's settings (an existing profile of
    // the name is replaced), then closes.
    void saveProfile();
    void checkProfileNameAndDescription();
    // With 25 profiles present only the limit is told; else the fields are
    // emptied, the queue names reloaded and the dialog shown or run.
    void show();
    int exec() override;

private:
    bool prepare();

    SettingsCollector& m_collector;
};

class ProfileEditDialog : public ProfileFormDialog
{
    Q_OBJECT

public:
    ProfileEditDialog(AppState& state, MessageBoxes& boxes, QWidget* parent);

    // The profile to edit: its name and its stored description ("\n" escapes).
    void setProfile(const QString& name, const QString& description);
    const QString& formerName() const { return m_formerName; }

public slots:
    // Renames the profile and stores the new description; a rename onto
    // another profile asks first.
    void editProfile();
    void checkProfileName();
    void show();
    int exec() override;

private:
    QString m_formerName;
};
