/*
 * Ties a check box to a picture button that toggles it, and to linked widgets whose enabled state
 * follows the check box's toggled signal. A click on either control reports the new state and then
 * sets each linked ComboBoxEx's current index again. pruneLinkedCombos trims those combos after
 * they have been refilled. The accessible names of the frame and both controls come from a caption
 * label, read through featureName.
 */
#include "settings/widgets/OrvCheckBoxButton.h"

#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

OrvCheckBoxButton::OrvCheckBoxButton(QWidget* parent, const QString& name, const QIcon& icon)
    : QFrame(parent),
      m_iconButton(new QPushButton(this)),
      m_checkBox(new QCheckBox(this))
{
    Q_UNUSED(name);
    m_iconButton->setIcon(icon);
    m_iconButton->setIconSize(QSize(50, 50));
    m_iconButton->setStyleSheet(QStringLiteral("border: none; outline: none;"));
    m_checkBox->setStyleSheet(QStringLiteral("margin: 0px"));

    // Picture and check box share one cell; the check box is drawn over the
    // picture's lower-left corner.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The -1 spans make both widgets fill the single cell, so only their alignments tell them
    // apart.
    grid->addWidget(m_iconButton, 0, 0, -1, -1, Qt::AlignBottom);
    grid->addWidget(m_checkBox, 0, 0, -1, -1, Qt::AlignBottom | Qt::AlignLeft);
    setMinimumSize(50, 50);

    // A click on the picture turns the check box over first; either click then
    // reports the new state, then refreshes the linked combo boxes.
    connect(m_iconButton, &QPushButton::clicked, m_checkBox, &QCheckBox::toggle);
    connect(m_checkBox, &QCheckBox::clicked, this, &OrvCheckBoxButton::emit_toggled);
    connect(m_iconButton, &QPushButton::clicked, this, &OrvCheckBoxButton::emit_toggled);
    connect(m_checkBox, &QCheckBox::clicked, this, &OrvCheckBoxButton::fire_signals);
    connect(m_iconButton, &QPushButton::clicked, this, &OrvCheckBoxButton::fire_signals);
}

void OrvCheckBoxButton::addLinkedWidget(QWidget* widget, const QString& value)
{
    if (!widget)
        return;
    m_linkedWidgets.append(widget);
    m_linkedValues.append(value);
    // Qt drops this connection when the widget is destroyed. A widget linked twice is connected
    // twice.
    connect(m_checkBox, &QCheckBox::toggled, widget, &QWidget::setEnabled);
}

QList<QWidget*> OrvCheckBoxButton::linkedWidgets() const
{
    QList<QWidget*> widgets;
    for (const QPointer<QWidget>& widget : m_linkedWidgets) {
        if (widget)
            widgets.append(widget);
    }
    return widgets;
}

QString OrvCheckBoxButton::linkedValue(QWidget* widget) const
{
    for (qsizetype i = 0; i < m_linkedWidgets.size(); ++i) {
        // A null widget never matches, and a destroyed entry compares as null, so neither one
        // yields a value.
        if (widget && m_linkedWidgets[i] == widget)
            return m_linkedValues[i];
    }
    return QString();
}

void OrvCheckBoxButton::setChecked(bool on)
{
    // QCheckBox::setChecked emits toggled, which updates the linked widgets, but it does not emit
    // clicked, so this class's toggled(bool) stays silent. Setting an unchanged state emits
    // nothing at all.
    m_checkBox->setChecked(on);
}

bool OrvCheckBoxButton::isChecked() const
{
    return m_checkBox->isChecked();
}

void OrvCheckBoxButton::emit_toggled()
{
    emit toggled(isChecked());
}

void OrvCheckBoxButton::fire_signals()
{
    // Confirms each linked combo box's selection: setting the present index
    // again changes nothing and emits nothing.
    for (QWidget* widget : linkedWidgets()) {
        if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
            combo->setCurrentIndex(combo->currentIndex());
    }
}

void OrvCheckBoxButton::pruneLinkedCombos()
{
    const bool wasChecked = isChecked();
    bool optionMissing = false;
    for (qsizetype i = 0; i < m_linkedWidgets.size(); ++i) {
        auto* combo = qobject_cast<ComboBoxEx*>(m_linkedWidgets[i].data());
        if (!combo)
            continue;
        // An empty combo is only flagged, since it has no item to drop.
        if (combo->count() == 0) {
            optionMissing = true;
            continue;
        }
        // Only the first exact, case-sensitive match is removed, and a value with no matching item
        // removes nothing.
        const int offItem = combo->findText(m_linkedValues[i], Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (offItem >= 0)
            combo->removeItem(offItem);
    }

    if (optionMissing) {
        setEnabled(false);
        setChecked(false);
    } else {
        setChecked(wasChecked);
    }

    // The linked widgets are disabled directly because setChecked emits no toggled when the state
    // does not change. Without this, a switch that was already unchecked would leave its linked
    // widgets as they were.
    if (!isChecked()) {
        for (QWidget* widget : linkedWidgets())
            widget->setEnabled(false);
    }
}

void OrvCheckBoxButton::setCaption(QLabel* caption)
{
    m_caption = caption;
    updateAccessibleName();
}

void OrvCheckBoxButton::updateAccessibleName()
{
    if (!m_caption)
        return;
    const QString name = featureName(m_caption);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_iconButton),
                            static_cast<QWidget*>(m_checkBox)}) {
        // The name is set only where it differs, so repeated calls on show and on language change
        // change nothing once the name is current.
        if (widget->accessibleName() != name)
            widget->setAccessibleName(name);
    }
}

void OrvCheckBoxButton::showEvent(QShowEvent* event)
{
    updateAccessibleName();
    QFrame::showEvent(event);
}

void OrvCheckBoxButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateAccessibleName();
    QFrame::changeEvent(event);
}

QString featureName(const QLabel* caption)
{
    if (!caption)
        return QString();
    // The error picture is removed while the text is still markup, before it is turned into plain
    // text.
    QString text = withoutErrorMarks(caption->text());
    const Qt::TextFormat format = caption->textFormat();
    // AutoText is converted only when Qt guesses the text is rich. The conversion drops tags and
    // decodes entities such as "&amp;".
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    text = text.simplified();
    // Trailing colons are removed one at a time along with the blanks before them, so "Staple : :"
    // becomes "Staple".
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    return text;
}
