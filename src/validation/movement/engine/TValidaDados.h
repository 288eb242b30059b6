#pragma once

#include "IValidaDadosFonte.h"
#include "TSubject.h"
#include "TValidaDadosLinha.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <exception>
#include <functional>

class TTap;
class TmovimentoBLL;

// The movement validation of a competence, without windows: every movement
// goes through the field rules (TmovimentoBLL::IsValid), the cross-check
// with the CNES register, the rules of its kind and the plan fee table, and
// each problem becomes a row of Dataset(), counted as an error or a warning.
//
// The data are read in a few set-based queries (TValidaDadosCarga), a chunk
// of movements at a time. Observers see the position per movement and may
// cancel; a cancelled run leaves an empty list and zero counters. Validar never
// raises: an unexpected failure ends the run with OcorreuErro() and
// MensagemErro(), keeping the rows found until then.
class TValidaDados : public TSubject
{
public:
    // cnes: the connection to the CNES register; when it is invalid or not
    // open the cross-check is left out.
    TValidaDados(int OperadoraCompetencia_ID, const QSqlDatabase &cnes);
    // Runs on data the caller provides (which it keeps owning).
    explicit TValidaDados(IValidaDadosFonte &fonte);
    ~TValidaDados() override;

    void Validar();
    // Rows go to the destination as they are found instead of into
    // Dataset(), so that a front end can write them out without holding the
    // whole list (the counters still count them). A cancelled run leaves the
    // rows already given: the destination drops them.
    void SetDestino(std::function<void(const TValidaDadosLinha &)> destino) { FDestino = std::move(destino); }

    const QList<TValidaDadosLinha> &Dataset() const { return FDataset; }
    // Appends a row for the movement: TipoAlerta 0 counts an error, 1 a warning.
    void AddGeneric(
        int Tipo, const QString &Erro, const Tmovimento &Movimento, const QString &Descricao);
    int GetErrorsCount() const { return FErrors; }
    int GetAlertsCount() const { return FAlerts; }
    // Empties the list and both counters.
    void ClearDataset();

    bool Cancelado() const { return FCancelar; }
    bool OcorreuErro() const { return FOcorreuErro; }
    // The text to show after an unexpected failure (empty otherwise).
    QString MensagemErro() const { return FMensagemErro; }
    // Movements of the competence (known once the run has read them).
    int TotalMovimentos() const { return FTotalMovimentos; }
    // Whether the CNES register took part in the last run.
    bool CNESVerificado() const { return FCNESVerificado; }
    // Year and month of the competence, "YYYYMM" (known once the run has read it).
    QString Competencia() const { return FCompetencia; }

    static QString MensagemCancelado()
    {
        return QStringLiteral("O processo de validação foi cancelado !");
    }
    static QString TituloCancelado() { return QStringLiteral("Cancelado"); }
    static QString TituloErroInesperado() { return QStringLiteral("Erro"); }
    static QString MensagemErroInesperado(const std::exception &erro);

private:
    void Executar(IValidaDadosFonte &fonte);
    void Notificar(int posicao);
    void ValidarMovimento(const Tmovimento &movimento, const IValidaDadosFonte &fonte,
        TmovimentoBLL &regras, TTap &tap);
    void RegrasCampos(const Tmovimento &movimento, TmovimentoBLL &regras);
    void CruzamentoCNES(const Tmovimento &movimento, const IValidaDadosFonte &fonte);
    void DataInicio(const Tmovimento &movimento);
    void Vinculacao(const Tmovimento &movimento, const IValidaDadosFonte &fonte);
    void QuadroTAP(const Tmovimento &movimento, const QString &tipo, const IValidaDadosFonte &fonte,
        TTap &tap);

    int FOperadoraCompetencia_ID = 0;
    QSqlDatabase FConnCNES;
    IValidaDadosFonte *FFonte = nullptr;
    std::function<void(const TValidaDadosLinha &)> FDestino;

    QList<TValidaDadosLinha> FDataset;
    int FErrors = 0;
    int FAlerts = 0;
    bool FCancelar = false;
    bool FOcorreuErro = false;
    QString FMensagemErro;
    QString FCompetencia;
    QDate FUltimoDiaCompetencia;
    int FTotalMovimentos = 0;
    bool FCNESVerificado = false;
};
