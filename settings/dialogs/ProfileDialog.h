#pragma once

// The profiles window: the user's profiles listed under "Factory Default"
// (the PPD's defaults), the selected one's settings in a tree, and the
// buttons that save, edit, delete and load. Loading only points the pages at
// the profile's file and reloads them; nothing is written until the user
// applies in the main window.

#include "common/Ppd.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

#include <cups/ppd.h>

class MessageBoxes;
class OrvDialog;
class ProfileEditDialog;
class ProfileSaveDialog;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsCollector;

// Settings key -> the text the details show for it.
using DetailsMap = QHash<QString, QString>;

class ProfileDialog : public QDialog
{
    Q_OBJECT

public:
    // namesAtStart: the profile files the folder held when the application
    // started; they are not new when the list is first filled.
    ProfileDialog(OrvDialog* owner, SettingsCollector& collector, MessageBoxes& boxes, QSet<QString> namesAtStart);
    ~ProfileDialog() override;

    QTableWidget* profileTable() const { return m_table; }
    QTreeWidget* detailsTree() const { return m_tree; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* editButton() const { return m_editButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    ProfileSaveDialog* saveDialog() const { return m_saveDialog; }
    ProfileEditDialog* editDialog() const { return m_editDialog; }

    // The file a row stands for: the profile's file; for row 0 the per-user
    // directory itself, from which no value can be read.
    QString profilePathForRow(int row) const;
    // The description of a profile as stored, "\n" escapes in place.
    QString profileDescription(const QString& name) const;

public slots:
    // The list anew: "Factory Default", then the profiles by name; a new
    // name becomes current, else the former current row, else row 0.
    void fillProfileTable();
    // The save button follows the last constraint check, then the window shows.
    void show();
    void launchProfileEditDialog();
    void loadDetailsFromCell(int row, int column, int previousRow, int previousColumn);
    void loadProfile();
    void deleteProfile();

private:
    void addProfileRow(const QString& name);
    void loadDetails(int row);
    DetailsMap parseProfileFile(const QString& path);
    void buildDetailsTree(const DetailsMap& details);
    void addDetailRow(QTreeWidgetItem* group, const QString& caption, const QString& text);
    ppd_file_t* modelPpd() const;

    OrvDialog* m_owner;
    QTableWidget* m_table;
    int m_rowCount = 0;
    // Until the list is first filled: the names it would have held had it
    // been filled at the start (reading every file then held up the window).
    std::optional<QSet<QString>> m_namesAtStart;
    QPushButton* m_saveButton;
    QPushButton* m_editButton;
    QPushButton* m_deleteButton;
    QTreeWidget* m_tree;
    QDialogButtonBox* m_buttonBox;
    ProfileSaveDialog* m_saveDialog;
    ProfileEditDialog* m_editDialog;
    // The PPD the details turn choices into texts with: the queue's own for
    // row 0 (not owned), or the profile's model PPD (owned).
    ppd_file_t* m_queuePpd = nullptr;
    orv::PpdHandle m_profilePpd;
};

// A settings value as the details show it, through the model PPD's texts;
// "ERROR 3" without a model PPD.
QString profileValueText(ppd_file_t* model, const QString& key, const QString& value);

// Row 0's details: every option's default through profileValueText,
// "Generic" for a printer of the raster or PDF filter, and the three
// publishing features and the user login "Off". Empty without a PPD.
DetailsMap factoryDefaultValues(ppd_file_t* ppd);
