/*
 * Reads and writes operator rows by their key, on the connection this DAL was created with. Values
 * are bound as named parameters and never joined into the SQL text. The two reads treat a result
 * that is at its end right after opening as "no such operator". The writes start no transaction of
 * their own, so a caller that needs several writes to stand or fall together opens one around
 * them.
 */
#include "TOperadoraDAL.h"

#include "MVData.h"

bool TOperadoraDAL::Exists(const QString &operadoraId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select * from operadora where operadora_id = :poperadora_id"),
        Connection());
    query->ParamByName(QStringLiteral("poperadora_id"), operadoraId);
    query->Open();
    return !query->Eof();
}

std::unique_ptr<TOperadora> TOperadoraDAL::Find(const QString &operadoraId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select * from Operadora Where Operadora_ID = :pOperadora_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->Open();
    // An unknown key gives a null pointer, so callers test the result before using it; a found
    // operator belongs to the caller.
    if (query->Eof())
        return nullptr;
    auto operadora = std::make_unique<TOperadora>();
    operadora->GetValuesFromDataset(query->Record());
    return operadora;
}

void TOperadoraDAL::Insert(const TOperadora &operadora)
{
    auto query = MVData::CreateQuery(QStringLiteral("insert into Operadora(Operadora_id, nome, "
                                                    "cnpj) values(:pOperadora_id, :pnome, :pcnpj)"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadora_id"), operadora.Operadora_ID());
    query->ParamByName(QStringLiteral("pnome"), operadora.Nome());
    query->ParamByName(QStringLiteral("pcnpj"), operadora.CNPJ());
    query->Execute();
}

// The key serves only to pick the row, and the number of rows matched is not looked at here.
void TOperadoraDAL::Update(const TOperadora &operadora)
{
    auto query = MVData::CreateQuery(QStringLiteral("update Operadora set nome = :pNome, cnpj = "
                                                    ":pCnpj where operadora_id = :pOperadora_id"),
        Connection());
    query->ParamByName(QStringLiteral("pNome"), operadora.Nome());
    query->ParamByName(QStringLiteral("pCnpj"), operadora.CNPJ());
    query->ParamByName(QStringLiteral("pOperadora_id"), operadora.Operadora_ID());
    query->Execute();
}
