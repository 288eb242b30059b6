#pragma once

#include <base/MVWindows.h>
#include <TMVApplication.h>
#include <TMVFWDBConnection.h>
#include <TMVFWFBEngine.h>
#include <TQBFWAppFolder.h>
#include <TQBFWLib.h>
#include <TQBFWMain.h>
#include <TTestDatabase.h>
#include <competencia/TNovaCompetencia.h>

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// An empty application folder ($LUMO_HOME) for one test, the product's names
// set as at start-up and no competence current; the default connection is
// closed afterwards. WithDatabase() puts a working file made from the
// template there and opens it as the program does at start-up.
class TestLumoHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(FHome.path()));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetProductKey(QStringLiteral("lumo"));
        app.SetProductName(QStringLiteral("LUMO"));
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
        app.SetVar(QStringLiteral("Operadora_ID"), QString());
        TMVFWDBConnection::GetInstance();
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
    }

    void TearDown() override
    {
        MVWindows::clearTestAnswers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TMVFWDBConnection::GetInstance().Disconnect();
        TMVFWFBEngine::SetFolder(QString());
        qunsetenv(TQBFWAppFolder::HomeVariable);
    }

    QString Home(const QString &name) const { return QDir(FHome.path()).filePath(name); }

    // The default working file of the folder, made from the template (without
    // forced writes, so the test commits fast) and opened.
    void WithDatabase()
    {
        TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Working, Home(QStringLiteral("lumo.rpsd")));
        TTestDatabase::SetForcedWrites(Home(QStringLiteral("lumo.rpsd")), false);
        TQBFWMain main;
        const TQBFWMain::TStartUp startUp = main.Iniciar({});
        ASSERT_TRUE(startUp.Outcome.Ok) << startUp.Outcome.Message.toStdString();
    }

    // A competence stored the way the new-competence dialog stores it.
    static int NovaCompetencia(const QString &registro, const QString &nome, const QString &competencia,
                               const QString &lote = QStringLiteral("01"))
    {
        TNovaCompetencia nova;
        nova.Dados().Operadora_ID = registro;
        nova.Dados().CNPJ = QStringLiteral("11222333000181");
        nova.Dados().Nome = nome;
        nova.Dados().Competencia = competencia;
        nova.Dados().Lote = lote;
        EXPECT_TRUE(nova.IsValid()) << nova.GetAlertList().ToStringMessage().toStdString();
        return nova.Salvar();
    }

    // One value of the default connection ("" when there is no row).
    static QString Valor(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        if (!query.exec(sql) || !query.next())
            return QString();
        return query.value(0).toString().trimmed();
    }

    // Runs `action` on the modal window of class T once it is running (it is
    // looked for every few milliseconds, for up to ten seconds).
    template <class T>
    static void WhenModal(std::function<void(T *)> action)
    {
        auto *timer = new QTimer;
        auto attempts = std::make_shared<int>(0);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, attempts, action] {
            if (T *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                action(window);
            } else if (++*attempts > 1000) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no modal window of the expected class";
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
            }
        });
        timer->start();
    }

    QTemporaryDir FHome;
};

// Registro ANS that pass the check digit: the first `count` from 100000.
inline QStringList RegistrosValidos(int count)
{
    QStringList registros;
    for (int n = 100000; registros.size() < count && n < 1000000; ++n) {
        if (TQBFWLib::RegistroANSValidar(QString::number(n)))
            registros << QString::number(n);
    }
    return registros;
}
