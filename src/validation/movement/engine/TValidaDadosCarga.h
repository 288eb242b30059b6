#pragma once

#include "IValidaDadosFonte.h"
#include "lib/TConsultasRegrasCarregadas.h"
#include "movimento/Tmovimento.h"
#include "plano/TPlanoModel.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>

// The data of one competence's validation read at once: one query each for
// the competence, its movements, their plan links and the linked plans, and
// for the CNES register only the entries whose codes (and CNPJs) the
// competence's movements carry, bound in chunks of at most TamanhoLote
// parameters. Everything else is answered from memory.
//
// The CNES register is consulted through the connection given (the
// registry's "cnes" connection in the program); an invalid or closed one
// leaves the CNES cross-check out.
class TValidaDadosCarga : public IValidaDadosFonte
{
public:
    static constexpr int TamanhoLote = 500;
    // Up to this many CNPJs are looked up with an IN list; more are found by
    // one read of the register filtered in memory.
    static constexpr int LimiteCNPJEmLista = 32;

    TValidaDadosCarga(int OperadoraCompetencia_ID, const QSqlDatabase &cnes,
        int tamanhoLote = TamanhoLote, int limiteCNPJEmLista = LimiteCNPJEmLista);

    // Reads everything; EMVException when the competence does not exist,
    // EMVDatabaseError when a query fails.
    void Carregar();
    // Statements sent to the CNES register by the last Carregar.
    int ConsultasCNES() const { return FConsultasCNES; }

    int OperadoraCompetencia_ID() const override { return FOperadoraCompetencia_ID; }
    QString Competencia() const override { return FCompetencia; }
    bool MarcouIsencaoOnus(const QString &TipoMovimento_ID) const override;
    const QList<Tmovimento> &Movimentos() const override { return FMovimentos; }
    QList<int> Vinculos(int Movimento_ID) const override { return FVinculos.value(Movimento_ID); }
    TPlanoModel Plano(int Plano_ID) const override;
    bool CNESDisponivel() const override;
    std::optional<TValidaDadosCNESEntrada> BuscarCNES(const QString &CNES) const override;
    QStringList CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const override;
    // The municipality register and the competence's movement
    // identifications, so that the rules ask nothing per movement.
    IConsultasRegras *ConsultasRegras() override { return &FConsultasRegras; }

    // Text as the database compares it: trailing blanks do not count.
    static QString ChaveTexto(const QString &value);

private:
    void CarregarCompetencia();
    void CarregarMovimentos();
    void CarregarPlanos();
    void CarregarCNES();
    void CarregarCNESPorCNPJ();
    // Runs "select CNES, CNPJ, Municipio_ID from CNES where <coluna> in (...)"
    // once per chunk of values and hands every row to guardar.
    template <class TGuardar>
    void ConsultarCNES(const char *coluna, const QStringList &valores, TGuardar guardar);
    // One read of every register entry with a CNPJ and a municipality,
    // keeping those whose CNPJ is one of cnpjs.
    template <class TGuardar> void VarrerCNESPorCNPJ(const QSet<QString> &cnpjs, TGuardar guardar);

    int FOperadoraCompetencia_ID;
    QSqlDatabase FCNES;
    int FTamanhoLote;
    int FLimiteCNPJEmLista;
    int FConsultasCNES = 0;

    QString FCompetencia;
    QHash<QString, bool> FIsencaoOnus; // by kind
    QList<Tmovimento> FMovimentos;
    QHash<int, QList<int>> FVinculos;
    QHash<int, TPlanoModel> FPlanos;
    QHash<QString, TValidaDadosCNESEntrada> FCNESPorCodigo;
    QHash<QPair<QString, int>, QStringList> FCNESPorCNPJMunicipio;
    TConsultasRegrasCarregadas FConsultasRegras;
};
