/*
 * Qt Test cases for OrvButtonGroup, a row of picture buttons under a caption label that shows the
 * chosen button's name. initTestCase saves each button's pictures once into a temporary directory:
 * a red plain picture and a blue "-selected" one. The colour a button shows therefore tells which
 * picture it has. Each test then builds a page with its own text colour, holding a group of three
 * buttons. Caption colour checks compare against that page colour or against grey. The tests cover
 * the order of signals on a click, selecting by program, the enabled state of buttons and caption,
 * and the error mark.
 */
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An unusual text colour, so a caption that takes the page's palette can be told apart from one
// using a style default.
const QColor kParentText(0x12, 0x34, 0x56);
// The caption colour the tests expect whenever the group counts as disabled.
const QColor kGrey(0x9f, 0x9e, 0x9e);
const QStringList kNames = {"Off", "Long edge", "Short edge"};

// Which picture a button shows: the plain ones are red, the "-selected" ones blue.
QColor shownColour(const QPushButton* button)
{
    // Samples the centre pixel of an 8x8 rendering, which is solid red or solid blue.
    return button->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
}

bool captionIs(const OrvButtonGroup& group, const QColor& colour)
{
    // Every colour group and both text roles must match, so a caption whose palette was only
    // partly updated fails.
    const QPalette palette = group.captionLabel()->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text}) {
        for (auto colourGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (palette.color(colourGroup, role) != colour)
                return false;
        }
    }
    return true;
}

} // namespace

class OrvButtonGroupTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pictures;
    std::unique_ptr<QWidget> m_page;
    OrvButtonGroup* m_group = nullptr;

    // Paths have no suffix, which is why the images are saved with an explicit "PNG" format.
    QString picture(const QString& stem) const { return m_pictures.filePath(stem); }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(m_pictures.isValid());
        // Pictures without a suffix, as the resources name them.
        for (const QString& name : kNames) {
            QImage plain(8, 8, QImage::Format_RGB32);
            plain.fill(Qt::red);
            QVERIFY(plain.save(picture(name), "PNG"));
            QImage selected(8, 8, QImage::Format_RGB32);
            selected.fill(Qt::blue);
            QVERIFY(selected.save(picture(name) + "-selected", "PNG"));
        }
    }

    void init()
    {
        m_page = std::make_unique<QWidget>();
        QPalette palette = m_page->palette();
        palette.setColor(QPalette::WindowText, kParentText);
        m_page->setPalette(palette);
        // The caption ends in a space, and a chosen name is added after another space, giving
        // "Duplex:  Short edge" with two spaces.
        m_group = new OrvButtonGroup(m_page.get(), QStringLiteral("Duplex: "));
        for (const QString& name : kNames)
            m_group->addButton(name, picture(name));
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup() { m_page.reset(); }

    void clickReportsButtonThenIndex()
    {
        QStringList heard;
        // All three handlers append to one list, so the comparison below checks their order.
        connect(m_group, qOverload<QAbstractButton*>(&OrvButtonGroup::buttonClicked), this,
                [&](QAbstractButton* b) { heard << "button " + b->accessibleName(); });
        connect(m_group, qOverload<int>(&OrvButtonGroup::buttonClicked), this,
                [&](int index) { heard << "index " + QString::number(index); });
        // The pages mark the option from the checked name when they hear the index.
        connect(m_group, qOverload<int>(&OrvButtonGroup::buttonClicked), this,
                [&](int) { heard << "checked " + m_group->checkedButtonName(); });

        QTest::mouseClick(m_group->button(2), Qt::LeftButton);

        // The pointer overload is heard before the int overload. By the time the index arrives,
        // checkedButtonName already gives the new button.
        QCOMPARE(heard, QStringList({"button Short edge", "index 2", "checked Short edge"}));
        QCOMPARE(m_group->checkedIndex(), 2);
        QCOMPARE(m_group->captionLabel()->text(), QStringLiteral("Duplex:  Short edge"));
        QCOMPARE(shownColour(m_group->button(0)), QColor(Qt::red));
        QCOMPARE(shownColour(m_group->button(2)), QColor(Qt::blue));
    }

    void setButtonSelectsByNameIndexOrFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index"); // used when name is null
        QTest::addColumn<int>("checked");
        QTest::newRow("by name") << QStringLiteral("Long edge") << -1 << 1;
        // An unknown name falls back to the first button rather than leaving nothing checked.
        QTest::newRow("unknown name: first") << QStringLiteral("Booklet") << -1 << 0;
        QTest::newRow("by index") << QString() << 2 << 2;
        // An index past the last button changes nothing, so the fresh group still has no checked
        // button (-1).
        QTest::newRow("index outside: unchanged") << QString() << 7 << -1;
    }

    void setButtonSelectsByNameIndexOrFirst()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, checked);
        QSignalSpy clicks(m_group, qOverload<int>(&OrvButtonGroup::buttonClicked));

        if (name.isNull())
            m_group->setButton(index);
        else
            m_group->setButtonByName(name);

        QCOMPARE(m_group->checkedIndex(), checked);
        for (int i = 0; i < m_group->buttonCount(); ++i)
            QCOMPARE(shownColour(m_group->button(i)), QColor(i == checked ? Qt::blue : Qt::red));
        const QString caption =
            checked < 0 ? QStringLiteral("Duplex: ") : QStringLiteral("Duplex:  ") + kNames[checked];
        QCOMPARE(m_group->captionLabel()->text(), caption);
        QCOMPARE(clicks.count(), 0); // selecting by program is not a click
    }

    void emptyGroupIsLeftAlone()
    {
        // A stack group with no buttons; it is removed from the page when it goes out of scope.
        OrvButtonGroup empty(m_page.get(), QStringLiteral("Collate:"));
        empty.setButtonByName(QStringLiteral("On"));
        QCOMPARE(empty.checkedIndex(), -1);
        QCOMPARE(empty.checkedButtonName(), QString());
        // No name is appended, and the label text stays exactly as given.
        QCOMPARE(empty.captionLabel()->text(), QStringLiteral("Collate:"));
    }

    void enableButtonWaitsWhileGroupIsDisabled()
    {
        m_group->enableButton(1, false);
        m_group->setEnabled(false);
        m_group->enableButton(1, true);
        m_group->enableButton(m_group->button(2), false);
        m_group->setEnabled(true);
        // After re-enabling, each button has the state it had before the group was disabled. The
        // requests for buttons 1 and 2 made in between do not show.
        QVERIFY(!m_group->button(1)->isEnabled());
        QVERIFY(m_group->button(2)->isEnabled());

        // A disabled page does not lock the group's own buttons.
        m_page->setEnabled(false);
        m_group->enableButton(1, true);
        m_page->setEnabled(true);
        // Unlike a disabled group, a disabled page still lets the request for button 1 take effect
        // once the page is enabled again.
        QVERIFY(m_group->button(1)->isEnabled());
    }

    void captionColourFollowsEveryEnabledChange()
    {
        // The caption starts in the page colour, not grey.
        QVERIFY(!captionIs(*m_group, kGrey));

        // The group itself, its page, and a switch it is linked to.
        m_group->setEnabled(false);
        QVERIFY(captionIs(*m_group, kGrey));
        m_group->setEnabled(true);
        QVERIFY(captionIs(*m_group, kParentText));

        m_page->setEnabled(false);
        QVERIFY(captionIs(*m_group, kGrey));
        m_page->setEnabled(true);
        QVERIFY(captionIs(*m_group, kParentText));

        OrvCheckBoxButton feature(m_page.get(), QStringLiteral("feature"), QIcon());
        feature.setChecked(true);
        // Unchecking the linked switch disables the group, and the caption turns grey just as for
        // a direct setEnabled.
        feature.addLinkedWidget(m_group, QStringLiteral("no_default"));
        feature.setChecked(false);
        QVERIFY(captionIs(*m_group, kGrey));
        feature.setChecked(true);
        QVERIFY(captionIs(*m_group, kParentText));
    }

    void lockedGroupKeepsNormalCaption()
    {
        m_group->setButton(1);
        m_group->setEnabled(false);
        // setCaptionEnabled(true) keeps the caption in the page colour while the group itself
        // stays disabled.
        m_group->setCaptionEnabled(true);
        QVERIFY(!m_group->isEnabled());
        QVERIFY(captionIs(*m_group, kParentText));
    }

    void errorMarkShowsOnePicture()
    {
        m_group->setButton(0);
        m_group->setErrorMark(true);
        const QString marked = m_group->captionLabel()->text();
        // Setting the mark again must not add a second picture; the checks below compare the text
        // before and after.
        m_group->setErrorMark(true);
        QCOMPARE(errorMarkCount(m_group->captionLabel()->text()), 1);
        QCOMPARE(m_group->captionLabel()->text(), marked);
        // The mark is an image, so the caption switches to rich text.
        QCOMPARE(m_group->captionLabel()->textFormat(), Qt::RichText);
        QVERIFY(m_group->captionLabel()->text().startsWith(QStringLiteral("Duplex:  Off")));

        m_group->setErrorMark(false);
        QCOMPARE(errorMarkCount(m_group->captionLabel()->text()), 0);
        QVERIFY(m_group->captionLabel()->text().startsWith(QStringLiteral("Duplex:  Off")));

        // A new choice rewrites the caption line without the picture.
        m_group->setErrorMark(true);
        QTest::mouseClick(m_group->button(1), Qt::LeftButton);
        // Clicking a new choice drops the mark even though setErrorMark(false) was never called.
        QCOMPARE(m_group->captionLabel()->text(), QStringLiteral("Duplex:  Long edge"));
    }
};

QTEST_MAIN(OrvButtonGroupTest)
#include "OrvButtonGroupTest.moc"
