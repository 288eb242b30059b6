#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Makes the rows of the filing history (REMESSAMOVIMENTO with its
// REMESSAMOVIMENTOPLANO) from the compact copy a generation stored in
// REMESSA.COPIA, the first time something needs them: the detail of a
// filing, its results, the apply to the register, a provider's situation.
// Each filing is made in a transaction of its own and its copy cleared in
// the same one, so a filing has either the copy or the rows, never both and
// never half. A filing recorded before the copy existed has its rows already.
class TRemessaCopiaExpansao
{
public:
    explicit TRemessaCopiaExpansao(const QSqlDatabase &db = QSqlDatabase());

    // The filing's rows, made now when it still has its copy.
    void Expandir(int remessaId) const;
    // The same for every filing of the operator that still has its copy.
    void ExpandirPendentes(const QString &operadoraId) const;
    // Whether the operator has a filing whose rows are still to be made
    // (a window shows that it is working before it asks for them).
    bool HaPendentes(const QString &operadoraId) const;

private:
    bool Pendente(int remessaId) const;
    QList<int> Pendentes(const QString &operadoraId) const;
    void Fazer(int remessaId) const;
    int Reservar(const char *generator, int quantidade) const;

    QSqlDatabase FDb;
};
