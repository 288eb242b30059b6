/*
 * Tells the user that a report is not available yet; the wording is built apart from the message
 * box, so it can be had without showing one.
 */
#include "TRelatorioPendente.h"

#include "MVWindows.h"

QString TRelatorioPendente::Mensagem(const QString &tituloRelatorio)
{
    return QStringLiteral("O relatório \"") + tituloRelatorio
           + QStringLiteral("\" ainda não está disponível nesta versão.");
}

void TRelatorioPendente::Mostrar(QWidget *parent, const QString &tituloRelatorio)
{
    MVWindows::MessageBox(parent, Mensagem(tituloRelatorio), QStringLiteral("Atenção"), QMessageBox::Information);
}
