#pragma once

#include "base/TMVfrmDialogWH.h"

#include <TGeraEnviaXML.h>

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

// "Gerar o Arquivo XML": how many movements of each kind the competence
// holds, the folder for the RPS files and two options. "&OK" checks the
// folder, validates the movements (unless the options switch that off),
// writes the files, remembers the choices, then, when asked, checks the
// files against the schemas and starts the regulator's transmission program.
class TfrmGeraEnviaXML : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TfrmGeraEnviaXML(QWidget *parent = nullptr);

    // "&OK": true when the files were written (the dialog then closes).
    bool Gerar();
    void ProcurarPasta();

    const QStringList &ArquivosGerados() const { return FArquivosGerado; }
    QTableWidget *Grid() const { return FGrid; }
    QLineEdit *EdPasta() const { return FEdPasta; }
    QToolButton *BtnPasta() const { return FBtnPasta; }
    QCheckBox *CbAbrirPTA() const { return FCbAbrirPTA; }
    QCheckBox *CbValidarXML() const { return FCbValidarXML; }

    static QString Caption() { return QStringLiteral("Gerar o Arquivo XML"); }

private:
    void MontarResumo();
    bool ValidarMovimento(const TGeraEnviaXMLOpcoes &opcoes);
    void ValidarEstrutura();
    void AbrirPTA(const QString &pastaPTA);
    void Mostrar(const TMensagemGeracao &mensagem);

    TGeraEnviaXML FGeracao;
    QStringList FArquivosGerado;
    QTableWidget *FGrid = nullptr;
    QLineEdit *FEdPasta = nullptr;
    QToolButton *FBtnPasta = nullptr;
    QCheckBox *FCbAbrirPTA = nullptr;
    QCheckBox *FCbValidarXML = nullptr;
};
