#pragma once

#include <QString>

class QWidget;
struct TPesquisaRequisicao;

// The look-ups other windows open: each shows its search window and gives
// the key of the row chosen as text, or an empty text when the window was
// closed without a choice.
class TPesquisa
{
public:
    TPesquisa() = delete;

    // The common launcher: the search window for the request, captioned
    // "Pesquisar - " + its title.
    static QString ExecutarPesquisa(QWidget *parent, const TPesquisaRequisicao &requisicao);

    // The operators stored in the file (Registro ANS).
    static QString Pesquisa_Operadora(QWidget *parent);
    // The municipalities of the register (IBGE code).
    static QString Pesquisa_Municipio(QWidget *parent);
    // The providers of every operator of the file (Prestador_ID).
    static QString Pesquisa_Prestador(QWidget *parent);
};
