/*
 * Translates between the names of a report file kind and writes a report in the kind asked for.
 * The look-ups walk the entries of TReportFileTypeList in order and return the first match. A
 * description can be turned into a kind text, which in turn gives the file extension and selects
 * the exporter in SaveToFile.
 */
#include "TMVReportLib.h"

#include "EMVException.h"
#include "TMVReportDocx.h"
#include "TMVReportHtml.h"
#include "TMVReportPdf.h"
#include "TMVReportXlsx.h"
#include "TReportFileTypeList.h"

QStringList TMVReportLib::GetFileTypesDescription()
{
    QStringList descricoes;
    for (const TReportFileType &tipo : TReportFileTypeList().Items())
        descricoes.append(tipo.Description);
    return descricoes;
}

QString TMVReportLib::FileTypeToFileTypeSTR(TReportFileTypeEnum tipo)
{
    for (const TReportFileType &item : TReportFileTypeList().Items()) {
        if (item.ReportFileType == tipo)
            return item.ReportFileTypeSTR;
    }
    return QString();
}

QString TMVReportLib::FileTypeSTRToFileExtension(const QString &reportFileTypeSTR)
{
    for (const TReportFileType &item : TReportFileTypeList().Items()) {
        if (item.ReportFileTypeSTR == reportFileTypeSTR)
            return item.FileExtension;
    }
    return QString();
}

QString TMVReportLib::DescriptionToFileTypeStr(const QString &description)
{
    for (const TReportFileType &item : TReportFileTypeList().Items()) {
        if (item.Description == description)
            return item.ReportFileTypeSTR;
    }
    return QString();
}

QString TMVReportLib::FiltroArquivos()
{
    QStringList partes;
    for (const TReportFileType &item : TReportFileTypeList().Items())
        partes << item.Description << item.FileExtension;
    // Descriptions and extensions alternate, each extension right after its own description.
    return partes.join(QLatin1Char('|'));
}

QString TMVReportLib::NomeArquivoComExtensao(const QString &arquivo, const QString &reportFileTypeSTR)
{
    // The kind text is matched with its letter case here: "lista" with "DOC" gives "lista.DOCX".
    return arquivo + QLatin1Char('.') + FileTypeSTRToFileExtension(reportFileTypeSTR);
}

bool TMVReportLib::SaveToFile(const TMVRelatorio &relatorio, const QString &fileName, const QString &reportFileTypeSTR)
{
    // Upper-casing lets "pdf" select the PDF exporter; the error for an unknown kind still quotes
    // the text as it was passed in.
    const QString tipo = reportFileTypeSTR.toUpper();
    try {
        if (tipo == QLatin1String("PDF"))
            TMVReportPdf::Salvar(relatorio, fileName);
        else if (tipo == QLatin1String("XLSREPORT"))
            TMVReportXlsx::Salvar(relatorio, fileName);
        else if (tipo == QLatin1String("HTMLFILE"))
            TMVReportHtml::Salvar(relatorio, fileName);
        else if (tipo == QLatin1String("DOC"))
            TMVReportDocx::Salvar(relatorio, fileName);
        else
            throw EMVException(QStringLiteral("Tipo de arquivo desconhecido: %1").arg(reportFileTypeSTR));
    } catch (const std::bad_alloc &) {
        // Only running out of memory is translated here; what the exporters raise, and the unknown
        // kind above, pass through unchanged.
        throw EMVException(QStringLiteral("Não há memória suficiente para gerar o arquivo."));
    }
    return true;
}
