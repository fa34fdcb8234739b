/*
 * Turns a login field between its stored, enciphered form and the text the page shows, and checks
 * the name and password.
 */
#include "settings/pages/job/UserLogin.h"

#include "common/Cipher.h"
#include "settings/pages/job/JobHeaderFields.h"

#include <QByteArray>
#include <QCoreApplication>

#include <optional>
#include <string>

QString loginFieldText(const QString& field)
{
    const std::optional<std::string> plain = orv::decryptString(field.toStdString());
    if (!plain)
        return QString();
    return QString::fromUtf8(plain->data(), qsizetype(plain->size())).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

QString loginField(const QString& text)
{
    QString doubled = text;
    // Each backslash is doubled before enciphering, so a\b becomes a\\b; loginFieldText undoes
    // this.
    doubled.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    const QByteArray bytes = doubled.toUtf8();
    const std::optional<std::string> field = orv::encryptString(std::string_view(bytes.constData(), size_t(bytes.size())));
    return field ? QString::fromStdString(*field) : QString();
}

QString userLoginProblem(const QString& name, const QString& password)
{
    // Refused characters are checked before an empty name. The message is chosen from both fields
    // together, so a quote in either field gives the quote message.
    if (hasRefusedCharacter(name) || hasRefusedCharacter(password))
        return storedValueMessage(name + password);
    // The password may stay empty.
    if (name.isEmpty())
        return QCoreApplication::translate("JobTab", "User name must be at least one character long.");
    return QString();
}
