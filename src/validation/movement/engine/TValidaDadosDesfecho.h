#pragma once

#include <QString>

// What the validation screen does once a run has ended, and so what the
// generation of the RPS files may do: a pure function of the run's counters,
// whether it was cancelled or failed, and the mode (automatic when the
// generation runs the validation, manual when the user opened it).
class TValidaDadosDesfecho
{
public:
    // The screen's "Validar" result. Automatic mode: the generation goes on;
    // manual mode: the dialog closes with OK.
    bool Resultado = false;
    // The screen's counters after the run (FErro also decides how
    // "Continuar >>" closes the dialog in automatic mode).
    int FErro = 0;
    int FAviso = 0;
    // A message to show (empty when none) and its title.
    QString Mensagem;
    QString TituloMensagem;
    // The cancel button takes the caption "Cancelar".
    bool BotaoCancelar = false;

    static TValidaDadosDesfecho Avaliar(
        int erros, int avisos, bool cancelado, bool ocorreuErro, bool automatico);

    // Automatic mode: "Continuar >>" closes with OK, letting the generation
    // write the files, only when no error is left counted.
    bool PodeGerar() const { return FErro == 0; }
};
