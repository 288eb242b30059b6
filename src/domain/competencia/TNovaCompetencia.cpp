/*
 * Fills, checks and saves one scratch row that joins an operator with a new competence and batch.
 * Iniciar resets and presets the row, callers edit it through Dados, IsValid rebuilds the alert
 * list from it, and Salvar turns it into two entities written in one transaction. The month and
 * batch limits behind the lists are also the ones IsValid enforces. Salvar does not repeat those
 * checks, so IsValid must have passed first.
 */
#include "TNovaCompetencia.h"

#include "EMVException.h"
#include "MVNumeric.h"
#include "MVString.h"
#include "MVValid.h"
#include "TCompetenciaMensal.h"
#include "TOperadoraCompetenciaBLL.h"
#include "TOperadoraCompetenciaDAL.h"
#include "TQBFWLib.h"
#include "operadora/TOperadoraBLL.h"
#include "operadora/TOperadoraDAL.h"

#include <QSqlError>

namespace
{

// Both ends are part of the list. Moving the first month shifts every index that IndiceCompetencia
// gives.
const QString PrimeiraCompetencia = QStringLiteral("201307");
const QString UltimaCompetencia = QStringLiteral("203012");
constexpr int UltimoLote = 60;

// Only "S", after trimming, counts as ticked. Empty, "N" and a lowercase "s" all become "N", so a
// saved flag is never blank.
QString SimNao(const QString &marcado)
{
    return MVString::Trim(marcado) == QLatin1String("S") ? QStringLiteral("S")
                                                         : QStringLiteral("N");
}

} // namespace

TNovaCompetencia::TNovaCompetencia(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

QStringList TNovaCompetencia::ListaCompetencias()
{
    return TCompetenciaMensal::GetLista(PrimeiraCompetencia, UltimaCompetencia, true);
}

int TNovaCompetencia::IndiceCompetencia(const QDate &hoje)
{
    // The list holds months with the slash, so "202401" is masked to "2024/01" before the search.
    // That month has index 126: 11 years of 12 months, less 6 because the list starts in July.
    const QString atual = MVString::FormatMask(
        TCompetenciaMensal::DataParaCompetencia(false, hoje), TFormatMask::fmTrimestre);
    return static_cast<int>(ListaCompetencias().indexOf(atual));
}

QStringList TNovaCompetencia::ListaLotes()
{
    QStringList lotes;
    for (int lote = 1; lote <= UltimoLote; ++lote)
        lotes.append(MVNumeric::StrZero(lote, 2));
    return lotes;
}

void TNovaCompetencia::Iniciar(int operadoraCompetenciaAtual, const QDate &hoje)
{
    FDados = TNovaCompetenciaDados();
    const int indice = IndiceCompetencia(hoje);
    FDados.Competencia = indice >= 0 ? ListaCompetencias().at(indice) : QString();
    FDados.Lote = ListaLotes().first();
    // Month and batch are already set, so leaving here keeps them and the operator fields stay
    // empty.
    if (operadoraCompetenciaAtual <= 0)
        return;
    const QString operadoraId
        = TOperadoraCompetenciaDAL(FConnectionName).GetOperadora_ID(operadoraCompetenciaAtual);
    if (operadoraId.isEmpty())
        return;
    if (auto operadora = TOperadoraDAL(FConnectionName).Find(operadoraId)) {
        FDados.Operadora_ID = operadora->Operadora_ID();
        FDados.CNPJ = operadora->CNPJ();
        FDados.Nome = operadora->Nome();
    }
}

void TNovaCompetencia::SairRegistroANS()
{
    FDados.Operadora_ID = TOperadoraBLL::AtribuirZerosOperadora_ID(FDados.Operadora_ID);
}

bool TNovaCompetencia::SelecionarOperadora(const QString &chave)
{
    // The key is padded before the look-up, so "1234" is searched as "001234". It stays in the row
    // even when no operator is found.
    FDados.Operadora_ID = MVNumeric::StrZero(MVString::ToInteger(chave), 6);
    auto operadora = TOperadoraDAL(FConnectionName).Find(FDados.Operadora_ID);
    if (!operadora)
        return false;
    FDados.Nome = operadora->Nome();
    FDados.CNPJ = operadora->CNPJ();
    return true;
}

bool TNovaCompetencia::IsValid()
{
    // The list is emptied first, so alerts from an earlier attempt do not make a corrected row
    // fail.
    FAlerts.Clear();
    const QString registroANS = MVString::Trim(FDados.Operadora_ID);
    if (registroANS.isEmpty())
        FAlerts.AddError(QStringLiteral("O Registro ANS não foi informado."));
    else if (!TQBFWLib::RegistroANSValidar(registroANS))
        FAlerts.AddError(QStringLiteral("O Registro ANS informado é inválido."));

    if (MVString::Empty(FDados.CNPJ))
        FAlerts.AddError(QStringLiteral("O CNPJ não foi informado."));
    else if (!MVValid::ValidCNPJ(FDados.CNPJ, true))
        FAlerts.AddError(QStringLiteral("O CNPJ é inválido."));

    if (MVString::Empty(FDados.Nome))
        FAlerts.AddError(QStringLiteral("O Nome não foi informado."));
    else if (!MVValid::ValidRazaoSocial(FDados.Nome, true))
        FAlerts.AddError(MVValid::GetErrors());

    // Nothing is chosen when today's month lies outside the list. The lists
    // of the dialog bound what can be chosen there; a value typed elsewhere
    // (the command line) is held to the same lists.
    const bool competenciaValida = CompetenciaNaLista(FDados.Competencia);
    const bool loteValido = LoteNaLista(FDados.Lote);
    if (MVString::Empty(FDados.Competencia))
        FAlerts.AddError(QStringLiteral("A Competência não foi informada."));
    else if (!competenciaValida)
        FAlerts.AddError(QStringLiteral("A Competência informada é inválida: informe um mês de %1 a %2.")
                             .arg(ListaCompetencias().constFirst(), ListaCompetencias().constLast()));
    if (!loteValido)
        FAlerts.AddError(QStringLiteral("O Lote informado é inválido: informe um lote de %1 a %2.")
                             .arg(ListaLotes().constFirst(), ListaLotes().constLast()));
    // The duplicate query runs only with a listed month and batch, since a bad one already has its
    // own alert. The batch goes as a number, so "01" and "1" look for the same row.
    if (competenciaValida && loteValido
        && TOperadoraCompetenciaDAL(FConnectionName)
               .VerificarCompetencia(registroANS, FDados.Competencia, MVString::ToInteger(FDados.Lote)))
        FAlerts.AddError(
            QStringLiteral("Já Existe Competência e Lote Cadastrados com essas Informações"));
    return FAlerts.Count() == 0;
}

bool TNovaCompetencia::CompetenciaNaLista(const QString &competencia)
{
    // Removing the slash first brings "2024/01" and "202401" to the same text before the mask is
    // applied.
    const QString comBarra = MVString::FormatMask(
        TCompetenciaMensal::ExcluirBarra(MVString::Trim(competencia)), TFormatMask::fmTrimestre);
    return ListaCompetencias().contains(comBarra);
}

bool TNovaCompetencia::LoteNaLista(const QString &lote)
{
    const QString texto = MVString::Trim(lote);
    // The length limit refuses "007" although its value is in range. "0" and "61" get past this
    // test and fail the range below.
    if (!MVString::IsNumeric(texto) || texto.size() > 2)
        return false;
    const int numero = texto.toInt();
    return numero >= 1 && numero <= UltimoLote;
}

int TNovaCompetencia::Salvar()
{
    TOperadoraCompetencia competencia;
    // Defaults must come before the setters: called later, they would put the batch back to 0 and
    // the three flags back to "N".
    TOperadoraCompetenciaBLL().GetDefaultValues(competencia);
    const QString registroANS = MVString::Trim(FDados.Operadora_ID);
    competencia.SetOperadora_ID(registroANS);
    competencia.SetCompetencia(TCompetenciaMensal::ExcluirBarra(FDados.Competencia));
    competencia.SetLote(MVString::ToInteger(FDados.Lote));
    competencia.SetIsencaoOnusInclusao(SimNao(FDados.IsencaoOnusInclusao));
    competencia.SetIsencaoOnusAlteracao(SimNao(FDados.IsencaoOnusAlteracao));
    competencia.SetIsencaoOnusVinculacao(SimNao(FDados.IsencaoOnusVinculacao));

    TOperadora operadora;
    operadora.SetOperadora_ID(registroANS);
    operadora.SetNome(FDados.Nome);
    operadora.SetCNPJ(FDados.CNPJ);

    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    // This stands outside the try, so a transaction that did not start throws without a rollback.
    if (!db.transaction())
        throw EMVDatabaseError(db.lastError().text());
    try {
        TOperadoraDAL operadoraDAL(FConnectionName);
        // The operator is written before the competence that carries its key. An operator already
        // registered gets the name and CNPJ of the row.
        if (operadoraDAL.Exists(registroANS))
            operadoraDAL.Update(operadora);
        else
            operadoraDAL.Insert(operadora);
        // Insert stores the new key in this object, which is where the returned value comes from.
        TOperadoraCompetenciaDAL(FConnectionName).Insert(competencia);
        if (!db.commit())
            throw EMVDatabaseError(db.lastError().text());
    } catch (...) {
        // A failed commit also lands here. Rethrowing lets the caller see the original error and
        // not take the save as done.
        db.rollback();
        throw;
    }
    return competencia.OperadoraCompetencia_ID();
}
