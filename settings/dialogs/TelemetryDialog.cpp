/*
 * Builds the consent dialog: the request text, the privacy policy for the system locale, a Yes and
 * a No choice, and OK and Cancel. exec presets the choice from the stored consent, and accept
 * writes the chosen answer, so a cancelled run leaves the file as it was.
 */
#include "settings/dialogs/TelemetryDialog.h"

#include "settings/core/AppState.h"
#include "settings/core/ConsentFile.h"
#include "settings/core/Translation.h"
#include "settings/dialogs/WriteFailureNotice.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

QString policyText(const QString& localeName)
{
    // A resource that cannot be opened gives the empty text and a blank policy view; the content
    // is read as UTF-8.
    QFile file(policyResource(localeName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TelemetryDialog::TelemetryDialog(AppState& state, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), m_state(state), m_boxes(boxes)
{
    setWindowTitle(tr("Data Collection"));
    setFixedSize(650, 450);

    auto* layout = new QVBoxLayout(this);
    auto* request =
        new QLabel(tr("We ask you to help improve our application and/or products by providing usage information."));
    request->setWordWrap(true);
    layout->addWidget(request);
    // The translated sentence is escaped before it goes into the bold markup, so a character such
    // as < in a translation shows as text.
    auto* promise = new QLabel(QStringLiteral("<b>%1</b>")
                                   .arg(tr("The application DOES NOT collect any personal data.").toHtmlEscaped()));
    promise->setTextFormat(Qt::RichText);
    layout->addWidget(promise);
    layout->addSpacing(25);
    auto* policyNote = new QLabel(tr("Regarding data collection, please read the PRIVACY POLICY as follows."));
    policyNote->setWordWrap(true);
    layout->addWidget(policyNote);

    m_policyView = new QTextEdit;
    m_policyView->setReadOnly(true);
    m_policyView->setAutoFormatting(QTextEdit::AutoNone);
    // Set as plain text, so the policy is never read as markup.
    m_policyView->setPlainText(policyText(QLocale::system().name()));
    layout->addWidget(m_policyView);

    m_yesButton = new QRadioButton(tr("Yes, I want to help improve your products"));
    m_noButton = new QRadioButton(tr("No, I do not wish to take part in this feature"));
    m_answers = new QButtonGroup(this);
    m_answers->addButton(m_yesButton);
    m_answers->addButton(m_noButton);
    m_yesButton->setObjectName(QStringLiteral("ConsentYes"));
    m_noButton->setObjectName(QStringLiteral("ConsentNo"));
    m_policyView->setObjectName(QStringLiteral("ConsentPolicy"));
    layout->addWidget(m_yesButton);
    layout->addWidget(m_noButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("ConsentOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ConsentCancel"));
    // Enter presses OK, which does nothing until an answer is chosen.
    m_okButton->setDefault(true);
    m_okButton->setEnabled(false);
    // buttonToggled fires on unchecking as well as checking, so OK follows the state after every
    // change.
    connect(m_answers, &QButtonGroup::buttonToggled, this, [this] { m_okButton->setEnabled(answerChosen()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TelemetryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TelemetryDialog::reject);
    layout->addWidget(buttons);
}

bool TelemetryDialog::answerChosen() const
{
    return m_yesButton->isChecked() || m_noButton->isChecked();
}

int TelemetryDialog::exec()
{
    // Consent is a deliberate act: without an answer on file neither is
    // chosen, whatever a cancelled run of this dialog left.
    const std::optional<bool> stored = consentPreset(m_state.userDir);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both buttons are set. Example: with no stored answer, both comparisons are false, and a Yes
    // left checked by a cancelled run is cleared.
    m_answers->setExclusive(false);
    m_yesButton->setChecked(stored == true);
    m_noButton->setChecked(stored == false);
    m_answers->setExclusive(true);
    // Refreshed here as well, because no toggle fires when neither button changes.
    m_okButton->setEnabled(answerChosen());
    return QDialog::exec();
}

void TelemetryDialog::accept()
{
    if (!answerChosen())
        return;
    // The file records true for Yes and false for No.
    WriteFailureNotice::show(m_state, m_boxes, writeConsentFile(m_state.userDir, m_yesButton->isChecked()));
    QDialog::accept();
}
