#pragma once

#include "TMVAlertList.h"
#include "TMVFWDBConnection.h"
#include "TNovaCompetenciaDados.h"

#include <QDate>
#include <QStringList>

// What the "Nova Operadora e Competência" dialog does besides drawing: its
// lists, the filling of the scratch row, the checks on OK and the save of the
// operator (inserted or updated) with its new competence.
class TNovaCompetencia
{
public:
    explicit TNovaCompetencia(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // "2013/07" to "2030/12" (210 entries).
    static QStringList ListaCompetencias();
    // Index of the month of `hoje` in ListaCompetencias(); -1 when outside it.
    static int IndiceCompetencia(const QDate &hoje);
    // "01" to "60".
    static QStringList ListaLotes();
    // The competence ("AAAA/MM" or "AAAAMM") is one of ListaCompetencias().
    static bool CompetenciaNaLista(const QString &competencia);
    // The batch is a number from 1 to 60 ("1" or "01").
    static bool LoteNaLista(const QString &lote);

    TNovaCompetenciaDados &Dados() { return FDados; }
    const TNovaCompetenciaDados &Dados() const { return FDados; }

    // On show: the month of `hoje` (when in the list) and batch "01" chosen;
    // the Registro ANS, CNPJ and name of the current competence's operator,
    // when that competence and its operator exist.
    void Iniciar(int operadoraCompetenciaAtual, const QDate &hoje);
    // Leaving the Registro ANS field pads a numeric key to six digits.
    void SairRegistroANS();
    // An operator chosen in the search window: its key padded to six digits
    // (0 when not a number), its name and CNPJ copied. False when the
    // operator is not registered (only the key is set then).
    bool SelecionarOperadora(const QString &chave);

    // The checks of OK, every one evaluated; alerts in the list. The
    // competence and the batch must be in the dialog's lists whoever gives them.
    bool IsValid();
    const TMVAlertList &GetAlertList() const { return FAlerts; }

    // Inserts or updates the operator with the typed name and CNPJ and inserts
    // the competence, in one transaction. Returns the new competence's key.
    // The caller makes it current. Call after IsValid passed.
    int Salvar();

private:
    QString FConnectionName;
    TNovaCompetenciaDados FDados;
    TMVAlertList FAlerts;
};
