/*
 * Serves a fixed list of rows to a grid. The rows are taken once in the constructor and nothing
 * here changes them, so the model emits no row or reset signals. data() chooses by column first
 * and by role second; a pair it does not handle gives an invalid QVariant, which makes the view
 * use its default.
 */
#include "TQBFWImportaErroModel.h"

#include "base/MVIcons.h"

TQBFWImportaErroModel::TQBFWImportaErroModel(const TQBFWImportaErro &erros, QObject *parent)
    : QAbstractTableModel(parent),
      FLinhas(erros.GetDataset()),
      FIconeErro(MVIcons::Icon(QStringLiteral("erro"))),
      FIconeAviso(MVIcons::Icon(QStringLiteral("aviso")))
{
}

int TQBFWImportaErroModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent answers zero, as Qt expects of flat
    // models.
    return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TQBFWImportaErroModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant TQBFWImportaErroModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FLinhas.size())
        return QVariant();
    const TQBFWImportaErroLinha &linha = FLinhas.at(index.row());
    // Two kinds are told apart by one test: whatever is not Erro gets the warning icon and text.
    const bool erro = linha.TipoAlerta == TQBFWImportaErroLinha::Erro;
    switch (index.column()) {
    case ColIcone:
        if (role == Qt::DecorationRole)
            return erro ? FIconeErro : FIconeAviso;
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return erro ? QStringLiteral("Erro") : QStringLiteral("Aviso");
        break;
    case ColLinha:
        if (role == Qt::DisplayRole)
            return linha.LinhaNumero;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case ColConteudo:
        // The tooltip repeats the content so that a line cut by the column's width can still be
        // read.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return linha.LinhaConteudo;
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TQBFWImportaErroModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColLinha:
        return QStringLiteral("Linha");
    case ColConteudo:
        return QStringLiteral("Conteúdo");
    // The icon column gets an empty title; the base class would show the section number, 1,
    // instead.
    default:
        return QString();
    }
}
