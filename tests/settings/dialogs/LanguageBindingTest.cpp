// The pages bind button groups and switches' "off" values to PPD choices by
// their displayed text, and the model PPDs carry their texts in each language
// the application speaks: with the PPD localised and the catalogue of one
// language, the pages must give what they give in English. For each model PPD
// and each catalogue: the settings every page gives after loading, the choice
// marked for every PPD option, and the value of every item of every bound
// combo box and of every button of every bound button group.

#include "settings/core/PpdAccess.h"
#include "settings/core/Translation.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/ModelLanguageRows.h"
#include "tests/settings/support/PageWindow.h"
#include "tests/settings/support/TestPpd.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTest>
#include <QTranslator>

#include <cups/ppd.h>

namespace {

// What the pages of a window give for the model PPD, line by line.
QStringList pageValues(const char* model, const std::string& locale)
{
    PageWindow window;
    window.load(orv::test::openLocalisedModelPpd(model, locale), orv::test::openLocalisedModelPpd(model, locale), {});
    QStringList lines;
    ppd_file_t* ppd = window.state.currentPpd.get();
    const QList<Tab*>& pages = window.dialog.tabs();
    for (int index = 0; index < pages.size(); ++index) {
        Tab* page = pages.at(index);
        if (!window.dialog.tabWidget()->isTabEnabled(index))
            continue;
        const QString name = QString::fromLatin1(page->metaObject()->className());
        for (const SettingsMap& map : {page->ppdOptions(), page->extraSettings()}) {
            for (auto it = map.begin(); it != map.end(); ++it)
                lines.append(name + QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value());
        }
    }
    for (int g = 0; g < ppd->num_groups; ++g) {
        for (int o = 0; o < ppd->groups[g].num_options; ++o) {
            const QString keyword = orv::ppd::optionKeyword(&ppd->groups[g].options[o]);
            lines.append(QStringLiteral("marked %1=%2").arg(keyword, orv::ppd::markedChoice(ppd, keyword)));
        }
    }
    // Each item of each bound list and each button of each bound group, as
    // the user would choose it.
    for (Tab* page : pages) {
        const KeywordWidgets widgets = page->optionWidgetMap();
        for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
            ppd_option_t* option = orv::ppd::findOption(ppd, it.key());
            if (!option)
                continue;
            const auto value = [&](const char* kind, int i) {
                lines.append(QStringLiteral("%1 %2 %3 -> %4")
                                 .arg(it.key(), QLatin1String(kind))
                                 .arg(i)
                                 .arg(page->widgetValue(it.value(), option)));
            };
            if (auto* group = qobject_cast<OrvButtonGroup*>(it.value())) {
                for (int i = 0; i < group->buttonCount(); ++i) {
                    group->setButton(i);
                    value("button", i);
                }
            } else if (auto* combo = qobject_cast<ComboBoxEx*>(it.value())) {
                const QSignalBlocker blocker(combo);
                for (int i = 0; i < combo->count(); ++i) {
                    combo->setCurrentIndex(i);
                    value("item", i);
                }
            }
        }
    }
    lines.sort();
    return lines;
}

} // namespace

class LanguageBindingTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageGivesWhatEnglishGives_data()
    {
        addModelLanguageRows(false);
    }

    void everyLanguageGivesWhatEnglishGives()
    {
        QFETCH(QString, model);
        QFETCH(QString, locale);
        const QByteArray file = model.toLatin1();
        const QStringList english = pageValues(file.constData(), "C");
        QVERIFY(!english.isEmpty());

        QTranslator translator;
        QVERIFY(translator.load(catalogueResource(locale)));
        QCoreApplication::installTranslator(&translator);
        const QStringList translated = pageValues(file.constData(), locale.toStdString());
        QCoreApplication::removeTranslator(&translator);

        for (const QString& line : english)
            QVERIFY2(translated.contains(line), qPrintable(locale + QStringLiteral(" lacks ") + line));
        QCOMPARE(translated, english);
    }

    // The watermark texts are no captions: in every language the list shows
    // each built-in text exactly as its choice prints it, and what the user
    // chooses is the choice that prints it.
    void watermarkTextsShowWhatPrints_data()
    {
        addModelLanguageRows(true, [](const char* model) {
            const orv::PpdHandle ppd = orv::test::openModelPpd(model);
            return ppd && orv::ppd::findOption(ppd.get(), QStringLiteral("Wtxt")) != nullptr;
        });
    }

    void watermarkTextsShowWhatPrints()
    {
        QFETCH(QString, model);
        QFETCH(QString, locale);
        QTranslator translator;
        if (locale != QLatin1String("C")) {
            QVERIFY(translator.load(catalogueResource(locale)));
            QCoreApplication::installTranslator(&translator);
        }
        const QByteArray file = model.toLatin1();
        PageWindow window;
        window.load(orv::test::openLocalisedModelPpd(file.constData(), locale.toStdString()),
                    orv::test::openLocalisedModelPpd(file.constData(), locale.toStdString()), {});
        QCoreApplication::removeTranslator(&translator);
        ppd_option_t* option = orv::ppd::findOption(window.state.currentPpd.get(), QStringLiteral("Wtxt"));
        QVERIFY(option);
        WatermarkTab* page = window.dialog.watermarkTab();
        ComboBoxEx* list = page->textCombo();
        const QRegularExpression printed(QStringLiteral(R"(/WMTEXT \(([^)]*)\))"));
        int shown = 0;
        for (int i = 0; i < option->num_choices; ++i) {
            const QRegularExpressionMatch text = printed.match(QString::fromUtf8(option->choices[i].code));
            if (!text.hasMatch() || qstrcmp(option->choices[i].choice, "Custom") == 0)
                continue;
            const int item = list->findText(text.captured(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
            QVERIFY2(item >= 0, qPrintable(locale + QStringLiteral(": the list lacks ") + text.captured(1)));
            list->setCurrentIndex(item);
            QCOMPARE(page->widgetValue(list, option), QString::fromUtf8(option->choices[i].choice));
            ++shown;
        }
        QCOMPARE(shown, list->count());
    }

    // Every feature switch of every page, its picture and its check box are
    // named for screen readers after the caption beside the switch, in the
    // user's language.
    void switchesNamedByTheirCaptions_data()
    {
        addModelLanguageRows(true);
    }

    void switchesNamedByTheirCaptions()
    {
        QFETCH(QString, model);
        QFETCH(QString, locale);
        QTranslator translator;
        if (locale != QLatin1String("C")) {
            QVERIFY(translator.load(catalogueResource(locale)));
            QCoreApplication::installTranslator(&translator);
        }
        const QByteArray file = model.toLatin1();
        PageWindow window;
        window.load(orv::test::openModelPpd(file.constData()), orv::test::openModelPpd(file.constData()), {});
        const QList<OrvCheckBoxButton*> switches = window.dialog.findChildren<OrvCheckBoxButton*>();
        QCOMPARE(switches.size(), 13);
        for (OrvCheckBoxButton* feature : switches) {
            const QString where = feature->objectName();
            QVERIFY2(feature->caption(), qPrintable(where));
            const QString name = featureName(feature->caption());
            QVERIFY2(!name.isEmpty(), qPrintable(where));
            // The caption as a screen reader reads it begins with the name.
            QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(feature->caption());
            QVERIFY2(caption && caption->text(QAccessible::Name).simplified().startsWith(name),
                     qPrintable(where + QLatin1Char(' ') + name));
            for (QWidget* widget : {static_cast<QWidget*>(feature), static_cast<QWidget*>(feature->iconButton()),
                                    static_cast<QWidget*>(feature->checkBox())})
                QCOMPARE(widget->accessibleName(), name);
        }
        // The login switch's caption is the application's own text: the user's language.
        const auto login = window.dialog.findChild<OrvCheckBoxButton*>(QStringLiteral("LoginSwitch"));
        QVERIFY(login);
        QCOMPARE(login->checkBox()->accessibleName(), JobTab::tr("User Login"));
        if (locale.startsWith(QLatin1String("de")))
            QVERIFY(login->checkBox()->accessibleName() != QLatin1String("User Login"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(LanguageBindingTest)
#include "LanguageBindingTest.moc"
