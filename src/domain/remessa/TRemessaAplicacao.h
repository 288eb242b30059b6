#pragma once

#include "TRemessa.h"

#include <QSqlDatabase>
#include <QVariant>

// Brings the provider register to what the regulator knows after a
// processed filing: each accepted inclusion adds the provider (or brings an
// existing one with its key to the filed data) with its plan links, an
// alteration changes the informed fields (the key too, when it changes the
// key), an exclusion removes the provider (its movements stay, no longer
// tied to it), a linking adds its plan links. Refused movements change
// nothing. Providers are found by CNPJ/CPF, CNES and municipality within the
// filing's operator; plans by type and code.
//
// Previa() shows every change without keeping any: it runs the same steps
// as Aplicar() in a transaction it then rolls back, so the preview is what
// applying does. Aplicar() runs them in one transaction and marks the filing
// applied; a filing already applied, not processed or with movements still
// without a result is refused (EMVException, nothing changed).
class TRemessaAplicacao
{
public:
    struct TAlteracao {
        int RemessaMovimento_ID = 0;
        QString TipoMovimento_ID;
        QString Prestador; // company name and key, as the user knows it
        QStringList Mudancas; // one line per change
        bool AlteraCadastro = false; // false: the register already was so, or nothing to act on
    };

    explicit TRemessaAplicacao(const QSqlDatabase &db = QSqlDatabase());

    QList<TAlteracao> Previa(int remessaId) const;
    QList<TAlteracao> Aplicar(int remessaId) const;

private:
    struct TMovimentoArquivado;
    QList<TAlteracao> Executar(int remessaId) const;
    TRemessaResumo Verificar(int remessaId) const;
    QList<TMovimentoArquivado> LerAceitos(int remessaId) const;
    TAlteracao Processar(const QString &operadoraId, const TMovimentoArquivado &m) const;
    int Localizar(const QString &operadoraId, const QString &cnpjcpf, const QString &cnes, int municipio) const;
    void Incluir(const QString &operadoraId, const TMovimentoArquivado &m, TAlteracao &alteracao) const;
    void AtualizarDados(int prestadorId, const TMovimentoArquivado &m, bool todosOsCampos,
                        TAlteracao &alteracao) const;
    void Excluir(int prestadorId, TAlteracao &alteracao) const;
    void Vincular(const QString &operadoraId, int prestadorId, const TMovimentoArquivado &m,
                  TAlteracao &alteracao) const;

    QSqlDatabase FDb;
};
