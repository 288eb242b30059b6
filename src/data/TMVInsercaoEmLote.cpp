/*
 * Collects rows as one flat list of values and sends them to the engine as one block statement per
 * batch. Adicionar appends a row and calls Gravar when the batch is full; Gravar binds the list by
 * position to the text made by Bloco, whose parameters run in the same row by row order. The
 * statement for a full batch is kept and reused, while a shorter remainder gets one of its own.
 */
#include "TMVInsercaoEmLote.h"

#include "EMVException.h"

#include <QSqlError>

TMVInsercaoEmLote::TMVInsercaoEmLote(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas,
                                     int linhasPorLote, const QString &mensagemErro)
    : FDb(db)
    , FTabela(tabela)
    , FColunas(colunas)
    , FLinhasPorLote(linhasPorLote)
    , FMensagemErro(mensagemErro)
{
}

// Writes nothing: rows added since the last Gravar() are dropped here.
TMVInsercaoEmLote::~TMVInsercaoEmLote() = default;

// Two rows of columns A and B give the parameters p0_0, p0_1, p1_0, p1_1, an order Gravar relies
// on. Table and column names enter the text as given, since only values can be bound.
QString TMVInsercaoEmLote::Bloco(const QString &tabela, const QStringList &colunas, int linhas)
{
    QStringList parametros;
    QStringList insercoes;
    const QString inicio = QStringLiteral("insert into ") + tabela + QStringLiteral(" (")
                           + colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (");
    for (int linha = 0; linha < linhas; ++linha) {
        QStringList valores;
        for (int c = 0; c < colunas.size(); ++c) {
            const QString nome = QStringLiteral("p%1_%2").arg(linha).arg(c);
            parametros << nome + QStringLiteral(" type of column ") + tabela + QLatin1Char('.') + colunas.at(c)
                              + QStringLiteral(" = ?");
            valores << QLatin1Char(':') + nome;
        }
        insercoes << inicio + valores.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    return QStringLiteral("execute block (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(") as begin ")
           + insercoes.join(QLatin1Char(' ')) + QStringLiteral(" end");
}

void TMVInsercaoEmLote::Preparar(QSqlQuery &query, int linhas) const
{
    if (!query.prepare(Bloco(FTabela, FColunas, linhas)))
        throw EMVDatabaseError(FMensagemErro + QStringLiteral("\r\n") + query.lastError().text());
}

void TMVInsercaoEmLote::Adicionar(const QList<QVariant> &linha)
{
    // The row must have exactly one value per column, because nothing in the flat list marks where
    // a row begins. With 3 columns and 100 rows per batch, the 300th value triggers the write.
    FValores.append(linha);
    if (FValores.size() >= FColunas.size() * FLinhasPorLote)
        Gravar();
}

void TMVInsercaoEmLote::Gravar()
{
    const int linhas = static_cast<int>(FValores.size() / FColunas.size());
    if (linhas == 0)
        return;
    // Owns the short statement until the end of this call, so that query stays valid through exec.
    std::unique_ptr<QSqlQuery> parcial;
    QSqlQuery *query = nullptr;
    if (linhas == FLinhasPorLote) {
        if (!FCheio) {
            FCheio = std::make_unique<QSqlQuery>(FDb);
            Preparar(*FCheio, linhas);
        }
        query = FCheio.get();
    } else {
        parcial = std::make_unique<QSqlQuery>(FDb);
        Preparar(*parcial, linhas);
        query = parcial.get();
    }
    // With 3 columns, value 5 goes to the sixth "?", which is p1_2.
    for (int i = 0; i < FValores.size(); ++i)
        query->bindValue(i, FValores.at(i));
    // Emptied before running, so a batch the engine refuses is not sent again by the next call.
    FValores.clear();
    if (!query->exec())
        throw EMVDatabaseError(FMensagemErro + QStringLiteral("\r\n") + query->lastError().text());
}
