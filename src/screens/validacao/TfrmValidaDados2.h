#pragma once

#include "base/TMVFrmProgress.h"

#include <engine/TValidaDadosRelatorio.h>

#include <atomic>

class QLabel;

// "Validando dados do RPS": the window that runs the movement validation of
// a competence. The run starts once the window has been painted and goes on
// a thread of its own (with its own connections to the working file and the
// CNES register); the window shows "Total de Movimentos:" and moves its bar
// per movement, and "&Cancelar" stops the run before the next movement. It closes itself at
// the end, having told the user of a cancel or of an unexpected failure.
class TfrmValidaDados2 : public TMVFrmProgress
{
    Q_OBJECT

public:
    TfrmValidaDados2(int operadoraCompetenciaId, QWidget *parent = nullptr);

    // The outcome of the run (valid once the window has closed).
    const TValidaDadosRelatorio &Relatorio() const { return FRelatorio; }
    bool Executou() const { return FExecutou; }

    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return FCancelar.load() || TMVFrmProgress::UserCanceled(); }
    // "&Cancelar": asks, then stops the run before the next movement (the
    // run itself tells the user it was cancelled).
    void Cancelar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Validar();

    int FOperadoraCompetencia_ID;
    TValidaDadosRelatorio FRelatorio;
    bool FIniciado = false;
    std::atomic<bool> FCancelar{false};
    bool FExecutou = false;
    std::atomic<int> FTotalMostrado{-1};
};
