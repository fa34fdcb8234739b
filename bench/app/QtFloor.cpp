// orv_bench_qt_floor: the least any Qt window costs, the floor of the
// settings application's start: a bare dialog with a text and the standard
// buttons, shown, and its end as soon as it is idle. Prints
// "orv-bench idle <ns> <peak KiB> <own processor µs>" on standard error.

#include "bench/app/IdleProbe.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Settings")));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    IdleProbe probe;
    probe.arm(true, [](std::int64_t idleNs) {
        std::fprintf(stderr, "orv-bench idle %lld %ld %lld\n", static_cast<long long>(idleNs), peakRssKb(), ownCpuUs());
        QCoreApplication::quit();
    });
    dialog.show();
    return app.exec();
}
