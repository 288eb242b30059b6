/*
 * Collects the errors and alerts of an import in one list, in the order they arrive, with the
 * overloads all passing through Add, which also keeps a separate count of each kind.
 */
#include "TQBFWImportaErro.h"

void TQBFWImportaErro::AddError(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem)
{
    Add(LinhaNumero, LinhaConteudo, TQBFWImportaErroLinha::Erro, Mensagem);
}

void TQBFWImportaErro::AddError(const QString &LinhaConteudo, const QString &Mensagem)
{
    // Line number 0 stands for a message without a known line.
    Add(0, LinhaConteudo, TQBFWImportaErroLinha::Erro, Mensagem);
}

void TQBFWImportaErro::AddError(const QString &Mensagem)
{
    Add(0, QString(), TQBFWImportaErroLinha::Erro, Mensagem);
}

void TQBFWImportaErro::AddAlert(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem)
{
    Add(LinhaNumero, LinhaConteudo, TQBFWImportaErroLinha::Aviso, Mensagem);
}

void TQBFWImportaErro::AddAlert(const QString &LinhaConteudo, const QString &Mensagem)
{
    Add(0, LinhaConteudo, TQBFWImportaErroLinha::Aviso, Mensagem);
}

void TQBFWImportaErro::AddAlert(const QString &Mensagem)
{
    Add(0, QString(), TQBFWImportaErroLinha::Aviso, Mensagem);
}

// The counters go with the list, since they are kept by hand and not derived from it.
void TQBFWImportaErro::Clear()
{
    FLinhas.clear();
    FErros = 0;
    FAvisos = 0;
}

void TQBFWImportaErro::Add(int LinhaNumero, const QString &LinhaConteudo, int TipoAlerta, const QString &Mensagem)
{
    // A line of a million characters is kept by its start: the list shows
    // where the problem is, the file keeps the rest.
    FLinhas.append({LinhaNumero, LinhaConteudo.left(TamanhoConteudo), TipoAlerta, Mensagem});
    // Any type other than Erro counts as an alert, so each call raises exactly one counter.
    if (TipoAlerta == TQBFWImportaErroLinha::Erro)
        ++FErros;
    else
        ++FAvisos;
}
