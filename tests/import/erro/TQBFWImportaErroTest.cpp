/*
 * Checks that the import error list counts errors and warnings apart while keeping both in one
 * sequence in the order added, and that it limits how much of a long line it stores.
 */
#include "erro/TQBFWImportaErro.h"

#include <gtest/gtest.h>

TEST(TQBFWImportaErro, CountsErrorsAndWarningsApartAndKeepsTheirOrder)
{
    TQBFWImportaErro lista;
    EXPECT_FALSE(lista.HasError());
    EXPECT_FALSE(lista.HasAlert());

    lista.AddError(3, QStringLiteral("I;123"), QStringLiteral("CNPJ inválido"));
    lista.AddAlert(4, QStringLiteral("A;456"), QStringLiteral("aviso"));
    // Without a line number the row gets 0, and the first argument becomes its line content.
    lista.AddError(QStringLiteral("linha"), QStringLiteral("sem número"));
    lista.AddAlert(QStringLiteral("só mensagem"));

    EXPECT_EQ(lista.GetErrorsCount(), 2);
    EXPECT_EQ(lista.GetAlertsCount(), 2);
    EXPECT_TRUE(lista.HasError());
    EXPECT_TRUE(lista.HasAlert());

    const auto &linhas = lista.GetDataset();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].LinhaNumero, 3);
    EXPECT_EQ(linhas[0].TipoAlerta, TQBFWImportaErroLinha::Erro);
    EXPECT_EQ(linhas[1].TipoAlerta, TQBFWImportaErroLinha::Aviso);
    EXPECT_EQ(linhas[2].LinhaNumero, 0);
    EXPECT_EQ(linhas[2].LinhaConteudo, QStringLiteral("linha"));
    EXPECT_TRUE(linhas[3].LinhaConteudo.isEmpty());
    EXPECT_EQ(linhas[3].Mensagem, QStringLiteral("só mensagem"));

    // Clearing must empty the rows and the error state together.
    lista.Clear();
    EXPECT_FALSE(lista.HasError());
    EXPECT_TRUE(lista.GetDataset().isEmpty());
}

TEST(TQBFWImportaErro, AVeryLongLineIsKeptByItsStart)
{
    TQBFWImportaErro lista;
    // A million characters go in, and exactly TamanhoConteudo of them must remain.
    lista.AddError(1, QString(1000000, QLatin1Char('x')), QStringLiteral("longa"));
    EXPECT_EQ(lista.GetDataset().first().LinhaConteudo.size(), TQBFWImportaErro::TamanhoConteudo);
}
