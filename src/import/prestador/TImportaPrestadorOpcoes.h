#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The steps of the provider import wizard that need no window: the options
// remembered per operator (the last file and whether it starts with a header
// line), the check of the chosen file, the deletion warning and the messages
// that close a run.
class TImportaPrestadorOpcoes
{
public:
    struct TMensagem {
        QString Titulo;
        QString Texto;
    };

    // A QSqlDatabase left invalid means the default connection.
    explicit TImportaPrestadorOpcoes(
        const QString &operadoraId, const QSqlDatabase &db = QSqlDatabase());

    // Reads the operator's row of OperadoraOpcao; none gives empty options.
    void Carregar();
    QString PastaArqPrestador() const { return FPastaArqPrestador; }
    bool PrimeiraLinhaCabecalho() const { return FPrimeiraLinhaCabecalho; }

    // Remembers the file and the header choice for the operator, creating its
    // options row when it has none. A name longer than the column is not
    // remembered (the header choice still is).
    void Salvar(const QString &nomeArquivo, bool primeiraLinhaCabecalho);

    // The message that keeps the wizard on the file page; none when the file
    // can be imported.
    static std::optional<TMensagem> VerificarArquivo(const QString &nomeArquivo);
    // The existing providers are replaced unless the import continues them.
    static bool ExcluirPrestadores(bool naoExcluirExistentes) { return !naoExcluirExistentes; }
    // Shown on the last page when the providers will be replaced; empty otherwise.
    static QString AvisoExclusao(bool naoExcluirExistentes);
    // After a run that was not cancelled, any error or warning is listed
    // (and the wizard stays open); success is told only without errors.
    static bool MostrarErros(bool cancelado, int erros, int avisos)
    {
        return !cancelado && erros + avisos > 0;
    }
    static bool Sucesso(bool importou, bool cancelado, int erros)
    {
        return importou && !cancelado && erros == 0;
    }

    static TMensagem MensagemSucesso();
    static QString TituloErros()
    {
        return QStringLiteral("Erros de Importação Prestadores de Serviço");
    }
    static QString TituloFalha() { return QStringLiteral("Erro"); }
    static QString TituloProgresso() { return QStringLiteral("Importando Prestador"); }
    static QString TituloDialogoArquivo()
    {
        return QStringLiteral("Arquivo Importação de Prestadores");
    }
    static QString Filtro() { return QStringLiteral("Arquivos de Texto|*.txt;*.csv"); }
    static constexpr int TamanhoPasta = 255;

private:
    QString FOperadora_ID;
    QSqlDatabase FDb;
    QString FPastaArqPrestador;
    bool FPrimeiraLinhaCabecalho = false;
};
