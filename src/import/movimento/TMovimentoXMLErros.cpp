/*
 * Builds an in-memory table of import errors and fills one row per call to Adicionar. The
 * constructor defines the columns, and the rows are written and read back by those same column
 * names, so a renamed column has to change in each of these places. The kind and the CNPJ/CPF are
 * turned into display text before they are stored, so the raw values cannot be read back from the
 * table.
 */
#include "TMovimentoXMLErros.h"

#include "lib/TLUMOLib.h"

TMovimentoXMLErros::TMovimentoXMLErros()
{
    FTabela.AddColumn(QStringLiteral("Imagem"), QMetaType::fromType<int>());
    FTabela.AddColumn(QStringLiteral("TipoMovimento"), QMetaType::fromType<QString>(), 10);
    FTabela.AddColumn(QStringLiteral("CNPJCPF"), QMetaType::fromType<QString>(), 18);
    FTabela.AddColumn(QStringLiteral("CNES"), QMetaType::fromType<QString>(), 7);
    // The whole text is kept (the screen shows it in full); 255 is its display size.
    FTabela.AddColumn(QStringLiteral("Erro"), QMetaType::fromType<QString>(), 255);
    FTabela.AddColumn(QStringLiteral("Linha"), QMetaType::fromType<int>());
}

void TMovimentoXMLErros::Adicionar(const QString &tipoMovimento, const QString &cnpjcpf, const QString &cnes,
                                   const QString &erro, int linha)
{
    const int row = FTabela.Append();
    FTabela.SetValue(row, QStringLiteral("Imagem"), 0);
    FTabela.SetValue(row, QStringLiteral("TipoMovimento"), TLUMOLib::GetDescricaoMovimento(tipoMovimento));
    FTabela.SetValue(row, QStringLiteral("CNPJCPF"), CNPJCPFFormatado(cnpjcpf));
    FTabela.SetValue(row, QStringLiteral("CNES"), cnes);
    FTabela.SetValue(row, QStringLiteral("Erro"), erro);
    FTabela.SetValue(row, QStringLiteral("Linha"), linha);
}

QString TMovimentoXMLErros::CNPJCPFFormatado(const QString &cnpjcpf)
{
    if (cnpjcpf.isEmpty())
        return QString();
    // The length alone decides: 11 characters still take the CPF mask, 12 or more the CNPJ one.
    const char *mascara = cnpjcpf.size() > 11 ? TLUMOLib::MaskCNPJ : TLUMOLib::MaskCPF;
    // A short value leaves the mask's unused positions blank: they go.
    QString formatado = TLUMOLib::ApplyMask(cnpjcpf, QString::fromLatin1(mascara));
    // Works from the end until a letter or digit is met, so a masked text such as "123.   .   -"
    // would shrink to "123".
    while (!formatado.isEmpty() && !formatado.back().isLetterOrNumber())
        formatado.chop(1);
    // 18 is the width given to the CNPJCPF column in the constructor.
    return formatado.left(18);
}
