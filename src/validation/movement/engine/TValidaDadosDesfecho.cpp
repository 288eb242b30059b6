#include "TValidaDadosDesfecho.h"

#include "MVEnvironment.h"

TValidaDadosDesfecho TValidaDadosDesfecho::Avaliar(
    int erros, int avisos, bool cancelado, bool ocorreuErro, bool automatico)
{
    TValidaDadosDesfecho desfecho;
    desfecho.FErro = erros;
    desfecho.FAviso = avisos;

    if (erros == 0 && avisos == 0 && !cancelado && !ocorreuErro && !automatico) {
        desfecho.Mensagem = QStringLiteral("Não foram encontrados erros.");
        desfecho.TituloMensagem = QStringLiteral("Validação Concluída");
    }

    if (erros > 0) {
        desfecho.Mensagem = QStringLiteral("Existem erros que impedem a geração do XML.")
            + MVEnvironment::NewLine() + QStringLiteral("Você deverá corrigir estes erros antes.");
        desfecho.TituloMensagem = QStringLiteral("Validação Movimento");
        desfecho.FErro = 1;
        desfecho.BotaoCancelar = true;
        desfecho.Resultado = false;
    } else if (ocorreuErro) {
        // A run that broke off checked only part of the movements: it must
        // not pass for a clean one (its own message was shown by the run).
        desfecho.FErro = 1;
        desfecho.Resultado = false;
    } else if (automatico || avisos == 0) {
        desfecho.Resultado = true;
    } else {
        // Manual mode with warnings: the list stays on screen.
        desfecho.FErro = 1;
        desfecho.Resultado = false;
    }
    return desfecho;
}
