/*
 * Presents the errors of a movement XML import as a read-only table. The constructor copies the
 * rows into FLinhas, and the view's calls are answered from that copy alone, so the source list is
 * not needed afterwards.
 */
#include "TMovimentoXMLErroModel.h"

#include "base/MVIcons.h"

TMovimentoXMLErroModel::TMovimentoXMLErroModel(const TMovimentoXMLErros &erros, QObject *parent)
    : QAbstractTableModel(parent), FIconeErro(MVIcons::Icon(QStringLiteral("erro")))
{
    const TMVMemTable &tabela = erros.Tabela();
    for (int row = 0; row < erros.Count(); ++row) {
        // The values must follow the field order of TLinha, since the braces fill it by position.
        FLinhas.append({tabela.Value(row, QStringLiteral("TipoMovimento")).toString(),
                        tabela.Value(row, QStringLiteral("CNPJCPF")).toString(),
                        tabela.Value(row, QStringLiteral("CNES")).toString(), erros.Erro(row), erros.Linha(row)});
    }
}

int TMovimentoXMLErroModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TMovimentoXMLErroModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant TMovimentoXMLErroModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FLinhas.size())
        return QVariant();
    const TLinha &linha = FLinhas.at(index.row());
    // Handled first because this column has no text: each row gets the same icon, with a tooltip
    // in its place.
    if (index.column() == ColIcone) {
        if (role == Qt::DecorationRole)
            return FIconeErro;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Erro");
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case ColMovimento:
        return linha.TipoMovimento;
    case ColCNPJCPF:
        return linha.CNPJCPF;
    case ColCNES:
        return linha.CNES;
    // The text "A", a CR LF pair and "B" shows as "A B" in the cell, while the tooltip keeps the
    // break. replace changes its string in place, hence the copy.
    case ColDescricao:
        // One line in the grid; the memo shows the text as it is.
        return role == Qt::ToolTipRole ? linha.Erro : QString(linha.Erro).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    default:
        return QVariant();
    }
}

QVariant TMovimentoXMLErroModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults; the icon column gets an empty heading from
    // the last case below.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColMovimento:
        return QStringLiteral("Movimento");
    case ColCNPJCPF:
        return QStringLiteral("CNPJ/CPF");
    case ColCNES:
        return QStringLiteral("CNES");
    case ColDescricao:
        return QStringLiteral("Descrição");
    default:
        return QString();
    }
}
