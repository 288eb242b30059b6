#pragma once

#include "IValidaDadosFonte.h"
#include "lib/TConsultasRegrasCarregadas.h"
#include "movimento/Tmovimento.h"
#include "plano/TPlanoModel.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>

#include <functional>
#include <map>
#include <memory>

class TMVColumnMap;
class TMVQuery;
class QSqlQuery;

// The data of one competence's validation, read with a handful of set-based
// statements and handed out in chunks of TamanhoLote movements, so that the
// memory a run takes does not grow with the competence:
//
// - once, when loading: the competence, the plans its movements link, the
//   municipality register, the identifications held by more than one movement
//   (the duplicate rule) and the count of movements;
// - per chunk: the movements (one cursor, by kind then key), their plan links
//   (a second cursor in the same order) and the CNES register's entries of the
//   chunk's codes and of its CNPJs (IN lists of at most TamanhoLote bound
//   parameters).
//
// A register without the CNPJ index (one the upgrade could not reach) is
// asked for the CNPJs of the whole competence once, when loading, as the
// index is what makes a look-up per chunk cheap.
//
// The CNES register is consulted through the connection given (the registry's
// "cnes" connection in the program); an invalid or closed one leaves the CNES
// cross-check out.
class TValidaDadosCarga : public IValidaDadosFonte
{
public:
    static constexpr int TamanhoLote = 500;
    // Up to this many CNPJs are looked up with an IN list; more are found by
    // one read of the register filtered in memory.
    static constexpr int LimiteCNPJEmLista = 32;

    TValidaDadosCarga(int OperadoraCompetencia_ID, const QSqlDatabase &cnes,
        int tamanhoLote = TamanhoLote, int limiteCNPJEmLista = LimiteCNPJEmLista);
    ~TValidaDadosCarga() override;

    // Reads what the whole run needs and the first chunk; EMVException when
    // the competence does not exist, EMVDatabaseError when a query fails.
    void Carregar();
    // Statements sent to the CNES register since Carregar.
    int ConsultasCNES() const { return FConsultasCNES; }

    int OperadoraCompetencia_ID() const override { return FOperadoraCompetencia_ID; }
    QString Competencia() const override { return FCompetencia; }
    bool MarcouIsencaoOnus(const QString &TipoMovimento_ID) const override;
    int TotalMovimentos() const override { return FTotalMovimentos; }
    bool ProximoMovimento(Tmovimento &movimento) override;
    QList<int> Vinculos(int Movimento_ID) const override { return FVinculos.value(Movimento_ID); }
    TPlanoModel Plano(int Plano_ID) const override;
    bool CNESDisponivel() const override;
    std::optional<TValidaDadosCNESEntrada> BuscarCNES(const QString &CNES) const override;
    QStringList CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const override;
    // The municipality register and the competence's repeated movement
    // identifications, so that the rules ask nothing per movement.
    IConsultasRegras *ConsultasRegras() override { return &FConsultasRegras; }

    // Text as the database compares it: trailing blanks do not count.
    static QString ChaveTexto(const QString &value);

private:
    void CarregarCompetencia();
    void ContarMovimentos();
    void CarregarPlanos();
    void AbrirCursores();
    // The next chunk of movements with their links and CNES entries; false
    // when the competence has no more.
    bool LerLote();
    void LerVinculosDoLote();
    void CarregarCNESDoLote();
    void CarregarCNESPorCNPJ();
    void CarregarCNESPorCNPJDoLote();
    // The chunk's distinct non-empty values, in the chunk's order.
    QStringList DistintosDoLote(const std::function<QString(const Tmovimento &)> &valor) const;
    void GuardarPorCNPJ(const TValidaDadosCNESEntrada &entrada);
    bool RegistroTemIndiceCNPJ();
    // The movements the CNPJ cross-check may ask about: a CNPJ, a CNES and a
    // municipality.
    static bool EntraNoCruzamentoCNPJ(const Tmovimento &movimento);
    QStringList CNPJsParaCruzamento();
    // Runs "select CNES, CNPJ, Municipio_ID from CNES where <coluna> in (...)"
    // once per chunk of values and hands every row to guardar.
    template <class TGuardar>
    void ConsultarCNES(const char *coluna, const QStringList &valores, TGuardar guardar);
    QSqlQuery &ConsultaCNES(const char *coluna);
    // One read of every register entry with a CNPJ and a municipality,
    // keeping those whose CNPJ is one of cnpjs.
    template <class TGuardar> void VarrerCNESPorCNPJ(const QSet<QString> &cnpjs, TGuardar guardar);

    int FOperadoraCompetencia_ID;
    QSqlDatabase FCNES;
    int FTamanhoLote;
    int FLimiteCNPJEmLista;
    int FConsultasCNES = 0;
    bool FCNPJIndexado = false;

    QString FCompetencia;
    QHash<QString, bool> FIsencaoOnus; // by kind
    int FTotalMovimentos = 0;
    QHash<int, TPlanoModel> FPlanos;
    QHash<QPair<QString, int>, QStringList> FCNESPorCNPJMunicipio;
    TConsultasRegrasCarregadas FConsultasRegras;

    // The chunk being handed out.
    std::unique_ptr<TMVQuery> FCursorMovimentos;
    std::unique_ptr<TMVColumnMap> FColunasMovimento;
    std::unique_ptr<TMVQuery> FCursorVinculos;
    QList<Tmovimento> FLote;
    qsizetype FProximoDoLote = 0;
    QHash<int, QList<int>> FVinculos;
    QHash<QString, TValidaDadosCNESEntrada> FCNESPorCodigo;
    std::map<QByteArray, std::unique_ptr<QSqlQuery>> FConsultasCNESPreparadas;
};
