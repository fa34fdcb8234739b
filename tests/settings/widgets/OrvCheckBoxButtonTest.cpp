/*
 * Qt Test cases for OrvCheckBoxButton, a switch made of a picture button and a check box. The
 * switch enables or disables its linked widgets, each linked with an off value. Each test starts
 * from a page holding the switch, a staple combo box linked with "None" and a caption label linked
 * with "no_default", with the switch off. The tests cover the order of enabling and signalling on
 * a click, silent setting by program, lookup of linked values, pruning of linked combo boxes, and
 * an accessible name taken from a caption.
 */
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <memory>

class OrvCheckBoxButtonTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_page;
    OrvCheckBoxButton* m_switch = nullptr;
    ComboBoxEx* m_staple = nullptr;
    QLabel* m_caption = nullptr;

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void init()
    {
        m_page = std::make_unique<QWidget>();
        m_switch = new OrvCheckBoxButton(m_page.get(), QStringLiteral("staple"), QIcon());
        m_staple = new ComboBoxEx(m_page.get());
        m_staple->addItems({"None", "Top left", "Top right"});
        m_caption = new QLabel(QStringLiteral("Position:"), m_page.get());
        m_switch->addLinkedWidget(m_staple, QStringLiteral("None"));
        m_switch->addLinkedWidget(m_caption, QStringLiteral("no_default"));
        // Setting the switch off here already disables the linked combo box and label;
        // settingByProgramIsSilent confirms this.
        m_switch->setChecked(false);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup() { m_page.reset(); }

    void clickTurnsOverThenReports_data()
    {
        QTest::addColumn<bool>("onPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("check box") << false;
    }

    void clickTurnsOverThenReports()
    {
        QFETCH(bool, onPicture);
        // The test runs once per part of the switch. static_cast is needed because the two
        // operands of the conditional have different pointer types.
        QWidget* target = onPicture ? static_cast<QWidget*>(m_switch->iconButton()) : m_switch->checkBox();
        QList<bool> heard;
        connect(m_switch, &OrvCheckBoxButton::toggled, this, [&](bool on) {
            // By the time the switch reports, its linked widgets follow it.
            QCOMPARE(m_staple->isEnabled(), on);
            heard << on;
        });

        // The click lands 5 px in from the left and bottom edges, and both parts of the switch
        // must respond there.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, target->height() - 5));
        QCOMPARE(heard, QList<bool>({true}));
        QVERIFY(m_switch->isChecked());
        QVERIFY(m_caption->isEnabled());

        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, target->height() - 5));
        QCOMPARE(heard, QList<bool>({true, false}));
        QVERIFY(!m_caption->isEnabled());
    }

    void settingByProgramIsSilent()
    {
        QSignalSpy toggled(m_switch, &OrvCheckBoxButton::toggled);
        QSignalSpy comboChanged(m_staple, &QComboBox::currentIndexChanged);
        m_switch->setChecked(true);
        QVERIFY(m_staple->isEnabled());
        m_switch->setChecked(false);
        QVERIFY(!m_staple->isEnabled());
        QVERIFY(!m_caption->isEnabled());
        QCOMPARE(toggled.count(), 0);

        // A click confirms the linked combo box's selection without a change.
        m_staple->setCurrentIndex(2);
        comboChanged.clear();
        // Turning the switch on by a click leaves the combo box on index 2 and sends no
        // currentIndexChanged.
        QTest::mouseClick(m_switch->iconButton(), Qt::LeftButton);
        QCOMPARE(comboChanged.count(), 0);
        QCOMPARE(m_staple->currentIndex(), 2);
    }

    void linkedValues()
    {
        QLabel stranger;
        QCOMPARE(m_switch->linkedValue(m_staple), QStringLiteral("None"));
        QCOMPARE(m_switch->linkedValue(&stranger), QString());
        // An unlinked widget and a null pointer both give an empty string.
        QCOMPARE(m_switch->linkedValue(nullptr), QString());
        // Linking the same combo box again appends a second entry; the list keeps both, and
        // lookups use the first.
        m_switch->addLinkedWidget(m_staple, QStringLiteral("Off"));
        QCOMPARE(m_switch->linkedValue(m_staple), QStringLiteral("None")); // the first link counts
        QCOMPARE(m_switch->linkedWidgets(), QList<QWidget*>({m_staple, m_caption, m_staple}));

        // A linked widget that goes away drops out of the list.
        delete m_caption;
        QCOMPARE(m_switch->linkedWidgets(), QList<QWidget*>({m_staple, m_staple}));
        m_switch->setChecked(true);
        // With the switch on, pruning removes the staple box's "None" item, its first-linked off
        // value.
        m_switch->pruneLinkedCombos();
        QCOMPARE(m_staple->findText(QStringLiteral("None")), -1);
    }

    void pruning_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("offValue");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("itemsAfter");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("checkedAfter");

        // "None" appears twice, to show that pruning removes only one occurrence.
        const QStringList staples = {"None", "Top left", "None", "Top right"};
        QTest::newRow("off item removed, once")
            << staples << "None" << true << QStringList({"Top left", "None", "Top right"}) << true << true;
        QTest::newRow("no such item") << staples << "no_default" << true << staples << true << true;
        QTest::newRow("match is exact") << staples << "none" << false << staples << true << false;
        // An empty combo box means the option is missing, so pruning disables and unchecks the
        // switch.
        QTest::newRow("option missing") << QStringList() << "None" << true << QStringList() << false << false;
    }

    void pruning()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, offValue);
        QFETCH(bool, checked);
        QFETCH(QStringList, itemsAfter);
        QFETCH(bool, switchEnabled);
        QFETCH(bool, checkedAfter);

        // A second linked combo box that is complete, and a widget of another kind.
        OrvCheckBoxButton feature(m_page.get(), QStringLiteral("fold"), QIcon());
        ComboBoxEx tested(m_page.get());
        ComboBoxEx other(m_page.get());
        // The "Off" item of this box is pruned in every row, which leaves count 1.
        other.addItems({"Off", "Inside"});
        QLabel caption(QStringLiteral("Fold:"), m_page.get());
        tested.addItems(items);
        feature.addLinkedWidget(&caption, QStringLiteral("no_default"));
        feature.addLinkedWidget(&tested, offValue);
        feature.addLinkedWidget(&other, QStringLiteral("Off"));
        feature.setChecked(checked);
        // The spy starts after setChecked, so it counts only signals that pruning sends.
        QSignalSpy toggled(&feature, &OrvCheckBoxButton::toggled);

        feature.pruneLinkedCombos();

        QStringList shown;
        for (int i = 0; i < tested.count(); ++i)
            shown << tested.itemText(i);
        QCOMPARE(shown, itemsAfter);
        QCOMPARE(other.count(), 1);
        QCOMPARE(feature.isEnabled(), switchEnabled);
        QCOMPARE(feature.isChecked(), checkedAfter);
        for (QWidget* linked : feature.linkedWidgets())
            QCOMPARE(linked->isEnabled(), checkedAfter);
        QCOMPARE(toggled.count(), 0);
    }

    // The caption beside the switch names the feature: the switch, its
    // picture and its check box carry its plain text without the colon, as a
    // screen reader reads it, and follow the caption at the next update.
    void accessibleNameFromCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Staple:" << "Staple";
        QTest::newRow("blank before the colon") << "Punch: " << "Punch";
        QTest::newRow("rich text with a line break")
            << "<font>Job e-mail<br>notification:</font>" << "Job e-mail notification";
        QTest::newRow("marked with the error picture")
            << "User Login: <img src=':/icons/error'> " << "User Login";
        // This caption is set as plain text (see below), so "<" and "&" stay literal instead of
        // being read as markup.
        QTest::newRow("a PPD's text stays text") << "A<B & C:" << "A<B & C";
        QTest::newRow("no colon") << "Watermark/Stamp" << "Watermark/Stamp";
    }

    void accessibleNameFromCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QLabel label(QStringLiteral("Before:"), m_page.get());
        // The switch has no accessible name until a caption is given.
        QVERIFY(m_switch->accessibleName().isEmpty());
        m_switch->setCaption(&label);
        // setCaption takes the name from the label at once.
        QCOMPARE(m_switch->accessibleName(), QStringLiteral("Before"));
        label.setTextFormat(caption.startsWith(QLatin1String("A<")) ? Qt::PlainText : Qt::AutoText);
        label.setText(caption);
        // A changed label is only picked up when updateAccessibleName is called here or, as shown
        // below, when the switch is shown again.
        m_switch->updateAccessibleName();
        for (QWidget* widget : {static_cast<QWidget*>(m_switch), static_cast<QWidget*>(m_switch->iconButton()),
                                static_cast<QWidget*>(m_switch->checkBox())}) {
            QCOMPARE(widget->accessibleName(), name);
            // The check goes through the accessibility interface too, so the name is what
            // assistive tools actually read.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }

        // Shown again after the caption changed: the name follows.
        m_switch->hide();
        label.setTextFormat(Qt::AutoText);
        label.setText(QStringLiteral("Bi-Fold:"));
        m_switch->show();
        // Hiding and showing the switch refreshes the name without an explicit update.
        QCOMPARE(m_switch->checkBox()->accessibleName(), QStringLiteral("Bi-Fold"));
    }
};

QTEST_MAIN(OrvCheckBoxButtonTest)
#include "OrvCheckBoxButtonTest.moc"
