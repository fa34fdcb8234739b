/*
 * Shows the stored settings profiles in a one-column table, with Factory Default on row 0, and
 * below it a tree of the chosen row's settings as readable text. A row's values come either from
 * the queue's PPD defaults or from the profile file, each turned into the text of its choice
 * through a model PPD. OK and Apply store the chosen file's path in the shared application state;
 * the main window then reloads its pages from it and reruns its constraint check. Save, Edit and
 * Delete run their action first and then refill the table.
 */
#include "settings/dialogs/ProfileDialog.h"

#include "settings/core/AppState.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/Profiles.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/ProfileSaveDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstring>

using namespace orv::ppd;

namespace {

// Keys shown as On for True and Off for any other value when the model PPD has no option for them;
// factoryDefaultValues also gives each of them Off.
const char* const kOffOnKeys[] = {"OmCoverModeEnabled", "OmPageInsertEnabled", "OmIntLvEnabled", "UserLogin"};

bool isOffOnKey(const QString& key)
{
    for (const char* offOn : kOffOnKeys) {
        if (key == QLatin1String(offOn))
            return true;
    }
    return false;
}

// The text of a value the model PPD's option does not list.
QString unlistedChoiceText(const QString& key, const QString& value)
{
    // Only these keys have texts for values outside the PPD's choices; any other key, the Default
    // of OmManagment and the off of JobName all read ERROR 1.
    if (key == QLatin1String("OCCollate1") && value == QLatin1String("Custom1"))
        return QCoreApplication::translate("ProfileDialog", "Private print");
    if (key == QLatin1String("OCCollate1") && value == QLatin1String("Custom2"))
        return QCoreApplication::translate("ProfileDialog", "Custom box");
    if (key == QLatin1String("OmManagment"))
        return value == QLatin1String("Default") ? QStringLiteral("ERROR 1") : QCoreApplication::translate("ProfileDialog", "On");
    if (key == QLatin1String("JobName"))
        return value == QLatin1String("off") ? QStringLiteral("ERROR 1") : QCoreApplication::translate("ProfileDialog", "On");
    if (key == QLatin1String("Wtxt"))
        return QCoreApplication::translate("ProfileDialog", "Custom watermark");
    return QStringLiteral("ERROR 1");
}

// One line of the tree: a caption, null for the rotation row whose caption comes from
// rotate180Label, and the stored key whose text it shows.
struct DetailRow {
    const char* caption;
    const char* key;
};

// A top-level tree item; it appears only when the details hold at least one of its rows' keys.
struct DetailGroup {
    const char* caption;
    std::initializer_list<DetailRow> rows;
};

// The order here is the tree's order. Captions are only marked for translation here and translated
// by tr in buildDetailsTree, so group.caption stays the untranslated source text that
// buildDetailsTree compares with "Publishing".
const DetailGroup kDetailGroups[] = {
    {QT_TRANSLATE_NOOP("ProfileDialog", "Profiles"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Description"), "ProfileDescription"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Basic"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Print size"), "PageSize"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Media type"), "MediaType"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Source"), "InputSlot"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Destination"), "OutputBin"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Collate"), "Coll"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Duplex"), "Duplex"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Layout"), {{QT_TRANSLATE_NOOP("ProfileDialog", "Booklet"), "OCBooklet"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Finishing"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Separation"), "Sep"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Folding mode"), "FldA"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Folding side"), "FldB"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Folding direction"), "FldC"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Folding method"), "FldD"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Staple"), "Stpl"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Staple method"), "Scnt"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Punch"), "Pnch"},
      // The rotation caption comes from the system language's table.
      {nullptr, "Rotate"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Imaging"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Trapping"), "Trap"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Gloss mode"), "OCGlossmode"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "CIE optimization"), "CIE"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Halftone screen"), "OSCREENMODE"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Resolution"), "Resolution"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Tonsparo"), "Tosp"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "HSL/Color Balance"), "CaColorSpace"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Adjustment"), "Cadj"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Color mode"), "ColorModel"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Color reproduction"), "Crep"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Color conversion"), "RCM"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "VSR"), "Smoothing"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Print grays with black toner"), "GBTn"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Publishing"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Cover mode"), "OmCoverModeEnabled"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Page insert"), "OmPageInsertEnabled"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Transparency interleaving"), "OmIntLvEnabled"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Job"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Job settings"), "OCCollate1"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Job accounting"), "OmManagment"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Job name"), "CustomJobName"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Job e-mail notification"), "EMailNotification"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "User login"), "UserLogin"}}},
    {QT_TRANSLATE_NOOP("ProfileDialog", "Watermark"),
     {{QT_TRANSLATE_NOOP("ProfileDialog", "Watermark"), "Wren"},
      {QT_TRANSLATE_NOOP("ProfileDialog", "Text"), "Wtxt"}}},
};

} // namespace

// Turns one stored value into display text, trying in order the model PPD's choice text, the
// unlisted-value text for that option, then the keys the PPD lacks. E.g. OmCoverModeEnabled=True
// with no such PPD option gives On; a key found nowhere gives ERROR 2.
QString profileValueText(ppd_file_t* model, const QString& key, const QString& value)
{
    // Without a model PPD every value, the description included, reads ERROR 3.
    if (!model)
        return QStringLiteral("ERROR 3");
    if (ppd_option_t* option = findOption(model, key)) {
        if (ppd_choice_t* choice = findChoice(option, value))
            return choiceText(choice);
        return unlistedChoiceText(key, value);
    }
    if (isOffOnKey(key))
        return value == QLatin1String("True") ? QCoreApplication::translate("ProfileDialog", "On") : QCoreApplication::translate("ProfileDialog", "Off");
    if (key == QLatin1String("ProfileDescription"))
        return value;
    // off shows as Off; any other value is shown as stored.
    if (key == QLatin1String("EMailNotification"))
        return value == QLatin1String("off") ? QCoreApplication::translate("ProfileDialog", "Off") : value;
    if (key == QLatin1String("CustomJobName"))
        return QCoreApplication::translate("ProfileDialog", "On");
    return QStringLiteral("ERROR 2");
}

// The details of the Factory Default row: the default choice text of every option in every group
// of the PPD, keyed by option keyword. A null PPD gives an empty map and so an empty tree.
DetailsMap factoryDefaultValues(ppd_file_t* ppd)
{
    DetailsMap details;
    if (!ppd)
        return details;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            details.insert(QString::fromUtf8(option.keyword),
                           profileValueText(ppd, QString::fromUtf8(option.keyword), QString::fromUtf8(option.defchoice)));
        }
    }
    // A printer of the raster or PDF filter. A PostScript queue may list a PDF
    // road as well, and the publishing features are its own: a queue that has
    // the PostScript filter is never generic.
    bool rasterOrPdf = false;
    bool postScript = false;
    // Each filter entry is checked: a mention of ras or pdf anywhere marks raster or PDF, and a
    // last space-separated word of orvfilter_E marks PostScript. E.g. an entry ending in "0
    // orvfilter_E" sets postScript, so Generic is not added even if another entry contains pdf.
    for (int i = 0; i < ppd->num_filters; ++i) {
        const QString entry = QString::fromUtf8(ppd->filters[i]);
        rasterOrPdf = rasterOrPdf || entry.contains(QLatin1String("ras")) || entry.contains(QLatin1String("pdf"));
        postScript = postScript || entry.section(QLatin1Char(' '), -1) == QLatin1String("orvfilter_E");
    }
    if (rasterOrPdf && !postScript)
        details.insert(QStringLiteral("Generic"), QStringLiteral("True"));
    // Each of these keys gets Off as its factory text.
    for (const char* key : kOffOnKeys)
        details.insert(QString::fromLatin1(key), QCoreApplication::translate("ProfileDialog", "Off"));
    return details;
}

ProfileDialog::ProfileDialog(OrvDialog* owner, SettingsCollector& collector, MessageBoxes& boxes,
                             QSet<QString> namesAtStart)
    : QDialog(owner), m_owner(owner), m_namesAtStart(std::move(namesAtStart))
{
    setWindowTitle(tr("Profiles"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Window-modal: the main window takes no input while the profiles window is shown.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(450, 500);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* caption = new QLabel(tr("Select profile:"));

    m_table = new QTableWidget(0, 1);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setTabKeyNavigation(false);

    m_saveButton = new QPushButton(tr("Save") + QStringLiteral("..."));
    m_editButton = new QPushButton(tr("Edit..."));
    m_deleteButton = new QPushButton(tr("Delete"));

    m_tree = new QTreeWidget;
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Item"), tr("Detail")});
    m_tree->setColumnWidth(0, 190);
    // A long text widens its column and the tree scrolls, rather than cut it.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The fixed layout takes its size from the widgets: at least 450 by 500.
    m_tree->setMinimumSize(430, 220);
    m_tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    QPushButton* apply = m_buttonBox->addButton(QDialogButtonBox::Apply);
    m_table->setObjectName(QStringLiteral("ProfileTable"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ProfilesOk"));
    m_buttonBox->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ProfilesClose"));

    m_saveDialog = new ProfileSaveDialog(owner->state(), boxes, collector, this);
    m_saveDialog->setWindowTitle(QCoreApplication::translate("ProfileSaveDialog", "Save Profiles"));
    m_editDialog = new ProfileEditDialog(owner->state(), boxes, this);

    grid->addWidget(caption, 1, 1);
    grid->addWidget(m_table, 2, 1, 6, 1);
    grid->addWidget(m_saveButton, 2, 2);
    grid->addWidget(m_editButton, 3, 2);
    grid->addWidget(m_deleteButton, 4, 2);
    grid->addWidget(m_tree, 8, 1, 1, 2);
    grid->addWidget(line, 9, 1, 1, 2);
    grid->addWidget(m_buttonBox, 10, 1, 1, 2, Qt::AlignRight);

    // Before the first fill there is no row, so the tree is empty and Edit and Delete start
    // disabled.
    loadDetailsFromCell(-1, 0, 0, 0);

    connect(m_table, &QTableWidget::currentCellChanged, this, &ProfileDialog::loadDetailsFromCell);
    // Slots run in connection order: loadProfile stores the path before the main window's
    // profileChanged reloads its pages from it and setConstraints checks the result, and only then
    // does OK close this window. Apply does the same and leaves the window open.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ProfileDialog::loadProfile);
    connect(m_buttonBox, &QDialogButtonBox::accepted, owner, &OrvDialog::profileChanged);
    connect(m_buttonBox, &QDialogButtonBox::accepted, owner, qOverload<>(&OrvDialog::setConstraints));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::close);
    connect(apply, &QPushButton::clicked, this, &ProfileDialog::loadProfile);
    connect(apply, &QPushButton::clicked, owner, &OrvDialog::profileChanged);
    connect(apply, &QPushButton::clicked, owner, qOverload<>(&OrvDialog::setConstraints));
    // exec blocks until the Save dialog closes, so fillProfileTable, connected next, sees the file
    // it wrote; Edit and Delete rely on the same order.
    connect(m_saveButton, &QPushButton::clicked, m_saveDialog, &ProfileSaveDialog::exec);
    connect(m_saveButton, &QPushButton::clicked, this, &ProfileDialog::fillProfileTable);
    connect(m_editButton, &QPushButton::clicked, this, &ProfileDialog::launchProfileEditDialog);
    connect(m_editButton, &QPushButton::clicked, this, &ProfileDialog::fillProfileTable);
    connect(m_deleteButton, &QPushButton::clicked, this, &ProfileDialog::deleteProfile);
    connect(m_deleteButton, &QPushButton::clicked, this, &ProfileDialog::fillProfileTable);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ProfileDialog::~ProfileDialog() = default;

// Row 0, Factory Default, stands for the user directory itself rather than a file. Any other row
// maps its name to the profile file in that directory, and a row without an item gives an empty
// path.
QString ProfileDialog::profilePathForRow(int row) const
{
    const UserDirectory& dir = m_owner->state().userDir;
    if (row == 0)
        return dir.path();
    QTableWidgetItem* item = m_table->item(row, 0);
    return item ? dir.filePath(profileFileName(item->text())) : QString();
}

QString ProfileDialog::profileDescription(const QString& name) const
{
    return storedProfileDescription(m_owner->state().userDir.filePath(profileFileName(name)));
}

void ProfileDialog::addProfileRow(const QString& name)
{
    // m_rowCount, not the table's own count, decides where the next row goes; fillProfileTable
    // resets both before adding.
    m_table->insertRow(m_rowCount);
    m_table->setItem(m_rowCount, 0, new QTableWidgetItem(name));
    ++m_rowCount;
}

// Rebuilds the table and picks the row to show: the first name that was not there before (a
// profile just saved), else the row that was current, else row 0. E.g. former names {Factory
// Default, A, B} with A, B, C listed now selects C; after the current row is deleted neither test
// matches and Factory Default is chosen.
void ProfileDialog::fillProfileTable()
{
    QTableWidgetItem* current = m_table->currentItem();
    const QString currentText = current ? current->text() : QString();
    QSet<QString> former;
    if (m_namesAtStart) {
        // The first fill: what was there at the start is not new.
        former = std::move(*m_namesAtStart);
        former.insert(tr("Factory Default"));
        m_namesAtStart.reset();
    }
    // The current rows join the former names, so each later fill compares against the fill before
    // it.
    for (int row = 0; row < m_table->rowCount(); ++row)
        former.insert(m_table->item(row, 0)->text());

    // Signals are blocked while rows are removed and added, so currentCellChanged loads no details
    // for half-built rows; the chosen row's details are loaded by hand below.
    m_table->blockSignals(true);
    m_rowCount = 0;
    m_table->clearContents();
    m_table->setRowCount(0);
    addProfileRow(tr("Factory Default"));
    for (const QString& name : listProfiles(m_owner->state().userDir))
        addProfileRow(name);

    int chosen = -1;
    for (int row = 0; row < m_rowCount && chosen < 0; ++row) {
        if (!former.isEmpty() && !former.contains(m_table->item(row, 0)->text()))
            chosen = row;
    }
    for (int row = 0; row < m_rowCount && chosen < 0; ++row) {
        if (m_table->item(row, 0)->text() == currentText)
            chosen = row;
    }
    // No match leaves -1, which becomes row 0.
    chosen = qMax(chosen, 0);
    m_table->setCurrentCell(chosen, 0);
    loadDetailsFromCell(chosen, 0, 0, 0);
    m_table->blockSignals(false);
}

void ProfileDialog::show()
{
    // Save is offered only while the application state marks the settings consistent.
    m_saveButton->setEnabled(m_owner->state().settingsConsistent);
    QDialog::show();
}

void ProfileDialog::launchProfileEditDialog()
{
    QTableWidgetItem* item = m_table->currentItem();
    const QString name = item ? item->text() : QString();
    // With no current row or an empty name there is nothing to edit.
    if (name.isEmpty())
        return;
    m_editDialog->setProfile(name, profileDescription(name));
    m_editDialog->exec();
}

void ProfileDialog::loadDetailsFromCell(int row, int, int, int)
{
    // A negative row comes from the constructor's call or from a table left without a current
    // cell. Edit and Delete stay disabled there and on row 0, which has no file of its own.
    const bool item = row >= 0 && m_table->item(row, 0);
    if (item) {
        loadDetails(row);
    } else {
        m_tree->clear();
    }
    m_editButton->setEnabled(item && row != 0);
    m_deleteButton->setEnabled(item && row != 0);
}

void ProfileDialog::loadProfile()
{
    m_owner->state().selectedSettingsPath = profilePathForRow(m_table->currentRow());
    m_owner->state().profileSelected = true;
}

void ProfileDialog::deleteProfile()
{
    const int row = m_table->currentRow();
    // Row 0 is the directory itself, never removed.
    if (row <= 0)
        return;
    const QString path = profilePathForRow(row);
    m_owner->state().selectedSettingsPath = path;
    m_owner->state().profileSelected = true;
    // An empty path, from a row without an item, removes nothing.
    if (!path.isEmpty())
        QFile::remove(path);
}

ppd_file_t* ProfileDialog::modelPpd() const
{
    // Gives the profile's own model PPD when one was opened, else the queue's PPD kept for row 0,
    // and null when neither is set.
    return m_profilePpd ? m_profilePpd.get() : m_queuePpd;
}

void ProfileDialog::loadDetails(int row)
{
    // Both PPD pointers are dropped first so no earlier row's PPD describes this one; only
    // parseProfileFile sets m_profilePpd again.
    m_tree->clear();
    m_profilePpd.reset();
    m_queuePpd = nullptr;
    DetailsMap details;
    if (row == 0) {
        // The queue's PPD stays owned by the application state; only a pointer is kept here.
        m_queuePpd = m_owner->state().currentPpd.get();
        details = factoryDefaultValues(m_queuePpd);
    } else {
        details = parseProfileFile(profilePathForRow(row));
    }
    buildDetailsTree(details);
}

DetailsMap ProfileDialog::parseProfileFile(const QString& path)
{
    const ProfileContents contents = readProfileContents(path);
    const QString folder = m_owner->state().modelPpdFolder;
    // A folder someone else could have made and filled is no model folder.
    if (!contents.modelLine.isEmpty() && isTrustedModelFolder(folder)) {
        // A model line that names no file in the folder leaves m_profilePpd null, so every entry
        // then reads ERROR 3.
        const QString ppdFile = modelPpdFile(folder, contents.modelLine);
        if (!ppdFile.isEmpty()) {
            m_profilePpd = orv::openPpdWithDefaults(QFile::encodeName(ppdFile).constData());
            if (m_profilePpd)
                ppdLocalize(m_profilePpd.get());
        }
    }
    DetailsMap details;
    // A model line mentioning Generic marks the profile as generic, which hides the Publishing
    // group in the tree.
    if (contents.modelLine.contains(QLatin1String("Generic")))
        details.insert(QStringLiteral("Generic"), QStringLiteral("True"));
    for (const auto& [key, value] : contents.entries)
        details.insert(key, profileValueText(m_profilePpd.get(), key, value));
    return details;
}

void ProfileDialog::buildDetailsTree(const DetailsMap& details)
{
    const bool generic = details.contains(QStringLiteral("Generic"));
    // Rows follow kDetailGroups, not the map, so a key not listed there is never shown.
    for (const DetailGroup& group : kDetailGroups) {
        // Generic details skip the whole Publishing group.
        if (generic && std::strcmp(group.caption, "Publishing") == 0)
            continue;
        QTreeWidgetItem* groupItem = nullptr;
        for (const DetailRow& row : group.rows) {
            const QString key = QString::fromLatin1(row.key);
            if (!details.contains(key))
                continue;
            if (!groupItem) {
                groupItem = new QTreeWidgetItem(m_tree, {tr(group.caption)});
                groupItem->setExpanded(true);
            }
            // The rotation row's caption follows the system locale's name, not the application's
            // translation.
            const QString caption = !row.caption ? rotate180Label(QLocale::system().name())
                                                                  : tr(row.caption);
            QString text = details.value(key);
            if (key == QLatin1String("ProfileDescription"))
                text = descriptionFromLine(text);
            addDetailRow(groupItem, caption, text);
        }
    }
    // At least 190 pixels, wider where a translated caption needs it.
    m_tree->resizeColumnToContents(0);
    m_tree->setColumnWidth(0, qMax(190, m_tree->columnWidth(0)));
}

void ProfileDialog::addDetailRow(QTreeWidgetItem* group, const QString& caption, const QString& text)
{
    // The item is owned by its group item, which the tree owns; m_tree->clear() in loadDetails
    // deletes them.
    new QTreeWidgetItem(group, {caption, text});
}
