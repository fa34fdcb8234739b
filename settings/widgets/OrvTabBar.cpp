#include "settings/widgets/OrvTabBar.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>

namespace {

constexpr int kIconLeft = 7;  // icon inset from the tab's left edge
constexpr int kTextGap = 17;  // text inset past the icon width
constexpr int kVerticalInset = 3;

QRect insetTab(const QRect& tab, int left)
{
    return tab.adjusted(left, kVerticalInset, 0, -kVerticalInset);
}

} // namespace

OrvTabBar::OrvTabBar(QWidget* parent)
    : QTabBar(parent)
{
}

QRect OrvTabBar::tabIconArea(int index) const
{
    // The icon keeps the bar's icon size; a scalable picture would otherwise
    // fill the whole tab height and run into the text.
    return QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, iconSize(),
                               insetTab(tabRect(index), kIconLeft));
}

QRect OrvTabBar::tabTextArea(int index) const
{
    return insetTab(tabRect(index), iconSize().width() + kTextGap);
}

QColor OrvTabBar::tabTextColor(int index) const
{
    return isTabEnabled(index) ? QColor(Qt::white) : QColor(0, 0, 0, 0);
}

void OrvTabBar::relayoutTabs()
{
    // Setting the icon size marks the layout stale, even when it is unchanged.
    setIconSize(iconSize());
}

void OrvTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"), 12);
    for (int i = 0; i < count(); ++i) {
        // A hidden (disabled) tab has no room: nothing of it is drawn.
        if (tabRect(i).isEmpty())
            continue;
        // The style draws the shape and background only.
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.icon = QIcon();
        option.text.clear();
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);

        painter.setPen(tabTextColor(i));
        painter.setFont(font);
        painter.drawText(tabTextArea(i), Qt::AlignLeft | Qt::AlignVCenter, tabText(i));
        tabIcon(i).paint(&painter, tabIconArea(i), Qt::AlignLeft | Qt::AlignVCenter, QIcon::Normal,
                         QIcon::Off);
    }
}
