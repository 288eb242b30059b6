#pragma once

#include <QString>

// The scratch row of the new operator-and-competence dialog: what the user
// typed or chose, as the dialog's controls hold it.
struct TNovaCompetenciaDados {
    QString Operadora_ID; // Registro ANS, digits
    QString CNPJ; // digits
    QString Nome;
    QString Competencia; // as chosen in the list, "2024/01"; empty when none
    QString Lote = QStringLiteral("01");
    QString IsencaoOnusInclusao; // "S" ticked; "N" or empty not ticked
    QString IsencaoOnusAlteracao;
    QString IsencaoOnusVinculacao;
};
