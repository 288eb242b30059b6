#pragma once

#include "base/TMVfrmForm.h"

class QLabel;
class QPlainTextEdit;

// The built-in viewer of an imported text file: the file read as the imports
// read it (UTF-8 with its byte-order mark, else Windows-1252), read-only,
// with the line the error list points at selected and in view.
class TFrmVisualizarArquivo : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TFrmVisualizarArquivo(QWidget *parent = nullptr);

    // Shows the file at a line (1 is the first; 0 stays at the top). A file
    // that cannot be read gives its message and no window.
    static void Mostrar(QWidget *parent, const QString &fileName, int linha);

    // Reads the file; false with Erro() when it cannot be read.
    bool Carregar(const QString &fileName);
    void IrParaLinha(int linha);

    QString Erro() const { return FErro; }
    QPlainTextEdit *Texto() const { return FTexto; }
    // The line the cursor is on (1 is the first).
    int LinhaAtual() const;

private:
    QPlainTextEdit *FTexto = nullptr;
    QLabel *FLblLinha = nullptr;
    QString FErro;
};
