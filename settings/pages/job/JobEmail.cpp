/*
 * Decides whether a load switches the e-mail notice on and with which address, and checks a typed
 * address. A stored value wins over the PPD default. The check returns the first message that
 * applies, and an empty text means the address can be used.
 */
#include "settings/pages/job/JobEmail.h"

#include "settings/pages/job/JobHeaderFields.h"

#include <QCoreApplication>

#include <algorithm>

EmailNotice loadedEmailNotice(const QString& stored, const QString& ppdDefault)
{
    // A stored "off" keeps the notice off even when the PPD default names an address.
    if (!stored.isNull() && stored != QLatin1String("off"))
        return {true, stored};
    if (stored.isNull() && !ppdDefault.isEmpty() && ppdDefault != QLatin1String("off"))
        return {true, QString(ppdDefault).remove(QStringLiteral("Custom."))};
    return {};
}

// The page's texts, kept in its translation context.
QString emailAddressProblem(const QString& address)
{
    const QString format = QCoreApplication::translate("JobTab", "Enter the e-mail address in a valid format.") +
                           QLatin1Char('\n') + QCoreApplication::translate("JobTab", "For example: ") +
                           QStringLiteral("name@example.com");
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // The checks run in order, so a quote is reported before an empty or malformed address.
    if (hasDoubleQuote(address))
        return doubleQuoteMessage();
    if (address.isEmpty())
        return QCoreApplication::translate("JobTab", "Enter a valid e-mail address.");
    if (at < 0)
        return format;
    if (address.contains(QLatin1Char(' ')))
        return QCoreApplication::translate("JobTab", "E-mail address cannot contain any spaces.");
    if (std::any_of(address.cbegin(), address.cend(), [](QChar c) { return c.unicode() > 0x7f; }))
        return QCoreApplication::translate("JobTab", "E-mail address should use only ASCII characters.");
    if (at == 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0 ||
        address.at(at - 1) == QLatin1Char('.') || address.startsWith(QLatin1Char('.')) ||
        address.contains(QStringLiteral("..")) || address.indexOf(QLatin1Char('.'), at) < 0 ||
        address.endsWith(QLatin1Char('.')))
        return format;
    return QString();
}
