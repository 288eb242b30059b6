#pragma once

#include <QString>

// One schema the validation dialog may check files against.
struct TQBFWValidaXMLModel
{
    QString XSD;        // location of the schema document (an HTTPS address in practice)
    QString Schema;     // target namespace to register it under (empty for the RPS schemas)
    QString Complement; // appended to the caption of matching files, such as "(Inclusao)"
    QString Extension;  // file extension that selects this schema, such as ".RPI"
};
