#pragma once

#include "engine/IValidaDadosFonte.h"
#include "movimento/Tmovimento.h"

#include <QSqlDatabase>

// The validation's data asked of the database movement by movement, as the
// validation screen has always done: the competence per movement, the links
// of each movement, each linked plan, and the CNES register entry by entry.
// The reference the set-based reading (TValidaDadosCarga) must agree with.
class TFontePorMovimento : public IValidaDadosFonte
{
public:
    TFontePorMovimento(int OperadoraCompetencia_ID, const QSqlDatabase &cnes);

    int OperadoraCompetencia_ID() const override { return FOperadoraCompetencia_ID; }
    QString Competencia() const override;
    bool MarcouIsencaoOnus(const QString &TipoMovimento_ID) const override;
    int TotalMovimentos() const override { return static_cast<int>(FMovimentos.size()); }
    bool ProximoMovimento(Tmovimento &movimento) override;
    // Every movement of the competence, in the order they are handed out.
    const QList<Tmovimento> &Movimentos() const { return FMovimentos; }
    QList<int> Vinculos(int Movimento_ID) const override;
    TPlanoModel Plano(int Plano_ID) const override;
    bool CNESDisponivel() const override { return FCNES.isValid() && FCNES.isOpen(); }
    std::optional<TValidaDadosCNESEntrada> BuscarCNES(const QString &CNES) const override;
    QStringList CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const override;

    // Statements sent by the calls above.
    int Consultas() const { return FConsultas; }

private:
    int FOperadoraCompetencia_ID;
    QSqlDatabase FCNES;
    QList<Tmovimento> FMovimentos;
    qsizetype FProximo = 0;
    mutable int FConsultas = 0;
};
