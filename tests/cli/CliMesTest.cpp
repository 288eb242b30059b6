#include "TCliTrabalho.h"
#include "TTestDocumentos.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A month of work from the command line: the register, the operator's
// network file, the proposed movements stored and validated, the files
// generated and recorded, the regulator's result with one refusal, the
// result applied to the register, which then equals the network except for
// the refused provider. Real processes on a real file.
namespace {

QString Cnpj(int base)
{
    return TTestDocumentos::Cnpj(QStringLiteral("%1").arg(11222333 + base, 8, 10, QLatin1Char('0')) + QStringLiteral("0001"));
}

// A provider line and its plan lines in the provider import layout.
QStringList Prestador(int base, const QString &razao, const QStringList &planos)
{
    QStringList linhas{QStringLiteral("P;%1;;3550308;1;%2;C;D;;10/01/2010;15/01/2010;T;S").arg(Cnpj(base), razao)};
    for (const QString &plano : planos)
        linhas.append(QStringLiteral("V;%1;;3550308;RPS;%2").arg(Cnpj(base), plano));
    return linhas;
}

class CliMes : public TCliTrabalho
{
protected:
    void SetUp() override
    {
        Criar(QStringLiteral("2024/05"), QStringLiteral("1"), {QStringLiteral("--isencao"), QStringLiteral("I,A,V")});
        if (HasFatalFailure())
            return;
        for (const char *codigo : {"467891234", "467891235"})
            SalvarPlano(QString::fromLatin1(codigo), QStringLiteral("Plano ") + QString::fromLatin1(codigo));
    }

    QString Escrever(const QString &nome, const QStringList &linhas) const
    {
        const QString path = FCli.FilePath(nome);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }

    // "kind CNPJ: changes" of each proposed movement, sorted.
    QStringList Proposta(const TCliRunner::TResult &result) const
    {
        QStringList linhas;
        for (const QString &linha : result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList campos = linha.split(QLatin1Char('\t'));
            linhas.append(campos.value(0) + QLatin1Char(' ') + campos.value(1) + QStringLiteral(": ") + campos.value(5));
        }
        linhas.sort();
        return linhas;
    }

};

} // namespace

TEST_F(CliMes, TheRegisterFollowsTheNetworkThroughAFilingExceptForTheRefusedProvider)
{
    const QString ouro = QStringLiteral("467891234"), prata = QStringLiteral("467891235");
    // The register as the regulator knows it at the start of the month.
    Ok({QStringLiteral("importar"), QStringLiteral("prestadores"),
        Escrever(QStringLiteral("cadastro.txt"), Prestador(1, QStringLiteral("CLINICA UM"), {ouro})
                                                    + Prestador(2, QStringLiteral("LABORATORIO DOIS"), {ouro})
                                                    + Prestador(3, QStringLiteral("HOSPITAL TRES"), {ouro})
                                                    + Prestador(4, QStringLiteral("CLINICA QUATRO"), {ouro}))});
    // The operator's network now: 1 unchanged, 2 renamed, 3 gone, 4 with one
    // more plan, 5 and 6 new.
    const QString rede = Escrever(QStringLiteral("rede.txt"),
                                  Prestador(1, QStringLiteral("CLINICA UM"), {ouro})
                                      + Prestador(2, QStringLiteral("LABORATORIO DOIS LTDA"), {ouro})
                                      + Prestador(4, QStringLiteral("CLINICA QUATRO"), {ouro, prata})
                                      + Prestador(5, QStringLiteral("CLINICA CINCO"), {prata})
                                      + Prestador(6, QStringLiteral("CLINICA SEIS"), {ouro}));

    const QStringList esperada{
        QStringLiteral("A %1: Razão Social: \"LABORATORIO DOIS\" → \"LABORATORIO DOIS LTDA\"").arg(Cnpj(2)),
        QStringLiteral("E %1: Não está mais na rede").arg(Cnpj(3)),
        QStringLiteral("I %1: Novo prestador; Vincular ao plano RPS %2").arg(Cnpj(5), prata),
        QStringLiteral("I %1: Novo prestador; Vincular ao plano RPS %2").arg(Cnpj(6), ouro),
        QStringLiteral("V %1: Vincular ao plano RPS %2").arg(Cnpj(4), prata),
    };
    // Proposing stores nothing; --gravar stores the same proposal.
    EXPECT_EQ(Proposta(Ok({QStringLiteral("propor-movimentos"), rede})), esperada);
    EXPECT_EQ(Proposta(Ok({QStringLiteral("propor-movimentos"), rede})), esperada);
    EXPECT_EQ(Proposta(Ok({QStringLiteral("propor-movimentos"), rede, QStringLiteral("--gravar")})), esperada);

    const auto validacao = Run({QStringLiteral("validar")});
    EXPECT_EQ(validacao.ExitCode, 0) << validacao.Out.toStdString() << validacao.Err.toStdString();
    const auto geracao = Ok({QStringLiteral("gerar"), QStringLiteral("--pasta"), FPasta});
    EXPECT_EQ(geracao.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4) << geracao.Out.toStdString();

    const QString listagem = Ok({QStringLiteral("remessas"), QStringLiteral("listar")}).Out;
    const QString id = listagem.section(QLatin1Char('\n'), 1, 1).section(QLatin1Char('\t'), 0, 0);
    ASSERT_FALSE(id.isEmpty()) << listagem.toStdString();
    Ok({QStringLiteral("remessas"), QStringLiteral("marcar"), id, QStringLiteral("enviada"),
        QStringLiteral("--protocolo"), QStringLiteral("55501")});
    Ok({QStringLiteral("remessas"), QStringLiteral("marcar"), id, QStringLiteral("processada")});
    // The regulator refused the inclusion of provider 6.
    QString refusado;
    for (const QString &linha : Ok({QStringLiteral("remessas"), QStringLiteral("mostrar"), id})
                                    .Out.split(QLatin1Char('\n')))
        if (linha.contains(Cnpj(6)))
            refusado = linha.section(QLatin1Char('\t'), 0, 0);
    ASSERT_FALSE(refusado.isEmpty());
    Ok({QStringLiteral("remessas"), QStringLiteral("marcar"), id, QStringLiteral("recusado"),
        QStringLiteral("--movimento"), refusado, QStringLiteral("--motivo"),
        QStringLiteral("Prestador sem contrato informado")});
    Ok({QStringLiteral("remessas"), QStringLiteral("marcar"), id, QStringLiteral("aceitar-pendentes")});
    Ok({QStringLiteral("remessas"), QStringLiteral("aplicar"), id});

    // The register now is the network but for provider 6, which the next
    // proposal brings again; the filing says why it was refused.
    EXPECT_EQ(Proposta(Ok({QStringLiteral("propor-movimentos"), rede})),
              QStringList{QStringLiteral("I %1: Novo prestador; Vincular ao plano RPS %2").arg(Cnpj(6), ouro)});
    const QString detalhe = Ok({QStringLiteral("remessas"), QStringLiteral("mostrar"), id}).Out;
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Recusado\tPrestador sem contrato informado"))) << detalhe.toStdString();
    const auto denovo = Run({QStringLiteral("remessas"), QStringLiteral("aplicar"), id});
    EXPECT_EQ(denovo.ExitCode, 1);
}

TEST_F(CliMes, ANetworkFileThatDoesNotParseIsRefusedAndNothingIsProposedOrStored)
{
    const auto result = Run({QStringLiteral("propor-movimentos"),
                             Escrever(QStringLiteral("rede.txt"), {QStringLiteral("P;ABC;;3550308;1;X;C;D;;;;T;S")}),
                             QStringLiteral("--gravar")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Arquivo recusado"))) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    const auto vazio = Run({QStringLiteral("propor-movimentos"), FCli.FilePath(QStringLiteral("nao-existe.txt"))});
    EXPECT_NE(vazio.ExitCode, 0);
    EXPECT_EQ(Run({QStringLiteral("validar")}).Out.count(QStringLiteral("movimento")), 0);
}
