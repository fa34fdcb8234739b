// Apply with nothing touched, in a later run of the application, changes
// neither the settings file nor the user's lpoptions, byte for byte. One run
// selects the queue (its settings file written at the first selection),
// applies and closes; later runs, each a process of its own, select it and
// apply again. The first run takes Qt's fixed hash seed, the later ones each
// a random one, so nothing of the window may follow a hash order. The
// application is the apply driver under the edition's name, against a
// private scheduler.

#include "orv/BuildConfig.h"

#include "tests/settings/support/TestPpd.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <QTest>

#include <filesystem>
#include <optional>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Later runs: with random seeds, a window whose order followed the seed
// would give another file in nearly every one of them.
constexpr int kLaterRuns = 3;

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The file's bytes; empty when there is none.
std::string contentOf(const fs::path& path)
{
    return fs::exists(path) ? orv::test::readFile(path.string()) : std::string();
}

} // namespace

class ApplyUntouchedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        std::string why;
        m_cupsd = orv::test::Cupsd::start({}, &why);
        if (!m_cupsd)
            QSKIP(why.c_str());
        for (const auto& [queue, ppd] : {std::pair{"orv_again_c5260", "orvalin-cirra-c5260.ppd"},
                                         std::pair{"orv_again_m3040", "jxmevo-lumo-m3040.ppd"},
                                         std::pair{"orv_again_p4550", "orvalin-cirra-p4550.ppd"}})
            QVERIFY2(m_cupsd->addQueue(queue, orv::test::modelPpdPath(ppd)), m_cupsd->lastError().c_str());
        // The edition is the program's file name.
        for (const char* edition : {"orvdialog4", "jx_mevo_dialog4"}) {
            const fs::path program = m_work.path() / edition;
            std::error_code ec;
            fs::create_hard_link(ORV_APPLY_DRIVER, program, ec);
            if (ec)
                fs::copy_file(ORV_APPLY_DRIVER, program);
        }
        // Consent given before, so the start asks nothing.
        m_userDir = fs::path(orv::config::kDataRoot) / environmentValue("USER");
        fs::create_directories(m_userDir);
        orv::test::writeFile((m_userDir / "Settings").string(), "Telemetry=False\n");
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    void laterApplyKeepsBothFiles_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("before"); // the settings file before the first run; empty: none
        QTest::newRow("C5260") << "orv_again_c5260" << "orvdialog4" << "";
        QTest::newRow("M3040") << "orv_again_m3040" << "jx_mevo_dialog4" << "";
        QTest::newRow("P4550") << "orv_again_p4550" << "orvdialog4" << "";
        // The user's stored account IDs and watermarks are lines of their own.
        QString stored;
        for (const char* id : {"3141", "2718", "1618", "1414", "1732", "2236"})
            stored += QStringLiteral("CustomAccountIDStore=%1=Team %1\n").arg(QLatin1String(id));
        stored += QStringLiteral("CustomWatermarkStore=Mine=1 2 3 4 0 0 1\nCustomWatermarkStore=Draft=0 1 2 3 1 0 0\n");
        QTest::newRow("C5260, stored account IDs") << "orv_again_c5260" << "orvdialog4" << stored;
    }

    void laterApplyKeepsBothFiles()
    {
        QFETCH(QString, queue);
        QFETCH(QString, edition);
        QFETCH(QString, before);
        const fs::path settings = m_userDir / (queue.toStdString() + ".cfg");
        const fs::path lpoptions = fs::path(environmentValue("HOME")) / ".cups" / "lpoptions";
        fs::remove(settings);
        if (!before.isEmpty())
            orv::test::writeFile(settings.string(), before.toStdString());

        QVERIFY(apply(queue, edition, "0"));
        const std::string written = contentOf(settings);
        QVERIFY2(written.find("PageSize=") != std::string::npos, written.c_str());
        for (const QString& line : before.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(written.find(line.toStdString() + "\n") != std::string::npos, written.c_str());
        const std::string stored = contentOf(lpoptions);

        for (int run = 0; run < kLaterRuns; ++run) {
            QVERIFY(apply(queue, edition, std::nullopt));
            const std::string again = contentOf(settings);
            if (again != written) {
                // The first line that differs, then the bytes.
                QCOMPARE(QString::fromStdString(again).split(u'\n'), QString::fromStdString(written).split(u'\n'));
                QFAIL("the same lines in other bytes");
            }
            QCOMPARE(contentOf(lpoptions), stored);
        }
    }

private:
    // One run of the application that selects the queue, applies and
    // closes: whether it did, with its hash seed (none: Qt's random one).
    bool apply(const QString& queue, const QString& edition, const std::optional<std::string>& hashSeed) const
    {
        orv::test::ProcessSpec spec;
        spec.program = (m_work.path() / edition.toStdString()).string();
        spec.argv = {spec.program, queue.toStdString()};
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            const std::size_t eq = variable.find('=');
            if (eq != std::string::npos)
                spec.env[variable.substr(0, eq)] = variable.substr(eq + 1);
        }
        spec.env["CUPS_SERVER"] = m_cupsd->socketPath();
        spec.env.erase("QT_HASH_SEED");
        if (hashSeed)
            spec.env["QT_HASH_SEED"] = *hashSeed;
        const orv::test::ProcessResult run = orv::test::runProcess(spec);
        if (run.exitStatus != 0 || run.out != "applied") {
            qWarning("the run ended with status %d, signal %d: %s", run.exitStatus, run.signal, run.err.c_str());
            return false;
        }
        return true;
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_work{"orvuntouched"};
    fs::path m_userDir;
};

QTEST_GUILESS_MAIN(ApplyUntouchedTest)
#include "ApplyUntouchedTest.moc"
