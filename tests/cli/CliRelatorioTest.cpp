/*
 * Has the program write listings as PDF, XLSX, DOCX and HTML, then turns each file back into text
 * so that expected strings can be searched for in the same way whatever the format. The reader
 * functions share one signature, which lets a table of cases pair a command line with the reader
 * for its result. The fixture stores an operator, a selected competence, an active plan and an
 * inactive one; movements exist only after ImportarInclusoes, and the test of refusals depends on
 * that order. The machine needs pdftotext and a /usr/bin/python3 with openpyxl and python-docx.
 */
#include "TCliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// lumo-cli relatorio: the listings written as files by the real program and
// read back by independent readers (pdftotext, openpyxl, python-docx).
namespace {
// Waits up to 60 seconds. A tool that is not installed never starts, so the wait returns false and
// the test fails instead of being skipped. The checks are EXPECTs, so whatever output there is
// still goes back to the caller, and the tool's own error text appears in the failure message.
QString Ler(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    EXPECT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// The final dash sends the text to standard output, where Ler picks it up; the encoding is fixed
// because Ler decodes UTF-8.
QString LerPdf(const QString &arquivo)
{
    return Ler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
}

// Reads the first worksheet only, one line per row with tabs between cells. Empty cells become
// empty text and trailing tabs are cut, so a title row compares as its text alone.
QString LerXlsx(const QString &arquivo)
{
    return Ler(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, openpyxl\n"
                               "for r in openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows(values_only=True):\n"
                               "    print('\\t'.join('' if v is None else str(v) for v in r).rstrip('\\t'))\n"),
                arquivo});
}

// Prints the paragraphs first and the tables after them, whatever their order in the document.
// That suits checks for contained text, but not checks of position.
QString LerDocx(const QString &arquivo)
{
    return Ler(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, docx\nd = docx.Document(sys.argv[1])\n"
                               "for p in d.paragraphs: print(p.text)\n"
                               "for t in d.tables:\n    for r in t.rows: print('\\t'.join(c.text for c in r.cells))\n"),
                arquivo});
}

// Returns the markup as it stands, so expected strings may hold tags such as <th>, and escaped
// characters stay escaped.
QString LerHtml(const QString &arquivo)
{
    QFile file(arquivo);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}
} // namespace

class CliRelatorio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDb = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
        ASSERT_EQ(FCli.Run({QStringLiteral("criar-banco"), FDb}).ExitCode, 0);
        Ok({"operadora", "salvar", "--registro-ans", "123455", "--cnpj", "11222333000181", "--nome", "Operadora Teste"});
        // Uses Run and not Ok because the output is needed: it carries the identifier that the
        // selection takes.
        const auto competencia = Run({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                                      QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                                      QStringLiteral("--lote"), QStringLiteral("2")});
        ASSERT_EQ(competencia.ExitCode, 0) << competencia.Err.toStdString();
        // The temporary byte array behind constData lives until the end of this statement, long
        // enough for Ok to copy the words.
        Ok({"competencia", "selecionar", competencia.Out.trimmed().toUtf8().constData()});
        Ok({"plano", "salvar", "--tipo", "RPS", "--codigo", "467891234", "--nome", "Plano Ouro", "--segmentacao", "H,A"});
        // Saved as inactive, so the plan listing shows it only with --inativos; the last test step
        // on plans depends on this.
        Ok({"plano", "salvar", "--tipo", "SCPA", "--codigo", "PLANO-A", "--nome", "Plano A", "--segmentacao", "O",
            "--inativo"});
    }

    // Lets the set-up commands be written as plain literals. The words are decoded as UTF-8, and a
    // nonzero exit code is a fatal failure that shows the error output.
    void Ok(std::initializer_list<const char *> palavras)
    {
        QStringList argumentos;
        for (const char *palavra : palavras)
            argumentos << QString::fromUtf8(palavra);
        const auto result = Run(argumentos);
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }

    // Takes the list by value, so the two prepends leave the caller's list alone.
    TCliRunner::TResult Run(QStringList arguments) const
    {
        arguments.prepend(FDb);
        arguments.prepend(QStringLiteral("--db"));
        return FCli.Run(arguments);
    }

    // Imports one provider linked to plan 467891234, so SetUp must have saved that plan. The
    // ampersand in the name is escaped in the XML and must come out as a plain character in the
    // listing.
    void ImportarInclusoes()
    {
        const QString arquivo = FCli.FilePath(QStringLiteral("entrada.RPI"));
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>123455</registroANS>"
                       "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao><nossoNumero>123</nossoNumero>"
                       "<isencaoOnus>N</isencaoOnus><inclusaoPrestador><classificacao>1</classificacao>"
                       "<cnpjCpf>11222333000181</cnpjCpf><cnes>1234567</cnes><uf>SP</uf>"
                       "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE><razaoSocial>CLINICA SAO JOSE &amp; FILHOS "
                       "LTDA</razaoSocial><relacaoOperadora>C</relacaoOperadora><tipoContratualizacao>D"
                       "</tipoContratualizacao><registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
                       "<dataContratualizacao>05/03/2021</dataContratualizacao><dataInicioPrestacaoServico>01/04/2021"
                       "</dataInicioPrestacaoServico><disponibilidadeServico>T</disponibilidadeServico>"
                       "<urgenciaEmergencia>S</urgenciaEmergencia><vinculacao><numeroRegistroPlanoVinculacao>467891234"
                       "</numeroRegistroPlanoVinculacao><codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao>"
                       "</vinculacao></inclusaoPrestador></solicitacao></operadora>")
                       .toUtf8());
        // Flushes the text to disk before the program opens the file; the QFile itself lives on
        // until the end of the method.
        file.close();
        const auto result = Run({QStringLiteral("importar"), QStringLiteral("movimento"), arquivo});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }

    TCliRunner FCli;
    QString FDb;
};

TEST_F(CliRelatorio, ListagensEmCadaFormato)
{
    ImportarInclusoes();
    struct TCaso
    {
        QStringList Argumentos;
        QString (*Leitor)(const QString &);
        QStringList Esperado;
    };
    // Lines expected in every listing. They are stored in another form: the lot was created as 2
    // and prints as 02, and the CNPJ was saved as bare digits.
    const QStringList cabecalho = {QStringLiteral("Operadora Teste"), QStringLiteral("Registro ANS: 123455"),
                                   QStringLiteral("CNPJ: 11.222.333/0001-81"),
                                   QStringLiteral("Competência: 2024/01 Lote: 02")};
    // The plan rows follow from SetUp: segments H,A give Sim, Sim, Não in the three segment
    // columns, and O gives Não, Não, Sim. The last column is Sim only for the plan saved as
    // inactive. The movement case names no format, which checks that PDF is the default.
    const QList<TCaso> casos = {
        {{"planos", "--formato", "xlsx", "--inativos"},
         LerXlsx,
         {"PLANOS", "RPS\t467891234\tPlano Ouro\tSim\tSim\tNão\tNão\tNão", "SCPA\tPLANO-A\tPlano A\tNão\tNão\tSim\tNão\tSim"}},
        {{"planos", "--formato", "docx", "--tipo", "SCPA"}, LerDocx, {"PLANOS", "Tipo\tNúmero/Código\tNome Comercial\tHospitalar\tAmbulatorial\tOdontológico\tSem Beneficiário\tInativo"}},
        {{"movimento"}, LerPdf, {"MOVIMENTO DE PRESTADORES DE SERVIÇO", "CLINICA SAO JOSE & FILHOS LTDA", "Inclusão", "11.222.333/0001-81"}},
        {{"prestadores", "--formato", "html", "--ordem", "municipio"}, LerHtml, {"PRESTADOR DE SERVIÇO", "<th>Nome/RazãoSocial</th>"}},
    };
    for (const TCaso &caso : casos) {
        // The extension is the word after --formato: in the first case the option is at index 1,
        // so index 2 gives xlsx. Without the option indexOf returns -1 and pdf is taken.
        const qsizetype formato = caso.Argumentos.indexOf(QStringLiteral("--formato"));
        const QString extensao = formato >= 0 ? caso.Argumentos.at(formato + 1) : QStringLiteral("pdf");
        // Listing name and extension together keep the cases apart, as with saida-planos.xlsx and
        // saida-planos.docx.
        const QString saida = FCli.FilePath(QStringLiteral("saida-%1.%2").arg(caso.Argumentos.first(), extensao));
        const auto result = Run(QStringList{QStringLiteral("relatorio")} + caso.Argumentos
                                + QStringList{QStringLiteral("--saida"), saida});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_EQ(result.Out.trimmed(), saida);
        const QString lido = caso.Leitor(saida);
        for (const QString &esperado : caso.Esperado + cabecalho)
            EXPECT_TRUE(lido.contains(esperado)) << caso.Argumentos.join(' ').toStdString() << ": "
                                                 << esperado.toStdString() << "\n" << lido.toStdString();
    }
    // Only the inactive SCPA plan asked without --inativos: nothing but the caption row.
    const QString semInativos = FCli.FilePath(QStringLiteral("sem-inativos.xlsx"));
    ASSERT_EQ(Run({QStringLiteral("relatorio"), QStringLiteral("planos"), QStringLiteral("--tipo"), QStringLiteral("SCPA"),
                   QStringLiteral("--formato"), QStringLiteral("xlsx"), QStringLiteral("--saida"), semInativos})
                  .ExitCode,
              0);
    EXPECT_FALSE(LerXlsx(semInativos).contains(QStringLiteral("PLANO-A")));
}

// Exit code 1 stands for a request the stored data or the choice of kinds does not allow, 2 for a
// wrong command line or a file that cannot be written.
TEST_F(CliRelatorio, RecusasEErros)
{
    struct TCaso
    {
        QStringList Argumentos;
        // The expected exit code, not an output path.
        int Saida;
        QString Mensagem;
    };
    // The folder is never created, so the listing has nowhere to go.
    const QString semPasta = FCli.FilePath(QStringLiteral("nao-existe/lista.pdf"));
    const QList<TCaso> casos = {
        // No movement in the competence comes before the choice of kinds.
        {{"movimento", "--tipos", "", "--saida", FCli.FilePath("m.pdf")}, 1,
         QStringLiteral("Não existe movimento cadastrado para essa Competência")},
        {{"planos", "--formato", "odt", "--saida", FCli.FilePath("p.odt")}, 2, QStringLiteral("Formato desconhecido: odt")},
        {{"planos"}, 2, QStringLiteral("Informe o arquivo a gerar com --saida.")},
        {{"balanco", "--saida", FCli.FilePath("b.pdf")}, 2, QStringLiteral("Uso: lumo-cli relatorio")},
        {{"planos", "--saida", semPasta}, 2, QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. Não foi possível criar")},
    };
    for (const TCaso &caso : casos) {
        const auto result = Run(QStringList{QStringLiteral("relatorio")} + caso.Argumentos);
        EXPECT_EQ(result.ExitCode, caso.Saida) << caso.Argumentos.join(' ').toStdString();
        EXPECT_TRUE(result.Err.contains(caso.Mensagem)) << result.Err.toStdString();
    }
    // The failed save must not have created the folder and file after all.
    EXPECT_FALSE(QFile::exists(semPasta));

    // Has to come after the table, whose first case expects a competence without movements.
    ImportarInclusoes();
    // Now that there is a movement, a lone comma names no kind, and the refusal is about the
    // choice.
    const auto semTipo = Run({QStringLiteral("relatorio"), QStringLiteral("movimento"), QStringLiteral("--tipos"),
                              QStringLiteral(","), QStringLiteral("--saida"), FCli.FilePath(QStringLiteral("m.pdf"))});
    EXPECT_EQ(semTipo.ExitCode, 1);
    EXPECT_TRUE(semTipo.Err.contains(QStringLiteral("Deve ser Escolhido um Tipo de Movimento"))) << semTipo.Err.toStdString();
}
