/*
 * Tests the picture resources and the error mark. It reads the resource collection file as XML to
 * list every ":" path, then loads each one as an image, a pixmap and an icon, and checks the sizes
 * of the names the application uses. It also scans the application's sources for quoted ":/icons/"
 * names and checks that each is compiled in, including the selected variant given by
 * selectedPicture for picture buttons. A pixel test for the mark's yellow checks the tab icons and
 * a caption passed through withErrorMark.
 */
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Each page gives two tab icons, a plain one and a "-constraint" one; both the data rows and the
// mark test build their names from this list.
const QStringList kPages = {"printer", "basic", "layout", "finishing", "imaging", "publishing", "job", "watermark"};

// Every resource name the resource file gives, with its prefix.
QStringList resourceNames()
{
    QFile qrc(QStringLiteral(ORV_PICTURES_QRC));
    if (!qrc.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    QString prefix;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("qresource")) {
            // The prefix holds for every following file element until the next qresource element.
            prefix = xml.attributes().value("prefix").toString();
        } else if (xml.name() == QLatin1StringView("file")) {
            QString alias = xml.attributes().value("alias").toString();
            const QString file = xml.readElementText();
            // The alias replaces the file path when present: prefix "/icons", file "pics/a.svg"
            // and alias "a.svg" give ":/icons/a.svg".
            names << QLatin1Char(':') + prefix + QLatin1Char('/') + (alias.isEmpty() ? file : alias);
        }
    }
    // A parse error gives an empty list instead of a partial one, like an unopened file, so the
    // size floor in everyResourceLoads fails.
    return xml.hasError() ? QStringList() : names;
}

// Pixels of the yellow of the error mark.
bool showsYellow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when it is nearly opaque, strongly red and green, and low in blue;
            // one such pixel is enough, and an empty image gives false.
            if (c.alpha() > 200 && c.red() > 220 && c.green() > 180 && c.blue() < 90)
                return true;
        }
    }
    return false;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyResourceLoads()
    {
        const QStringList names = resourceNames();
        // The floor catches an empty list from resourceNames, where the loop below would check
        // nothing.
        QVERIFY(names.size() >= 24);
        for (const QString& name : names) {
            // No suffix: the picture's kind is found from its content.
            QCOMPARE(QImageReader(name).format(), QByteArray("svg"));
            QVERIFY2(!QPixmap(name).isNull(), qPrintable(name));
            QVERIFY2(!QIcon(name).pixmap(32, 32).isNull(), qPrintable(name));
        }
    }

    void namesTheApplicationUses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // The three edition icons share one size, and each row is named after its edition.
        for (const char* edition : {"appicon", "appicon_jx", "appicon_dalmorin"})
            QTest::newRow(edition) << QStringLiteral(":/icons/") + edition + QStringLiteral(".svg") << QSize(128, 128);
        QTest::newRow("logo") << ":/icons/logo.svg" << QSize(148, 32);
        QTest::newRow("background") << ":/icons/background.svg" << QSize(800, 735);
        QTest::newRow("about") << ":/icons/about-background.svg" << QSize(480, 300);
        QTest::newRow("about oem") << ":/icons/about-background-oem.svg" << QSize(480, 300);
        QTest::newRow("error") << QString(kErrorPicture) << QSize(16, 16);
        for (const QString& page : kPages) {
            const QString icon = QStringLiteral(":/icons/tab-") + page;
            QTest::newRow(qPrintable(page)) << icon + ".svg" << QSize(28, 28);
            QTest::newRow(qPrintable(page + "-constraint")) << icon + "-constraint.svg" << QSize(28, 28);
        }
    }

    void namesTheApplicationUses()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY(resourceNames().contains(name));
        QCOMPARE(QPixmap(name).size(), size);
        // Icons are drawn from the vector source at any size, not scaled up from a bitmap.
        QCOMPARE(QIcon(name).pixmap(2 * size).size(), 2 * size);
    }

    // Every picture the application's sources name is compiled in; a picture
    // button's chosen variant too. A missing one shows an empty button.
    void everyPictureTheSourcesNameExists()
    {
        // A stem such as ":/icons/tab-" is captured as "tab-" and skipped below by its trailing
        // dash.
        static const QRegularExpression named(QStringLiteral(R"re(":/icons/([A-Za-z0-9_.-]+)")re"));
        const QStringList resources = resourceNames();
        QDirIterator files(QStringLiteral(ORV_SETTINGS_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        int found = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                for (const QRegularExpressionMatch& match : named.globalMatch(line)) {
                    const QString name = QStringLiteral(":/icons/") + match.captured(1);
                    if (name.endsWith(QLatin1Char('-')))
                        continue; // a stem the code completes
                    ++found;
                    QVERIFY2(resources.contains(name), qPrintable(file.fileName() + QStringLiteral(": ") + name));
                    // Only lines that call addButton( also need their selected variant compiled
                    // in.
                    if (line.contains(QLatin1String("addButton(")))
                        QVERIFY2(resources.contains(selectedPicture(name)), qPrintable(name));
                }
            }
        }
        // The floor fails the test when the source folder holds no matching files, where an empty
        // scan would otherwise pass.
        QVERIFY(found > 20);
    }

    void conflictIconsCarryTheMark()
    {
        QVERIFY(showsYellow(QPixmap(kErrorPicture).toImage()));
        for (const QString& page : kPages) {
            const QString icon = QStringLiteral(":/icons/tab-") + page;
            QVERIFY2(!showsYellow(QPixmap(icon + ".svg").toImage()), qPrintable(icon));
            // The plain icon must lack the yellow and the constraint icon must show it, so the two
            // cannot be swapped.
            QVERIFY2(showsYellow(QPixmap(icon + "-constraint.svg").toImage()), qPrintable(icon));
        }
    }

    void errorMarkShowsInCaption()
    {
        QLabel caption;
        caption.setTextFormat(Qt::RichText);
        caption.setText(QStringLiteral("Duplex:"));
        // The unmarked caption must show no yellow, so the later positive result comes from the
        // mark.
        QVERIFY(!showsYellow(caption.grab().toImage()));
        caption.setText(withErrorMark(caption.text()));
        // The label is resized to the marked text before it is grabbed.
        caption.adjustSize();
        QVERIFY(showsYellow(caption.grab().toImage()));
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
