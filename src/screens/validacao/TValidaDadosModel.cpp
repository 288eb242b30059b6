/*
 * Serves the findings of a movement validation to a Qt table view. The whole list stays in
 * FLinhas, while FVisiveis holds the positions that pass the current filter, so a grid row is
 * resolved through FVisiveis into FLinhas. Setting the rows or the filter rebuilds FVisiveis
 * inside a model reset, which makes attached views read everything again.
 */
#include "TValidaDadosModel.h"

#include "base/MVIcons.h"

TValidaDadosModel::TValidaDadosModel(QObject *parent)
    : QAbstractTableModel(parent),
      FIconeErro(MVIcons::Icon(QStringLiteral("erro"))),
      FIconeAviso(MVIcons::Icon(QStringLiteral("aviso")))
{
}

void TValidaDadosModel::SetLinhas(const QList<TValidaDadosLinha> &linhas)
{
    // Both lists change between begin and end, so no view can read FVisiveis while its positions
    // still belong to the old FLinhas.
    beginResetModel();
    FLinhas = linhas;
    Filtrar();
    endResetModel();
}

void TValidaDadosModel::SetFiltro(TFiltro filtro)
{
    beginResetModel();
    FFiltro = filtro;
    Filtrar();
    endResetModel();
}

void TValidaDadosModel::Filtrar()
{
    FVisiveis.clear();
    for (int i = 0; i < FLinhas.size(); ++i) {
        const bool erro = FLinhas.at(i).IsErro();
        // With SomenteAvisos the inner comparison is false, so a row passes when erro is false
        // too; with SomenteErros it is true and only errors pass.
        if (FFiltro == TFiltro::Tudo || (FFiltro == TFiltro::SomenteErros) == erro)
            FVisiveis.append(i);
    }
}

int TValidaDadosModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(FVisiveis.size());
}

int TValidaDadosModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant TValidaDadosModel::data(const QModelIndex &index, int role) const
{
    // Linha() indexes both lists unchecked, so the row is tested here first.
    if (!index.isValid() || index.row() >= FVisiveis.size())
        return QVariant();
    const TValidaDadosLinha &linha = Linha(index.row());
    if (index.column() == ColIcone) {
        if (role == Qt::DecorationRole)
            return linha.IsErro() ? FIconeErro : FIconeAviso;
        if (role == Qt::ToolTipRole)
            return linha.IsErro() ? QStringLiteral("Erro") : QStringLiteral("Aviso");
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case ColTipo:
        return linha.TipoMovimento;
    case ColErro:
        return linha.Erro;
    case ColCNES:
        return linha.CNES;
    case ColCNPJCPF:
        return linha.CNPJCPF;
    case ColMunicipio:
        // A zero Municipio_ID is shown as an empty cell instead of "0".
        return linha.Municipio_ID == 0 ? QVariant(QString()) : QVariant(linha.Municipio_ID);
    default:
        return QVariant();
    }
}

QVariant TValidaDadosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColTipo:
        return QStringLiteral("Tipo");
    case ColErro:
        return QStringLiteral("Erro");
    case ColCNES:
        return QStringLiteral("CNES");
    case ColCNPJCPF:
        return QStringLiteral("CNPJ/CPF");
    case ColMunicipio:
        return QStringLiteral("Município");
    default:
        return QString();
    }
}
