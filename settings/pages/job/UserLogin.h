#pragma once

// User login on the job page: the stored form of the name and password, and
// the check of the two fields.

#include <QString>

// A stored login field: deciphered, UTF-8, each doubled backslash one again.
// A field that does not decipher gives an empty text.
QString loginFieldText(const QString& field);

// The stored form of a login field; empty when enciphering fails.
QString loginField(const QString& text);

// Why the switched-on login cannot be used; empty when it can.
QString userLoginProblem(const QString& name, const QString& password);
