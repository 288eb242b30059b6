#pragma once

#include "TMVAlertList.h"
#include "Tmovimento.h"
#include "lib/TTipoMovimento.h"
#include "prestador/TPrestador.h"

#include <QDate>
#include <QString>

class TGerenciarVinculoMovimento;

// What the movement editors do besides drawing: a new movement's values, the
// registered provider behind a movement's identification, the checks of OK
// one by one (so the editor can answer each in its own way) and storing a
// movement with its plan links. Works on the current operator and
// competence and the registry's default connection.
class TMovimentoCadastro
{
public:
    // The registered provider that matches a movement's CNPJ/CPF, CNES and
    // municipality, as the exclusion and linking editor shows it.
    struct TPrestadorRegistrado
    {
        bool Encontrado = false;
        int Prestador_ID = 0;
        QString RazaoSocial = QStringLiteral("?");
        int Municipio_ID = 0;
        QString MunicipioNome = QStringLiteral("?");
        QString MunicipioUF = QStringLiteral("?");
        QDate DtInicioPrestServico;
    };

    // Defaults of TmovimentoBLL, no registered provider, the current
    // competence, the kind's letter, UrgenciaEmergencia "N" for inclusions and
    // alterations, AlteraChaveAtual "N" for alterations.
    static Tmovimento NovoMovimento(TTipoMovimento kind);
    // The stored movement; raises EMVException when it no longer exists.
    static Tmovimento CarregarMovimento(int Movimento_ID);

    // Looks the provider up by the movement's identification: when found the
    // movement takes its key and municipality, otherwise it keeps no
    // provider.
    static TPrestadorRegistrado AplicarPrestadorRegistrado(Tmovimento &movimento);
    // The provider's own data (the fields both records have, its key
    // included) copied into the movement.
    static void CopiarPrestador(Tmovimento &movimento, const TPrestador &prestador);
    // Only the provider's identification (CNPJ/CPF, CNES, municipality).
    static void CopiarIdentificacao(Tmovimento &movimento, const TPrestador &prestador);
    // The identification into the "current identification" fields of an
    // alteration.
    static void CopiarIdentificacaoAtual(Tmovimento &movimento, const TPrestador &prestador);

    // The checks of OK, in the order the editors run them. Each fills
    // Alerts() (cleared first) and returns false when the movement may not
    // be stored.
    // A linking needs at least one plan marked.
    bool VerificarVinculos(const Tmovimento &movimento, const TGerenciarVinculoMovimento &vinculos);
    // TmovimentoBLL.IsValid.
    bool VerificarRegras(const Tmovimento &movimento);
    // An alteration whose identification at the regulator differs
    // (AlteraChaveAtual "S") must say which one it is.
    bool VerificarChaveAtual(const Tmovimento &movimento);
    static QString MensagemChaveAtualVazia();
    // The question asked when an alteration swaps a CNPJ for a CPF or the
    // other way round; empty when it does not.
    static QString PerguntaTrocaIdentificador(const Tmovimento &movimento);

    // A new movement takes the next key; the row and its plan links are
    // written in one transaction (an exclusion keeps no links). `lido`: the
    // row as the editor read it, null for a new movement; when the row or its
    // links are no longer so (another user saved or deleted the movement
    // meanwhile) nothing is written and EMVRegistroAlterado is raised.
    // Database failures raise EMVDatabaseError and leave the file as it was;
    // the movement keeps its former key then. The links editor must work on
    // the default connection.
    void Gravar(Tmovimento &movimento, const Tmovimento *lido, TGerenciarVinculoMovimento &vinculos);

    // Every check above but the question, then Gravar. False with the reasons
    // in Alerts() for data problems.
    bool Salvar(Tmovimento &movimento, const Tmovimento *lido, TGerenciarVinculoMovimento &vinculos);
    const TMVAlertList &Alerts() const { return FAlerts; }

private:
    TMVAlertList FAlerts;
};
