/*
 * Checks what the register holds after the importer accepts an eight-field file, and which files
 * it turns away before reading their rows. Each test writes a small file through the fixture, runs
 * Executar on a new importer and reads the CNES and VERSAO tables back. The rows from
 * CadastroExistente matter throughout: those of an older file are replaced, while the two typed-in
 * ones, 7000001 and 7000002, stay unless a conflict is settled in favour of the file. The last
 * group drives that choice through a resolver callback, a preset decision or neither.
 */
#include "CNESFixture.h"
#include "EMVException.h"

namespace
{

using TImportaCNESTest = CNESFixture;

TEST_F(TImportaCNESTest, ArquivoBomSubstituiOsRegistrosDoArquivoAnteriorEGuardaAVersao)
{
    CadastroExistente();
    const QString arquivo = Arquivo({ Linha(1), Linha(2), Linha(3) });
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_EQ(importa->MSGErro(), QStringLiteral("Atualização concluída com sucesso"));
    EXPECT_EQ(importa->RegistrosGravados(), 3);

    // Ordering by code fixes the positions used below: the three rows of the file come at 0 to 2
    // and the two typed-in ones at 3 and 4.
    const QList<QVariantList> linhas
        = FSql.Rows(QStringLiteral("select CNES, RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, "
                                   "UF, DTINCLUSAO, URGENCIA24H, INCLUSAO_MANUAL "
                                   "from CNES order by CNES"));
    // The older file's rows are gone; the typed-in rows stay.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0],
        (QVariantList { QStringLiteral("1000001"), QStringLiteral("Estabelecimento 1"),
            QStringLiteral("Fantasia 1"), QStringLiteral("11222333000101"), 3550308,
            QStringLiteral("SP"), QDate(2010, 6, 15), QStringLiteral("S"), QStringLiteral("N") }));
    EXPECT_EQ(linhas[1][7], QStringLiteral("N"));
    EXPECT_EQ(linhas[3][0], QStringLiteral("7000001"));
    EXPECT_EQ(linhas[3][8], QStringLiteral("S"));
    EXPECT_EQ(linhas[4][0], QStringLiteral("7000002"));
    // Comparing the whole list also proves that VERSAO holds exactly one row.
    EXPECT_EQ(FSql.Rows(QStringLiteral("select DTULTIMAATUALIZACAO from VERSAO")),
        (QList<QVariantList> { { QDate(2017, 3, 1) } }));
}

TEST_F(TImportaCNESTest, CodigoRepetidoNoArquivoFicaComAPrimeiraLinha)
{
    const QString arquivo = Arquivo({ Linha(1, QStringLiteral("Primeira")),
        Linha(1, QStringLiteral("Segunda")), Linha(2), Linha(1, QStringLiteral("Terceira")) });
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_EQ(Quantidade(), 2);
    EXPECT_EQ(RegistroDe(Codigo(1)).value(0), QStringLiteral("Primeira"));
    EXPECT_EQ(importa->LinhasRepetidas(), 2);
}

TEST_F(TImportaCNESTest, LinhasEmBrancoESoDeSeparadoresSaoIgnoradas)
{
    // Seven separators make eight empty fields, the right number for a record, yet the line has to
    // be skipped and not reported as one without a code.
    const QString arquivo = Arquivo(
        { Linha(1), QString(), QStringLiteral(";;;;;;;"), QStringLiteral("   "), Linha(2) });
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_EQ(Quantidade(), 2);
}

TEST_F(TImportaCNESTest, ArquivoUtf8ComMarcaGuardaOsAcentos)
{
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows
    // it; joined to the text, \xBF would swallow the digits of 1234567.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF")
        + QStringLiteral("1234567;Hospital São João;Ação;11222333000181;3550308;SP;;x").toUtf8();
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(ArquivoBytes(bytes))) << importa->MSGErro().toStdString();
    EXPECT_EQ(RegistroDe(QStringLiteral("1234567")).value(0), QStringLiteral("Hospital São João"));
}

TEST_F(TImportaCNESTest, ArquivoWindows1252GuardaOsAcentos)
{
    // No mark at the start, so the bytes are read as Windows-1252, where \xED is í, \xE3 is ã and
    // \xE9 is é. The last line has no line break and must be stored all the same.
    const QByteArray bytes("1234567;Cl\xEDnica S\xE3o Jos\xE9;F;11222333000181;3550308;SP;;x");
    auto importa = NovaImportacao();
    ASSERT_TRUE(importa->Executar(ArquivoBytes(bytes))) << importa->MSGErro().toStdString();
    EXPECT_EQ(RegistroDe(QStringLiteral("1234567")).value(0), QStringLiteral("Clínica São José"));
}

// ---- file name ---------------------------------------------------------

struct TCasoNome {
    const char *Nome;
    const char *Arquivo; // relative to the fixture folder; "" for none
    // When false the path is only composed and nothing is written, which is how the missing file
    // is made.
    bool Cria;
    const char *Mensagem; // start of the message; "" when accepted
};

class NomeDoArquivo : public CNESFixture, public ::testing::WithParamInterface<TCasoNome>
{
};

// Covers refused and accepted names in one body. An empty message marks an accepted name, and the
// test then ends early, because the register has rightly changed and no longer matches the copy.
TEST_P(NomeDoArquivo, EhVerificadoAntesDeTudo)
{
    const TCasoNome &caso = GetParam();
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    QString path;
    // With no name given, path stays empty and Executar receives an empty string.
    if (*caso.Arquivo)
        path = caso.Cria ? Arquivo({ Linha(1) }, QString::fromUtf8(caso.Arquivo))
                         : FPasta.filePath(QString::fromUtf8(caso.Arquivo));
    auto importa = NovaImportacao();
    const bool aceito = importa->Executar(path);
    if (*caso.Mensagem == '\0') {
        EXPECT_TRUE(aceito) << importa->MSGErro().toStdString();
        return;
    }
    EXPECT_FALSE(aceito);
    EXPECT_TRUE(importa->MSGErro().startsWith(QString::fromUtf8(caso.Mensagem)))
        << importa->MSGErro().toStdString();
    // The message ends with the path only when there was one to show.
    if (!path.isEmpty()) {
        EXPECT_TRUE(importa->MSGErro().endsWith(QStringLiteral("Arquivo: ") + path));
    }
    EXPECT_EQ(Conteudo(), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, NomeDoArquivo,
    ::testing::Values(TCasoNome { "vazio", "", false,
                          "Informe o nome do arquivo que contém os dados de Atualização da CNES" },
        TCasoNome { "inexistente", "nao-existe.csv", false,
            "O Arquivo informado não existe.\r\n\r\nArquivo: " },
        TCasoNome { "extensaoInvalida", "cnes.dat", true,
            "O Arquivo informado não contém uma extensão válida.\r\nExtensões permitidas: .csv e "
            ".txt\r\n\r\n" },
        TCasoNome { "txtMaiusculo", "CNES.TXT", true, "" },
        TCasoNome { "csv", "cnes.csv", true, "" }),
    [](const auto &info) { return std::string(info.param.Nome); });

// ---- version -----------------------------------------------------------

TEST_F(TImportaCNESTest, CadastroJaAtualizadoRecusaOArquivoAMenosQueForcado)
{
    CadastroExistente();
    // This is the date the eight-field file itself stamps. An equal date already counts as
    // applied; the next test shows that one day earlier does not.
    GravarVersao(QDate(2017, 3, 1));
    const QList<QVariantList> antes = Conteudo();
    const QString arquivo = ArquivoDeLinhas(5);

    auto importa = NovaImportacao();
    EXPECT_FALSE(importa->Executar(arquivo));
    EXPECT_EQ(importa->MSGErro(),
        QStringLiteral("Não existe nenhuma atualização disponível no momento."));
    EXPECT_EQ(Conteudo(), antes);

    // Forced: applied, and the version record stays as it was.
    auto forcada = NovaImportacao();
    // The second argument, false, turns off the version check that refused the same file above.
    ASSERT_TRUE(forcada->Executar(arquivo, false)) << forcada->MSGErro().toStdString();
    EXPECT_EQ(Quantidade(), 5 + 2);
    EXPECT_EQ(FSql.Rows(QStringLiteral("select DTULTIMAATUALIZACAO from VERSAO")),
        (QList<QVariantList> { { QDate(2017, 3, 1) } }));
}

TEST_F(TImportaCNESTest, VersaoAnteriorOuAusentePermiteAAtualizacao)
{
    // An invalid QDate stands for a register with no version row at all; the other value is the
    // last day before the file's date.
    for (const QDate &data : { QDate(), QDate(2017, 2, 28) }) {
        if (data.isValid())
            GravarVersao(data);
        auto importa = NovaImportacao();
        EXPECT_TRUE(importa->Executar(ArquivoDeLinhas(2))) << importa->MSGErro().toStdString();
        EXPECT_EQ(FSql.Scalar(QStringLiteral("select max(DTULTIMAATUALIZACAO) from VERSAO")),
            QDate(2017, 3, 1));
        // The first pass leaves 2017-03-01 behind, the date at which the file is refused, so it
        // must go before the second pass.
        FSql.Exec(QStringLiteral("delete from VERSAO"));
    }
}

// ---- conflicts with typed-in rows --------------------------------------

TEST_F(TImportaCNESTest, ConflitoComSubstituirFicaComALinhaDoArquivo)
{
    CadastroExistente();
    const QString arquivo = Arquivo(
        { Linha(1), QStringLiteral("7000001;Do Arquivo;F;11222333000181;3550308;SP;;x") });
    // Declared before the importer because the callback writes to it by reference; the copy lets
    // the list be examined after Executar has returned.
    QList<TCNESLinhaConflito> mostradas;
    auto importa = NovaImportacao();
    importa->SetResolvedorConflito([&](const QList<TCNESLinhaConflito> &linhas) {
        mostradas = linhas;
        return TCNESDecisaoConflito::Substituir;
    });
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_TRUE(importa->TeveConflito());
    EXPECT_EQ(importa->QuantidadeConflitos(), 1);

    // The window lists both typed-in rows and the file's conflicting row.
    ASSERT_EQ(mostradas.size(), 3);
    // Type B marks the rows already in the register and A those of the file. Both typed-in rows
    // are listed, and ExisteNosDigitados is S only for the one whose code the file repeats.
    EXPECT_EQ(mostradas[0].Tipo, QStringLiteral("B"));
    EXPECT_EQ(mostradas[0].Registro.CNES, QStringLiteral("7000001"));
    EXPECT_EQ(mostradas[0].ExisteNosDigitados, QStringLiteral("S"));
    EXPECT_EQ(mostradas[1].Registro.CNES, QStringLiteral("7000002"));
    EXPECT_EQ(mostradas[1].ExisteNosDigitados, QStringLiteral("N"));
    EXPECT_EQ(mostradas[2].Tipo, QStringLiteral("A"));
    EXPECT_EQ(mostradas[2].Registro.RazaoSocial, QStringLiteral("Do Arquivo"));
    // The conflicting record is the second line of the file, and the number lets the user find it
    // there.
    EXPECT_EQ(mostradas[2].NumeroLinha, 2);

    // The second value is INCLUSAO_MANUAL. It turns from S to N, so the row now counts as one that
    // came from a file.
    EXPECT_EQ(RegistroDe(QStringLiteral("7000001")),
        (QVariantList { QStringLiteral("Do Arquivo"), QStringLiteral("N") }));
    EXPECT_EQ(RegistroDe(QStringLiteral("7000002")),
        (QVariantList { QStringLiteral("Digitado Dois"), QStringLiteral("S") }));
    // Rows 1000001, 7000001 and 7000002: the file's row took the place of the typed-in one and was
    // not added beside it.
    EXPECT_EQ(Quantidade(), 3);
}

TEST_F(TImportaCNESTest, ConflitoComManterFicaComOsDigitados)
{
    CadastroExistente();
    const QString arquivo = Arquivo(
        { Linha(1), QStringLiteral("7000001;Do Arquivo;F;11222333000181;3550308;SP;;x") });
    auto importa = NovaImportacao();
    // The decision is set beforehand and no resolver is given, so the conflict is settled without
    // asking. It is still reported by TeveConflito.
    importa->SetDecisaoConflito(TCNESDecisaoConflito::Manter);
    ASSERT_TRUE(importa->Executar(arquivo)) << importa->MSGErro().toStdString();
    EXPECT_TRUE(importa->TeveConflito());
    EXPECT_EQ(RegistroDe(QStringLiteral("7000001")),
        (QVariantList { QStringLiteral("Digitado Um"), QStringLiteral("S") }));
    EXPECT_EQ(RegistroDe(QStringLiteral("7000002")),
        (QVariantList { QStringLiteral("Digitado Dois"), QStringLiteral("S") }));
    // The file's version of 7000001 is dropped, which leaves 1000001 and the two typed-in rows.
    EXPECT_EQ(Quantidade(), 3);
}

// With neither a resolver nor a decision set, the importer falls back to Manter, so typed-in data
// is not lost by default. The conflicting line is the only one in the file, and the update still
// succeeds.
TEST_F(TImportaCNESTest, ConflitoSemEscolhaMantemOsDigitados)
{
    CadastroExistente();
    auto importa = NovaImportacao();
    ASSERT_TRUE(
        importa->Executar(Arquivo({ QStringLiteral("7000002;Do Arquivo;F;1;3550308;SP;;") })));
    EXPECT_EQ(importa->DecisaoAplicada(), TCNESDecisaoConflito::Manter);
    EXPECT_EQ(RegistroDe(QStringLiteral("7000002")).value(1), QStringLiteral("S"));
}

// Cancelling drops the whole update, not just the conflicting row: Linha(1) has no conflict and is
// not stored either, and the older file's rows remain.
TEST_F(TImportaCNESTest, ConflitoCanceladoNaJanelaNaoAlteraNada)
{
    CadastroExistente();
    const QList<QVariantList> antes = Conteudo();
    auto importa = NovaImportacao();
    importa->SetResolvedorConflito(
        [](const QList<TCNESLinhaConflito> &) { return TCNESDecisaoConflito::Cancelar; });
    EXPECT_FALSE(importa->Executar(
        Arquivo({ Linha(1), QStringLiteral("7000001;Do Arquivo;F;1;3550308;SP;;") })));
    EXPECT_TRUE(importa->Cancelado());
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(TImportaCNESTest, SemConflitoOResolvedorNaoEhChamado)
{
    CadastroExistente();
    bool chamado = false;
    auto importa = NovaImportacao();
    // Returns Cancelar on purpose: an unexpected call would make Executar fail as well as set the
    // flag.
    importa->SetResolvedorConflito([&](const QList<TCNESLinhaConflito> &) {
        chamado = true;
        return TCNESDecisaoConflito::Cancelar;
    });
    EXPECT_TRUE(importa->Executar(ArquivoDeLinhas(3)));
    EXPECT_FALSE(chamado);
    EXPECT_FALSE(importa->TeveConflito());
}

} // namespace
