#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The steps of the plan import wizard that need no window: the file
// remembered per operator, the check of the chosen file and the messages
// that close a run.
class TImportaPlanoOpcoes
{
public:
    struct TMensagem {
        QString Titulo;
        QString Texto;
    };

    // A QSqlDatabase left invalid means the default connection.
    explicit TImportaPlanoOpcoes(
        const QString &operadoraId, const QSqlDatabase &db = QSqlDatabase());

    // Reads the operator's row of OperadoraOpcao; none gives an empty name.
    void Carregar();
    QString PastaArqPlano() const { return FPastaArqPlano; }
    // Remembers the file for the operator, creating its options row when it
    // has none. A name longer than the column is not remembered.
    void Salvar(const QString &nomeArquivo);

    // The message that keeps the wizard on the file page; none when the file
    // can be imported.
    static std::optional<TMensagem> VerificarArquivo(const QString &nomeArquivo);
    // The rejected lines are listed after a run that was not cancelled.
    static bool MostrarErros(bool importou, bool cancelado, int erros)
    {
        return !importou && !cancelado && erros > 0;
    }

    static TMensagem MensagemSucesso();
    static QString TituloErros() { return QStringLiteral("Erros de Importação"); }
    static QString TituloFalha() { return QStringLiteral("Erro"); }
    static QString TituloProgresso() { return QStringLiteral("Importando Plano"); }
    static QString TituloDialogoArquivo() { return QStringLiteral("Arquivo Importação do plano"); }
    static QString Filtro() { return QStringLiteral("Arquivos de Texto|*.txt;*.csv"); }
    static constexpr int TamanhoPasta = 255;

private:
    QString FOperadora_ID;
    QSqlDatabase FDb;
    QString FPastaArqPlano;
};
