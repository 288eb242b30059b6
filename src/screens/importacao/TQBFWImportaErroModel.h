#pragma once

#include <erro/TQBFWImportaErro.h>

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

// The rows of an import's error list for a grid: the icon of the kind
// (error or warning), "Linha" and "Conteúdo". The message of a row is read
// through Linha(). The model keeps its own copy: the engine that filled the
// list is freed before the window that shows it.
class TQBFWImportaErroModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColuna { ColIcone = 0, ColLinha = 1, ColConteudo = 2, ColCount = 3 };

    explicit TQBFWImportaErroModel(const TQBFWImportaErro &erros, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const TQBFWImportaErroLinha &Linha(int row) const { return FLinhas.at(row); }

private:
    QList<TQBFWImportaErroLinha> FLinhas;
    QIcon FIconeErro;
    QIcon FIconeAviso;
};
