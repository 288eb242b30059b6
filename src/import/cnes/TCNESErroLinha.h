#pragma once

#include <QString>

// A line of the update file that cannot be taken, and why.
struct TCNESErroLinha {
    int NumeroLinha = 0;
    QString Linha;
    QString Mensagem;
};
