#pragma once

// The About window: the edition's picture with the version, the legal
// notices and, in the editions that ask for consent, the data-collection
// choice; and the window with the legal notices.

#include "settings/core/Edition.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class LicenseDialog;
class MessageBoxes;
class QDialogButtonBox;
class QPushButton;
class QTextEdit;
class TelemetryDialog;
struct AppState;

// "4.0.1".
QString versionString();
// The edition's About picture with the product name (the maker's edition
// only), the version and the notice line drawn on it.
QPixmap aboutPixmap(Edition edition);
// The package's notice and the libraries' licence texts; empty when the
// resource cannot be read.
QString licenseText();

class LicenseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LicenseDialog(QWidget* parent = nullptr);
    QTextEdit* textView() const { return m_view; }

private:
    QTextEdit* m_view;
};

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(AppState& state, MessageBoxes& boxes, QWidget* parent = nullptr);

    QPushButton* legalButton() const { return m_legalButton; }
    // Null in the editions that never ask for consent.
    QPushButton* dataCollectionButton() const { return m_dataButton; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    LicenseDialog* licenseDialog() const { return m_licenseDialog; }
    TelemetryDialog* telemetryDialog() const { return m_telemetryDialog; }

private:
    QPushButton* m_legalButton;
    QPushButton* m_dataButton = nullptr;
    QDialogButtonBox* m_buttonBox;
    LicenseDialog* m_licenseDialog;
    TelemetryDialog* m_telemetryDialog;
};
