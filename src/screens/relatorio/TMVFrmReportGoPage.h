#pragma once

#include "base/TMVfrmDialog.h"

class QLabel;
class QLineEdit;

// Asks for the page to go to: "Selecionar uma página de 1 a N". A number
// past the last page (or below the first) is refused with a warning and the
// dialog stays open.
class TMVFrmReportGoPage : public TMVfrmDialog
{
    Q_OBJECT

public:
    TMVFrmReportGoPage(int quantidadePaginas, int paginaAtual, QWidget *parent = nullptr);

    // The page chosen (1-based), valid after OK.
    int Pagina() const;
    QLineEdit *EdtPagina() const { return FEdtPagina; }

    // The refusal of a typed number, empty when it is a page of the report.
    static QString Recusa(int pagina, int quantidadePaginas);

public slots:
    void accept() override;

private:
    int FQuantidadePaginas;
    QLabel *FLblPagina = nullptr;
    QLineEdit *FEdtPagina = nullptr;
};
