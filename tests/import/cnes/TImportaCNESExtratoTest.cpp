#include "CNESExtratoFixture.h"
#include "EMVException.h"
#include "cnes/TCNESServico.h"

namespace
{

using TImportaCNESExtratoTest = CNESExtratoFixture;

// The national extract a user downloads, in small: accents in Latin-1, a
// company, a person, a public unit known only by its maintainer's CNPJ, an
// empty and a malformed date, a municipality whose check digit is one of the
// rule's exceptions, a code the user typed in by hand, and broken lines.
QStringList ExtratoDoMes()
{
    using F = CNESExtratoFixture;
    return {
        // 2: a company; its name is longer than the column.
        F::LinhaExtrato({ { "CO_CNES", "2077485" }, { "NU_CNPJ", "60742616000160" },
            { "NU_CNPJ_MANTENEDORA", "46395000000139" },
            { "NO_RAZAO_SOCIAL", QStringLiteral("HOSPITAL SÃO JOSÉ DA IRMANDADE DE MISERICÓRDIA DE JAÚ E REGIÃO CENTRO") },
            { "NO_FANTASIA", QStringLiteral("HOSPITAL SÃO JOSÉ") },
            { "TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')", "15/03/2019" } }),
        // 3: a person, no date, not open all hours; estado in Paraná.
        F::LinhaExtrato({ { "CO_CNES", "2000008" }, { "TP_PFPJ", "1" }, { "NU_CPF", "52998224725" },
            { "NO_RAZAO_SOCIAL", QStringLiteral("CONSULTÓRIO DRA ÂNGELA") }, { "CO_ESTADO_GESTOR", "41" },
            { "CO_MUNICIPIO_GESTOR", "410690" }, { "TP_ESTAB_SEMPRE_ABERTO", "N" } }),
        // 4: a public unit: no CNPJ of its own, only the city's; a date that
        // is not a date; a municipality of the rule's exceptions (Piauí).
        F::LinhaExtrato({ { "CO_CNES", "2000016" }, { "NU_CNPJ", "" },
            { "NU_CNPJ_MANTENEDORA", "06553564000146" },
            { "NO_RAZAO_SOCIAL", QStringLiteral("UNIDADE BÁSICA DE SAÚDE CÂNDIDO") },
            { "CO_ESTADO_GESTOR", "22" }, { "CO_MUNICIPIO_GESTOR", "220191" },
            { "TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')", "31/02/2019" }, { "TP_ESTAB_SEMPRE_ABERTO", "" } }),
        // 5: a quote opened and never closed.
        QStringLiteral("\"3550302000024\";\"2000024\";\"\";\"3\";\"3;\"NOME"),
        // 6: the code the user typed in by hand.
        F::LinhaExtrato({ { "CO_CNES", "7000001" }, { "NU_CNPJ", "11444777000161" },
            { "NO_RAZAO_SOCIAL", "DO EXTRATO" } }),
        // 7: a column short.
        F::LinhaExtrato({ { "CO_CNES", "2000032" } }).section(QLatin1Char(';'), 0, -2),
        // 8: a code of six digits.
        F::LinhaExtrato({ { "CO_CNES", "200004" } }),
        QString(),
        // 10: the same company again: the first line stands.
        F::LinhaExtrato({ { "CO_CNES", "2077485" }, { "NO_RAZAO_SOCIAL", "REPETIDO" } }),
    };
}

TEST_F(TImportaCNESExtratoTest, ExtratoDoMesGravaCadaTipoDeEstabelecimentoEListaAsLinhasRuins)
{
    CadastroExistente();
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(Extrato(ExtratoDoMes()))) << importa->MSGErro().toStdString();
    EXPECT_TRUE(importa->Extrato());
    EXPECT_EQ(importa->RegistrosGravados(), 3);
    EXPECT_EQ(importa->LinhasRepetidas(), 1);

    EXPECT_EQ(LinhaGravada(QStringLiteral("2077485")).join(u'|'),
        QStringLiteral("HOSPITAL SÃO JOSÉ DA IRMANDADE DE MISERICÓRDIA DE JAÚ E REGI|HOSPITAL SÃO JOSÉ|"
                       "60742616000160|46395000000139|3550308|SP|2019-03-15|S|N"));
    EXPECT_EQ(LinhaGravada(QStringLiteral("2000008")).join(u'|'),
        QStringLiteral("CONSULTÓRIO DRA ÂNGELA||52998224725|NULL|4106902|PR|NULL|N|N"));
    // The exception's code, not the one the digit rule would compute.
    EXPECT_EQ(LinhaGravada(QStringLiteral("2000016")).join(u'|'),
        QStringLiteral("UNIDADE BÁSICA DE SAÚDE CÂNDIDO||06553564000146|06553564000146|2201919|PI|NULL|N|N"));

    // Bad lines: none stored, each listed with its number.
    EXPECT_EQ(importa->QuantidadeErros(), 3);
    QList<int> numeros;
    for (const TCNESErroLinha &erro : importa->Erros())
        numeros << erro.NumeroLinha;
    EXPECT_EQ(numeros, (QList<int> { 5, 7, 8 }));
    EXPECT_TRUE(importa->Erros().at(0).Mensagem.contains(QStringLiteral("aspas"), Qt::CaseInsensitive)) << importa->Erros().at(0).Mensagem.toStdString();
    EXPECT_TRUE(importa->Erros().at(1).Mensagem.contains(QStringLiteral("54 campo(s)"))) << importa->Erros().at(1).Mensagem.toStdString();
    EXPECT_TRUE(importa->Erros().at(2).Mensagem.contains(QStringLiteral("\"200004\"")));
    EXPECT_TRUE(importa->MSGErro().startsWith(QStringLiteral("Atualização concluída com sucesso")));
    EXPECT_TRUE(importa->MSGErro().contains(QStringLiteral("3 linha(s) do extrato com erro não foram gravadas")));
    // The malformed date is reported, the empty one is not.
    ASSERT_EQ(importa->QuantidadeAvisos(), 1);
    EXPECT_EQ(importa->Avisos().at(0).NumeroLinha, 4);

    // The older file's rows are gone, both manual rows stay (kept by default).
    EXPECT_EQ(Quantidade(), 3 + 2);
    EXPECT_EQ(RegistroDe(QStringLiteral("7000001")), (QVariantList { QStringLiteral("Digitado Um"), QStringLiteral("S") }));
    EXPECT_EQ(importa->QuantidadeConflitos(), 1);
    // The register now holds March 2026.
    EXPECT_EQ(Versao(), QVariant(QDate(2026, 3, 1)));
}

TEST_F(TImportaCNESExtratoTest, ConflitoComLinhaDigitadaSegueADecisao)
{
    struct TCaso {
        TCNESDecisaoConflito Decisao;
        const char *Razao;
        const char *Manual;
    };
    for (const TCaso &caso : { TCaso { TCNESDecisaoConflito::Manter, "Digitado Um", "S" },
             TCaso { TCNESDecisaoConflito::Substituir, "DO EXTRATO", "N" } }) {
        FSql.Exec(QStringLiteral("delete from CNES"));
        CadastroExistente();
        auto importa = NovaImportacao();
        importa->SetDecisaoConflito(caso.Decisao);
        ASSERT_TRUE(importa->Executar(Extrato(ExtratoDoMes()))) << importa->MSGErro().toStdString();
        EXPECT_EQ(RegistroDe(QStringLiteral("7000001")),
            (QVariantList { QString::fromLatin1(caso.Razao), QString::fromLatin1(caso.Manual) }));
        // The other manual row is not in the extract: it stays as typed.
        EXPECT_EQ(RegistroDe(QStringLiteral("7000002")), (QVariantList { QStringLiteral("Digitado Dois"), QStringLiteral("S") }));
    }
    FSql.Exec(QStringLiteral("delete from CNES"));
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    auto importa = NovaImportacao();
    importa->SetDecisaoConflito(TCNESDecisaoConflito::Cancelar);
    EXPECT_FALSE(importa->Executar(Extrato(ExtratoDoMes())));
    EXPECT_TRUE(importa->Cancelado());
    EXPECT_EQ(Conteudo(), antes);
}

// ---- the extract's month -------------------------------------------------

TEST_F(TImportaCNESExtratoTest, ExtratoMaisAntigoQueOCadastroEhRecusadoSalvoSeForcado)
{
    CadastroExistente();
    GravarVersao(QDate(2026, 4, 1));
    const QList<QVariantList> antes = Conteudo();
    const QString arquivo = Extrato(ExtratoDoMes());

    auto importa = NovaImportacao();
    EXPECT_FALSE(importa->Executar(arquivo));
    EXPECT_TRUE(importa->ExtratoAnterior());
    EXPECT_TRUE(importa->MSGErro().startsWith(QStringLiteral(
        "O extrato da CNES informado é de 03/2026, anterior à atualização já aplicada ao cadastro (04/2026). "
        "O cadastro não foi alterado.")))
        << importa->MSGErro().toStdString();
    EXPECT_EQ(Conteudo(), antes);

    // Forced: loaded, and the register says what it now holds.
    auto forcada = NovaImportacao();
    ASSERT_TRUE(forcada->Executar(arquivo, false)) << forcada->MSGErro().toStdString();
    EXPECT_FALSE(forcada->ExtratoAnterior());
    EXPECT_FALSE(LinhaGravada(QStringLiteral("2077485")).isEmpty());
    EXPECT_EQ(Versao(), QVariant(QDate(2026, 3, 1)));
}

TEST_F(TImportaCNESExtratoTest, MesmoMesOuMaisNovoEntraEOArquivoDeOitoCamposContinuaComOCorte)
{
    // A register stamped by the eight-field file takes any extract.
    GravarVersao(QDate(2017, 3, 1));
    auto primeira = NovaImportacao();
    ASSERT_TRUE(primeira->Executar(ExtratoDeEmpresas(5))) << primeira->MSGErro().toStdString();
    // The same month again (a corrected download) is taken.
    auto mesma = NovaImportacao();
    ASSERT_TRUE(mesma->Executar(ExtratoDeEmpresas(7))) << mesma->MSGErro().toStdString();
    EXPECT_EQ(Quantidade(), 7);
    auto seguinte = NovaImportacao();
    ASSERT_TRUE(seguinte->Executar(ExtratoDeEmpresas(4, QStringLiteral("tbEstabelecimento202604.csv"))));
    EXPECT_EQ(Versao(), QVariant(QDate(2026, 4, 1)));
    // The eight-field file still stops at its own date.
    auto oito = NovaImportacao();
    EXPECT_FALSE(oito->Executar(ArquivoDeLinhas(3)));
    EXPECT_EQ(oito->MSGErro(), QStringLiteral("Não existe nenhuma atualização disponível no momento."));
    EXPECT_EQ(Quantidade(), 4);
}

TEST_F(TImportaCNESExtratoTest, ArquivoRenomeadoTomaOMesDaAlteracaoMaisRecente)
{
    QStringList linhas;
    for (const auto &[cnes, data] : { std::pair { "2000008", "03/01/2026" }, std::pair { "2000016", "27/02/2026" },
             std::pair { "2000024", "" }, std::pair { "2000032", "40/13/2026" } })
        linhas << LinhaExtrato(
            { { "CO_CNES", cnes }, { "NU_CNPJ", "60742616000160" }, { "TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY')", data } });
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(Extrato(linhas, QStringLiteral("estabelecimentos.csv"))))
        << importa->MSGErro().toStdString();
    EXPECT_EQ(Versao(), QVariant(QDate(2026, 2, 1)));

    // Read to the end before its month is known, an older one is still
    // refused and rolled back whole.
    GravarVersao(QDate(2026, 5, 1));
    const QList<QVariantList> antes = Conteudo();
    auto antiga = NovaImportacao();
    EXPECT_FALSE(antiga->Executar(Extrato(linhas.mid(0, 1), QStringLiteral("outro.csv"))));
    EXPECT_TRUE(antiga->ExtratoAnterior());
    EXPECT_EQ(Conteudo(), antes);
}

// ---- all or nothing ------------------------------------------------------

TEST_F(TImportaCNESExtratoTest, CancelarOuFalhaNoMeioDeixaOCadastroLinhaPorLinha)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    const QString arquivo = ExtratoDeEmpresas(3000);

    TObservadorCancela observador(3);
    auto cancelada = NovaImportacao();
    cancelada->AddObserver(&observador);
    EXPECT_FALSE(cancelada->Executar(arquivo));
    EXPECT_TRUE(cancelada->Cancelado());
    EXPECT_EQ(Conteudo(), antes);

    // A rule of the table that a late line breaks, long after the first
    // blocks went to the database.
    FSql.Exec(QStringLiteral("alter table CNES add constraint CK_TESTE_CNES check (CNES <> '%1')").arg(Codigo(2500)));
    auto falha = NovaImportacao();
    EXPECT_THROW(falha->Executar(arquivo), EMVException);
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(TImportaCNESExtratoTest, ExtratoSemNenhumaLinhaBoaNaoEsvaziaOCadastro)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    struct TCaso {
        const char *Nome;
        QStringList Linhas;
        const char *Inicio;
    };
    const TCaso casos[] = {
        { "só o cabeçalho", {}, "O arquivo informado não contém registros da CNES." },
        { "só linhas ruins", { LinhaExtrato({ { "CO_CNES", "12345" } }), QStringLiteral("\"x") },
            "O arquivo de atualização da CNES contém 2 linha(s) com erro." },
    };
    for (const TCaso &caso : casos) {
        auto importa = NovaImportacao();
        EXPECT_FALSE(importa->Executar(Extrato(caso.Linhas))) << caso.Nome;
        EXPECT_TRUE(importa->MSGErro().startsWith(QString::fromUtf8(caso.Inicio))) << importa->MSGErro().toStdString();
        EXPECT_EQ(Conteudo(), antes) << caso.Nome;
    }
}

TEST_F(TImportaCNESExtratoTest, CabecalhoSemColunaNecessariaEhRecusado)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    const QByteArray bytes = Cabecalho().replace(QStringLiteral("\"NU_CNPJ_MANTENEDORA\""), QStringLiteral("\"OUTRA\"")).toLatin1()
        + "\r\n" + LinhaExtrato(Empresa(QStringLiteral("2000008"), QStringLiteral("60742616000160"))).toLatin1();
    auto importa = NovaImportacao();
    EXPECT_FALSE(importa->Executar(ArquivoBytes(bytes, QStringLiteral("tbEstabelecimento202603.csv"))));
    EXPECT_TRUE(importa->MSGErro().startsWith(QStringLiteral("O extrato da CNES não contém a(s) coluna(s): NU_CNPJ_MANTENEDORA.")))
        << importa->MSGErro().toStdString();
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(TImportaCNESExtratoTest, LinhasEmBrancoAntesDoCabecalhoENoMeioNaoContam)
{
    const QByteArray bytes = "\r\n\r\n" + Cabecalho().toLatin1() + "\r\n\r\n"
        + LinhaExtrato(Empresa(QStringLiteral("2000008"), QStringLiteral("60742616000160"))).toLatin1() + "\n\n"
        + LinhaExtrato(Empresa(QStringLiteral("2000016"), QStringLiteral("60742616000160"))).toLatin1();
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(ArquivoBytes(bytes, QStringLiteral("tbEstabelecimento202603.csv"))))
        << importa->MSGErro().toStdString();
    EXPECT_EQ(importa->QuantidadeErros(), 0);
    EXPECT_EQ(Quantidade(), 2);
}

TEST_F(TImportaCNESExtratoTest, ServicoDaLinhaDeComandoForcaEContaOsRegistros)
{
    FBanco.Close();
    const QString arquivo = Extrato(ExtratoDoMes());
    TCNESResultadoAtualizacao resultado
        = TCNESServico::Atualizar(FBanco.Path(), arquivo, TCNESDecisaoConflito::Manter, false);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Mensagem.toStdString();
    EXPECT_EQ(resultado.RegistrosGravados, 4);
    EXPECT_EQ(resultado.QuantidadeErros, 3);
    EXPECT_FALSE(resultado.ExtratoAnterior);
}

} // namespace
