#pragma once

#include "TCliRunner.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

// A working file made by lumo-cli with one operator (123455) and a selected
// competence, and a folder for RPS files: what the filing-path tests start
// from. Run() and Ok() run lumo-cli on that file.
class TCliTrabalho : public ::testing::Test
{
protected:
    // `competencia` "AAAA/MM"; `extras` more arguments of "competencia criar".
    void Criar(const QString &competencia, const QString &lote, const QStringList &extras = {})
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        FPasta = FCli.FilePath(QStringLiteral("rps"));
        ASSERT_TRUE(QDir().mkpath(FPasta));
        ASSERT_EQ(FCli.Run({QStringLiteral("criar-banco"), FDb}).ExitCode, 0);
        Ok({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
            QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
            QStringLiteral("--nome"), QStringLiteral("Operadora Teste")});
        const auto criada = Ok(QStringList{QStringLiteral("competencia"), QStringLiteral("criar"),
                                           QStringLiteral("--registro-ans"), QStringLiteral("123455"),
                                           QStringLiteral("--competencia"), competencia, QStringLiteral("--lote"), lote}
                               + extras);
        Ok({QStringLiteral("competencia"), QStringLiteral("selecionar"), criada.Out.trimmed()});
    }

    // A plan of type RPS with segmentation H.
    void SalvarPlano(const QString &codigo, const QString &nome)
    {
        Ok({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
            QStringLiteral("--codigo"), codigo, QStringLiteral("--nome"), nome, QStringLiteral("--segmentacao"),
            QStringLiteral("H")});
    }

    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    TCliRunner::TResult Ok(const QStringList &arguments) const
    {
        const auto result = Run(arguments);
        EXPECT_EQ(result.ExitCode, 0) << arguments.join(' ').toStdString() << ": " << result.Err.toStdString()
                                      << result.Out.toStdString();
        return result;
    }

    TCliRunner FCli;
    QString FDb;
    QString FPasta;
};
