// GUI tests: a QApplication (offscreen) and, for the single-instance tests
// and the update's fault test, the same binary started again as a second
// process.
#include "InstanceChild.h"
#include "UpdateChild.h"

#include <TLumoApplication.h>
#include <TMVApplication.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == InstanceChild::Switch)
        return InstanceChild::Run(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == UpdateChild::Switch)
        return UpdateChild::Run(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The program's own application object: errors escaping a handler go to
    // the global error window here too.
    TLumoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
    QApplication::setApplicationVersion(QStringLiteral("1.6.9.0"));
    return RUN_ALL_TESTS();
}
