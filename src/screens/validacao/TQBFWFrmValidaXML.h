#pragma once

#include "base/TMVfrmDialog.h"

#include <TMVAlertList.h>
#include <xsd/TQBFWValidaXMLSchemas.h>

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class TMVFrmProgress;

// "Validar arquivo XML gerado": one of the files offered is checked against
// the schema of its extension. The check runs on a worker thread (it reads
// no database) while a progress window with "&Cancelar" stays responsive;
// the result is a success message, the message of a check that could not be
// done, or the list of schema errors with "Linha:" and "Posição:". The
// dialog stays open so that the other files can be checked.
//
// A cancelled run is abandoned: the worker is told to stop, its result is
// ignored, and it ends by itself in the background (the XML library cannot
// always be interrupted), holding nothing the dialog owns.
class TQBFWFrmValidaXML : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TQBFWFrmValidaXML(QWidget *parent = nullptr);

    void AddArquivo(const QString &arquivo);
    void AddListaArquivo(const QStringList &lista);
    void AddSchema(const QString &xsd) { FSchemas.AddSchema(xsd); }
    void AddSchema(const QString &xsd, const QString &schema, const QString &complement, const QString &extension)
    {
        FSchemas.AddSchema(xsd, schema, complement, extension);
    }
    // The four request schemas, from the base address, or the built-in
    // copies when it is empty.
    void AddRPSSchemas(const QString &enderecoBase) { FSchemas.AddRPSSchemas(enderecoBase); }
    // A folder the schema documents are read from instead of their location.
    void SetPastaSchemas(const QString &pasta) { FPastaSchemas = pasta; }

    // "&Validar": checks the chosen file; true when it is valid.
    bool Validar();

    const QStringList &Arquivos() const { return FArquivos; }
    const TQBFWValidaXMLSchemas &Schemas() const { return FSchemas; }
    const TMVAlertList &Erros() const { return FAlertList; }
    QGroupBox *GrpArquivos() const { return FGrpArquivos; }
    QList<QRadioButton *> Opcoes() const { return FOpcoes; }
    QCheckBox *CbInterromper() const { return FCbInterromper; }
    QPushButton *BtnValidar() const { return BtnOK(); }
    // The progress window of the run under way (nullptr otherwise).
    TMVFrmProgress *Progresso() const { return FProgresso; }
    bool UserCanceled() const { return FUserCanceled; }

    static QString Caption() { return QStringLiteral("Validar arquivo XML gerado"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MontarOpcoes();
    QString ArquivoEscolhido() const;
    void Habilitar(bool habilitar);
    bool PerguntarCancelamento();

    TQBFWValidaXMLSchemas FSchemas;
    QStringList FArquivos;
    QString FPastaSchemas;
    TMVAlertList FAlertList;
    bool FUserCanceled = false;
    bool FMontado = false;
    QGroupBox *FGrpArquivos = nullptr;
    QVBoxLayout *FLayoutArquivos = nullptr;
    QButtonGroup *FGrupo = nullptr;
    QList<QRadioButton *> FOpcoes;
    QCheckBox *FCbInterromper = nullptr;
    TMVFrmProgress *FProgresso = nullptr;
};
