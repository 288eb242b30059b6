#pragma once

#include "erro/TQBFWImportaErro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// One movement the proposal brings.
struct TMovimentoProposto {
    QString Tipo; // "I", "A", "E" or "V"
    int Prestador_ID = 0; // the register's provider (0 for an inclusion)
    QString CNPJCPF;
    QString CNES;
    int Municipio_ID = 0;
    QString RazaoSocial; // as the network (or, for an exclusion, the register) has it
    // Movement column -> value: every data column of an inclusion, only the
    // changed ones of an alteration, none for an exclusion or a linking.
    QList<QPair<QString, QVariant>> Valores;
    QStringList Mudancas; // what the user reads: the changed fields, the plans
    QList<int> Planos; // Plano_ID of the links the movement carries
};

// Proposes the movements that bring the regulator's view of the provider
// network in line with the operator's current network, given as a file in
// the provider import layout (read and checked by the provider import
// itself, which stores nothing here): a provider of the file that the
// register lacks is an inclusion with its links; one in both with other
// data is an alteration with only the changed fields; one of the register
// that the file lacks is an exclusion; new plan links of a provider in both
// are a linking. Providers are matched by CNPJ/CPF, CNES and municipality
// within the operator ("Operadora_ID").
//
// Nothing is stored until Gravar, which adds the movements to a competence
// in one transaction, where the usual movement validation applies.
class IObserver;

class TPropostaMovimentos
{
public:
    TPropostaMovimentos();

    // Follows the reading of the file and may cancel it.
    void SetObserver(IObserver *observer) { FObserver = observer; }

    // False when the user cancelled; a file with errors gives true with the
    // errors in GetErros() and no proposal.
    bool Propor(const QString &arquivo, bool primeiraLinhaCabecalho);
    const TQBFWImportaErro &GetErros() const { return FErros; }
    bool Lido() const { return FLido; }
    const QList<TMovimentoProposto> &Movimentos() const { return FMovimentos; }
    int Quantidade(const QString &tipo) const;

    // Stores the proposal in the competence; returns the movements stored.
    int Gravar(int operadoraCompetenciaId, const QSqlDatabase &db = QSqlDatabase()) const;

private:
    struct TPrestadorRede;
    void Comparar(const QSqlDatabase &db);

    QString FOperadoraID;
    IObserver *FObserver = nullptr;
    TQBFWImportaErro FErros;
    bool FLido = false;
    QList<TMovimentoProposto> FMovimentos;
};
