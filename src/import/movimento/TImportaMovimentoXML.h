#pragma once

#include "TMovimentoXMLBloco.h"
#include "TMovimentoXMLErros.h"
#include "TSubject.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TmovimentoBLL;
class TMovimentoImportacaoConsultas;
class TMovimentoImportacaoGravacao;
class TMovimentoXMLLeitor;
struct TMovimentoXMLEvento;

// Imports one RPS request file (".RPI", ".RPA", ".RPE", ".RPV", written by
// this system or by another program) into the current competence: every
// provider block becomes a movement with its plan links.
//
// The whole import is one transaction on the default connection: the
// deletion of the competence's movements (ExcluirDados), the rules' queries
// and the storing. Nothing is stored unless the whole file passes; every
// problem of the file is listed in tbErroImportacao(). A refused file, a
// cancel or a failure leaves the database exactly as it was.
//
// ImportarArquivo returns true when the file was stored; false when it was
// refused (error rows) or cancelled (Cancelado()). Failures (unreadable or
// malformed file, a value that does not convert, a database error) raise
// EMVException with their text + CR LF CR LF + "TAG: " + the element last
// seen.
//
// The current operator and competence come from the application variables
// "Operadora_ID" and "OperadoraCompetencia_ID" unless given to the constructor.
class TImportaMovimentoXML : public TSubject
{
public:
    TImportaMovimentoXML();
    TImportaMovimentoXML(const QString &operadoraId, int operadoraCompetenciaId);
    ~TImportaMovimentoXML() override;

    bool ExcluirDados() const { return FExcluirDados; }
    void SetExcluirDados(bool value) { FExcluirDados = value; }

    bool ImportarArquivo(const QString &nomeArquivo);

    const TMVMemTable &tbErroImportacao() const { return FErros.Tabela(); }
    const TMovimentoXMLErros &Erros() const { return FErros; }
    bool TemErro() const { return FTemErro; }
    bool Cancelado() const { return FCancelado; }
    // Movements and plan links stored by the last successful import.
    int QuantidadeMovimentos() const { return FQuantidadeGravada; }
    int QuantidadeVinculos() const { return FQuantidadeVinculos; }

    static constexpr int TamanhoLote = 300;

private:
    struct TVinculo {
        int Movimento_ID;
        int Plano_ID;
    };

    void Reiniciar();
    bool Importar(const QString &nomeArquivo);
    bool LerArquivo(TMovimentoXMLLeitor &leitor);
    void TratarInicio(const TMovimentoXMLEvento &evento);
    void TratarFim(const TMovimentoXMLEvento &evento, const TMovimentoXMLLeitor &leitor);
    void AplicarValor(const QString &nome, const QString &valor);
    bool ConcluirBloco();
    bool VerificarBloco();
    QStringList ChecagensDoArquivo(const Tmovimento &m) const;
    void AceitarBloco();
    void AdicionarMovimento();
    void VincularPlanos(int movimentoId);
    bool Gravar();
    void AdicionarErro(const QString &texto);
    bool Notificar();
    void Progresso(qint64 posicao, qint64 maximo);
    static QString ChaveMovimento(const Tmovimento &m);

    std::optional<QString> FOperadoraFixa;
    std::optional<int> FCompetenciaFixa;
    QString FOperadora_ID;
    int FOperadoraCompetencia_ID = 0;
    bool FExcluirDados = false;
    QSqlDatabase FDb;

    QString FElementName;
    QStringList FAbertos; // open elements, lower case, outermost first
    QString FNossoNumero;
    QString FIsencaoOnus;
    TMovimentoXMLBloco FBloco;
    int FMovimentoID = 0;
    int FProximoID = 0;
    bool FTemErro = false;
    bool FCancelado = false;
    int FBlocosLidos = 0;
    qint64 FEscala = 1;

    QList<Tmovimento> FtbTemp;                // accepted movements
    QHash<QString, int> FIndiceAceitos;      // identification -> row of FtbTemp
    QList<TVinculo> FtbVinculo;              // links to store
    QHash<QPair<int, int>, bool> FVinculados; // links already listed
    TMovimentoXMLErros FErros;
    int FQuantidadeGravada = 0;
    int FQuantidadeVinculos = 0;

    std::unique_ptr<TmovimentoBLL> FRegras;
    std::unique_ptr<TMovimentoImportacaoConsultas> FConsultas;
};
