/*
 * Carries the choice of operator and competence between the database and the application
 * variables. Carregar takes a key from its argument or from Opcao, reads the matching row and
 * publishes it; Selecionar goes the other way and records a key in Opcao. Selecionar sets only the
 * id variable, so the operator and competence variables keep their earlier values until Carregar
 * runs. The statements go through Prepare and Run, which turn a driver failure into
 * EMVDatabaseError.
 */
#include "TCompetenciaAtual.h"

#include "TMVApplication.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "EMVException.h"

namespace {
QSqlQuery Prepare(const QString &connectionName, const QString &sql)
{
    QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection(connectionName));
    // Has to be set before the statement is prepared. The rows can then only be walked forwards
    // with next(), which is how they are read here.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EMVDatabaseError(query.lastError().text());
    return query;
}

// Values must be bound between Prepare and this call.
void Run(QSqlQuery &query)
{
    if (!query.exec())
        throw EMVDatabaseError(query.lastError().text());
}

// ReadLinha reads these columns by position, so the two change together. The blank at the end is
// needed because the callers append their "where" or "order by" directly. The inner join leaves
// out a competence whose operator does not exist.
const char *SelectLinha = "select c.OperadoraCompetencia_ID, c.Operadora_ID, o.Nome, o.CNPJ, c.Competencia, c.Lote "
                          "from OperadoraCompetencia c inner join Operadora o on o.Operadora_ID = c.Operadora_ID ";

// The query must already stand on a row. The ids and codes are trimmed so that padding from the
// database does not get into comparisons or variables; the name is kept as stored.
TCompetenciaAtual::TLinha ReadLinha(const QSqlQuery &query)
{
    TCompetenciaAtual::TLinha linha;
    linha.OperadoraCompetencia_ID = query.value(0).toInt();
    linha.Operadora_ID = query.value(1).toString().trimmed();
    linha.Nome = query.value(2).toString();
    linha.CNPJ = query.value(3).toString().trimmed();
    linha.Competencia = query.value(4).toString().trimmed();
    linha.Lote = query.value(5).toInt();
    return linha;
}
} // namespace

TCompetenciaAtual::TCompetenciaAtual(const QString &connectionName) : FConnectionName(connectionName) {}

TCompetenciaAtual::TCarga TCompetenciaAtual::Carregar(int operadoraCompetenciaId)
{
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Competencia"), QString());

    QSqlQuery count = Prepare(FConnectionName, QStringLiteral("select count(OperadoraCompetencia_ID) from OperadoraCompetencia"));
    Run(count);
    // Tested before the key, so a database without competences gives this result even when a key
    // was passed.
    if (!count.next() || count.value(0).toInt() == 0)
        return TCarga::NenhumaCadastrada;

    int key = operadoraCompetenciaId;
    if (key == 0) {
        QSqlQuery opcao = Prepare(FConnectionName, QStringLiteral("select OperadoraCompetencia_ID from Opcao"));
        Run(opcao);
        if (!opcao.next())
            return TCarga::SemUltima;
        // A null here becomes 0 and is then looked up like any other key.
        key = opcao.value(0).toInt();
    }
    TLinha linha;
    // The key may be one that Opcao still remembers after its competence has gone.
    if (!LerLinha(key, linha))
        return TCarga::UltimaNaoEncontrada;

    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(linha.OperadoraCompetencia_ID));
    app.SetVar(QStringLiteral("Operadora_ID"), linha.Operadora_ID);
    app.SetVar(QStringLiteral("Competencia"), linha.Competencia);
    app.SetVar(QStringLiteral("nome_operadora"), linha.Nome);
    app.SetVar(QStringLiteral("cnpj_operadora"), linha.CNPJ);
    return TCarga::Carregada;
}

QString TCompetenciaAtual::Mensagem(TCarga carga)
{
    switch (carga) {
    case TCarga::Carregada:
        return QString();
    case TCarga::NenhumaCadastrada:
        return QStringLiteral("Não existe nenhuma Operadora/Competência cadastrada para este banco de dados.\r\n\r\n"
                              "O formulário para cadastrar uma Operadora/Competência será aberto automaticamente.");
    case TCarga::SemUltima:
        return QStringLiteral("Não foi possível identificar a última Operadora com a qual trabalhou.\r\n\r\n"
                              "O formulário para Selecionar uma Operadora será aberto automaticamente.");
    case TCarga::UltimaNaoEncontrada:
        return QStringLiteral("Não foi possível selecionar a última Operadora com a qual trabalhou.\r\n"
                              "O formulário para selecionar a Operadora será aberto automaticamente.");
    }
    // Reached only by a value outside the enumeration. Without a default in the switch, the
    // compiler can warn when a new result has no message.
    return QString();
}

bool TCompetenciaAtual::Selecionar(int operadoraCompetenciaId)
{
    TLinha linha;
    // Checked before anything is written, so a key that does not exist leaves both Opcao and the
    // variable as they were.
    if (!LerLinha(operadoraCompetenciaId, linha))
        return false;
    QSqlQuery exists = Prepare(FConnectionName, QStringLiteral("select count(*) from Opcao where Opcao_ID = 1"));
    Run(exists);
    const bool hasRow = exists.next() && exists.value(0).toInt() > 0;
    // The choice lives in the single row with Opcao_ID 1. Both statements name the same two
    // parameters, so the bindings below fit either.
    QSqlQuery write = Prepare(
        FConnectionName,
        hasRow ? QStringLiteral("update Opcao set Operadora_ID = :pOperadoraID, "
                                "OperadoraCompetencia_ID = :pOperadoraCompetenciaID where Opcao_ID = 1")
               : QStringLiteral("insert into Opcao(OperadoraCompetencia_ID, Operadora_ID, Opcao_ID) "
                                "values(:pOperadoraCompetenciaID, :pOperadoraID, 1)"));
    write.bindValue(QStringLiteral(":pOperadoraID"), linha.Operadora_ID);
    write.bindValue(QStringLiteral(":pOperadoraCompetenciaID"), linha.OperadoraCompetencia_ID);
    Run(write);
    // Set only after the write: Run raises on failure, and the variable then keeps the earlier
    // choice.
    TMVApplication::GetInstance().SetVar(QStringLiteral("OperadoraCompetencia_ID"),
                                         QString::number(linha.OperadoraCompetencia_ID));
    return true;
}

QList<TCompetenciaAtual::TLinha> TCompetenciaAtual::Listar()
{
    // Competencia sorts correctly as text because the year comes first: "202401" is above
    // "202312". Within a competence the highest Lote comes first.
    QSqlQuery query = Prepare(FConnectionName, QString::fromLatin1(SelectLinha)
                                                   + QStringLiteral("order by c.Competencia desc, c.Lote desc, c.Operadora_ID"));
    Run(query);
    QList<TLinha> result;
    while (query.next())
        result.append(ReadLinha(query));
    return result;
}

// When no row matches, linha is left untouched, so its content counts only after true.
bool TCompetenciaAtual::LerLinha(int operadoraCompetenciaId, TLinha &linha)
{
    QSqlQuery query = Prepare(FConnectionName, QString::fromLatin1(SelectLinha)
                                                   + QStringLiteral("where c.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"));
    query.bindValue(QStringLiteral(":pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    Run(query);
    if (!query.next())
        return false;
    linha = ReadLinha(query);
    return true;
}
