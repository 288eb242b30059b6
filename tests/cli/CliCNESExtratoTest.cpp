/*
 * Loads small CNES extracts through lumo-cli and follows the unit's name to see which month is in
 * force. The three updates share one runner and build on each other: March is loaded, February is
 * refused, then February is forced. A lookup after each shows what the register holds.
 */
#include "TCliRunner.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// A national extract of one public unit: its own CNPJ empty, the city's as
// maintainer, the municipality in six digits.
QByteArray Extrato(const char *razao)
{
    // Header and record differ between calls only in razao, so the name found by a lookup tells
    // which file was applied.
    QByteArray cabecalho = "\"CO_UNIDADE\";\"CO_CNES\";\"NU_CNPJ_MANTENEDORA\";\"TP_PFPJ\";\"NO_RAZAO_SOCIAL\";"
                           "\"NO_FANTASIA\";\"NU_CPF\";\"NU_CNPJ\";\"CO_ESTADO_GESTOR\";\"CO_MUNICIPIO_GESTOR\";"
                           "\"TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')\";\"TP_ESTAB_SEMPRE_ABERTO\"\r\n";
    return cabecalho + "\"4106902000008\";\"2000008\";\"76417005000186\";\"3\";\"" + razao
        + "\";\"UBS\";\"\";\"\";\"41\";\"410690\";\"02/01/2020\";\"S\"\r\n";
}

// The file is closed on return, before the command that receives the path starts.
QString Gravar(const TCliRunner &cli, const QString &nome, const QByteArray &bytes)
{
    const QString path = cli.FilePath(nome);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(CliCNESExtrato, CarregaORefusaUmMesAnteriorEForcarAplica)
{
    TCliRunner cli;
    // The month comes from the file name, 202603 for 03/2026; the date inside the record is the
    // same in both extracts.
    const auto marco = cli.Run({ QStringLiteral("cnes"), QStringLiteral("atualizar"),
        Gravar(cli, QStringLiteral("tbEstabelecimento202603.csv"), Extrato("UBS MARCO")) });
    ASSERT_EQ(marco.ExitCode, 0) << marco.Err.toStdString();
    // The count of records loaded, one for the single line of the extract.
    EXPECT_EQ(marco.Out.trimmed(), QStringLiteral("1"));
    const auto consulta = cli.Run({ QStringLiteral("cnes"), QStringLiteral("consultar"), QStringLiteral("2000008") });
    ASSERT_EQ(consulta.ExitCode, 0) << consulta.Err.toStdString();
    // The unit's empty CNPJ is answered with the maintainer's, the six digits 410690 come out as
    // 4106902, and state 41 as PR.
    EXPECT_EQ(consulta.Out.trimmed(), QStringLiteral("2000008\t76417005000186\t4106902\tPR\tUBS MARCO\tUBS"));

    const QString fevereiro = Gravar(cli, QStringLiteral("tbEstabelecimento202602.csv"), Extrato("UBS FEVEREIRO"));
    const auto recusado = cli.Run({ QStringLiteral("cnes"), QStringLiteral("atualizar"), fevereiro });
    EXPECT_EQ(recusado.ExitCode, 1);
    EXPECT_TRUE(recusado.Err.contains(QStringLiteral("anterior à atualização já aplicada ao cadastro (03/2026)")))
        << recusado.Err.toStdString();
    EXPECT_TRUE(recusado.Err.contains(QStringLiteral("--forcar"))) << recusado.Err.toStdString();
    // The refusal must leave the March record in place.
    EXPECT_TRUE(cli.Run({ QStringLiteral("cnes"), QStringLiteral("consultar"), QStringLiteral("2000008") })
                    .Out.contains(QStringLiteral("UBS MARCO")));

    // The same file as the refused one, so only the option makes the difference.
    const auto forcado = cli.Run({ QStringLiteral("cnes"), QStringLiteral("atualizar"), fevereiro, QStringLiteral("--forcar") });
    ASSERT_EQ(forcado.ExitCode, 0) << forcado.Err.toStdString();
    EXPECT_TRUE(cli.Run({ QStringLiteral("cnes"), QStringLiteral("consultar"), QStringLiteral("2000008") })
                    .Out.contains(QStringLiteral("UBS FEVEREIRO")));
}

} // namespace
