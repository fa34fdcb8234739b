#pragma once

// Data rows of a QTest function that runs for every model PPD in each
// language: columns "model" (the PPD's file name) and "locale" (a locale of
// each catalogue, and "C" for English when asked).

#include <QString>
#include <QTest>

inline constexpr const char* kModelPpdFiles[] = {"orvalin-cirra-c5260.ppd", "orvalin-cirra-p4550.ppd",
                                                 "jxmevo-lumo-m3040.ppd", "dalmorin-vesta-c2630.ppd"};
inline constexpr const char* kCatalogueLocales[] = {"C", "de_DE", "es_ES", "fr_FR", "it_IT", "pt_PT"};

// The rows for every model PPD the filter accepts (all when none is given).
inline void addModelLanguageRows(bool withEnglish, bool (*modelFilter)(const char* model) = nullptr)
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("locale");
    for (const char* model : kModelPpdFiles) {
        if (modelFilter && !modelFilter(model))
            continue;
        for (const char* locale : kCatalogueLocales) {
            if (withEnglish || QLatin1String(locale) != QLatin1String("C"))
                QTest::addRow("%s %s", model, locale) << QString::fromLatin1(model) << QString::fromLatin1(locale);
        }
    }
}
