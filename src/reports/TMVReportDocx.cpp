/*
 * Builds a .docx package in memory and then saves it. Salvar asks Partes for two fixed package
 * files and the body generated by Documento, hands them to Compactar for zipping through libzip,
 * and only then creates the file writer. The helpers nest like the format: Celula holds a
 * Paragrafo, which holds an Execucao. They share one forward-only XML writer, so each must close
 * the elements it opens before returning.
 */
#include "TMVReportDocx.h"

#include "EMVException.h"
#include "TMVRelatorio.h"
#include "TMVSafeFileWriter.h"

#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>

namespace {
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Gives the content type of the parts by extension or by path. The path of the main document must
// match the name used in Partes, or readers cannot open it.
const char *TiposConteudo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char *Relacoes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Width between the margins of an A4 page with margins of 1 cm, in twentieths of a point.
constexpr int LarguraUtil = 11906 - 2 * 567;

// Text runs in Arial of the given size (half points).
void Execucao(QXmlStreamWriter &xml, const QString &texto, int meiosPontos, bool negrito)
{
    xml.writeStartElement(W, QStringLiteral("r"));
    // The run properties come before the text and in the schema's order: font, bold, size. A size
    // of 16 gives 8-point text.
    xml.writeStartElement(W, QStringLiteral("rPr"));
    xml.writeEmptyElement(W, QStringLiteral("rFonts"));
    xml.writeAttribute(W, QStringLiteral("ascii"), QStringLiteral("Arial"));
    xml.writeAttribute(W, QStringLiteral("hAnsi"), QStringLiteral("Arial"));
    xml.writeAttribute(W, QStringLiteral("cs"), QStringLiteral("Arial"));
    if (negrito)
        xml.writeEmptyElement(W, QStringLiteral("b"));
    xml.writeEmptyElement(W, QStringLiteral("sz"));
    xml.writeAttribute(W, QStringLiteral("val"), QString::number(meiosPontos));
    xml.writeEndElement(); // rPr
    xml.writeStartElement(W, QStringLiteral("t"));
    // Without this attribute Word drops spaces at the start and end of the text.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(texto);
    xml.writeEndElement(); // t
    xml.writeEndElement(); // r
}

void Paragrafo(QXmlStreamWriter &xml, const QString &texto, int meiosPontos, bool negrito = false)
{
    xml.writeStartElement(W, QStringLiteral("p"));
    xml.writeStartElement(W, QStringLiteral("pPr"));
    xml.writeEmptyElement(W, QStringLiteral("spacing"));
    xml.writeAttribute(W, QStringLiteral("before"), QStringLiteral("0"));
    xml.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
    xml.writeEndElement(); // pPr
    Execucao(xml, texto, meiosPontos, negrito);
    xml.writeEndElement(); // p
}

void Celula(QXmlStreamWriter &xml, const QString &texto, bool negrito, const QString &fundo)
{
    xml.writeStartElement(W, QStringLiteral("tc"));
    // An empty colour means no shading, so the cell properties are left out. When present, they
    // must come before the paragraph.
    if (!fundo.isEmpty()) {
        xml.writeStartElement(W, QStringLiteral("tcPr"));
        xml.writeEmptyElement(W, QStringLiteral("shd"));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("clear"));
        xml.writeAttribute(W, QStringLiteral("color"), QStringLiteral("auto"));
        xml.writeAttribute(W, QStringLiteral("fill"), fundo);
        xml.writeEndElement(); // tcPr
    }
    // The format requires a paragraph in a cell, so one is written even for an empty text.
    Paragrafo(xml, texto, 16, negrito);
    xml.writeEndElement(); // tc
}

void Bordas(QXmlStreamWriter &xml)
{
    xml.writeStartElement(W, QStringLiteral("tblBorders"));
    // The sides follow the order the schema sets for this element. The border size is in eighths
    // of a point: 4 gives a line half a point thick.
    for (const char *lado : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        xml.writeEmptyElement(W, QString::fromLatin1(lado));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        xml.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
        xml.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
        xml.writeAttribute(W, QStringLiteral("color"), QStringLiteral("000000"));
    }
    xml.writeEndElement();
}

// Deleter for an archive abandoned by an exception: zip_discard frees the handle without writing
// the pending changes.
struct TZipFecha
{
    void operator()(zip_t *arquivo) const { zip_discard(arquivo); }
};
} // namespace

QByteArray TMVReportDocx::Documento(const TMVRelatorio &relatorio)
{
    QByteArray saida;
    QXmlStreamWriter xml(&saida);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the root element is started, so that the declaration lands on it and the
    // elements inside share the "w" prefix.
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeStartElement(W, QStringLiteral("document"));
    xml.writeStartElement(W, QStringLiteral("body"));

    const TcabecalhoRelatorio &c = relatorio.Cabecalho;
    Paragrafo(xml, c.NomeAplicativo, 20, true);
    Paragrafo(xml, c.lblVersao(), 16);
    Paragrafo(xml, relatorio.Titulo, 28, true);
    Paragrafo(xml, c.nomeOperadora, 20, true);
    for (const QString &linha : {c.lblRegistroANS(), c.lblCNPJ(), c.lblPeriodo(), c.lblDataHora()})
        Paragrafo(xml, linha, 18);
    Paragrafo(xml, QString(), 18);

    xml.writeStartElement(W, QStringLiteral("tbl"));
    xml.writeStartElement(W, QStringLiteral("tblPr"));
    xml.writeEmptyElement(W, QStringLiteral("tblW"));
    // With the type "pct" the width is in fiftieths of a percent, so 5000 is the full width
    // between the margins.
    xml.writeAttribute(W, QStringLiteral("w"), QStringLiteral("5000"));
    xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("pct"));
    Bordas(xml);
    xml.writeEndElement(); // tblPr
    // The grid is required: readers (Word included) place the cells by it.
    double soma = 0;
    for (const TMVRelatorio::TColuna &coluna : relatorio.Colunas)
        soma += coluna.Largura;
    xml.writeStartElement(W, QStringLiteral("tblGrid"));
    for (const TMVRelatorio::TColuna &coluna : relatorio.Colunas) {
        xml.writeEmptyElement(W, QStringLiteral("gridCol"));
        // Each column gets its share of the 10772 units between the margins: widths 1 and 3 give
        // 2693 and 8079. The tiny lower bound avoids a division by zero when the widths add up to
        // zero.
        xml.writeAttribute(W, QStringLiteral("w"), QString::number(qRound(LarguraUtil * coluna.Largura / qMax(soma, 1e-9))));
    }
    xml.writeEndElement(); // tblGrid

    xml.writeStartElement(W, QStringLiteral("tr"));
    xml.writeStartElement(W, QStringLiteral("trPr"));
    xml.writeEmptyElement(W, QStringLiteral("tblHeader"));
    xml.writeEndElement(); // trPr
    for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
        Celula(xml, relatorio.TituloColunaEmLinha(coluna), true, QStringLiteral("E6E6E6"));
    xml.writeEndElement(); // tr

    for (qsizetype linha = 0; linha < relatorio.QuantidadeLinhas(); ++linha) {
        // Shading counts rows from 1: index 0 is row 1 and stays plain, index 1 is row 2 and is
        // shaded.
        const QString fundo = relatorio.Zebrado && (linha + 1) % 2 == 0 ? QStringLiteral("C8C8C8") : QString();
        xml.writeStartElement(W, QStringLiteral("tr"));
        // Looping over the columns, not over the row's values, gives each row as many cells as the
        // grid has; TextoCelula supplies an empty text for a short row.
        for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
            Celula(xml, relatorio.TextoCelula(linha, coluna), false, fundo);
        xml.writeEndElement(); // tr
    }
    xml.writeEndElement(); // tbl

    // A4 portrait, margins of 1 cm (sizes in twentieths of a point).
    xml.writeStartElement(W, QStringLiteral("sectPr"));
    // These section properties must remain the last child of the body.
    xml.writeEmptyElement(W, QStringLiteral("pgSz"));
    xml.writeAttribute(W, QStringLiteral("w"), QStringLiteral("11906"));
    xml.writeAttribute(W, QStringLiteral("h"), QStringLiteral("16838"));
    xml.writeEmptyElement(W, QStringLiteral("pgMar"));
    for (const char *lado : {"top", "right", "bottom", "left"})
        xml.writeAttribute(W, QString::fromLatin1(lado), QStringLiteral("567"));
    xml.writeAttribute(W, QStringLiteral("header"), QStringLiteral("0"));
    xml.writeAttribute(W, QStringLiteral("footer"), QStringLiteral("0"));
    xml.writeAttribute(W, QStringLiteral("gutter"), QStringLiteral("0"));
    xml.writeEndElement(); // sectPr

    xml.writeEndElement(); // body
    xml.writeEndElement(); // document
    xml.writeEndDocument();
    return saida;
}

QList<QPair<QString, QByteArray>> TMVReportDocx::Partes(const TMVRelatorio &relatorio)
{
    return {{QStringLiteral("[Content_Types].xml"), QByteArray(TiposConteudo)},
            {QStringLiteral("_rels/.rels"), QByteArray(Relacoes)},
            {QStringLiteral("word/document.xml"), Documento(relatorio)}};
}

QByteArray TMVReportDocx::Compactar(const QList<QPair<QString, QByteArray>> &partes)
{
    const auto falha = [](zip_error_t *erro) {
        // The text is copied before zip_error_fini, which may free the string it came from.
        const QString texto = QString::fromUtf8(zip_error_strerror(erro));
        zip_error_fini(erro);
        return EMVException(QStringLiteral("Não foi possível montar o documento do Word: %1").arg(texto));
    };
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *memoria = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!memoria)
        throw falha(&erro);
    std::unique_ptr<zip_t, TZipFecha> arquivo(zip_open_from_source(memoria, ZIP_TRUNCATE, &erro));
    if (!arquivo) {
        // A failed open leaves the source with the caller, so it is freed here; a successful one
        // hands it over to the archive.
        zip_source_free(memoria);
        throw falha(&erro);
    }
    // The memory source outlives the archive: the bytes are read from it after the close.
    zip_source_keep(memoria);
    // Releases the extra reference taken above on every way out, exceptions included.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> guarda(memoria, &zip_source_free);
    for (const auto &[nome, conteudo] : partes) {
        // The parts stay alive until zip_close, which is when libzip reads them.
        zip_source_t *parte = zip_source_buffer(arquivo.get(), conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        // zip_file_add takes over the part only on success; after a failure it still belongs to
        // this code and has to be freed.
        if (!parte || zip_file_add(arquivo.get(), nome.toUtf8().constData(), parte, ZIP_FL_ENC_UTF_8) < 0) {
            if (parte)
                zip_source_free(parte);
            throw falha(zip_get_error(arquivo.get()));
        }
    }
    // The archive is written by this call. On failure the handle stays valid, so its error can be
    // read before the deleter discards it.
    if (zip_close(arquivo.get()) != 0)
        throw falha(zip_get_error(arquivo.get()));
    arquivo.release(); // closed: zip_close freed it

    QByteArray bytes;
    if (zip_source_open(memoria) < 0)
        throw falha(zip_source_error(memoria));
    zip_source_seek(memoria, 0, SEEK_END);
    const zip_int64_t tamanho = zip_source_tell(memoria);
    zip_source_seek(memoria, 0, SEEK_SET);
    // The clamp keeps a negative size, which zip_source_tell returns on error, away from resize.
    bytes.resize(qsizetype(qMax<zip_int64_t>(0, tamanho)));
    const zip_int64_t lidos = zip_source_read(memoria, bytes.data(), zip_uint64_t(bytes.size()));
    zip_source_close(memoria);
    if (lidos != tamanho)
        throw EMVException(QStringLiteral("Não foi possível montar o documento do Word."));
    return bytes;
}

void TMVReportDocx::Salvar(const TMVRelatorio &relatorio, const QString &arquivo)
{
    QByteArray bytes;
    {
        // The inner scope frees the uncompressed parts before the writing starts. Packing also
        // comes before the writer exists, so a failure there raises before any output is begun.
        const QList<QPair<QString, QByteArray>> partes = Partes(relatorio);
        bytes = Compactar(partes);
    }
    TMVSafeFileWriter writer(arquivo);
    writer.Write(bytes);
    writer.Finish();
    writer.Commit();
}
