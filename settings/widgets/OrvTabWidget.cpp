/*
 * Replaces the tab bar with an OrvTabBar and, after the base paint, fills the column below the
 * tabs with half-transparent black. It also watches each inserted page, so that a page's enabled
 * change makes the tab bar lay its tabs out again.
 */
#include "settings/widgets/OrvTabWidget.h"

#include "settings/widgets/OrvTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QStackedWidget>

OrvTabWidget::OrvTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new OrvTabBar);
}

OrvTabBar* OrvTabWidget::orvTabBar() const
{
    return qobject_cast<OrvTabBar*>(tabBar());
}

QWidget* OrvTabWidget::pageHolder() const
{
    // QTabWidget keeps its pages in the one stacked widget it has.
    if (auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack;
    // If there is no stacked child, the tab widget itself is the holder.
    return const_cast<OrvTabWidget*>(this);
}

QRect OrvTabWidget::columnBelowTabs() const
{
    // Spans from the tab bar's bottom to the widget's bottom, and from the left edge across the
    // tab bar's width.
    return QRect(QPoint(0, tabBar()->height()), QPoint(tabBar()->width() - 1, height() - 1));
}

void OrvTabWidget::paintEvent(QPaintEvent* event)
{
    QTabWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(columnBelowTabs(), QColor(0, 0, 0, 127));
}

void OrvTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    if (QWidget* page = widget(index))
        page->installEventFilter(this);
}

bool OrvTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only pages still in the widget count; a removed page keeps the filter but is ignored.
    if (event->type() == QEvent::EnabledChange && indexOf(qobject_cast<QWidget*>(watched)) >= 0) {
        if (OrvTabBar* bar = orvTabBar())
            bar->relayoutTabs();
    }
    return QTabWidget::eventFilter(watched, event);
}
