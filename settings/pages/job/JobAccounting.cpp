/*
 * Converts the account list between its stored lines and an ID-to-description hash, sorts its IDs,
 * and checks the accounting choice and a list entry. readAccountStore and accountStoreLines are
 * the two directions of the same "ID=description" form, and both the writer and the dialog's table
 * use sortedAccountIds for a fixed order.
 */
#include "settings/pages/job/JobAccounting.h"

#include <QCoreApplication>

AccountIds readAccountStore(const QStringList& lines)
{
    AccountIds ids;
    for (const QString& line : lines) {
        // A line without "=" becomes an ID whose description is empty.
        const QStringList parts = line.split(QLatin1Char('='));
        ids.insert(parts.value(0), parts.value(1));
    }
    return ids;
}

QStringList accountStoreLines(const AccountIds& ids)
{
    QStringList lines;
    for (const QString& id : sortedAccountIds(ids))
        lines.append(id + QLatin1Char('=') + ids.value(id));
    return lines;
}

QStringList sortedAccountIds(const AccountIds& ids)
{
    QStringList sorted = ids.keys();
    // QStringList::sort compares case-sensitively by default.
    sorted.sort();
    return sorted;
}

QString accountIdOfKeyword(const QString& keyword)
{
    // Every "MG" and every "Custom." is removed wherever it stands: "MG22" and "Custom.22" both
    // give "22".
    return QString(keyword).remove(QStringLiteral("MG")).remove(QStringLiteral("Custom."));
}

// The page's texts, kept in its translation context.
QString accountIdLengthMessage()
{
    return QCoreApplication::translate("JobTab", "Account ID must be 1 to 8 numbers in length");
}

QString accountIdProblem(int mode, const QString& typedId, const QString& listedId)
{
    // Each mode checks only its own field: an empty typed ID gives the length message, and an
    // empty list choice asks for an entry.
    if (mode == kTypedAccountId && typedId.isEmpty())
        return accountIdLengthMessage();
    if (mode == kListedAccountId && listedId.isEmpty())
        return QCoreApplication::translate("JobTab", "You must add an account ID to the list.");
    return QString();
}

AccountEntryProblem accountEntryProblem(const AccountIds& ids, const QString& id, bool newEntry,
                                        const QString& editedId)
{
    if (id.isEmpty())
        return AccountEntryProblem::NoId;
    // An edit that keeps its own ID finds it in ids without conflict; editing 12 into 34 conflicts
    // only if 34 is already stored.
    const bool idChanged = !newEntry && editedId != id;
    if (ids.contains(id) && (newEntry || idChanged))
        return AccountEntryProblem::IdTaken;
    return AccountEntryProblem::None;
}
