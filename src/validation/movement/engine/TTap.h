#pragma once

#include <QString>

class Tmovimento;
class TPlanoModel;

// The plan fee table ("Quadro TAP"): whether a provider may be linked to a
// plan, and on what condition (TAP payment or a declaration of exemption),
// from the plan's segmentation and beneficiaries, the provider's
// classification and its urgency/emergency service. One object checks many
// movements and plans in turn; each VerificarTabela starts afresh.
class TTap
{
public:
    // The plan's row of the table (0 to 6).
    enum TLinha {
        lnNenhuma = 0,
        lnHospitalarComBenef,
        lnHospitalarSemBenef,
        lnSCPA,
        lnAmbulatorialComBenef,
        lnAmbulatorialSemBenef,
        lnOdontologico
    };

    // The competence's exemption declaration for the movement's kind, set by
    // the caller before checking that movement's plans.
    bool FMarcouIsencaoOnus = false;

    // True when the link is allowed. Loads the plan from the working file;
    // a plan that is not there raises EMVException.
    bool VerificarTabela(const Tmovimento &Movimento, int Plano_ID);
    // The same with a plan already read.
    bool VerificarTabela(const Tmovimento &Movimento, const TPlanoModel &Plano);

    // The detail of the last refusal (every line ended by a line break).
    QString GetErros() const { return FErro; }
    // The title of the last refusal.
    QString GetTituloErro() const { return FTituloErro; }
    int GetLinhaQuadro() const { return FLinhaQuadro; }
    bool GetIsencaoOnus() const { return FIsencaoOnus; }
    bool GetRecolhimentoTap() const { return FRecolhimentoTap; }
    bool GetNaopodeVincular() const { return FNaopodeVincular; }

    // The plan's row, conditions evaluated in order, a later match overriding
    // an earlier one; an SCPA plan stops the evaluation.
    static int LinhaDoPlano(const TPlanoModel &Plano);
    // The text of a row of the table (empty for row 0).
    static QString TextoLinha(int linha);

private:
    void MarcarExigencia(bool hospitalar, const QString &urgencia);
    void MontarErro(const Tmovimento &Movimento, const TPlanoModel &Plano);

    int FLinhaQuadro = lnNenhuma;
    bool FIsencaoOnus = false;
    bool FRecolhimentoTap = false;
    bool FNaopodeVincular = false;
    QString FTituloErro;
    QString FErro;
};
