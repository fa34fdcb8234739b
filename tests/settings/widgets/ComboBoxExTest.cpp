/*
 * Qt Test cases for how wide and how tall ComboBoxEx opens its list. The tests cover the
 * scroll-bar allowance after ten items, the extra room for icons, never being narrower than the
 * longest text or the box, and showing ten rows at most. Each test gets a fresh page that is shown
 * and exposed, with a style sheet like the application's, and the Fusion style keeps metrics
 * steady between runs. The combo box is a child of the page, so resetting the page in cleanup
 * deletes both.
 */
#include "settings/widgets/ComboBoxEx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

const QString kLongItem = QStringLiteral("Heavy cardstock 3 (220 - 256 g/m2), rear side");

void fill(QComboBox& combo, int count, const QString& text)
{
    // Clearing first makes the item count exactly the one requested, whatever an earlier call
    // added.
    combo.clear();
    for (int i = 0; i < count; ++i)
        combo.addItem(text);
}

// The rows of the open list that can be seen without scrolling.
int visibleRows(QAbstractItemView* view)
{
    // A row counts only when its whole rectangle lies inside the viewport, so a half-shown row at
    // the bottom is not counted.
    int rows = 0;
    for (int i = 0; i < view->model()->rowCount(); ++i) {
        if (view->viewport()->rect().contains(view->visualRect(view->model()->index(i, 0))))
            ++rows;
    }
    return rows;
}

} // namespace

class ComboBoxExTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_page;
    ComboBoxEx* m_combo = nullptr;

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void init()
    {
        m_page = std::make_unique<QWidget>();
        m_page->resize(700, 500);
        // The main window's and the pages' rules for the combo boxes.
        m_page->setStyleSheet(QStringLiteral("ComboBoxEx { padding-left: 4px } ComboBoxEx{ margin-bottom: 8px }"));
        m_combo = new ComboBoxEx(m_page.get());
        // A failed check in init aborts the test function before it runs.
        QCOMPARE(m_combo->parentWidget(), m_page.get());
        m_page->show();
        // Popup geometry and scroll-bar metrics are only reliable once the window is really
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup() { m_page.reset(); }

    void scrollBarAllowancePastTenItems()
    {
        m_combo->setFixedWidth(60);
        fill(*m_combo, 10, kLongItem);
        // With the box fixed at 60 px, the list width must come from the text; the next check
        // confirms this.
        const int tenItems = m_combo->popupWidth();
        QVERIFY(tenItems > 60);
        fill(*m_combo, 11, kLongItem);
        const int extent =
            m_combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_combo->view()->verticalScrollBar());
        QVERIFY(extent > 0);
        // The eleventh item adds exactly one scroll-bar extent, so ten items is the limit where
        // the allowance starts.
        QCOMPARE(m_combo->popupWidth(), tenItems + extent);
    }

    void listIsWideEnough_data()
    {
        QTest::addColumn<int>("comboWidth");
        QTest::newRow("narrow combo box") << 80;
        QTest::newRow("wide combo box") << 640;
    }

    void listIsWideEnough()
    {
        QFETCH(int, comboWidth);
        m_combo->setFixedWidth(comboWidth);
        m_combo->addItems({"A4", kLongItem, "Letter"});
        const int textWidth = m_combo->fontMetrics().horizontalAdvance(kLongItem);

        m_combo->showPopup();
        QWidget* list = m_combo->view()->window();
        QVERIFY(list->isVisible());
        QCOMPARE(list->width(), m_combo->popupWidth());
        QVERIFY(m_combo->view()->viewport()->width() >= textWidth);
        // Only the 640 px row is expected to pass this test. The 80 px row is narrower than the
        // text, so the list follows the text width instead.
        if (comboWidth > textWidth + 100)
            QCOMPARE(list->width(), comboWidth); // exactly as wide as the combo box
        m_combo->hidePopup();
    }

    void iconsWidenTheList()
    {
        m_combo->setFixedWidth(60);
        m_combo->addItem(kLongItem);
        const int plain = m_combo->popupWidth();
        QPixmap icon(16, 16);
        icon.fill(Qt::blue);
        m_combo->setItemIcon(0, QIcon(icon));
        // An icon widens the list by the icon width plus 4 px of spacing.
        QCOMPARE(m_combo->popupWidth(), plain + m_combo->iconSize().width() + 4);
    }

    void listShowsTenRowsAndScrolls()
    {
        fill(*m_combo, 30, QStringLiteral("Tray "));
        // The current item is 15 of 30, well past the first ten rows, so the list has to open
        // scrolled.
        m_combo->setCurrentIndex(15);
        m_combo->showPopup();
        QAbstractItemView* view = m_combo->view();
        QVERIFY(view->window()->isVisible());
        QCOMPARE(visibleRows(view), 10);
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        // The list opens on the current item.
        QVERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(15, 0))));
        m_combo->hidePopup();

        // With 6 items, the list shrinks to show all 6 rather than keeping room for ten.
        fill(*m_combo, 6, QStringLiteral("Tray "));
        m_combo->showPopup();
        QCOMPARE(visibleRows(m_combo->view()), 6);
        m_combo->hidePopup();
    }
};

QTEST_MAIN(ComboBoxExTest)
#include "ComboBoxExTest.moc"
