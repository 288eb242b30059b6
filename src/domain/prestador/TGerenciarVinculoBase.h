#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// In-memory list of the current operator's plans, one row per plan, with a
// tick box ("Marcado") telling whether the plan is linked to the provider or
// movement being edited. The screens bind their grid to it (Dataset()); only
// the tick box is editable. Subclasses say which link table is read and
// rewritten. The operator is fixed when the editor is created.
class TGerenciarVinculoBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { colPlano_ID, colMarcado, colTipoPlano_ID, colCodigoPlano, colNome, ColumnCount };

    struct TLinha
    {
        int Plano_ID = 0;
        bool Marcado = false;
        QString TipoPlano_ID;
        QString CodigoPlano;
        QString Nome;
    };

    TGerenciarVinculoBase(const QString &operadoraId, const QSqlDatabase &db, QObject *parent = nullptr);
    // The screens' form: the current operator ("Operadora_ID") on the
    // registry's default connection.
    explicit TGerenciarVinculoBase(QObject *parent = nullptr);

    // Fills the table with the operator's plans and marks those linked to id.
    void CarregarVinculos(int id);
    // Rewrites the links of id as exactly the marked plans, in one
    // transaction: on failure the former links stay and the error propagates.
    // The links of id must still be those CarregarVinculos read (none for an
    // id it did not read): when another user changed them meanwhile, nothing
    // is written and EMVRegistroAlterado is raised.
    void SalvarVinculos(int id);
    // The same check and statements inside a transaction the caller already
    // opened on this connection (so a record and its links are written
    // together); after the commit the caller calls VinculosGravados(id).
    void SalvarVinculosNaTransacao(int id);
    // The marked plans are now the links of id as stored.
    void VinculosGravados(int id);

    void MarcarTodos();
    void DesmarcarTodos();
    int QuantidadeDeMarcados() const;
    QList<int> PlanosMarcados() const;

    // Marks or unmarks the row of a plan; false when the plan is not listed.
    bool SetMarcado(int plano_ID, bool marcado);
    const QList<TLinha> &Linhas() const { return FLinhas; }
    QAbstractTableModel *Dataset() { return this; }
    const QString &OperadoraID() const { return FOperadoraID; }
    const QSqlDatabase &Conexao() const { return FDB; }

    // Presentation of the columns: Plano_ID is hidden; widths in characters.
    static bool ColumnVisible(int column);
    static int ColumnWidth(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // "select * from <links> where <owner key> = :pID", the plan column PLANO_ID.
    virtual QString SqlSelecionarVinculos() const = 0;
    // "delete from <links> where <owner key> = :pID".
    virtual QString SqlExcluirVinculos() const = 0;
    // "insert into <links>(<owner key>, Plano_ID) values (:pID, :pPlano_ID)".
    virtual QString SqlInserirVinculo() const = 0;

    QSqlDatabase FDB;

private:
    void SetTodos(bool marcado);
    // Every plan linked to id in the file, of any operator.
    QSet<int> LerVinculos(int id) const;

    QString FOperadoraID;
    QList<TLinha> FLinhas;
    // The links as read (or last saved), for the check before a save.
    int FIdLido = 0;
    QSet<int> FVinculosLidos;
};
