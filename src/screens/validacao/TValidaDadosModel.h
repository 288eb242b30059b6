#pragma once

#include <engine/TValidaDadosLinha.h>

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

// The rows of a movement validation for the result grid: the error or
// warning icon (blank header), "Tipo", "Erro", "CNES", "CNPJ/CPF" and
// "Município", seen through the filter " Visualizar " sets. The detail of
// a row is read through Linha().
class TValidaDadosModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColuna { ColIcone, ColTipo, ColErro, ColCNES, ColCNPJCPF, ColMunicipio, ColCount };
    enum class TFiltro { Tudo, SomenteErros, SomenteAvisos };

    explicit TValidaDadosModel(QObject *parent = nullptr);

    void SetLinhas(const QList<TValidaDadosLinha> &linhas);
    void SetFiltro(TFiltro filtro);
    TFiltro Filtro() const { return FFiltro; }
    // Rows of the whole list, whatever the filter.
    int Total() const { return static_cast<int>(FLinhas.size()); }
    // A row as the grid shows it (filter applied).
    const TValidaDadosLinha &Linha(int row) const { return FLinhas.at(FVisiveis.at(row)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Filtrar();

    QList<TValidaDadosLinha> FLinhas;
    QList<int> FVisiveis;
    TFiltro FFiltro = TFiltro::Tudo;
    QIcon FIconeErro;
    QIcon FIconeAviso;
};
