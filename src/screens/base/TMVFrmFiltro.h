#pragma once

#include "TMVfrmDialog.h"

#include <lista/TMVFiltro.h>
#include <lista/TMVListaColuna.h>

#include <QList>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;

// "Filtrar": the conditions of a list's filter, one line each (field,
// comparison, value), joined by "E" (every condition) or "OU" (any). "Limpar"
// removes every condition. OK gives the filter as built; the caller then
// applies MVWindows::ConfigurarFiltroGrid to it.
class TMVFrmFiltro : public TMVfrmDialog
{
    Q_OBJECT

public:
    // `campoInicial`: the field of the first line when the filter is empty.
    TMVFrmFiltro(const QList<TMVListaColuna> &colunas, const TMVFiltro &filtro,
                 const QString &campoInicial = QString(), QWidget *parent = nullptr);

    TMVFiltro Filtro() const;

    // Lines shown and their fields, for the tests.
    int Linhas() const { return static_cast<int>(FLinhas.size()); }
    QComboBox *CbCampo(int linha) const { return FLinhas.at(linha).Campo; }
    QComboBox *CbOperador(int linha) const { return FLinhas.at(linha).Operador; }
    QLineEdit *EdValor(int linha) const { return FLinhas.at(linha).Valor; }
    QRadioButton *RbOu() const { return FRbOu; }

    void AdicionarLinha(const QString &campo = QString(), TMVFiltro::TOperador operador = TMVFiltro::TOperador::Like,
                        const QString &valor = QString());
    void RemoverLinha(int linha);
    void Limpar();

private:
    struct TLinha
    {
        QComboBox *Campo = nullptr;
        QComboBox *Operador = nullptr;
        QLineEdit *Valor = nullptr;
        QToolButton *Remover = nullptr;
    };
    void Reorganizar();

    QList<TMVListaColuna> FColunas;
    QString FCampoInicial;
    QList<TLinha> FLinhas;
    QGridLayout *FGrade = nullptr;
    QRadioButton *FRbE = nullptr;
    QRadioButton *FRbOu = nullptr;
};
