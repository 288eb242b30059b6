#include "TSafetyChild.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The tests, or one of the helper processes they start (TSafetyChild): the
// same binary, so that the helpers run the product's own code.
int main(int argc, char **argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == TSafetyChild::Switch) {
        QCoreApplication app(argc, argv);
        return TSafetyChild::Run(app.arguments().mid(2));
    }
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
