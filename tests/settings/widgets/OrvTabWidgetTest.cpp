/*
 * Qt Test cases for OrvTabWidget and its OrvTabBar, with tabs on the west side styled like the
 * main window's tab column. The style makes tabs 180x49 and collapses disabled tabs to nothing.
 * Each test builds four tabs with solid green 28 px icons and disables the third before showing
 * the widget. The tests check that pages made inside pageHolder are not reparented, that disabled
 * tabs take no space or text colour, where icons and text go, the painted pixels, and the darker
 * column below the tabs.
 */
#include "settings/widgets/OrvTabBar.h"
#include "settings/widgets/OrvTabWidget.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// The main window's styling of its tab column, set on the tab bar.
const QString kTabStyle = QStringLiteral(
    "QTabBar::tab {    background-color: rgba(0,0,0,127);   color: rgba(255,255,255, 255);   width: 180px;"
    "   height: 49px;} QTabBar::icon{   margin-top: 10px;   margin-bottom: 10px;   margin-left: 7px;"
    "   margin-right: 7px;}QTabBar::tab:selected{   background-color: rgba(255,60,60,255);"
    "   color: rgba(255,255,255, 255);}QTabBar::tab:disabled{   width: 0;    height: 0;   margin: 0;"
    "   padding: 0;   border: none;}");

// A green that none of the style's colours comes near, so finding it in a grab means an icon was
// painted there.
const QColor kIconColour(0, 200, 0);

bool hasColourNear(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by up to 39, which allows for antialiasing and blending with
            // the tab background.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                return true;
        }
    }
    return false;
}

// Counts the parent changes of the widgets it watches.
class ParentChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++count;
        // Returning false lets every event still reach the watched widget.
        return false;
    }
};

} // namespace

class OrvTabWidgetTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvTabWidget> m_tabs;
    OrvTabBar* m_bar = nullptr;

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void init()
    {
        m_tabs = std::make_unique<OrvTabWidget>();
        m_tabs->setTabPosition(QTabWidget::West);
        m_tabs->resize(800, 600);
        QPixmap icon(28, 28);
        icon.fill(kIconColour);
        for (const char* name : {"Printer", "Basic", "Layout", "Finishing"})
            m_tabs->addTab(new QWidget, QIcon(icon), QString::fromLatin1(name));
        m_tabs->setIconSize(QSize(28, 28));
        m_bar = m_tabs->orvTabBar();
        QVERIFY(m_bar);
        m_bar->setStyleSheet(kTabStyle);
        m_bar->setIconSize(QSize(28, 28));
        m_tabs->setTabEnabled(2, false);
        m_tabs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tabs.get()));
    }

    void cleanup() { m_tabs.reset(); }

    // A page made inside the page holder joins without a move, so its
    // widgets are not restyled as it is added.
    void pageMadeInTheHolderStaysWhereItWasMade()
    {
        // The page is created already parented to the holder, before addTab sees it.
        auto* page = new QWidget(m_tabs->pageHolder());
        ParentChanges changes;
        page->installEventFilter(&changes);
        m_tabs->addTab(page, QStringLiteral("Job"));
        QCOMPARE(m_tabs->widget(m_tabs->count() - 1), page);
        QCOMPARE(page->parentWidget(), m_tabs->pageHolder());
        // Zero ParentChange events shows that addTab kept the page's existing parent.
        QCOMPARE(changes.count, 0);
        page->removeEventFilter(&changes);
    }

    void disabledTabHasNoSize()
    {
        QVERIFY(m_bar->tabRect(2).isEmpty());
        QCOMPARE(m_bar->tabRect(2).height(), 0);
        // A disabled tab's text colour is fully transparent.
        QCOMPARE(m_bar->tabTextColor(2).alpha(), 0);
        for (int i : {0, 1, 3}) {
            QCOMPARE(m_bar->tabRect(i).size(), QSize(180, 49));
            QCOMPARE(m_bar->tabTextColor(i), QColor(Qt::white));
        }
        // The tab after the hidden one follows straight on.
        QCOMPARE(m_bar->tabRect(3).top(), m_bar->tabRect(1).bottom() + 1);

        // Tabs that change while the window is shown: at the next printer, say.
        m_tabs->setTabEnabled(3, false);
        m_tabs->setTabEnabled(2, true);
        // QTRY polls because the bar lays out again only once the event loop runs.
        QTRY_VERIFY(m_bar->tabRect(3).isEmpty());
        QTRY_COMPARE(m_bar->tabRect(2).size(), QSize(180, 49));
        QCOMPARE(m_bar->tabRect(2).top(), m_bar->tabRect(1).bottom() + 1);
    }

    void iconAndTextPlaces()
    {
        const QRect tab = m_bar->tabRect(1);
        const QRect icon = m_bar->tabIconArea(1);
        const QRect text = m_bar->tabTextArea(1);
        QCOMPARE(icon.left(), tab.left() + 7);
        QCOMPARE(icon.size(), QSize(28, 28));
        // With a 49 px tab, this is 3 + (49 - 6 - 28) / 2 = 3 + 7 = 10, which is the style's 10 px
        // icon top margin.
        QCOMPARE(icon.top(), tab.top() + 3 + (tab.height() - 6 - 28) / 2); // centred
        // The text area starts 45 px right of the tab's left edge and is inset 3 px at the top and
        // bottom.
        QCOMPARE(text, tab.adjusted(28 + 17, 3, 0, -3));
    }

    void paintedTabsAndColumn()
    {
        const QImage image = m_tabs->grab().toImage();
        // Tab rectangles are in the bar's coordinates, so they are shifted by this offset into the
        // grabbed image.
        const QPoint offset = m_bar->mapTo(m_tabs.get(), QPoint(0, 0));

        // Icon and white name on every enabled tab; the tab keeps them.
        for (int i : {0, 1, 3}) {
            QVERIFY(hasColourNear(image, m_bar->tabIconArea(i).translated(offset), kIconColour));
            QVERIFY(hasColourNear(image, m_bar->tabTextArea(i).translated(offset), Qt::white));
            QVERIFY(!m_bar->tabIcon(i).isNull());
        }
        QCOMPARE(m_bar->tabText(1), QStringLiteral("Basic"));

        // Below the tabs the column continues darker than the page area beside it.
        const QRect column = m_tabs->columnBelowTabs();
        QCOMPARE(column.left(), 0);
        QCOMPARE(column.right(), m_bar->width() - 1);
        QCOMPARE(column.top(), m_bar->height());
        QCOMPARE(column.bottom(), m_tabs->height() - 1);
        const int y = column.bottom() - 20;
        // A pixel in the column, 20 px above the bottom, must be at least 40 lightness darker than
        // the page area 40 px to its right.
        QVERIFY(image.pixelColor(column.center().x(), y).lightness() + 40 <
                image.pixelColor(column.right() + 40, y).lightness());
    }

    void hiddenTabsPaintNothing()
    {
        // Only the printer tab, as before a printer is chosen: nothing of the
        // hidden tabs shows below it.
        for (int i : {1, 2, 3})
            m_tabs->setTabEnabled(i, false);
        QTRY_VERIFY(m_bar->tabRect(3).isEmpty());
        const QImage image = m_tabs->grab().toImage();
        const QPoint offset = m_bar->mapTo(m_tabs.get(), QPoint(0, 0));
        const QRect first = m_bar->tabRect(0);
        const QRect icon = m_bar->tabIconArea(0);
        QVERIFY(hasColourNear(image, icon.translated(offset), kIconColour));
        // A strip from just below the first tab's icon to the tab's bottom; green there would mean
        // a hidden tab's icon was painted over it.
        const QRect belowIcon(first.left(), icon.bottom() + 1, first.width(), first.bottom() - icon.bottom());
        QVERIFY(!belowIcon.isEmpty());
        QVERIFY(!hasColourNear(image, belowIcon.translated(offset), kIconColour));
    }
};

QTEST_MAIN(OrvTabWidgetTest)
#include "OrvTabWidgetTest.moc"
