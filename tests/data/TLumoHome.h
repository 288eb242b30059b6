#pragma once

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVFWFBEngine.h"
#include "TQBFWAppFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An empty application folder for one test ($LUMO_HOME), the product's names
// set as at start-up, and the default connection closed afterwards.
class TLumoHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(FHome.path()));
        TMVApplication::GetInstance().SetProductKey(QStringLiteral("lumo"));
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        TMVFWDBConnection::GetInstance();
    }
    void TearDown() override
    {
        TMVFWDBConnection::GetInstance().Disconnect();
        TMVFWFBEngine::SetFolder(QString());
        qunsetenv(TQBFWAppFolder::HomeVariable);
    }
    QString Home(const QString &name) const { return QDir(FHome.path()).filePath(name); }

    QTemporaryDir FHome;
};
