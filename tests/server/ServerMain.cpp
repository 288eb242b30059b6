#include "ServerFixture.h"
#include "TMVFWDBConnection.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// One Firebird server on loopback for the whole run (each CTest entry is a
// run of its own), stopped before the program ends.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // The product's engine configuration and lock folder for every attach of
    // this process, the tests' own included (made before the first one): a
    // local file is then shared with lumo-cli as the programs share it.
    TMVFWDBConnection::GetInstance();
    const int result = RUN_ALL_TESTS();
    ServerFixture::StopServer();
    return result;
}
