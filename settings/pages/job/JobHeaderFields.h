#pragma once

// What a value of the job page can carry into the device's job header: the
// characters the filters drop, the fields' validators and the messages.

#include "settings/widgets/CharacterValidator.h"

#include <QLatin1StringView>
#include <QRegularExpressionValidator>
#include <QString>

// Control characters would end a settings line or a PJL value early.
inline constexpr QLatin1StringView kNoControl{"\\x00-\\x1f\\x7f"};

// A validator of the whole text against the pattern, owned by the parent.
QValidator* patternValidator(const QString& pattern, QObject* parent);

bool hasDoubleQuote(const QString& text);
// A double quote or a control character: the filters drop them from the job
// header, so the device would get another value than the one typed.
bool hasRefusedCharacter(const QString& text);

QString doubleQuoteMessage();
QString refusedCharactersMessage();
// The message for a stored value the job header cannot carry.
QString storedValueMessage(const QString& text);

// A field's validator that also tells whether its last refusal was a
// character the job header cannot carry, which the field then names.
CharacterValidator* headerFieldValidator(const QString& pattern, QObject* parent);
