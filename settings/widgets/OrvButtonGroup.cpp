/*
 * Lays a caption label over a row of checkable icon buttons in one grid. addButton puts each
 * button in the next column and stores its plain picture path at the same index. setButtonByName,
 * which clicks also reach through setButton, switches every button between its plain and selected
 * picture, checks one of them and rewrites the caption as "<caption> <checked name>". Clicks are
 * then re-announced as buttonClicked, once with the button and once with its index.
 */
#include "settings/widgets/OrvButtonGroup.h"

#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/LazyIcon.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kIconSize(50, 50);
const QColor kDisabledCaption(0x9f, 0x9e, 0x9e);

} // namespace

OrvButtonGroup::OrvButtonGroup(QWidget* parent, const QString& caption)
    : QFrame(parent),
      m_grid(new QGridLayout),
      m_buttonGroup(new QButtonGroup(this)),
      m_captionLabel(new QLabel(caption)),
      m_caption(caption),
      m_captionColor((parent ? parent->palette() : QApplication::palette()).color(QPalette::WindowText))
{
    m_grid->setSpacing(3);
    setStyleSheet(QStringLiteral("QPushButton{ border: none; outline: none; }"));
    setFocusPolicy(Qt::StrongFocus);

    // The caption spans four columns of row 0, and the buttons go into row 1 starting at column 0.
    m_grid->addWidget(m_captionLabel, 0, 0, 1, 4, Qt::AlignLeft);
    m_grid->setContentsMargins(0, 0, 0, 0);
    setLayout(m_grid);

    // The pictures and the caption are redrawn before anyone hears of the click.
    connect(m_buttonGroup, &QButtonGroup::buttonClicked, this,
            qOverload<QAbstractButton*>(&OrvButtonGroup::setButton), Qt::UniqueConnection);
    connect(m_buttonGroup, &QButtonGroup::buttonClicked, this, &OrvButtonGroup::emit_buttonClicked);
}

QString selectedPicture(const QString& picture)
{
    const QLatin1StringView suffix(".svg");
    if (picture.endsWith(suffix))
        return picture.chopped(suffix.size()) + QLatin1StringView("-selected") + suffix;
    return picture + QLatin1StringView("-selected");
}

void OrvButtonGroup::addButton(const QString& name, const QString& iconPath)
{
    auto* button = new QPushButton;
    button->setAccessibleName(name);
    button->setIcon(lazyIcon(iconPath));
    button->setIconSize(kIconSize);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    m_buttons.append(button);
    m_iconPaths.append(iconPath);
    m_buttonGroup->addButton(button);
    m_grid->addWidget(button, 1, m_nextColumn++, 1, 1, Qt::AlignLeft);
}

void OrvButtonGroup::setButtonByName(const QString& name)
{
    if (m_buttons.isEmpty())
        return;

    bool found = false;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        // Names are compared exactly. If two buttons share a name, both get the selected picture
        // and the later one ends up checked, because a QButtonGroup is exclusive by default.
        if (m_buttons[i]->accessibleName() == name) {
            m_buttons[i]->setIcon(lazyIcon(selectedPicture(m_iconPaths[i])));
            m_buttons[i]->setChecked(true);
            found = true;
        } else {
            m_buttons[i]->setIcon(lazyIcon(m_iconPaths[i]));
        }
    }
    // When no name matches, the first button is chosen; the early return above makes sure it
    // exists.
    if (!found) {
        m_buttons.first()->setIcon(lazyIcon(selectedPicture(m_iconPaths.first())));
        m_buttons.first()->setChecked(true);
    }

    // With a button checked, the caption names it; otherwise it goes back to the bare caption.
    // Either way the label's whole text is replaced, so an error picture set earlier does not
    // survive.
    if (m_buttonGroup->checkedButton())
        constructLabel();
    else
        m_captionLabel->setText(m_caption);
}

void OrvButtonGroup::setButton(int index)
{
    if (QPushButton* b = button(index))
        setButtonByName(b->accessibleName());
}

void OrvButtonGroup::setButton(QAbstractButton* button)
{
    if (button)
        setButtonByName(button->accessibleName());
}

QString OrvButtonGroup::checkedButtonName() const
{
    QAbstractButton* checked = m_buttonGroup->checkedButton();
    return checked ? checked->accessibleName() : QString();
}

int OrvButtonGroup::checkedIndex() const
{
    auto* checked = qobject_cast<QPushButton*>(m_buttonGroup->checkedButton());
    return checked ? static_cast<int>(m_buttons.indexOf(checked)) : -1;
}

QPushButton* OrvButtonGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void OrvButtonGroup::enableButton(QAbstractButton* button, bool on)
{
    if (button && !testAttribute(Qt::WA_ForceDisabled))
        button->setEnabled(on);
}

void OrvButtonGroup::enableButton(int index, bool on)
{
    enableButton(button(index), on);
}

void OrvButtonGroup::constructLabel()
{
    m_captionLabel->setText(m_caption + QLatin1Char(' ') + checkedButtonName());
}

void OrvButtonGroup::setCaptionEnabled(bool on)
{
    const QColor colour = on ? m_captionColor : kDisabledCaption;
    QPalette palette = m_captionLabel->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    // A marked caption is rich text, which is drawn in the text colour.
    palette.setColor(QPalette::All, QPalette::Text, colour);
    m_captionLabel->setPalette(palette);
}

void OrvButtonGroup::setErrorMark(bool on)
{
    if (on) {
        // The format is switched to rich text before the marked text is set, so the <img> tag is
        // drawn as a picture and not shown as characters.
        m_captionLabel->setTextFormat(Qt::RichText);
        m_captionLabel->setText(withErrorMark(m_captionLabel->text()));
    } else {
        m_captionLabel->setText(withoutErrorMarks(m_captionLabel->text()));
    }
}

void OrvButtonGroup::changeEvent(QEvent* event)
{
    // The base class handles the event first. Any enabled change, whether it comes from this frame
    // or from an ancestor, then recolours the caption.
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setCaptionEnabled(isEnabled());
}

void OrvButtonGroup::emit_buttonClicked(QAbstractButton* button)
{
    emit buttonClicked(button);
    // A button that is not in m_buttons, or is not a QPushButton, is reported with index -1.
    emit buttonClicked(static_cast<int>(m_buttons.indexOf(qobject_cast<QPushButton*>(button))));
}
