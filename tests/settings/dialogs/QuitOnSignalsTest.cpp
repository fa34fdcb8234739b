// The application ended by SIGTERM, SIGINT or SIGHUP (a logout, kill,
// Ctrl+C) with a queue selected and a change not applied, idle or with a
// window of its own open over the main one: it leaves its event loop, main
// returns status 0, nothing is applied (as with Cancel) and the queue's PPD
// copy is gone. Killed (SIGKILL) inside a selection, it leaves no copy
// either, nor can the printer list's fetch. The application is the signal
// driver, started under the maker edition's name against a private scheduler.

#include "orv/BuildConfig.h"

#include "settings/core/PrinterList.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <QTest>

#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kQueue = "orv_signal";

std::string userName()
{
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// The value after "<tag> " on a line of the text, empty when none.
std::string lineValue(const std::string& text, const std::string& tag)
{
    const std::size_t at = text.find(tag + " ");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + tag.size() + 1;
    return text.substr(from, text.find('\n', from) - from);
}

} // namespace

class QuitOnSignalsTest : public QObject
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
        QVERIFY2(m_cupsd->addQueue(kQueue, orv::test::modelPpdPath("orvalin-cirra-c5260.ppd")),
                 m_cupsd->lastError().c_str());
        // The edition is the program's file name.
        m_program = m_work.path() / "orvdialog4";
        std::error_code ec;
        fs::create_hard_link(ORV_SIGNAL_DRIVER, m_program, ec);
        if (ec)
            fs::copy_file(ORV_SIGNAL_DRIVER, m_program);
        // Consent given before, so the start asks nothing.
        m_userDir = fs::path(orv::config::kDataRoot) / userName();
        fs::create_directories(m_userDir);
        orv::test::writeFile((m_userDir / "Settings").string(), "Telemetry=False\n");
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    void endsAsCancelDoes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("over"); // the window open over the main one
        QTest::newRow("SIGTERM") << SIGTERM << "";
        QTest::newRow("SIGINT") << SIGINT << "";
        QTest::newRow("SIGHUP") << SIGHUP << "";
        QTest::newRow("SIGTERM, About open") << SIGTERM << "about";
        QTest::newRow("SIGHUP, a question open") << SIGHUP << "box";
    }

    void endsAsCancelDoes()
    {
        QFETCH(int, signal);
        QFETCH(QString, over);
        // Each run selects the queue for the first time: its settings file
        // is written then, with the PPD's paper size.
        const fs::path settings = m_userDir / (kQueue + ".cfg");
        fs::remove(settings);
        orv::test::TempDir tmp("orvsigtmp");

        const orv::test::ProcessResult run = runApplication(over, signal, tmp);
        QVERIFY2(run.out == "R", run.err.c_str());
        QCOMPARE(run.signal, 0);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(lineValue(run.err, "returned"), std::string("0"));
        const std::string copy = lineValue(run.err, "copy");
        QVERIFY2(copy.starts_with(tmp.str() + "/"), copy.c_str());
        QVERIFY(!fs::exists(fs::symlink_status(copy)));
        QVERIFY(fs::is_empty(tmp.path()));
        const std::string written = orv::test::readFile(settings.string());
        QVERIFY2(written.find("PageSize=A4\n") != std::string::npos, written.c_str());
    }

    // SIGKILL inside a selection, the PPD parsed and the pages not loaded
    // yet: nothing can run then, and no copy of the PPD is left in TMPDIR.
    void killedDuringASelectionLeavesNoCopy()
    {
        orv::test::TempDir tmp("orvsigtmp");
        const orv::test::ProcessResult run = runApplication(QStringLiteral("during"), SIGKILL, tmp);
        QVERIFY2(run.out == "R", run.err.c_str());
        QCOMPARE(run.signal, SIGKILL);
        const std::string copy = lineValue(run.err, "copy");
        QVERIFY2(copy.starts_with(tmp.str() + "/"), copy.c_str());
        QVERIFY(!fs::exists(fs::symlink_status(copy)));
        QVERIFY(fs::is_empty(tmp.path()));
    }

    // The printer list's fetch of a queue's PPD: the scheduler's copy is
    // gone from TMPDIR before the list reads it, so nothing that ends the
    // program then (SIGKILL included) leaves it behind.
    void listFetchRemovesTheCopyBeforeReadingIt()
    {
        orv::test::TempDir tmp("orvsigtmp");
        const std::map<std::string, std::string> env = m_cupsd->clientEnv({{"TMPDIR", tmp.str()}});
        bool fetched = false;
        bool goneWhileRead = false;
        std::string head;
        // libcups reads the server and TMPDIR when a thread first asks it.
        setenv("CUPS_SERVER", env.at("CUPS_SERVER").c_str(), 1);
        setenv("TMPDIR", tmp.str().c_str(), 1);
        std::thread([&] {
            fetched = fetchSchedulerPpd(kQueue, [&](const std::string& path) {
                          goneWhileRead = fs::is_empty(tmp.path());
                          head = orv::test::readFile(path).substr(0, 11);
                      }) == PpdFetch::Copy;
        }).join();
        unsetenv("TMPDIR");
        unsetenv("CUPS_SERVER");
        QVERIFY(fetched);
        QVERIFY(goneWhileRead);
        QCOMPARE(head, std::string("*PPD-Adobe:"));
        QVERIFY(fs::is_empty(tmp.path()));
    }

    // A signal while the first start's consent question is open (the main
    // window not made yet): no answer is recorded and the window that comes
    // next does not wait for anyone either.
    void endsDuringFirstStartConsent()
    {
        const fs::path consent = m_userDir / "Settings";
        fs::remove(consent);
        orv::test::TempDir tmp("orvsigtmp");
        const orv::test::ProcessResult run = runApplication(QStringLiteral("consent"), SIGTERM, tmp);
        const bool answered = fs::exists(consent);
        orv::test::writeFile(consent.string(), "Telemetry=False\n");
        QVERIFY(!answered);
        QVERIFY2(run.out == "R", run.err.c_str());
        QCOMPARE(run.signal, 0);
        QCOMPARE(run.exitStatus, 0);
        QVERIFY(fs::is_empty(tmp.path()));
    }

private:
    // The application under the maker edition's name against the private
    // scheduler, its temporary files in tmp, given the signal once it is ready.
    orv::test::ProcessResult runApplication(const QString& over, int signal, const orv::test::TempDir& tmp) const
    {
        orv::test::ProcessSpec spec;
        spec.program = m_program.string();
        spec.argv = {spec.program, kQueue};
        if (!over.isEmpty())
            spec.argv.push_back(over.toStdString());
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            const std::size_t eq = variable.find('=');
            if (eq != std::string::npos)
                spec.env[variable.substr(0, eq)] = variable.substr(eq + 1);
        }
        spec.env["CUPS_SERVER"] = m_cupsd->socketPath();
        spec.env["TMPDIR"] = tmp.str();
        spec.killAfterOutputBytes = 1;
        spec.killSignal = signal;
        return orv::test::runProcess(spec);
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_work{"orvsignal"};
    fs::path m_program;
    fs::path m_userDir;
};

QTEST_GUILESS_MAIN(QuitOnSignalsTest)
#include "QuitOnSignalsTest.moc"
