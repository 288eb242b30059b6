#pragma once

#include "base/TMVfrmForm.h"

#include <erro/TQBFWImportaErro.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TQBFWImportaErroModel;

// "Erros de Importação": the errors and warnings of a delimited-text import,
// one row per problem with its line number and content; under the grid the
// message and the original line of the current row; at the bottom the
// counts. "Abrir Arquivo" shows the imported file at the current row's line
// (only when the caller gave the file's name).
class TQBFWFrmImportaErro : public TMVfrmForm
{
    Q_OBJECT

public:
    // titulo: the window's caption and the report's title ("Erros de
    // Importação Movimento", ...).
    TQBFWFrmImportaErro(const TQBFWImportaErro &erros, const QString &titulo, const QString &fileName = QString(),
                        QWidget *parent = nullptr);

    // Shows the list modally.
    static void Mostrar(QWidget *parent, const TQBFWImportaErro &erros, const QString &titulo,
                        const QString &fileName = QString());

    static QString Banner()
    {
        return QStringLiteral("Foram encontrados erros. O arquivo deverá ser corrigido e o processo executado "
                              "novamente.");
    }

    QString TituloRelatorio() const { return FTitulo; }
    QString FileName() const { return FFileName; }
    QTableView *Grid() const { return FGrid; }
    TQBFWImportaErroModel *Model() const { return FModel; }
    QPlainTextEdit *MemoMensagem() const { return FMemoMensagem; }
    QPlainTextEdit *MemoConteudo() const { return FMemoConteudo; }
    QLabel *LblErros() const { return FLblErros; }
    QLabel *LblAvisos() const { return FLblAvisos; }
    QPushButton *BtnImprimir() const { return FBtnImprimir; }
    QPushButton *BtnAbrirArquivo() const { return FBtnAbrirArquivo; }
    QPushButton *BtnFechar() const { return FBtnFechar; }

    void Imprimir();
    void AbrirArquivo();

private:
    void MostrarLinhaAtual();

    QString FTitulo;
    QString FFileName;
    TQBFWImportaErroModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    QPlainTextEdit *FMemoMensagem = nullptr;
    QPlainTextEdit *FMemoConteudo = nullptr;
    QLabel *FLblErros = nullptr;
    QLabel *FLblAvisos = nullptr;
    QPushButton *FBtnImprimir = nullptr;
    QPushButton *FBtnAbrirArquivo = nullptr;
    QPushButton *FBtnFechar = nullptr;
};
