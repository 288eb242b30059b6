/*
 * Keeps the operator's plans in memory as table rows with a tick box and turns the ticks into rows
 * of a link table. CarregarVinculos reads plans and links and remembers the links found; the view
 * then changes ticks through setData or SetTodos without touching the database. A save compares
 * the stored links with the remembered ones, deletes them and inserts one link per ticked row.
 * FIdLido and FVinculosLidos must change together, after a successful read or commit, since the
 * next save is judged by them.
 */
#include "TGerenciarVinculoBase.h"

#include "EMVException.h"
#include "EMVRegistroAlterado.h"
#include "TMVApplication.h"
#include "TMVExplicacaoFalha.h"
#include "TMVFWDBConnection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw EMVDatabaseError(QStringLiteral("Falha ao preparar a consulta dos vínculos com os planos.\r\n")
                               + query.lastError().text());
    return query;
}

// The text in what becomes the first line of the message, followed by the driver's own error.
void execOrThrow(QSqlQuery &query, const QString &what)
{
    if (!query.exec())
        throw EMVDatabaseError(what + QStringLiteral("\r\n") + query.lastError().text());
}

} // namespace

TGerenciarVinculoBase::TGerenciarVinculoBase(const QString &operadoraId, const QSqlDatabase &db, QObject *parent)
    : QAbstractTableModel(parent), FDB(db), FOperadoraID(operadoraId)
{
}

TGerenciarVinculoBase::TGerenciarVinculoBase(QObject *parent)
    : TGerenciarVinculoBase(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")),
                            TMVFWDBConnection::GetInstance().GetConnection(), parent)
{
}

// Everything is read into local lists first and the members change once both queries have
// succeeded, so an exception leaves the rows and the remembered links as they were.
void TGerenciarVinculoBase::CarregarVinculos(int id)
{
    QList<TLinha> linhas;
    QHash<int, qsizetype> linhaDoPlano;
    {
        QSqlQuery planos = prepared(FDB, QStringLiteral("select * from plano where Operadora_ID = :pOperadora_ID "
                                                         "order by TipoPlano_ID, CodigoPlano"));
        planos.bindValue(QStringLiteral(":pOperadora_ID"), FOperadoraID);
        execOrThrow(planos, QStringLiteral("Falha ao ler os planos da operadora."));
        while (planos.next()) {
            TLinha linha;
            linha.Plano_ID = planos.value(QStringLiteral("PLANO_ID")).toInt();
            linha.TipoPlano_ID = planos.value(QStringLiteral("TIPOPLANO_ID")).toString();
            linha.CodigoPlano = planos.value(QStringLiteral("CODIGOPLANO")).toString();
            linha.Nome = planos.value(QStringLiteral("NOME")).toString();
            // Must come before the append, while size() is still the index of the new row: the
            // first plan read, say 42, is stored as 42 -> 0.
            linhaDoPlano.insert(linha.Plano_ID, linhas.size());
            linhas.append(linha);
        }
    }
    const QSet<int> vinculados = LerVinculos(id);
    // Links to plans of another operator have no row here and are ignored.
    for (const int plano : vinculados) {
        const auto found = linhaDoPlano.constFind(plano);
        if (found != linhaDoPlano.constEnd())
            linhas[*found].Marcado = true;
    }
    FIdLido = id;
    // Keeps the full set, including links without a row, because a save compares it with
    // everything LerVinculos returns.
    FVinculosLidos = vinculados;
    // The reset pair encloses the swap, so attached views drop their old indexes and read the new
    // row count.
    beginResetModel();
    FLinhas = linhas;
    endResetModel();
}

void TGerenciarVinculoBase::SalvarVinculos(int id)
{
    if (!FDB.transaction())
        throw EMVDatabaseError(QStringLiteral("Não foi possível iniciar a transação para gravar os vínculos.\r\n")
                               + FDB.lastError().text());
    try {
        SalvarVinculosNaTransacao(id);
    } catch (...) {
        FDB.rollback();
        throw;
    }
    if (!FDB.commit()) {
        // Taken before the rollback, which may replace the connection's last error.
        const QString erro = FDB.lastError().text();
        FDB.rollback();
        throw EMVDatabaseError(QStringLiteral("Falha ao confirmar a gravação dos vínculos com os planos.\r\n") + erro);
    }
    VinculosGravados(id);
}

// The result is a set, so neither the order of the stored rows nor a repeated link affects the
// comparison made before a save.
QSet<int> TGerenciarVinculoBase::LerVinculos(int id) const
{
    QSet<int> planos;
    QSqlQuery vinculos = prepared(FDB, SqlSelecionarVinculos());
    vinculos.bindValue(QStringLiteral(":pID"), id);
    execOrThrow(vinculos, QStringLiteral("Falha ao ler os vínculos com os planos."));
    while (vinculos.next())
        planos.insert(vinculos.value(QStringLiteral("PLANO_ID")).toInt());
    return planos;
}

// Belongs after the commit: if the transaction were rolled back later, the next save would compare
// the stored links with ticks that were never written.
void TGerenciarVinculoBase::VinculosGravados(int id)
{
    FIdLido = id;
    const QList<int> marcados = PlanosMarcados();
    FVinculosLidos = QSet<int>(marcados.cbegin(), marcados.cend());
}

// An id other than the one loaded is expected to have no links, as for a new record. If {3, 5} was
// read and the table now holds {3, 5, 8}, the sets differ and the exception leaves before the
// delete.
void TGerenciarVinculoBase::SalvarVinculosNaTransacao(int id)
{
    // Another user's save of the same links since they were read would be
    // undone by the rewrite below.
    if (LerVinculos(id) != (id == FIdLido ? FVinculosLidos : QSet<int>()))
        throw EMVRegistroAlterado(TMVExplicacaoFalha::RegistroAlterado());

    // With 3 and 5 stored and 5 and 9 ticked, both old links go and then 5 and 9 are inserted.
    // This relies on the open transaction: a failed insert would otherwise leave the links partly
    // written.
    QSqlQuery excluir = prepared(FDB, SqlExcluirVinculos());
    excluir.bindValue(QStringLiteral(":pID"), id);
    execOrThrow(excluir, QStringLiteral("Falha ao excluir os vínculos com os planos."));

    QSqlQuery inserir = prepared(FDB, SqlInserirVinculo());
    for (const TLinha &linha : std::as_const(FLinhas)) {
        if (!linha.Marcado)
            continue;
        inserir.bindValue(QStringLiteral(":pID"), id);
        inserir.bindValue(QStringLiteral(":pPlano_ID"), linha.Plano_ID);
        execOrThrow(inserir, QStringLiteral("Falha ao gravar o vínculo com o plano ") + linha.TipoPlano_ID
                                 + QLatin1Char(' ') + linha.CodigoPlano + QLatin1Char('.'));
    }
}

void TGerenciarVinculoBase::SetTodos(bool marcado)
{
    // Without rows there is no last index to report, as rowCount() - 1 would be -1.
    if (FLinhas.isEmpty())
        return;
    for (TLinha &linha : FLinhas)
        linha.Marcado = marcado;
    // One notification for the whole column: the view keeps its current row.
    emit dataChanged(index(0, colMarcado), index(rowCount() - 1, colMarcado), {Qt::CheckStateRole, Qt::DisplayRole});
}

void TGerenciarVinculoBase::MarcarTodos()
{
    SetTodos(true);
}

void TGerenciarVinculoBase::DesmarcarTodos()
{
    SetTodos(false);
}

int TGerenciarVinculoBase::QuantidadeDeMarcados() const
{
    int quantidade = 0;
    for (const TLinha &linha : FLinhas)
        quantidade += linha.Marcado ? 1 : 0;
    return quantidade;
}

QList<int> TGerenciarVinculoBase::PlanosMarcados() const
{
    QList<int> planos;
    for (const TLinha &linha : FLinhas) {
        if (linha.Marcado)
            planos.append(linha.Plano_ID);
    }
    return planos;
}

// Finds the row by a scan and goes through setData, so the view is notified as it is for a click
// on the box.
bool TGerenciarVinculoBase::SetMarcado(int plano_ID, bool marcado)
{
    for (qsizetype row = 0; row < FLinhas.size(); ++row) {
        if (FLinhas.at(row).Plano_ID == plano_ID)
            return setData(index(static_cast<int>(row), colMarcado), marcado ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
    }
    return false;
}

bool TGerenciarVinculoBase::ColumnVisible(int column)
{
    return column != colPlano_ID;
}

int TGerenciarVinculoBase::ColumnWidth(int column)
{
    switch (column) {
    case colMarcado:
        return 8;
    case colTipoPlano_ID:
        return 6;
    case colCodigoPlano:
        return 15;
    case colNome:
        return 45;
    default:
        return 0;
    }
}

int TGerenciarVinculoBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TGerenciarVinculoBase::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGerenciarVinculoBase::data(const QModelIndex &index, int role) const
{
    // Refuses indexes outside the current rows or with a parent, which keeps the at() below in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TLinha &linha = FLinhas.at(index.row());
    if (index.column() == colMarcado) {
        if (role == Qt::CheckStateRole)
            return linha.Marcado ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return linha.Marcado;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case colPlano_ID:
        return linha.Plano_ID;
    case colTipoPlano_ID:
        return linha.TipoPlano_ID;
    case colCodigoPlano:
        return linha.CodigoPlano;
    case colNome:
        return linha.Nome;
    default:
        return {};
    }
}

bool TGerenciarVinculoBase::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.column() != colMarcado)
        return false;
    bool marcado = false;
    // Only Qt::Checked ticks the row; Qt::PartiallyChecked counts as unticked.
    if (role == Qt::CheckStateRole)
        marcado = value.toInt() == Qt::Checked;
    else if (role == Qt::EditRole)
        marcado = value.toBool();
    else
        return false;
    TLinha &linha = FLinhas[index.row()];
    // An unchanged value sends no signal but still returns true, since the request was valid.
    if (linha.Marcado != marcado) {
        linha.Marcado = marcado;
        emit dataChanged(index, index, {Qt::CheckStateRole, Qt::EditRole});
    }
    return true;
}

Qt::ItemFlags TGerenciarVinculoBase::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Matches the column test in setData, which refuses every other column.
    if (index.column() == colMarcado)
        result |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    return result;
}

QVariant TGerenciarVinculoBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colPlano_ID:
        return QStringLiteral("Plano_ID");
    case colMarcado:
        return QString();
    case colTipoPlano_ID:
        return QStringLiteral("Tipo");
    case colCodigoPlano:
        return QStringLiteral("Código/Número");
    case colNome:
        return QStringLiteral("Nome");
    default:
        return {};
    }
}
