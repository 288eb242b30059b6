/*
 * Counts a list's rows and collects its keys on a worker thread that opens its own connection. The
 * constructor copies the connection settings and starts the thread, which opens the database and
 * hands over to Executar. Both sides share one TEstado: the atomics serve cancelling and progress,
 * and the other results may be read only after the thread has finished.
 */
#include "TMVListaCarga.h"

#include "EMVException.h"
#include "TMVFWDBInterrupt.h"
#include "TMVQuery.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QThread>

namespace {

// Connection names are global to the process, and adding one twice replaces the first, so each
// reading takes a new number.
QString NovoNomeConexao()
{
    static QAtomicInteger<int> contador;
    return QStringLiteral("lumo:lista:%1").arg(contador.fetchAndAddRelaxed(1));
}

// Plain copies of the settings, since a QSqlDatabase may be used only in the thread that created
// it.
struct TConexao
{
    QString Host;
    int Port = -1;
    QString DatabaseName;
    QString UserName;
    QString Password;
    QString Options;
    QString Driver;
};

int Contar(const QSqlDatabase &db, const TMVListaCarga::TSelect &select)
{
    TMVQuery query(select.Sql, db);
    for (const auto &[name, value] : select.Parametros)
        query.ParamByName(name, value);
    query.Open();
    return query.Eof() ? 0 : query.Record().value(0).toInt();
}

} // namespace

void TMVListaCarga::Executar(const QSqlDatabase &db, const TPedido &pedido, TEstado &estado)
{
    try {
        // The counts come first, so Total is known before Lidas starts to grow.
        estado.TotalRegistros = Contar(db, pedido.ContagemTotal);
        estado.Total = pedido.ContagemFiltrada.Sql.isEmpty() ? estado.TotalRegistros : Contar(db, pedido.ContagemFiltrada);
        TMVQuery query(pedido.Chaves.Sql, db);
        for (const auto &[name, value] : pedido.Chaves.Parametros)
            query.ParamByName(name, value);
        query.Open();
        QSqlQuery &cursor = query.Query();
        int lidas = 0;
        while (!query.Eof()) {
            // Leaves the keys read so far in place and sets no error.
            if (estado.Cancelar)
                return;
            estado.Chaves.Adicionar(cursor.value(0));
            estado.Lidas = ++lidas;
            query.Next();
        }
    } catch (const EMVException &e) {
        estado.Erro = e.message();
    }
}

TMVListaCarga::TMVListaCarga(const QSqlDatabase &db, TPedido pedido)
    : FEstado(std::make_shared<TEstado>())
{
    TConexao conexao{db.hostName(), db.port(), db.databaseName(), db.userName(),
                     db.password(), db.connectOptions(), db.driverName()};
    std::shared_ptr<TEstado> estado = FEstado;
    // Set before the thread starts, because Cancelar reads it from another thread without a lock.
    estado->Conexao = NovoNomeConexao();
    FThread = QThread::create([conexao, pedido = std::move(pedido), estado] {
        const QString nome = estado->Conexao;
        {
            // The inner block ends before removeDatabase, which needs every handle on the
            // connection gone.
            QSqlDatabase db = QSqlDatabase::addDatabase(conexao.Driver, nome);
            db.setHostName(conexao.Host);
            db.setPort(conexao.Port);
            db.setDatabaseName(conexao.DatabaseName);
            db.setUserName(conexao.UserName);
            db.setPassword(conexao.Password);
            db.setConnectOptions(conexao.Options);
            if (!db.open()) {
                estado->Erro = db.lastError().text();
            } else {
                TMVFWDBInterrupt::Add(db);
                // Checked after Add: a Cancelar that came earlier found no connection to
                // interrupt, but had already set the flag.
                if (!estado->Cancelar)
                    Executar(db, pedido, *estado);
                TMVFWDBInterrupt::Remove(db);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    FThread->start();
}

void TMVListaCarga::Cancelar()
{
    FEstado->Cancelar = true;
    const QString nome = FEstado->Conexao;
    TMVFWDBInterrupt::Cancel([&nome](const QString &conexao) { return conexao == nome; });
}

TMVListaCarga::~TMVListaCarga()
{
    // The thread must have ended before the delete, as destroying a running QThread aborts the
    // program.
    Cancelar();
    FThread->wait();
    delete FThread;
}

bool TMVListaCarga::Terminada() const
{
    return FThread->isFinished();
}

void TMVListaCarga::Aguardar()
{
    FThread->wait();
}

int TMVListaCarga::Percentual() const
{
    const int total = FEstado->Total;
    if (total <= 0)
        return 0;
    // Widened to 64 bits, since 30,000,000 keys times 100 would overflow an int. It rounds down:
    // 199 of 200 gives 99.
    return static_cast<int>(static_cast<qint64>(FEstado->Lidas) * 100 / total);
}
