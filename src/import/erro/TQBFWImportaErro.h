#pragma once

#include <QList>
#include <QString>

// One problem found in an imported file.
struct TQBFWImportaErroLinha
{
    enum TTipoAlerta { Erro = 0, Aviso = 1 };

    int LinhaNumero = 0;   // "Linha #"; 0 when the problem is not tied to a line
    QString LinhaConteudo; // "Conteudo": the line's text, at most 255 characters
    int TipoAlerta = Erro;
    QString Mensagem;      // "Erro ou Aviso"
};

// The errors and warnings of one import, in the order they were found, with
// their counters. Every file import fills one; the error screen and the
// command line show it.
class TQBFWImportaErro
{
public:
    static constexpr int TamanhoConteudo = 255;

    void AddError(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem);
    void AddError(const QString &LinhaConteudo, const QString &Mensagem);
    void AddError(const QString &Mensagem);
    void AddAlert(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem);
    void AddAlert(const QString &LinhaConteudo, const QString &Mensagem);
    void AddAlert(const QString &Mensagem);

    int GetErrorsCount() const { return FErros; }
    int GetAlertsCount() const { return FAvisos; }
    bool HasError() const { return FErros > 0; }
    bool HasAlert() const { return FAvisos > 0; }
    const QList<TQBFWImportaErroLinha> &GetDataset() const { return FLinhas; }
    void Clear();

private:
    void Add(int LinhaNumero, const QString &LinhaConteudo, int TipoAlerta, const QString &Mensagem);

    QList<TQBFWImportaErroLinha> FLinhas;
    int FErros = 0;
    int FAvisos = 0;
};
