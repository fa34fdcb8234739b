/*
 * Builds the About window and the legal-notices window. The About picture is an edition's resource
 * image with text painted onto it; the license and data-collection dialogs are made once as
 * children of the About window and opened modally from its buttons, the data-collection button
 * existing only in editions that ask for consent.
 */
#include "settings/dialogs/AboutDialog.h"

#include "settings/core/AppState.h"
#include "settings/dialogs/TelemetryDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

QString versionString()
{
    return QStringLiteral("4.0.1");
}

QPixmap aboutPixmap(Edition edition)
{
    const bool maker = edition == Edition::Maker;
    // The maker's edition gets its own background and the product name; every other edition shares
    // the second image and shows only the version and the description line.
    QPixmap picture(maker ? QStringLiteral(":/icons/about-background.svg") : QStringLiteral(":/icons/about-background-oem.svg"));
    QPainter painter(&picture);
    if (maker) {
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Myriad pro"), 14));
        painter.drawText(125, 145, AboutDialog::tr("Setora"));
    }
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
    painter.drawText(125, 175, AboutDialog::tr("Version") + QLatin1Char(' ') + versionString());
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 9));
    painter.drawText(125, 240, AboutDialog::tr("Printer driver settings for Linux"));
    // Ends the painter before the pixmap is returned, so no painter is still active on it.
    painter.end();
    return picture;
}

QString licenseText()
{
    QFile file(QStringLiteral(":/strings/license"));
    // An unreadable resource leaves the license view empty rather than failing the dialog.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

LicenseDialog::LicenseDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Legal Notices"));
    setFixedSize(650, 500);
    auto* layout = new QVBoxLayout(this);
    m_view = new QTextEdit;
    m_view->setReadOnly(true);
    m_view->setPlainText(licenseText());
    layout->addWidget(m_view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

AboutDialog::AboutDialog(AppState& state, MessageBoxes& boxes, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About"));
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel;
    picture->setMinimumSize(480, 300);
    picture->setPixmap(aboutPixmap(state.edition));
    grid->addWidget(picture, 0, 0);

    m_buttonBox = new QDialogButtonBox;
    m_legalButton = m_buttonBox->addButton(tr("Legal notices") + QStringLiteral("..."), QDialogButtonBox::HelpRole);
    if (editionAsksConsent(state.edition))
        m_dataButton = m_buttonBox->addButton(tr("Data collection") + QStringLiteral("..."),
                                              QDialogButtonBox::HelpRole);
    m_buttonBox->addButton(QDialogButtonBox::Close);
    grid->addWidget(m_buttonBox, 1, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Both subdialogs are built even when no button opens the telemetry one; as children they live
    // and go with this window.
    m_licenseDialog = new LicenseDialog(this);
    m_telemetryDialog = new TelemetryDialog(state, boxes, this);
    connect(m_legalButton, &QPushButton::clicked, m_licenseDialog, &QDialog::exec);
    if (m_dataButton)
        connect(m_dataButton, &QPushButton::clicked, m_telemetryDialog, &TelemetryDialog::exec);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fixed to the layout's hint after every widget is in, so the picture's minimum size sets the
    // window's.
    setFixedSize(sizeHint());
}
