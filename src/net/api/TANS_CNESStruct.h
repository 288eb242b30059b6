#pragma once

#include <QDate>
#include <QString>

// An establishment as the cloud knows it.
struct TANS_CNESStruct
{
    QString CNES;
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;
    int Municipio_ID = 0;
    QString UF;
    QDate DTInclusao;
    bool Urgencia24h = false;
    QString NaturezaJuridica;
};
