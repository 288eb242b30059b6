#include "ServerFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// One Firebird server on loopback for the whole run (each CTest entry is a
// run of its own), stopped before the program ends.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    ServerFixture::StopServer();
    return result;
}
