// "Validar o Movimento" opened by hand: the run behind its progress window,
// the list of errors and warnings with its filter, and a cancelled run.
#include "TestFilingFixture.h"

#include <relatorio/TMVfrmFastReport.h>
#include <cnes/TCNESConnection.h>
#include <validacao/TValidaDadosModel.h>
#include <validacao/TfrmValidaDados.h>
#include <validacao/TfrmValidaDados2.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <memory>

namespace {

// Shows the window without starting a validation. The unique_ptr owns it, so it must not delete
// itself on closing, and the tests can still read its lists and result() afterwards.
std::unique_ptr<TfrmValidaDados> Abrir()
{
    auto dialogo = std::make_unique<TfrmValidaDados>();
    dialogo->SetFreeOnExit(false);
    dialogo->show();
    return dialogo;
}

// Lists the titles in the order of the model's rows, so the comparisons below also check how many
// rows the filter leaves.
QStringList Titulos(const TValidaDadosModel &model)
{
    QStringList titulos;
    for (int row = 0; row < model.rowCount(); ++row)
        titulos << model.data(model.index(row, TValidaDadosModel::ColErro)).toString();
    return titulos;
}

} // namespace

// The register starts empty, so each movement brings a warning about its establishment unless the
// test calls RegistroCNES() first.
class ValidationScreen : public FilingScreens
{
protected:
    // The CNES register of the application folder, holding the movements'
    // establishment with their CNPJ and municipality.
    void RegistroCNES(const QString &cnes, const QString &cnpj)
    {
        // Connects first, because the insert below goes through the connection this call opens.
        ASSERT_TRUE(TCNESConnection::ConectarCNES().Ok);
        TTestSql(TCNESConnection::Database())
            .Exec("insert into CNES (CNES, RAZAOSOCIAL, CNPJ, MUNICIPIO_ID, UF, INCLUSAO_MANUAL) values (?, "
                  "'CLINICA BOA SAUDE LTDA', ?, ?, 'SP', 'N')",
                  {cnes, cnpj, SaoPaulo});
    }
};

TEST_F(ValidationScreen, WithoutMovementsThereIsNothingToValidateOrPrint)
{
    auto dialogo = Abrir();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Validar o Movimento"));
    EXPECT_FALSE(dialogo->BtnValidar()->isEnabled());
    EXPECT_FALSE(dialogo->BtnImprimir()->isEnabled());
    EXPECT_TRUE(dialogo->TextHeader().contains(QStringLiteral(
        "Abaixo você tem uma lista com possíveis problemas encontrados durante a validação.")));
    // Called directly because the button is disabled; printing must refuse an empty list by itself
    // as well.
    dialogo->Imprimir();
    EXPECT_EQ(ShownText(QStringLiteral("Atenção")), QStringLiteral("Não existem informações a serem impressas !"));
}

TEST_F(ValidationScreen, ErrorsAreListedTheDialogStaysAndTheFilterShowsEachKind)
{
    // The start date is one day after the end of the active period, 31/01/2024, and this gives the
    // single error. The second movement keeps the default date and adds only a warning.
    InserirMovimento(1, QStringLiteral("I"), Cnpj(1), QStringLiteral("2024-02-01"));
    InserirMovimento(2, QStringLiteral("E"), Cnpj(2));
    auto dialogo = Abrir();
    EXPECT_EQ(dialogo->BtnFechar()->text(), QStringLiteral("&Fechar"));
    EXPECT_FALSE(dialogo->Validar());
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(ShownText(QStringLiteral("Validação Movimento")),
              QStringLiteral("Existem erros que impedem a geração do XML.\r\nVocê deverá corrigir estes erros antes."));
    // Once errors are found, the same button offers to cancel, and its click at the end of the
    // test gives Rejected.
    EXPECT_EQ(dialogo->BtnFechar()->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(dialogo->Erros(), 1);
    // Neither establishment is in the (empty) register: one warning each.
    EXPECT_EQ(dialogo->Avisos(), 2);
    EXPECT_TRUE(dialogo->LblErros()->text().endsWith(QStringLiteral(" 1 Erro(s)")));
    EXPECT_TRUE(dialogo->LblAvisos()->text().endsWith(QStringLiteral(" 2 Aviso(s)")));
    // One error and two warnings make the three rows that the filter then splits into 1 and 2.
    EXPECT_EQ(dialogo->Model()->rowCount(), 3);

    dialogo->RbErros()->click();
    EXPECT_EQ(Titulos(*dialogo->Model()),
              QStringList{QStringLiteral("Lançamento com data de início de prestação de serviço inválida")});
    // With the filter on errors, the description shown is that of the only row left, without the
    // test selecting it.
    EXPECT_EQ(dialogo->MemoDescricao()->toPlainText(),
              QStringLiteral("A Data de início de prestação de serviço (01/02/2024) deve ser menor ou igual ao último "
                             "dia da competência ativa (31/01/2024)"));
    dialogo->RbAvisos()->click();
    EXPECT_EQ(Titulos(*dialogo->Model()),
              QStringList(2, QStringLiteral("CNES Não cadastrada na base de dados DATASUS CNES")));
    dialogo->RbTudo()->click();
    EXPECT_EQ(dialogo->Model()->rowCount(), 3);

    // Stays at -1 if the preview never opens, which tells that case apart from an empty report.
    qsizetype impressas = -1;
    // Set up before the click, since the preview is modal and holds up the click until it is
    // closed.
    WhenModal<TMVfrmFastReport>([&](TMVfrmFastReport *preview) {
        impressas = preview->Relatorio().QuantidadeLinhas();
        preview->close();
    });
    dialogo->BtnImprimir()->click();
    EXPECT_EQ(impressas, 3) << "the rows the grid shows";
    // "Cancelar" closes without approving anything.
    dialogo->BtnFechar()->click();
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
}

TEST_F(ValidationScreen, WarningsAloneKeepTheListOnScreen)
{
    InserirMovimento(1, QStringLiteral("E"), Cnpj(2));
    auto dialogo = Abrir();
    // Warnings alone also return false and keep the window open, but without the message about
    // errors or the change of the button to Cancelar.
    EXPECT_FALSE(dialogo->Validar());
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->Erros(), 0);
    EXPECT_EQ(dialogo->Avisos(), 1);
    EXPECT_TRUE(ShownText(QStringLiteral("Validação Concluída")).isEmpty());
    EXPECT_EQ(dialogo->BtnFechar()->text(), QStringLiteral("&Fechar"));
}

TEST_F(ValidationScreen, NothingFoundClosesWithOK)
{
    // With the establishment in the register under the movement's CNPJ, not even the warning of
    // the other tests is left.
    RegistroCNES(QStringLiteral("1234567"), Cnpj(1));
    InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
    auto dialogo = Abrir();
    // Goes through the button and not Validar() directly, because the closing with Accepted is
    // part of what is checked.
    dialogo->BtnValidar()->click();
    EXPECT_EQ(ShownText(QStringLiteral("Validação Concluída")), QStringLiteral("Não foram encontrados erros."));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(dialogo->Model()->rowCount(), 0);
}

TEST_F(ValidationScreen, ACancelledRunLeavesAnEmptyList)
{
    // Enough movements for the run to be still going when the cancel arrives. Each has its own
    // number and CNPJ.
    for (int i = 1; i <= 3000; ++i)
        InserirMovimento(i, QStringLiteral("E"), Cnpj(i));
    auto dialogo = Abrir();
    int posicao = -1;
    QString total;
    WhenTrue(
        [] {
            // The cast gives null while no window, or another kind of window, is active. Waiting
            // for a value above 0 makes sure the run has begun to advance.
            auto *progresso = qobject_cast<TfrmValidaDados2 *>(QApplication::activeModalWidget());
            return progresso && progresso->ProgressBar()->value() > 0;
        },
        [&] {
            auto *progresso = qobject_cast<TfrmValidaDados2 *>(QApplication::activeModalWidget());
            // Position and total are read before the click, while the progress window is still
            // there.
            posicao = progresso->ProgressBar()->value();
            total = progresso->VarTextLabel()->text();
            MVWindows::setNextAnswer(QMessageBox::Yes);
            progresso->BtnCancelar()->click();
        });
    // A cancelled run counted nothing: like a clean run, it lets the dialog close.
    EXPECT_TRUE(dialogo->Validar());
    EXPECT_GT(posicao, 0);
    // Strictly between 0 and 3000, which shows that the run was stopped part of the way and did
    // not just finish.
    EXPECT_LT(posicao, 3000);
    // The total is shown with a dot between the thousands.
    EXPECT_EQ(total, QStringLiteral("3.000"));
    EXPECT_EQ(ShownText(QStringLiteral("Cancelado")), QStringLiteral("O processo de validação foi cancelado !"));
    // The movements already checked had no entry in the register, so the warnings they gave must
    // be dropped and not shown as a partial list.
    EXPECT_EQ(dialogo->Model()->rowCount(), 0);
    EXPECT_EQ(dialogo->Erros(), 0);
    EXPECT_EQ(dialogo->Avisos(), 0);
    // Validar() returning true does not close the window by itself when it is called directly like
    // this.
    EXPECT_TRUE(dialogo->isVisible());
}
