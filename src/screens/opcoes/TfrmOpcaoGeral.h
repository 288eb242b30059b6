#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class TMVEditMunicipio;
class TOpcoesEdicao;

// Options page "Geral": the operator's default municipality, the folder of
// the XML files made and the folder of the regulator's PTA program, each
// folder with a chooser that starts at the folder typed.
class TfrmOpcaoGeral : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmOpcaoGeral(TOpcoesEdicao &edicao, QWidget *parent = nullptr);

    void Mostrar();
    void Ler();

    TMVEditMunicipio *EdMunicipio() const { return FEdMunicipio; }
    QLineEdit *EdPastaXML() const { return FEdPastaXML; }
    QLineEdit *EdPastaPTA() const { return FEdPastaPTA; }
    QToolButton *BtnPastaXML() const { return FBtnPastaXML; }
    QToolButton *BtnPastaPTA() const { return FBtnPastaPTA; }

private:
    void EscolherPasta(QLineEdit *campo, const QString &titulo);

    TOpcoesEdicao &FEdicao;
    TMVEditMunicipio *FEdMunicipio = nullptr;
    QLineEdit *FEdPastaXML = nullptr;
    QLineEdit *FEdPastaPTA = nullptr;
    QToolButton *FBtnPastaXML = nullptr;
    QToolButton *FBtnPastaPTA = nullptr;
};
