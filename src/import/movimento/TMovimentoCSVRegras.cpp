/*
 * Runs the movement rules on one line and joins their alerts into a single text. Valido must come
 * first, because Mensagem only reads the alert list held by FRegras.
 */
#include "TMovimentoCSVRegras.h"

#include "MVEnvironment.h"
#include "movimento/Tmovimento.h"

#include <QStringList>

TMovimentoCSVRegras::TMovimentoCSVRegras(int operadoraCompetenciaId, IConsultasRegras *consultas)
    : FRegras(operadoraCompetenciaId)
{
    FRegras.SetConsultas(consultas);
}

bool TMovimentoCSVRegras::Valido(const Tmovimento &movimento)
{
    return FRegras.IsValid(movimento);
}

QString TMovimentoCSVRegras::Mensagem() const
{
    QStringList textos;
    for (const TMVAlert &alerta : FRegras.GetAlertList().GetAlertList())
        textos << alerta.Text;
    return textos.join(MVEnvironment::NewLine());
}
