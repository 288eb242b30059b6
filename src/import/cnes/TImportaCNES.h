#pragma once

#include "TCNESCodigosVistos.h"
#include "TCNESDecisaoConflito.h"
#include "TCNESErroLinha.h"
#include "TCNESLinhaConflito.h"
#include "TSubject.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>

class TCNESExtratoLayout;
class TCNESExtratoLinha;
class TMVDelimitedTextFile;

// Refreshes the CNES register from an update file: either the eight-field
// file (";"-delimited text, see TCNESConversorLinha) or the national
// establishment extract (see TCNESExtratoLayout), told apart by the extract's
// header line.
//
// The whole update is one transaction: the rows that came from earlier files
// are replaced by the file's rows, the rows the user typed in by hand
// (INCLUSAO_MANUAL "S") never leave the table, and a cancel, a bad line or a
// failure at any point leaves the register exactly as it was.
//
// When the file brings codes the user typed in, the caller decides
// (SetResolvedorConflito for a window that asks, SetDecisaoConflito for a
// fixed answer; without either the manual rows are kept).
//
// The eight-field file is refused once the register holds its last update
// (DataUltimaAtualizacao). The extract stamps the register with its month
// (from the published file name, else from the latest change date in it) and
// an extract older than the register's month is refused (ExtratoAnterior)
// unless forced. Bad lines of the extract are left out, counted and listed
// (Erros); the rest is loaded.
//
// Executar returns false with MSGErro() for what the user must fix (file name,
// no update available, bad lines, an empty file, a cancel) and raises
// EMVException "Ocorreu um erro ao importar a CNES." ... for failures of the
// database or of reading the file.
class TImportaCNES : public TSubject
{
public:
    using TResolvedorConflito
        = std::function<TCNESDecisaoConflito(const QList<TCNESLinhaConflito> &)>;

    // NomeTabela: the register's table ("cnes"), a program constant.
    TImportaCNES(const QString &NomeTabela, const QSqlDatabase &Conn);
    ~TImportaCNES() override;

    bool Executar(const QString &nomeArquivo) { return Executar(nomeArquivo, true); }
    // VerificarVersao: refuse when the register already holds the latest
    // update (an extract: a later month) and record this one; false forces
    // the update, and the eight-field file then leaves the version record
    // alone (an extract always records its month).
    bool Executar(const QString &nomeArquivo, bool VerificarVersao);

    QString MSGErro() const { return FMSGErro; }
    static QString MensagemCancelada()
    {
        return QStringLiteral("Atualização da CNES cancelada. O cadastro não foi alterado.");
    }
    bool TeveConflito() const { return FTeveConflito; }
    bool Cancelado() const { return FCancelado; }
    // The file is the national extract (known once Executar has read its header).
    bool Extrato() const { return FFormato == TFormato::Extrato; }
    // Refused because the extract is older than the update the register holds.
    bool ExtratoAnterior() const { return FExtratoAnterior; }
    // The month of the extract (first day); invalid when it could not be told.
    QDate MesExtrato() const { return FMesExtrato; }

    void SetDecisaoConflito(TCNESDecisaoConflito decisao) { FDecisao = decisao; }
    void SetResolvedorConflito(TResolvedorConflito resolvedor)
    {
        FResolvedor = std::move(resolvedor);
    }
    TCNESDecisaoConflito DecisaoAplicada() const { return FDecisaoAplicada; }

    // The manual rows of the register and the file's rows that share their
    // codes, as last shown to the resolver.
    const QList<TCNESLinhaConflito> &RegistrosInclusoManual() const
    {
        return FvtRegistrosInclusoManual;
    }
    int QuantidadeConflitos() const { return FQuantidadeConflitos; }

    // Bad lines of the last run: the first MaxErrosGuardados in Erros(), all counted.
    const QList<TCNESErroLinha> &Erros() const { return FErros; }
    int QuantidadeErros() const { return FQuantidadeErros; }
    // Rows kept with a value left out (a date of inclusion that is not a
    // date), each with its line: the first MaxErrosGuardados, all counted.
    const QList<TCNESErroLinha> &Avisos() const { return FAvisos; }
    int QuantidadeAvisos() const { return FQuantidadeAvisos; }
    // Rows written from the file (conflicting codes not included).
    int RegistrosGravados() const { return FRegistrosGravados; }
    // Lines skipped because their code came earlier in the file.
    int LinhasRepetidas() const { return FLinhasRepetidas; }

    // The date the latest update file carries; a register stamped with it
    // (or later) takes no further file unless forced.
    static QDate DataUltimaAtualizacao() { return QDate(2017, 3, 1); }

    static constexpr int MaxErrosGuardados = 1000;
    static constexpr int TamanhoBloco = 300;

private:
    enum class TLeitura { Concluida, Cancelada, ComErros, Vazia, NaoAberto };
    enum class TFormato { OitoCampos, Extrato };

    void Reiniciar(const QString &nomeArquivo, bool verificarVersao);
    bool NomeArquivoValido();
    bool AtualizacaoDisponivel();
    QDate UltimaAtualizacao();
    bool DetectarFormato();
    bool MesDoExtratoAceito();
    bool Importar();
    TLeitura LerArquivoOitoCampos();
    TLeitura LerExtrato();
    void TratarLinhaExtrato(const TCNESExtratoLayout &layout, TCNESExtratoLinha &campos,
        int numeroLinha, const QString &linha);
    void Receber(const TCNESRegistro &registro, int numeroLinha);
    void CarregarRegistrosManuais();
    void ExcluirRegistrosDoArquivo();
    void PrepararInsert();
    TLeitura LerArquivo(TMVDelimitedTextFile &arquivo);
    bool TratarLinha(TMVDelimitedTextFile &arquivo, const QString &linha);
    void GuardarConflito(const TCNESRegistro &registro, int numeroLinha);
    void Inserir(const TCNESRegistro &registro, int numeroLinha);
    bool ResolverConflitos();
    void SubstituirRegistrosManuais();
    void RegistrarVersao();
    void AdicionarErro(int numeroLinha, const QString &linha, const QString &mensagem);
    void AdicionarAviso(int numeroLinha, const QString &linha, const QString &mensagem);
    void Progresso(int posicao);
    QString MensagemErros() const;
    QString MensagemArquivoVazio() const;
    QString MensagemLinhasIgnoradas() const;
    [[noreturn]] void ErroGravacao(const QSqlQuery &query, int numeroLinha) const;
    QString Sql(const QString &text) const;

    QSqlDatabase FConn;
    QString FNomeTabela;
    QString FNomeArquivo;
    bool FVerificarAtualizacao = true;
    QString FMSGErro;
    bool FTeveConflito = false;
    bool FCancelado = false;
    int FCount = 0;
    TCNESCodigosVistos FslCNES;
    std::unique_ptr<QSqlQuery> FdsInsert;
    QList<TCNESLinhaConflito> FvtRegistrosInclusoManual;
    QHash<QString, int> FIndiceManual; // code -> row of FvtRegistrosInclusoManual
    int FQuantidadeConflitos = 0;

    TCNESDecisaoConflito FDecisao = TCNESDecisaoConflito::Manter;
    TCNESDecisaoConflito FDecisaoAplicada = TCNESDecisaoConflito::Manter;
    TResolvedorConflito FResolvedor;

    QList<TCNESErroLinha> FErros;
    int FQuantidadeErros = 0;
    QList<TCNESErroLinha> FAvisos;
    int FQuantidadeAvisos = 0;
    int FRegistrosGravados = 0;
    int FLinhasRepetidas = 0;
    int FLinhasDeDados = 0;

    TFormato FFormato = TFormato::OitoCampos;
    QString FCabecalho;
    QDate FMesExtrato;
    QDate FUltimaAlteracaoExtrato; // latest DT_ATUALIZACAO read, for a file renamed
    bool FExtratoAnterior = false;
};
