#pragma once

#include "TCNESRegistro.h"

class QSqlQuery;
class QSqlRecord;

// Moves register rows between TCNESRegistro and the statements of the CNES
// table.
class TCNESRegistroSql
{
public:
    TCNESRegistroSql() = delete;

    // A row of "select * from CNES ...".
    static TCNESRegistro Ler(const QSqlRecord &record);
    // Binds RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, UF, DTINCLUSAO,
    // URGENCIA24H, INCLUSAO_MANUAL, CNPJ_MANTENEDORA and CNES to the positions
    // 0 to 9 (missing municipality, date and maintainer as NULL).
    static void Bind(QSqlQuery &query, const TCNESRegistro &registro);
};
