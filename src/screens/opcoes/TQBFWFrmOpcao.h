#pragma once

#include <base/TMVfrmDialog.h>

class QListWidget;
class QStackedWidget;

// The options dialog of the product family: a navigation pane on the left
// whose items show their pages in the panel on the right (names compared
// without regard to letter case), "&OK" and "&Cancelar".
class TQBFWFrmOpcao : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TQBFWFrmOpcao(QWidget *parent = nullptr);

    QListWidget *Navegacao() const { return FNavegacao; }
    // The name of the page shown.
    QString PaginaAtual() const;
    // Shows the page of that item; false when there is none.
    bool MostrarPagina(const QString &nome);
    QWidget *Pagina(const QString &nome) const;

protected:
    void AdicionarPagina(const QString &nome, QWidget *pagina);
    void AdicionarSeparador();

private:
    QListWidget *FNavegacao = nullptr;
    QStackedWidget *FPaginas = nullptr;
};
