#pragma once

#include <QSqlDatabase>
#include <QString>

// One unit of work on a connection: rolled back when left without Confirmar,
// so that every way out of an import or an update (a cancel, a refused line,
// an exception) leaves the database exactly as it was.
class TMVTransacao
{
public:
    // Raises EMVDatabaseError when the transaction cannot start; the message
    // is erroAoIniciar followed by the driver's reason.
    explicit TMVTransacao(QSqlDatabase db,
                          const QString &erroAoIniciar = QStringLiteral(
                              "Não foi possível iniciar a transação no banco de dados."));
    ~TMVTransacao();
    TMVTransacao(const TMVTransacao &) = delete;
    TMVTransacao &operator=(const TMVTransacao &) = delete;

    // Commits; on failure rolls back and raises EMVDatabaseError
    // "Erro ao tentar salvar os dados no banco." with the driver's reason.
    void Confirmar();
    // Rolls back now (the destructor then has nothing to do).
    void Desfazer();
    bool Ativa() const { return FAtiva; }

private:
    QSqlDatabase FDb;
    bool FAtiva = true;
};
