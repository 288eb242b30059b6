#pragma once

#include "TQBFWOutcome.h"

#include <QString>
#include <QStringList>

#include <functional>

// The non-visual half of the database maintenance screen ("Manutenção de
// Banco de Dados"): checking the chosen name, the confirmation asked when
// the chosen file is the open one, and the compaction or repair itself with
// the texts of the follow-up memo and of the closing message box.
class TQBFWManutencao
{
public:
    enum class TOperacao { Compactar, Reparar };

    // Empty name: "Deve ser informado o nome do banco de dados"; a file that
    // does not exist: "O banco de dados informado é inválido. Informado:" +
    // line break + name. Title "Atenção".
    // A server database: MensagemServidor.
    static TQBFWOutcome ValidarNome(const QString &databaseName);
    static QString MensagemServidor();

    // The question to ask (Yes/No) when the file is the open database; empty
    // otherwise. PerguntaTitulo: "Compactar Banco" / "Reparar Banco".
    static QString Pergunta(const QString &databaseName, TOperacao operacao);
    static QString PerguntaTitulo(TOperacao operacao);

    struct TResultado
    {
        // "Mensagens de acompanhamento" as the screen shows them: the first
        // line, what happened in a few Portuguese sentences, the closing line.
        QStringList Memo;
        // Everything the utilities printed, for whoever wants to read it.
        QStringList Registro;
        TQBFWOutcome Final;   // the message box shown at the end
        bool Accepted = false; // the screen closes as accepted
    };
    // Runs the operation (after ValidarNome and, when asked, the user's yes).
    static TResultado Executar(const QString &databaseName, TOperacao operacao,
                               const std::function<void()> &onWait = {});

    // The utilities' output in a few sentences: the sizes before and after a
    // compaction, or what the repair reported.
    static QStringList Resumo(TOperacao operacao, const QStringList &registro, qint64 bytesAntes, qint64 bytesDepois);
};
