/*
 * Exports one provider listing in four formats and checks the files from outside the program. The
 * fixture fills the database with providers and builds the report once per test; each test then
 * saves it through TMVReportLib and has external tools turn the file back into plain text lines.
 * Two further tests look at failure, with a full disk and with a missing folder, where no partial
 * file may remain and the error must give its reason. The Python scripts print cells separated by
 * tabs, so the same expected lines serve the workbook, the Word document and the page.
 */
#include "EMVException.h"
#include "MVSystemError.h"
#include "ReportFixture.h"
#include "TMVReportLib.h"
#include "TRptRelPrestador.h"
#include "TSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

// Every export of a listing read back by a reader that owes nothing to the
// writer: pdftotext and pdfinfo for PDF, openpyxl for the workbook,
// python-docx for the Word document, Python's HTML parser for the page.

namespace {
// Prints the first sheet only. Empty cells become empty text and the tabs at the end of a row are
// cut, so a heading that fills just the first cell comes out as a bare line.
const char *LerXlsx = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
print('PLANILHA=' + ws.title)
for row in ws.iter_rows(values_only=True):
    print('\t'.join('' if v is None else str(v) for v in row).rstrip('\t'))
)";

// Prints all paragraphs before all tables, so the output does not keep the order of the document.
// The row count includes the row of column titles.
const char *LerDocx = R"(
import sys, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    print(p.text)
for t in d.tables:
    print('TABELA=%d' % len(t.rows))
    for r in t.rows:
        print('\t'.join(c.text for c in r.cells))
)";

// Collects text into the open cell or, outside cells, into the open paragraph or title. HTMLParser
// turns character references back into characters by default, so a properly escaped "<SAÚDE> &
// CIA" is printed as it was stored. Rows are counted as they close.
const char *LerHtml = R"(
import sys
from html.parser import HTMLParser
class Leitor(HTMLParser):
    def __init__(self):
        super().__init__()
        self.linha = None; self.celula = None; self.texto = None; self.linhas = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.linha = []
        elif tag in ('td', 'th'): self.celula = ''
        elif tag in ('p', 'title'): self.texto = ''
    def handle_endtag(self, tag):
        if tag == 'tr': print('\t'.join(self.linha)); self.linha = None; self.linhas += 1
        elif tag in ('td', 'th'): self.linha.append(self.celula); self.celula = None
        elif tag in ('p', 'title'): print(self.texto); self.texto = None
    def handle_data(self, data):
        if self.celula is not None: self.celula += data
        elif self.texto is not None: self.texto += data
leitor = Leitor()
leitor.feed(open(sys.argv[1], encoding='utf-8').read())
leitor.close()
print('LINHAS=%d' % leitor.linhas)
)";

// With "-c" the script is taken from the command line and the file becomes sys.argv[1], which is
// where the three scripts look for it.
QString LerPorPython(const char *script, const QString &arquivo)
{
    return Executar(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), arquivo});
}
} // namespace

class Exportacao : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // 120 providers: three pages of the listing.
        for (int id = 1; id <= 120; ++id) {
            // Odd ids get an 11-digit CPF and even ones a 14-digit CNPJ, so both masks appear in
            // the listing. The id is padded to four digits: 7 gives "CLINICA 0007 <SAÚDE> & CIA",
            // whose angle brackets and ampersand need escaping in the markup-based formats.
            InserirPrestador(id, QStringLiteral("123455"), id % 2 ? QStringLiteral("52998224725") : QStringLiteral("11222333000181"),
                             QStringLiteral("CLINICA %1 <SAÚDE> & CIA").arg(id, 4, 10, QLatin1Char('0')), 3550308);
        }
        // Comes after the inserts so that the report finds the rows.
        FRelatorio = TRptRelPrestador(1, true).Montar();
    }

    TMVRelatorio FRelatorio;
    QTemporaryDir FPasta;
};

TEST_F(Exportacao, CadaFormatoLidoDeVoltaTemCabecalhoELinhas)
{
    // The last entry is just a label ending in ": ", because the version that follows it is not
    // fixed here.
    const QStringList cabecalho = {QStringLiteral("OPERADORA SAUDE & VIDA"), QStringLiteral("Registro ANS: 123455"),
                                   QStringLiteral("CNPJ: 11.222.333/0001-81"),
                                   QStringLiteral("Competência: 2024/01 Lote: 03"), QStringLiteral("PRESTADOR DE SERVIÇO"),
                                   QStringLiteral("Versâo: ")};
    // Row 7 of the listing as a reader of cells gives it.
    const QString linha7 = QStringLiteral("7\t529.982.247-25\tCLINICA 0007 <SAÚDE> & CIA\t1234567\t3550308");
    const QString titulos = QStringLiteral("Código\tCNPJ/CPF\tNome/RazãoSocial\tCNES\tMunicípio");

    // Tipo is the name the report library expects and Extensao is the ending it must choose for
    // it; the two differ in all three cases.
    struct TCaso
    {
        QString Tipo;
        QString Extensao;
        const char *Leitor;
        QStringList Esperado;
    };
    // 121 is the 120 providers plus the row of column titles.
    const QList<TCaso> casos = {
        {QStringLiteral("XLSReport"), QStringLiteral("XLSX"), LerXlsx,
         {QStringLiteral("PLANILHA=PRESTADOR DE SERVIÇO"), titulos, linha7}},
        {QStringLiteral("DOC"), QStringLiteral("DOCX"), LerDocx, {QStringLiteral("TABELA=121"), titulos, linha7}},
        {QStringLiteral("HTMLFile"), QStringLiteral("HTML"), LerHtml, {QStringLiteral("LINHAS=121"), titulos, linha7}},
    };
    for (const TCaso &caso : casos) {
        // The base name has no extension, so "XLSReport" must turn it into "prestadores.XLSX".
        const QString arquivo =
            TMVReportLib::NomeArquivoComExtensao(FPasta.filePath(QStringLiteral("prestadores")), caso.Tipo);
        ASSERT_TRUE(arquivo.endsWith(QLatin1Char('.') + caso.Extensao));
        ASSERT_TRUE(TMVReportLib::SaveToFile(FRelatorio, arquivo, caso.Tipo));
        const QStringList linhas = LerPorPython(caso.Leitor, arquivo).split(QLatin1Char('\n'));
        for (const QString &esperado : caso.Esperado + cabecalho) {
            // Lines must match whole, so a misplaced tab or a doubled cell is noticed. The
            // exception is an expected text ending in ": ", which needs to be only the start of a
            // line.
            const bool achou = std::any_of(linhas.begin(), linhas.end(), [&](const QString &l) {
                return esperado.endsWith(QLatin1String(": ")) ? l.startsWith(esperado) : l == esperado;
            });
            EXPECT_TRUE(achou) << caso.Tipo.toStdString() << ": " << esperado.toStdString();
        }
    }
}

TEST_F(Exportacao, PdfTemTextoSelecionavelEUmaPaginaPorFolha)
{
    const QString arquivo = FPasta.filePath(QStringLiteral("prestadores.PDF"));
    ASSERT_TRUE(TMVReportLib::SaveToFile(FRelatorio, arquivo, QStringLiteral("PDF")));
    const QString info = Executar(QStringLiteral("pdfinfo"), {arquivo});
    // The newline in the pattern keeps 3 from matching the start of a larger count such as 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    // A4 measures 595.28 by 841.89 points, so the height may be printed as 841 or as 842 depending
    // on rounding.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();

    // The final "-" sends the text to standard output instead of to a file.
    const QString texto = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo,
                                                                 QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so three pages give three pieces and usually an
    // empty fourth. That is why the check below asks for at least 3.
    const QStringList paginas = texto.split(QLatin1Char('\f'));
    ASSERT_GE(paginas.size(), 3);
    // The header is on every page, with its own page number.
    for (int pagina = 0; pagina < 3; ++pagina) {
        for (const QString &esperado :
             {QStringLiteral("OPERADORA SAUDE & VIDA"), QStringLiteral("Registro ANS: 123455"),
              QStringLiteral("CNPJ: 11.222.333/0001-81"), QStringLiteral("Competência: 2024/01 Lote: 03"),
              QStringLiteral("PRESTADOR DE SERVIÇO"), QStringLiteral("Nome/RazãoSocial"),
              QStringLiteral("Páginas %1 de 3").arg(pagina + 1)})
            EXPECT_TRUE(paginas.at(pagina).contains(esperado)) << pagina << ": " << esperado.toStdString();
    }
    // Providers 7 and 120 must fall on the first and last page, and 120 must not show on the
    // first, which proves that the rows really are spread over the pages.
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("CLINICA 0007 <SAÚDE> & CIA")));
    EXPECT_TRUE(paginas.at(2).contains(QStringLiteral("CLINICA 0120 <SAÚDE> & CIA")));
    EXPECT_FALSE(paginas.at(0).contains(QStringLiteral("CLINICA 0120")));
}

TEST_F(Exportacao, FalhaNaoDeixaArquivoPelaMetade)
{
    // A disk of 256 KiB can be filled at once without touching the real one. Where it cannot be
    // mounted the test is skipped, not failed.
    TSmallDisk disco(256 * 1024);
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    const QByteArray antigo("conteúdo que já estava no arquivo");
    for (const QString &tipo : {QStringLiteral("PDF"), QStringLiteral("XLSReport"), QStringLiteral("HTMLFile"),
                                QStringLiteral("DOC")}) {
        // These files must exist before the disk is filled, as there is no room to write them
        // later. The type serves as the extension here; the format comes from the argument to
        // SaveToFile.
        const QString existente = disco.FilePath(QStringLiteral("existente.") + tipo);
        QFile file(existente);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(antigo);
        file.close();
    }
    // From here on no save can find room for its data.
    ASSERT_TRUE(disco.FillLeaving(0));
    // Taken from the system error itself, so the comparison does not depend on the language of the
    // message.
    const QString cheio = MVSystemError::Text(ENOSPC);
    for (const QString &tipo : {QStringLiteral("PDF"), QStringLiteral("XLSReport"), QStringLiteral("HTMLFile"),
                                QStringLiteral("DOC")}) {
        // The two names separate two promises: a failed save leaves no new file, and it leaves an
        // existing one as it was. An export that wrote straight over the old file would break the
        // second.
        for (const QString &nome : {QStringLiteral("novo."), QStringLiteral("existente.")}) {
            const QString arquivo = disco.FilePath(nome + tipo);
            try {
                TMVReportLib::SaveToFile(FRelatorio, arquivo, tipo);
                ADD_FAILURE() << tipo.toStdString() << " gravado num disco cheio";
            } catch (const EMVException &e) {
                EXPECT_FALSE(e.message().isEmpty());
                // The workbook library names its own error.
                if (tipo != QLatin1String("XLSReport")) {
                    EXPECT_TRUE(e.message().contains(cheio)) << e.message().toStdString();
                }
            }
            if (nome == QLatin1String("novo."))
                EXPECT_FALSE(QFile::exists(arquivo)) << tipo.toStdString();
            else {
                QFile file(arquivo);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // The bytes are compared, because a file that was emptied or cut short would still
                // exist.
                EXPECT_EQ(file.readAll(), antigo) << tipo.toStdString();
            }
        }
    }
    // Nothing but the filler and the old files stays in the folder.
    for (const QString &resto : QDir(disco.Path()).entryList(QDir::Files))
        EXPECT_FALSE(resto.endsWith(QLatin1String(".tmp"))) << resto.toStdString();
}

TEST_F(Exportacao, PastaInexistenteDizOMotivo)
{
    // The missing part is the folder, not the file, so creating the file must fail at once.
    const QString arquivo = FPasta.filePath(QStringLiteral("nao-existe/relatorio.PDF"));
    try {
        TMVReportLib::SaveToFile(FRelatorio, arquivo, QStringLiteral("PDF"));
        FAIL() << "gravado numa pasta que não existe";
    } catch (const EMVException &e) {
        // Puts the general sentence in front of the reason carried by the exception; both are
        // checked together as one opening.
        const QString mensagem = TMVReportLib::MensagemErroSalvar(e.message());
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. Não foi possível criar")))
            << mensagem.toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));
}
