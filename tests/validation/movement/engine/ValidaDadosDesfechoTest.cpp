/*
 * Pins down how the counters and the mode of a validation run become its outcome. A table of input
 * combinations goes through Avaliar, which takes plain values, so neither a database nor a run is
 * needed. A second test fixes the wording of the success and error messages, since the table
 * checks only whether a message is present.
 */
#include "engine/TValidaDadosDesfecho.h"

#include <gtest/gtest.h>

namespace
{

struct TCaso {
    const char *Nome;
    int Erros;
    int Avisos;
    bool Cancelado;
    bool OcorreuErro;
    bool Automatico;
    bool Resultado;
    int FErro;
    const char *Titulo; // "" when no message
    bool BotaoCancelar;
};

// The rows fix the precedence: errors bring the "Validação Movimento" message even when a failure
// followed, while a cancel or a failure without errors brings none. Warnings alone fail a manual
// run (FErro 1) but let an automatic one pass (FErro 0).
const TCaso Casos[] = {
    { "manual limpo", 0, 0, false, false, false, true, 0, "Validação Concluída", false },
    { "automático limpo", 0, 0, false, false, true, true, 0, "", false },
    { "manual com erros", 3, 0, false, false, false, false, 1, "Validação Movimento", true },
    { "automático com erros e avisos", 2, 5, false, false, true, false, 1, "Validação Movimento",
        true },
    { "manual só com avisos", 0, 4, false, false, false, false, 1, "", false },
    { "automático só com avisos", 0, 4, false, false, true, true, 0, "", false },
    { "manual cancelado", 0, 0, true, false, false, true, 0, "", false },
    { "automático cancelado", 0, 0, true, false, true, true, 0, "", false },
    { "automático interrompido por falha", 0, 0, false, true, true, false, 1, "", false },
    { "manual interrompido por falha", 0, 2, false, true, false, false, 1, "", false },
    { "falha depois de erros", 1, 0, false, true, true, false, 1, "Validação Movimento", true },
};

} // namespace

TEST(ValidaDadosDesfechoTest, ResultadoPorContadoresEModo)
{
    for (const auto &caso : Casos) {
        SCOPED_TRACE(caso.Nome);
        const auto desfecho = TValidaDadosDesfecho::Avaliar(
            caso.Erros, caso.Avisos, caso.Cancelado, caso.OcorreuErro, caso.Automatico);
        EXPECT_EQ(desfecho.Resultado, caso.Resultado);
        EXPECT_EQ(desfecho.FErro, caso.FErro);
        EXPECT_EQ(desfecho.FAviso, caso.Avisos);
        EXPECT_EQ(desfecho.TituloMensagem, QString::fromUtf8(caso.Titulo));
        // Title and text come together or not at all.
        EXPECT_EQ(desfecho.Mensagem.isEmpty(), QString::fromUtf8(caso.Titulo).isEmpty());
        EXPECT_EQ(desfecho.BotaoCancelar, caso.BotaoCancelar);
        // "Continuar >>" lets the generation go on exactly when the run passed.
        EXPECT_EQ(desfecho.PodeGerar(), caso.FErro == 0);
    }
}

TEST(ValidaDadosDesfechoTest, Mensagens)
{
    EXPECT_EQ(TValidaDadosDesfecho::Avaliar(0, 0, false, false, false).Mensagem,
        QStringLiteral("Não foram encontrados erros."));
    EXPECT_EQ(TValidaDadosDesfecho::Avaliar(1, 0, false, false, true).Mensagem,
        QStringLiteral("Existem erros que impedem a geração do XML.\r\nVocê deverá corrigir estes "
                       "erros antes."));
}
