#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class TOpcoesEdicao;

// Options page "Validação": generating the XML files without validating
// them, with the notice of what that means.
class TQBFWFrmOpcaoValida : public QWidget
{
    Q_OBJECT

public:
    explicit TQBFWFrmOpcaoValida(TOpcoesEdicao &edicao, QWidget *parent = nullptr);

    void Mostrar();
    void Ler();
    QCheckBox *CkGerarSemValidar() const { return FCkGerarSemValidar; }
    QLabel *LblAviso() const { return FLblAviso; }

    // The notice with the company's name in place of %COMPANYNAME%.
    static QString Aviso(const QString &empresa);

private:
    TOpcoesEdicao &FEdicao;
    QCheckBox *FCkGerarSemValidar = nullptr;
    QLabel *FLblAviso = nullptr;
};
