#include "settings/widgets/ComboBoxEx.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

namespace {

constexpr int kVisibleRows = 10;

} // namespace

ComboBoxEx::ComboBoxEx(QWidget* parent)
    : QComboBox(parent)
{
    // Fusion shows a non-editable list as a menu of every item; the list form
    // keeps the 10-row limit and scrolls.
    setStyleSheet(QStringLiteral("ComboBoxEx { combobox-popup: 0; }"));
    setMaxVisibleItems(kVisibleRows);
}

int ComboBoxEx::popupWidth() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        int width = fontMetrics().horizontalAdvance(itemText(i));
        if (!itemIcon(i).isNull())
            width += iconSize().width() + 4;
        widest = std::max(widest, width);
    }

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int contentWidth =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, height()), this).width();

    int scrollBar = 0;
    if (count() > kVisibleRows && view()->verticalScrollBar())
        scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()->verticalScrollBar());

    return std::max(width(), contentWidth + scrollBar);
}

void ComboBoxEx::adjustToContentsFromFirstShow()
{
    if (isVisible())
        setSizeAdjustPolicy(AdjustToContents);
    else
        m_adjustWhenShown = true;
}

bool ComboBoxEx::adjustToContentsIfPending()
{
    // Hidden, nothing showed the size; the policy measures the items again
    // now and follows them from here on.
    if (!std::exchange(m_adjustWhenShown, false))
        return false;
    setSizeAdjustPolicy(AdjustToContents);
    return true;
}

void ComboBoxEx::showEvent(QShowEvent* event)
{
    adjustToContentsIfPending();
    QComboBox::showEvent(event);
}

void ComboBoxEx::showPopup()
{
    // The list's window is its container; a fixed width survives the base
    // class's own placement.
    view()->window()->setFixedWidth(popupWidth());
    QComboBox::showPopup();
}

bool adjustWaitingListsIn(QWidget* root)
{
    bool adjusted = false;
    for (ComboBoxEx* combo : root->findChildren<ComboBoxEx*>())
        adjusted = combo->adjustToContentsIfPending() || adjusted;
    if (adjusted) {
        for (QLayout* layout : root->findChildren<QLayout*>())
            layout->invalidate();
    }
    return adjusted;
}
