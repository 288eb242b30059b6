#pragma once

#include "TestLumoHome.h"
#include "TestMainWindowHarness.h"

#include <TTestSql.h>
#include <cnes/TCNESConnection.h>
#include <competencia/TCompetenciaAtual.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QList>
#include <QStringList>
#include <QVariantList>

// A working file in the application folder with one operator, its current
// competence (2024/01) and two plans (RPS 467891234, hospital with
// beneficiaries, and SCPA PLANO-A, outpatient), for the windows of the
// monthly filing; files of the tests go to a folder of their own.
class FilingScreens : public TestLumoHome
{
protected:
    static constexpr int SaoPaulo = 3550308;

    void SetUp() override
    {
        TestLumoHome::SetUp();
        FecharMensagens();
        ASSERT_TRUE(FArquivos.isValid());
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        FCompetencia = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
        ASSERT_TRUE(TCompetenciaAtual().Selecionar(FCompetencia));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
        Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
                   "Hospitalar, Ambulatorial, Odontologico, Inativo) values (1, ?, 'RPS', '467891234', 'PLANO OURO', "
                   "'N', 'S', 'N', 'N', 'N')",
                   {FRegistro});
        Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
                   "Hospitalar, Ambulatorial, Odontologico, Inativo) values (2, ?, 'SCPA', 'PLANO-A', 'PLANO A', "
                   "'N', 'N', 'S', 'N', 'N')",
                   {FRegistro});
    }

    void TearDown() override
    {
        FFechaMensagens.stop();
        TCNESConnection::Desconectar();
        TestLumoHome::TearDown();
    }

    // From here on, every message box shown for real with an OK button is
    // closed with it (what it said is still in MVWindows::ShownMessages()):
    // for runs whose boxes come from inside nested windows.
    void FecharMensagens()
    {
        FFechaMensagens.setInterval(10);
        QObject::connect(&FFechaMensagens, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
            }
        });
        FFechaMensagens.start();
    }

    // Runs `action` once `condition` holds (checked every few milliseconds,
    // for up to twenty seconds), from the event loop of whatever window is running.
    static void WhenTrue(std::function<bool()> condition, std::function<void()> action)
    {
        auto *timer = new QTimer;
        auto attempts = std::make_shared<int>(0);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, attempts, condition, action] {
            if (condition()) {
                timer->stop();
                timer->deleteLater();
                action();
            } else if (++*attempts > 2000) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "the awaited state never came";
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
            }
        });
        timer->start();
    }

    // The text of the message box (not a window of the same caption) shown
    // with that title; empty when none was.
    static QString MensagemMostrada(const QString &title)
    {
        for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
            if (m.Kind == QLatin1String("message") && m.Title == title)
                return m.Text;
        }
        return QString();
    }

    static TTestSql Sql() { return TTestSql(TMVFWDBConnection::GetInstance().GetConnection()); }

    // Every row of the tables an import or a generation may touch, in key
    // order: two snapshots are equal when nothing changed.
    static QList<QList<QVariantList>> Estado()
    {
        const TTestSql sql = Sql();
        return {sql.Rows("select * from Movimento order by Movimento_ID"),
                sql.Rows("select * from MovimentoVinculo order by MovimentoVinculo_ID"),
                sql.Rows("select * from Prestador order by Prestador_ID"),
                sql.Rows("select * from PrestadorVinculo order by PrestadorVinculo_ID"),
                sql.Rows("select * from Plano order by Plano_ID")};
    }

    // A file of the test's folder with the lines, CR LF between them, UTF-8.
    QString Arquivo(const QString &nome, const QStringList &linhas) const
    {
        return ArquivoBytes(nome, linhas.join(QStringLiteral("\r\n")).toUtf8());
    }
    QString ArquivoBytes(const QString &nome, const QByteArray &bytes) const
    {
        const QString path = FArquivos.filePath(nome);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QString Pasta(const QString &nome) const
    {
        QDir(FArquivos.path()).mkpath(nome);
        return FArquivos.filePath(nome);
    }

    // Valid CNPJs (14 digits), one per seed.
    static QString Cnpj(int semente)
    {
        QString numero = QStringLiteral("%1").arg(11000000 + semente, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
        for (const QList<int> &pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                        QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
            int soma = 0;
            for (int i = 0; i < pesos.size(); ++i)
                soma += numero.at(i).digitValue() * pesos.at(i);
            const int resto = soma % 11;
            numero += QString::number(resto < 2 ? 0 : 11 - resto);
        }
        return numero;
    }

    // Lines of the delimited movement layout, valid for the rules.
    static QString LinhaInclusao(const QString &cnpj, const QString &cnes = QStringLiteral("1234567"))
    {
        return QStringList{QStringLiteral("I"), QString(), QStringLiteral("N"), cnpj, cnes, QString::number(SaoPaulo),
                           QStringLiteral("2"), QStringLiteral("CLINICA BOA SAUDE LTDA"), QStringLiteral("C"),
                           QStringLiteral("D"), QString(), QStringLiteral("01/02/2010"), QStringLiteral("01/01/2024"),
                           QStringLiteral("T"), QStringLiteral("S")}
            .join(QLatin1Char(';'));
    }
    static QString LinhaExclusao(const QString &cnpj, const QString &cnes = QStringLiteral("1234567"))
    {
        return QStringList{QStringLiteral("E"), cnpj, cnes, QString::number(SaoPaulo)}.join(QLatin1Char(';'));
    }

    // A movement of the competence stored directly.
    void InserirMovimento(int id, const QString &tipo, const QString &cnpj, const QString &inicio = QString(),
                          const QString &cnes = QStringLiteral("1234567"))
    {
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID, RazaoSocial, Classificacao_ID, RelacaoOperadora_ID, TipoContratualizacao_ID, "
                   "DTContratualizacao, DTInicioPrestServico, DispServico_ID, UrgenciaEmergencia, IsencaoOnus, "
                   "AlteraChaveAtual) values (?, ?, ?, ?, ?, ?, 'CLINICA BOA SAUDE LTDA', '2', 'C', 'D', "
                   "'2010-02-01', ?, 'T', 'S', 'N', 'N')",
                   {id, FCompetencia, tipo, cnpj, cnes, SaoPaulo,
                    inicio.isEmpty() ? QVariant(QDate(2024, 1, 1)) : QVariant(QDate::fromString(inicio, Qt::ISODate))});
    }

    QString FRegistro;
    int FCompetencia = 0;
    QTemporaryDir FArquivos;
    QTimer FFechaMensagens;
};
