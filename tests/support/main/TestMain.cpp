#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test binary gets a Qt application object, as the product has one.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
