#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The steps of the movement import wizard that need no window: the options
// remembered per operator (folder of the last file, first line is a header),
// the file dialog's filter, the checks of the chosen file, the deletion
// warning, and when the error list is shown.
class TImportaMovimentoOpcoes
{
public:
    enum class TFormato { CSV, XML };

    struct TMensagem
    {
        QString Titulo;
        QString Texto;
    };

    // A QSqlDatabase left invalid means the default connection.
    explicit TImportaMovimentoOpcoes(const QString &operadoraId, const QSqlDatabase &db = QSqlDatabase());

    // Reads the operator's row of OperadoraOpcao; an operator without one
    // gets empty options.
    void Carregar();
    QString PastaArqMovimento() const { return FPastaArqMovimento; }
    bool PrimeiraLinhaCabecalho() const { return FPrimeiraLinhaCabecalho; }

    // Remembers the chosen file's folder and the header choice for the
    // operator, creating its options row when it has none. A folder longer
    // than the column is not remembered (the header choice still is).
    void Salvar(const QString &nomeArquivo, bool primeiraLinhaCabecalho);

    // The open-file dialog's filter ("description|patterns|...").
    static QString Filtro(TFormato formato);
    // The header choice is offered for delimited text only.
    static bool MostrarPrimeiraLinhaCabecalho(TFormato formato) { return formato == TFormato::CSV; }
    // The message that keeps the wizard on the file page; none when the file
    // can be imported.
    static std::optional<TMensagem> VerificarArquivo(const QString &nomeArquivo, TFormato formato);
    // Shown on the last page when the existing movements will be replaced;
    // empty when the import continues the competence's movements.
    static QString AvisoExclusao(bool naoExcluirExistentes);
    // The import replaces the movements unless told to continue them.
    static bool ExcluirDados(bool naoExcluirExistentes) { return !naoExcluirExistentes; }
    // The error list follows a refusal, not a file that did not open nor a cancel.
    static bool MostrarErros(bool importou, bool arquivoAberto, bool cancelado)
    {
        return !importou && arquivoAberto && !cancelado;
    }

    static TMensagem MensagemSucesso();
    static QString TituloErrosCSV() { return QStringLiteral("Erros de Importação Movimento"); }
    static constexpr int TamanhoPasta = 255;

private:
    QString FOperadora_ID;
    QSqlDatabase FDb;
    QString FPastaArqMovimento;
    bool FPrimeiraLinhaCabecalho = false;
};
