/*
 * Writes a watermark's name and its seven look numbers as the settings line "name=n n n n n n n",
 * reads such a line back, and quotes a name as the Wtxt value. Each function works only on the
 * text it is given and keeps no state.
 */
#include "settings/core/CustomWatermarks.h"

#include "common/Numbers.h"

#include <QByteArray>
#include <QList>

bool isSafeWatermarkName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString customWatermarkLine(const QString& name, const WatermarkLook& look)
{
    QString line = name + QLatin1Char('=');
    const int numbers[] = {look.font, look.size, look.color, look.angle, look.style, look.fill, look.repeat};
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QString::number(numbers[i]);
    }
    return line;
}

std::optional<std::pair<QString, WatermarkLook>> parseCustomWatermarkLine(const QString& line)
{
    // The last "=" splits the line, so "a=b=1 2" gives the name "a=b" and the numbers "1 2".
    const qsizetype at = line.lastIndexOf(QLatin1Char('='));
    const QString name = at < 0 ? line : line.left(at);
    const QByteArray numbers = (at < 0 ? line : line.mid(at + 1)).toUtf8();
    // The limit counts the UTF-8 bytes of the number part and is checked before any number is
    // read.
    if (numbers.size() > kWatermarkNumbersLimit || !isSafeWatermarkName(name))
        return std::nullopt;

    int values[7] = {};
    const QList<QByteArray> pieces = numbers.split(' ');
    int n = 0;
    for (const QByteArray& piece : pieces) {
        if (piece.isEmpty())
            continue;
        // Numbers after the seventh are dropped, and any missing ones stay 0.
        if (n == 7)
            break;
        values[n++] = orv::parseDecimal(std::string_view(piece.constData(), std::size_t(piece.size())));
    }
    return std::pair{name, WatermarkLook{values[0], values[1], values[2], values[3], values[4], values[5], values[6]}};
}

QString quotedWatermarkText(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char(' '), QLatin1String("\\ "));
    for (const char c : {'!', '#', '$', '@'})
        text.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    return QStringLiteral("\"") + text + QLatin1Char('"');
}
