#pragma once

#include "TMVFWDBConnection.h"

#include <QList>
#include <QString>

// The current operator and competence, without windows: what the main window
// loads when a database is opened (CarregarOperadoraCompetencia and
// MostrarCabecalho), what the selection screen records (the OPCAO row) and
// the list it shows. The command line drives the same steps.
class TCompetenciaAtual
{
public:
    enum class TCarga { Carregada, NenhumaCadastrada, SemUltima, UltimaNaoEncontrada };

    struct TLinha
    {
        int OperadoraCompetencia_ID = 0;
        QString Operadora_ID;
        QString Nome;
        QString CNPJ;
        QString Competencia; // six digits, "202401"
        int Lote = 0;
    };

    explicit TCompetenciaAtual(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // Loads the competence of the key given (0: the one remembered in OPCAO)
    // into the application variables "OperadoraCompetencia_ID",
    // "Operadora_ID", "Competencia", "nome_operadora" and "cnpj_operadora".
    // "Competencia" is cleared first; nothing else changes unless it loads.
    TCarga Carregar(int operadoraCompetenciaId = 0);
    // The message the window shows for a result other than Carregada.
    static QString Mensagem(TCarga carga);

    // Records the choice in the OPCAO row (inserted when missing) and sets
    // "OperadoraCompetencia_ID". False when the competence does not exist.
    bool Selecionar(int operadoraCompetenciaId);

    // Every competence with its operator, newest competence first.
    QList<TLinha> Listar();

private:
    bool LerLinha(int operadoraCompetenciaId, TLinha &linha);

    QString FConnectionName;
};
