#pragma once

#include "TestLumoHome.h"

#include <TTestSql.h>

#include <QApplication>
#include <QTest>

// A working file with one operator and its competence 2024/01 made current
// (as the main window leaves them), two plans of the operator (10 "RPS 100"
// and 11 "SCPA 200") and one registered provider (7, "CLINICA REGISTRADA
// LTDA", 11222333000181 / 1234567 / São Paulo), for the movement screens.
class MovimentoScreensFixture : public TestLumoHome
{
protected:
    static constexpr const char *Operadora = "OPERADORA TESTE SAUDE";

    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        FCompetencia = NovaCompetencia(FRegistro, QString::fromLatin1(Operadora), QStringLiteral("2024/01"));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(FCompetencia));
        app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
        app.SetVar(QStringLiteral("nome_operadora"), QString::fromLatin1(Operadora));
        Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
                   "Hospitalar, Ambulatorial, Odontologico, Inativo) values (10, ?, 'RPS', '100', 'PLANO CEM', "
                   "'N', 'S', 'N', 'N', 'N')",
                   {FRegistro});
        Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
                   "Hospitalar, Ambulatorial, Odontologico, Inativo) values (11, ?, 'SCPA', '200', 'PLANO DUZENTOS', "
                   "'N', 'S', 'N', 'N', 'N')",
                   {FRegistro});
        Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, Classificacao_ID, CNPJCPF, CNES, RazaoSocial, "
                   "RelacaoOperadora_ID, Municipio_ID, DtInicioPrestServico, DispServico_ID, UrgenciaEmergencia) "
                   "values (7, ?, '2', '11222333000181', '1234567', 'CLINICA REGISTRADA LTDA', 'P', 3550308, "
                   "'2015-06-01', 'T', 'S')",
                   {FRegistro});
    }

    static TTestSql Sql() { return TTestSql(TMVFWDBConnection::GetInstance().GetConnection()); }
    static int Movimentos() { return Sql().Count(QStringLiteral("Movimento")); }
    static QList<int> Planos(int movimento)
    {
        QList<int> planos;
        for (const QVariantList &row :
             Sql().Rows("select Plano_ID from MovimentoVinculo where Movimento_ID = ? order by 1", {movimento}))
            planos.append(row.at(0).toInt());
        return planos;
    }
    // One column of the only movement of the file ("" for NULL).
    static QString Coluna(const char *coluna)
    {
        return Sql().Scalar(QStringLiteral("select ") + QString::fromLatin1(coluna) + QStringLiteral(" from Movimento"))
            .toString()
            .trimmed();
    }
    static bool ColunaNula(const char *coluna)
    {
        return Sql().Scalar(QStringLiteral("select ") + QString::fromLatin1(coluna) + QStringLiteral(" from Movimento"))
            .isNull();
    }

    // Keys to whatever has the focus, as a user types them.
    static void Digitar(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Tecla(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // A button pressed by its accelerator clicks a moment later.
    static bool Fechou(QWidget &window)
    {
        return QTest::qWaitFor([&window] { return !window.isVisible(); }, 3000);
    }
    static void Mostrar(QWidget &window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString FRegistro;
    int FCompetencia = 0;
};
