// The window has a fixed size, so a longer translation can only be cut off:
// in English and every language, with each model PPD loaded and localised as a
// printer selection loads it, every page of the main window and every window a page
// owns show each text whole (tab names, captions, buttons, check boxes and the
// items of lists), and no widget of a page lies outside its layout.

#include "settings/core/Translation.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/OrvTabBar.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/ModelLanguageRows.h"
#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTranslator>

namespace {

bool inLayout(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && inLayout(item->layout(), widget)))
            return true;
    }
    return false;
}

QString plainText(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).replace(QLatin1String("&&"), QLatin1String("&"));
}

QString where(const QWidget* widget)
{
    return QString::fromLatin1(widget->window()->metaObject()->className()) + QLatin1Char('/') +
           QString::fromLatin1(widget->metaObject()->className());
}

// What of the window's shown widgets is cut off or out of place.
QStringList faultsOf(QWidget* window)
{
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        const QWidget* parent = widget->parentWidget();
        if (parent && parent->layout() && !inLayout(parent->layout(), widget) && !widget->isWindow() &&
            !qobject_cast<const QComboBox*>(parent))
            faults << QStringLiteral("%1 outside the layout at (%2,%3)").arg(where(widget)).arg(widget->x()).arg(widget->y());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty() &&
                label->width() < label->sizeHint().width())
                faults << QStringLiteral("%1 \"%2\" %3 < %4")
                              .arg(where(label), plainText(label->text()))
                              .arg(label->width())
                              .arg(label->sizeHint().width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A check box or radio button needs its indicator too; a push
            // button's frame may be narrower than its hint, its text not.
            const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
            const int needed = indicator ? button->sizeHint().width()
                                         : button->fontMetrics().horizontalAdvance(plainText(button->text())) +
                                               (button->icon().isNull() ? 0 : button->iconSize().width());
            if (!button->text().isEmpty() && button->width() < needed)
                faults << QStringLiteral("%1 \"%2\" %3 < %4").arg(where(button), button->text()).arg(button->width()).arg(needed);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
            for (int i = 0; i < combo->count(); ++i) {
                const int needed = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                if (room < needed)
                    faults << QStringLiteral("%1 item \"%2\" %3 < %4").arg(where(combo), combo->itemText(i)).arg(room).arg(needed);
            }
        }
    }
    return faults;
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextShowsWhole_data()
    {
        addModelLanguageRows(true);
    }

    void everyTextShowsWhole()
    {
        QFETCH(QString, model);
        QFETCH(QString, locale);
        QTranslator translator;
        if (translator.load(catalogueResource(locale)))
            QCoreApplication::installTranslator(&translator);
        QStringList faults;
        {
            PageWindow window;
            const QByteArray file = model.toLatin1();
            window.load(orv::test::openLocalisedModelPpd(file.constData(), locale.toStdString()),
                        orv::test::openLocalisedModelPpd(file.constData(), locale.toStdString()), {});
            window.dialog.printerTab()->loadSettings();
            for (Tab* page : window.dialog.tabs()) {
                page->retranslateUi();
                window.dialog.updateTabHeader(page);
            }
            window.dialog.printerTab()->rootAccessNotice()->show();
            window.dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window.dialog));

            OrvTabBar* bar = window.dialog.tabWidget()->orvTabBar();
            const QFont tabFont(QStringLiteral("Arial"), 12);
            for (int i = 0; i < bar->count(); ++i) {
                const int needed = QFontMetrics(tabFont).horizontalAdvance(bar->tabText(i));
                if (!bar->tabRect(i).isEmpty() && bar->tabTextArea(i).width() < needed)
                    faults << QStringLiteral("tab \"%1\" %2 < %3").arg(bar->tabText(i)).arg(bar->tabTextArea(i).width()).arg(needed);
            }
            // Each page whole at once, not after a later layout pass: its
            // first frame shows every text.
            for (int i = 0; i < window.dialog.tabs().size(); ++i) {
                if (!window.dialog.tabWidget()->isTabEnabled(i))
                    continue;
                window.dialog.tabWidget()->setCurrentIndex(i);
                faults << faultsOf(&window.dialog);
            }
            // And once the window has settled: a list resizes itself to its
            // hint shortly after it first shows, and its layout then widens
            // it again.
            QTest::qWait(50);
            for (int i = 0; i < window.dialog.tabs().size(); ++i) {
                if (!window.dialog.tabWidget()->isTabEnabled(i))
                    continue;
                window.dialog.tabWidget()->setCurrentIndex(i);
                QCoreApplication::processEvents();
                faults << faultsOf(&window.dialog);
            }
            // The windows made at their first use, made now.
            window.dialog.profileDialog();
            window.dialog.saveAsDialog();
            window.dialog.aboutDialog();
            window.dialog.jobTab()->accountListDialog();
            const QList<QDialog*> owned = window.dialog.findChildren<QDialog*>();
            for (QDialog* dialog : owned) {
                dialog->show();
                faults << faultsOf(dialog);
            }
            QTest::qWait(50);
            for (QDialog* dialog : owned) {
                faults << faultsOf(dialog);
                dialog->hide();
            }
        }
        QCoreApplication::removeTranslator(&translator);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(LookTest)

#include "LookTest.moc"
