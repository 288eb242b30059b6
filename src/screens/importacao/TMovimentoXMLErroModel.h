#pragma once

#include <movimento/TMovimentoXMLErros.h>

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

// The error rows of a movement XML import for a grid: the error icon,
// "Movimento", "CNPJ/CPF", "CNES" and "Descrição" (the error text on one
// line; the whole text through Erro()). A copy of the rows is kept.
class TMovimentoXMLErroModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColuna { ColIcone, ColMovimento, ColCNPJCPF, ColCNES, ColDescricao, ColCount };

    explicit TMovimentoXMLErroModel(const TMovimentoXMLErros &erros, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString Erro(int row) const { return FLinhas.at(row).Erro; }
    int Linha(int row) const { return FLinhas.at(row).Linha; }

private:
    struct TLinha {
        QString TipoMovimento;
        QString CNPJCPF;
        QString CNES;
        QString Erro;
        int Linha = 0;
    };
    QList<TLinha> FLinhas;
    QIcon FIconeErro;
};
