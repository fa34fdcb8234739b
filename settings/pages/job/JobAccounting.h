#pragma once

// Job accounting on the job page: the stored account list, the ID a PPD
// default names, and the checks of the chosen ID and of a list entry.

#include <QHash>
#include <QString>
#include <QStringList>

// Account ID to description.
using AccountIds = QHash<QString, QString>;

// The accounting list's items: the ID typed in, or one chosen from the stored list.
inline constexpr int kTypedAccountId = 0;
inline constexpr int kListedAccountId = 1;

// The store's lines "ID=description"; a later line of an ID replaces an
// earlier one, and what follows a second "=" is dropped.
AccountIds readAccountStore(const QStringList& lines);
// One store line per ID, in the IDs' sorted order: the settings file's lines
// never follow the hash's order, which changes from one process to the next.
QStringList accountStoreLines(const AccountIds& ids);
QStringList sortedAccountIds(const AccountIds& ids);

// The ID in an OmManagment keyword ("MG22", "Custom.22").
QString accountIdOfKeyword(const QString& keyword);

QString accountIdLengthMessage();
// Why the accounting's chosen ID cannot be charged (mode is the list's item); empty when it can.
QString accountIdProblem(int mode, const QString& typedId, const QString& listedId);

enum class AccountEntryProblem { None, NoId, IdTaken };
// A new entry, or the edit of the entry editedId, that would store id.
AccountEntryProblem accountEntryProblem(const AccountIds& ids, const QString& id, bool newEntry,
                                        const QString& editedId);
