// The queue names no profile may take come from the scheduler the
// application talks to: a private one here, with a queue added by the test.

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/Profiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/ProfileSaveDialog.h"
#include "settings/dialogs/SettingsCollector.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/SchedulerClient.h"
#include "tests/settings/support/TestPpd.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Checks that the profile save dialog refuses, by disabling its Ok button, any name that matches a
// queue on the scheduler it talks to. The test case starts a private scheduler and adds one queue
// before any test runs. The test then opens the dialog modally, and a callback tries candidate
// names in the dialog and cancels it.
class ProfileQueueNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Refuses to run as root; the message names the runner to use instead.
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
        std::string why;
        m_cupsd = startApplicationScheduler({}, &why);
        // Without a scheduler the test is skipped, with the reason given, not failed.
        if (!m_cupsd)
            QSKIP(why.c_str());
        QVERIFY2(m_cupsd->addQueue("Orv_Office", orv::test::modelPpdPath("orvalin-cirra-p4550.ppd")),
                 m_cupsd->lastError().c_str());
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    void schedulerQueuesAreReserved()
    {
        QVERIFY(installedQueueNames().contains(QStringLiteral("Orv_Office")));
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        const QList<Tab*> noPages;
        SettingsCollector collector(noPages);
        ProfileSaveDialog save(state, boxes, collector, nullptr);

        ModalCloser closer;
        QStringList refused;
        // The callback must be set before exec() blocks; it gets the dialog once shown.
        closer.then([&](QWidget* modal) {
            auto* dialog = qobject_cast<ProfileSaveDialog*>(modal);
            QPushButton* ok = dialog->buttonBox()->button(QDialogButtonBox::Ok);
            for (const char* name : {"orv_office", "ORV_OFFICE", "Orv_Office", "Orv_Office 2"}) {
                dialog->nameField()->setText(QString::fromLatin1(name));
                if (!ok->isEnabled())
                    refused.append(QString::fromLatin1(name));
            }
            // Cancelling ends exec() so the test can go on.
            pressCancel(modal);
        });
        save.exec();
        // All case variants are refused, so matching ignores case; "Orv_Office 2" only starts with
        // the queue name and is accepted.
        QCOMPARE(refused, (QStringList{"orv_office", "ORV_OFFICE", "Orv_Office"}));
    }

private:
    std::unique_ptr<orv::test::Cupsd> m_cupsd;
};

QTEST_MAIN(ProfileQueueNamesTest)
#include "ProfileQueueNamesTest.moc"
