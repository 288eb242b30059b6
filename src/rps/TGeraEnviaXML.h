#pragma once

#include "TGeraEnviaXMLTipos.h"
#include "TGerarXMLRPS.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>
#include <optional>

// The steps of "Gerar o Arquivo XML" that need no window: the summary of
// what will be written, the output folder check, the generation settings of
// the options row, the call of the RPS writer with its success message, and
// the decision about the regulator's PTA program. The screen and the command
// line drive the same steps; the movement validation and the schema check
// are engines of their own that the front end runs around them.
//
// The operator and competence default to the application variables
// "Operadora_ID" and "OperadoraCompetencia_ID"; an invalid database handle
// means the registry's default connection.
class IObserver;

class TGeraEnviaXML
{
public:
    explicit TGeraEnviaXML(const QString &operadoraId = TGerarXMLRPS::OperadoraAtual(),
        int operadoraCompetenciaId = TGerarXMLRPS::OperadoraCompetenciaAtual(),
        const QSqlDatabase &db = QSqlDatabase());

    // One row per movement kind of the code table, by TipoMovimento_ID
    // (A, E, I, V), with the competence's count, then "TOTAL" with the sum:
    // always five rows.
    QList<TResumoMovimento> Resumo() const;
    // "###,###,##0": 1234567 gives "1.234.567".
    static QString FormatarQuantidade(int quantidade);

    // The options row (Opcao_ID 1); the defaults when it is missing.
    TGeraEnviaXMLOpcoes LerOpcoes() const;
    // Stores the two check boxes ("S"/"N") and the folder in the options
    // row, creating the row for the current operator and competence when it
    // is missing. A folder too long for its column leaves the stored one.
    // Another process saving the row at the same moment does not fail it:
    // the save is made again in a new transaction.
    void LembrarOpcoes(bool abrirPTA, bool validaXMLGeracao, const QString &pastaXML) const;

    // Nothing when the folder can be used; otherwise the message that stops
    // generation (empty after trimming, or not an existing folder).
    static std::optional<TMensagemGeracao> VerificarPasta(const QString &pasta);
    // The warning shown when GERAR_XML_SEM_VALIDAR switches the validation off.
    static TMensagemGeracao AvisoSemValidar();

    // Runs the RPS writer on the folder and returns the files written, in
    // creation order (none when the competence has no movement). Write and
    // database errors raise (EMVFileError, EMVDatabaseError, EMVException),
    // a cancel EMVCanceled; no file is left then. The writer's notices (a
    // moment moved on because its names were taken) go to `avisos`.
    QStringList GerarArquivos(const QString &pasta, QStringList *avisos = nullptr) const;
    // "Os arquivos foram gerados com sucesso." + the paths; nothing when no
    // file was written.
    static std::optional<TMensagemGeracao> MensagemSucesso(const QStringList &arquivos);

    // PastaPTA + "/PTA.exe" (so "/PTA.exe" for an empty folder).
    static QString CaminhoPTA(const QString &pastaPTA);
    // The program the folder holds, first found of: a native launcher
    // ("PTA.sh", or "PTA" when executable; a launcher without the execute
    // permission runs through /bin/sh), "PTA.jar" (through java -jar, java
    // given or looked for in PATH) and "PTA.exe" (through the desktop). The
    // program starts in the folder. None: the message with CaminhoPTA.
    static TPTADecisao DecidirPTA(const QString &pastaPTA);
    static TPTADecisao DecidirPTA(const QString &pastaPTA, const QString &java);

    // Generation as one call, for the command line ("gerar --pasta DIR
    // [--sem-validar]"): the folder check, then the writer, then the folder
    // remembered in the options row (the two check boxes keep their stored
    // values). The movement validation is the caller's: it runs it unless
    // the options or the user dispense with it, does not call this when it
    // found errors, and says here which of the two happened; when the
    // options dispensed with it the warning comes first among the messages.
    TGeracaoResultado Gerar(const QString &pasta, TValidacaoGeracao validacao) const;

    // The clock of the file names (tests give a fixed one).
    void SetRelogio(std::function<QDateTime()> relogio) { FRelogio = std::move(relogio); }
    // Follows the writer's progress and may cancel it.
    void SetObserver(IObserver *observer) { FObserver = observer; }

private:
    void GravarOpcoes(bool abrirPTA, bool validaXMLGeracao, const QString &pastaXML) const;

    QString FOperadora_ID;
    int FOperadoraCompetencia_ID = 0;
    QSqlDatabase FDb;
    std::function<QDateTime()> FRelogio;
    IObserver *FObserver = nullptr;
};
