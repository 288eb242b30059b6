#pragma once

#include "base/TMVfrmForm.h"

#include <movimento/TMovimentoXMLErros.h>

class QPlainTextEdit;
class QPushButton;
class QTableView;
class TMovimentoXMLErroModel;

// "Importar Movimento Erro": the refused blocks of an RPS XML file, one row
// per problem (kind, CNPJ/CPF, CNES, description), the whole text of the
// current row under "Erro:", and "&Imprimir" / "&Fechar".
class TFrmImportaMovimentoErro : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TFrmImportaMovimentoErro(const TMovimentoXMLErros &erros, QWidget *parent = nullptr);

    static void Mostrar(QWidget *parent, const TMovimentoXMLErros &erros);
    static QString TituloRelatorio() { return QStringLiteral("Erros de Importação do XML"); }

    QTableView *Grid() const { return FGrid; }
    TMovimentoXMLErroModel *Model() const { return FModel; }
    QPlainTextEdit *MemoErro() const { return FMemoErro; }
    QPushButton *BtnImprimir() const { return FBtnImprimir; }
    QPushButton *BtnFechar() const { return FBtnFechar; }

private:
    void MostrarLinhaAtual();

    TMovimentoXMLErroModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    QPlainTextEdit *FMemoErro = nullptr;
    QPushButton *FBtnImprimir = nullptr;
    QPushButton *FBtnFechar = nullptr;
};
