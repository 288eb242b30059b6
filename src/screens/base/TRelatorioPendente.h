#pragma once

#include <QString>

class QWidget;

// "Imprimir" of a list whose report is not part of this build yet: the user
// is told so, in the words the main window uses for a command not yet
// available. The list windows call it where the report preview will go.
class TRelatorioPendente
{
public:
    TRelatorioPendente() = delete;

    static void Mostrar(QWidget *parent, const QString &tituloRelatorio);
    static QString Mensagem(const QString &tituloRelatorio);
};
