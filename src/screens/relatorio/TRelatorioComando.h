#pragma once

#include "TMVRelatorio.h"

#include <functional>

class QWidget;

// What the OK of every listing dialog does: reads the listing (a wait
// cursor meanwhile) and shows it in the preview; a failure of the query is
// shown with its message and the dialog stays as it was.
class TRelatorioComando
{
public:
    TRelatorioComando() = delete;
    static void Mostrar(QWidget *dialogo, const std::function<TMVRelatorio()> &montar, const QString &nomeArquivo);
};
