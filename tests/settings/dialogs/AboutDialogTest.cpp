// The About window per edition, the legal notices, and the consent chosen
// from About as the filters then read it: a PDF job run afterwards sends the
// usage report to a local HTTPS server exactly when the answer was yes.

#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "filters/pdf/PdfFilter.h"
#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/AboutDialog.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/TelemetryDialog.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/LoopbackUsage.h"
#include "tests/support/TempDir.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <optional>
#include <sstream>

class AboutDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every slot here needs a non-zero effective user id; under uid 0 this fails in
        // initTestCase, so no slot of the class runs, and the message names the runner to use
        // instead.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    // Each row pairs an application name with the button texts its About window must show: both
    // the maker and the first partner get three buttons, while the second partner gets no "Data
    // collection..." button.
    void buttonsPerEdition_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QStringList>("buttons");
        const QStringList all = {"Legal notices...", "Data collection...", "Close"};
        QTest::newRow("maker") << "orvdialog4" << all;
        QTest::newRow("first partner") << "jx_mevo_dialog4" << all;
        QTest::newRow("second partner") << "dalmorin_dialog4" << QStringList{"Legal notices...", "Close"};
    }

    void buttonsPerEdition()
    {
        QFETCH(QString, appName);
        QFETCH(QStringList, buttons);
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("alice"), appName);
        RecordingMessageBoxes boxes;
        AboutDialog about(state, boxes);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QStringList texts;
        for (QAbstractButton* button : about.buttonBox()->buttons())
            texts.append(button->text());
        // Both lists are sorted before the compare, so only the set of texts matters and not the
        // order the button box lays them out in.
        texts.sort();
        buttons.sort();
        QCOMPARE(texts, buttons);
        // The data-collection accessor must be non-null exactly when three buttons are expected,
        // so the second partner's two-button row needs a null pointer here.
        QCOMPARE(about.dataCollectionButton() != nullptr, buttons.size() == 3);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());

        // The closer is armed with pressOk before the click, so a handler is in place when the
        // legal notices dialog opens. Afterwards it must report exactly one dialog, of class
        // LicenseDialog.
        ModalCloser closer;
        closer.then(pressOk);
        about.legalButton()->click();
        QCOMPARE(closer.classes(), QStringList{QStringLiteral("LicenseDialog")});
    }

    // The pictures: the partner picture has the version line, not the product name.
    void picturePerEdition()
    {
        const QImage maker = aboutPixmap(Edition::Maker).toImage();
        const QImage partner = aboutPixmap(Edition::SecondPartner).toImage();
        QCOMPARE(maker.size(), QSize(480, 300));
        QCOMPARE(partner.size(), QSize(480, 300));
        // The expected version is fixed here, so changing the application's version also means
        // changing this line.
        QCOMPARE(versionString(), QStringLiteral("4.0.1"));
        // The unmodified background is the reference: any pixel of the partner picture that
        // differs from it counts as drawn.
        const QImage plain = QPixmap(QStringLiteral(":/icons/about-background-oem.svg")).toImage();
        // Something is drawn on the version band, nothing where the maker's name goes.
        bool versionDrawn = false;
        bool nameDrawn = false;
        // Columns 125 to 299 are scanned in two bands of 16 rows each. One differing pixel in the
        // lower band is enough for versionDrawn, while nameDrawn must stay false over all 175×16
        // pixels of the upper band.
        for (int x = 125; x < 300; ++x) {
            for (int y = 162; y < 178; ++y)
                versionDrawn |= partner.pixel(x, y) != plain.pixel(x, y);
            for (int y = 130; y < 146; ++y)
                nameDrawn |= partner.pixel(x, y) != plain.pixel(x, y);
        }
        QVERIFY(versionDrawn);
        QVERIFY(!nameDrawn);
    }

    // The package's notice first, then the libraries' licence texts.
    void legalNotices()
    {
        LicenseDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Legal Notices"));
        QCOMPARE(dialog.size(), QSize(650, 500));
        const QString text = dialog.textView()->toPlainText();
        QVERIFY(dialog.textView()->isReadOnly());
        // at moves to each match, so every part must start at or after the previous one. If "CUPS"
        // appeared only before "Qt 6", the search from Qt 6's position returns -1 and the check
        // fails naming "CUPS".
        qsizetype at = 0;
        for (const char* part : {"LEGAL NOTICES", "Qt 6", "CUPS", "OpenSSL", "libcurl",
                                 "GNU LESSER GENERAL PUBLIC LICENSE", "GNU GENERAL PUBLIC LICENSE", "Apache License",
                                 "As an exception", "Daniel Stenberg", "Permission to use, copy, modify"}) {
            const qsizetype found = text.indexOf(QString::fromUtf8(part), at);
            QVERIFY2(found >= 0, part);
            at = found;
        }
    }

    // From About: the consent dialog starts from the file's answer, and with
    // no file from no answer at all, OK waiting for one (also after a choice
    // that was cancelled); Cancel writes nothing; the filter's reporter then
    // follows what OK wrote.
    void consentFromAboutReachesTheFilters()
    {
        orv::StringLogger log;
        orv::test::LoopbackUsage usage(log);
        const std::string user = std::getenv("USER");
        AppState state(q(usage.root.str()), q(user), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        AboutDialog about(state, boxes);
        // The settings file sits under the root, in the user's own directory, with the fixed name
        // Settings.
        const std::string consentFile = usage.root.str() + "/" + user + "/Settings";

        // yes chooses the radio button and ok chooses OK or Cancel. preset is what the dialog must
        // show on opening: nullopt means neither radio is checked and OK is disabled; true or
        // false means that radio is checked and OK is enabled.
        const auto answer = [&](bool yes, bool ok, std::optional<bool> preset) {
            ModalCloser closer;
            bool presetSeen = false;
            closer.then([&](QWidget* modal) {
                auto* consent = qobject_cast<TelemetryDialog*>(modal);
                auto* okButton = modal->findChild<QPushButton*>(QStringLiteral("ConsentOk"));
                // A nullopt preset compares unequal to both true and false, so both expected radio
                // states become false.
                presetSeen = consent->yesButton()->isChecked() == (preset == true) &&
                             consent->noButton()->isChecked() == (preset == false) &&
                             okButton->isEnabled() == preset.has_value();
                (yes ? consent->yesButton() : consent->noButton())->click();
                ok ? pressOk(modal) : pressCancel(modal);
            });
            about.dataCollectionButton()->click();
            QCOMPARE(closer.classes(), QStringList{QStringLiteral("TelemetryDialog")});
            QVERIFY(presetSeen);
        };
        // Returns true only when the PDF filter run on a minimal input succeeds and the local
        // server got exactly one new request during it.
        const auto printedJobSent = [&] {
            const std::size_t before = usage.server.requests().size();
            orv::SystemClock clock;
            orv::NoCancel cancel;
            orv::pdf::PdfFilterContext ctx{
                {{"Office", "7", user, "Report", "1", ""}, std::nullopt, std::nullopt, usage.root.str(), log, clock,
                 usage.reporter},
                cancel};
            std::istringstream in("%PDF-1.4\n");
            std::ostringstream out;
            return orv::pdf::runPdfFilter(ctx, in, out) == orv::pdf::RunResult::Ok &&
                   usage.server.requests().size() == before + 1;
        };

        // There is no file and Cancel is pressed, so nothing is written. The second call therefore
        // again finds no preset answer, and the filter sends no report.
        answer(true, false, std::nullopt);
        QVERIFY(!contentOf(consentFile));
        answer(true, false, std::nullopt);
        QVERIFY(!printedJobSent());

        // With False already in the file, the dialog opens on No, and Yes followed by Cancel
        // leaves the file byte for byte as it was.
        usage.root.write(user + "/Settings", "Telemetry=False\n");
        answer(true, false, false);
        QCOMPARE(contentOf(consentFile), std::optional<std::string>("Telemetry=False\n"));
        QVERIFY(!printedJobSent());

        // Yes with OK rewrites the file to True, and the next filter run sends one report; the log
        // text is the failure message if it does not.
        answer(true, true, false);
        QCOMPARE(contentOf(consentFile), std::optional<std::string>("Telemetry=True\n"));
        QVERIFY2(printedJobSent(), log.text().c_str());

        answer(false, true, true);
        QCOMPARE(contentOf(consentFile), std::optional<std::string>("Telemetry=False\n"));
        QVERIFY(!printedJobSent());
        // No message box appears anywhere in the sequence.
        QVERIFY(boxes.shown().isEmpty());
    }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
