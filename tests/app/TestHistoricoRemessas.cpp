// "Histórico de Remessas" on a real working file: a generated filing taken
// through its steps from the window, a refused step, a refused movement and
// the apply with its preview.
#include "TestFilingFixture.h"

#include <TGerarXMLRPS.h>
#include <historico/TfrmRemessaPasso.h>
#include <historico/TfrmRemessaPrevia.h>
#include <cadastro/TfrmPrestador.h>
#include <historico/TfrmRemessaView.h>

#include <QLabel>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// Takes one generated filing of two inclusions from "Gerada" to "Enviada" and "Processada" and
// then into the register, by pressing the window's own buttons. SetUp inserts the movements,
// generates the file and opens the window last, so the window finds the filing. Every step depends
// on the state left by the one before, so their order cannot be changed freely. Celula() turns a
// cell without an item into an empty string, so that a missing cell fails a comparison instead of
// crashing.
QString Celula(QTableWidget *tabela, int linha, int coluna)
{
    QTableWidgetItem *item = tabela->item(linha, coluna);
    return item ? item->text() : QString();
}

} // namespace

class HistoricoRemessas : public FilingScreens
{
protected:
    void SetUp() override
    {
        // The base goes first: the statements and the generator below need its working file,
        // registro and competence.
        FilingScreens::SetUp();
        InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
        InserirMovimento(2, QStringLiteral("I"), Cnpj(2));
        // Ties the first movement to a plan. This link is behind the single plan row seen in the
        // provider's editor at the end; the second movement has none.
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 1)");
        TGerarXMLRPS gerador(FRegistro, FCompetencia);
        gerador.SetPasta(Pasta(QStringLiteral("rps")));
        gerador.GerarArquivoXML();
        FRemessa = gerador.Remessa_ID();
        // A fatal failure in SetUp keeps the test body from running, so no step is tried without a
        // filing.
        ASSERT_GT(FRemessa, 0);
        FTela = std::make_unique<TfrmRemessaView>();
        // The window belongs to the unique_ptr and must not free itself on closing.
        FTela->SetFreeOnExit(false);
        FTela->show();
    }

    // Presses a step's button and accepts its dialog after preencher has filled it. The grids can
    // be read as soon as it returns.
    void Passo(const QString &botao, std::function<void(TfrmRemessaPasso *)> preencher)
    {
        QPushButton *b = FTela->Botao(botao);
        ASSERT_TRUE(b && b->isEnabled()) << botao.toStdString();
        // Registered before the click, because the click does not return while the modal dialog is
        // open.
        WhenTrue([] { return qobject_cast<TfrmRemessaPasso *>(QApplication::activeModalWidget()) != nullptr; },
                 [preencher] {
                     auto *dialogo = qobject_cast<TfrmRemessaPasso *>(QApplication::activeModalWidget());
                     preencher(dialogo);
                     dialogo->accept();
                 });
        b->click();
    }

    // Read anew from the grid at each call. Row 0 is enough because the fixture makes a single
    // filing.
    QString Situacao() const { return Celula(FTela->Remessas(), 0, 5); }

    int FRemessa = 0;
    std::unique_ptr<TfrmRemessaView> FTela;
};

TEST_F(HistoricoRemessas, AFilingGoesThroughItsStepsFromTheWindowAndReachesTheRegister)
{
    ASSERT_EQ(FTela->Remessas()->rowCount(), 1);
    // Opening the screen made the rows of the generation's compact copy.
    EXPECT_EQ(Sql().Scalar("select count(*) from REMESSA where COPIA is not null").toInt(), 0);
    EXPECT_EQ(Sql().Scalar("select count(*) from REMESSAMOVIMENTO").toInt(), 2);
    EXPECT_EQ(Celula(FTela->Remessas(), 0, 0), QString::number(FRemessa));
    EXPECT_EQ(Celula(FTela->Remessas(), 0, 1), QStringLiteral("2024/01"));
    EXPECT_EQ(Situacao(), QStringLiteral("Gerada"));
    EXPECT_EQ(FTela->Arquivos()->rowCount(), 1);
    EXPECT_EQ(Celula(FTela->Arquivos(), 0, 2), QStringLiteral("2"));
    EXPECT_EQ(FTela->Movimentos()->rowCount(), 2);
    EXPECT_EQ(FTela->Competencias()->count(), 2); // "(Todas)" and 2024/01
    // A filing that was only generated can be neither processed nor applied yet.
    EXPECT_FALSE(FTela->Botao(QStringLiteral("Aplicar ao Cadastro..."))->isEnabled());
    EXPECT_FALSE(FTela->Botao(QStringLiteral("Marcar Processada..."))->isEnabled());

    // Without a protocol the step is refused with its message; nothing changes.
    MVWindows::ClearShownMessages();
    // The dialog is accepted untouched, so the protocol is empty.
    Passo(QStringLiteral("Marcar Enviada..."), [](TfrmRemessaPasso *) {});
    EXPECT_EQ(MensagemMostrada(QStringLiteral("Atenção")), QStringLiteral("Informe o número do protocolo de envio da remessa."));
    EXPECT_EQ(Situacao(), QStringLiteral("Gerada"));

    Passo(QStringLiteral("Marcar Enviada..."), [](TfrmRemessaPasso *d) { d->EdtProtocolo()->setText(QStringLiteral("2024000777")); });
    EXPECT_EQ(Situacao(), QStringLiteral("Enviada"));
    EXPECT_EQ(Celula(FTela->Remessas(), 0, 6), QStringLiteral("2024000777"));

    // Unticked so that the movements stay pending; the steps below refuse one of them and accept
    // the other.
    Passo(QStringLiteral("Marcar Processada..."), [](TfrmRemessaPasso *d) { d->ChkAceitarTodos()->setChecked(false); });
    EXPECT_EQ(Situacao(), QStringLiteral("Processada"));
    EXPECT_TRUE(FTela->Botao(QStringLiteral("Aceitar Pendentes"))->isEnabled());

    // The second inclusion was refused by the regulator.
    FTela->Movimentos()->selectRow(1);
    Passo(QStringLiteral("Recusar Movimento..."),
          [](TfrmRemessaPasso *d) { d->EdtMotivo()->setPlainText(QStringLiteral("CNES não encontrado")); });
    EXPECT_EQ(Celula(FTela->Movimentos(), 1, 6), QStringLiteral("Recusado"));
    EXPECT_EQ(Celula(FTela->Movimentos(), 1, 7), QStringLiteral("CNES não encontrado"));
    // Row 1 is already refused, so the first movement is the one left to accept.
    FTela->Botao(QStringLiteral("Aceitar Pendentes"))->click();
    EXPECT_EQ(Celula(FTela->Movimentos(), 0, 6), QStringLiteral("Aceito"));

    // The preview lists the accepted inclusion; applying changes the register.
    int linhasPrevia = -1;
    // linhasPrevia starts at -1, which tells a preview that never opened from one with no rows.
    WhenTrue([] { return qobject_cast<TfrmRemessaPrevia *>(QApplication::activeModalWidget()) != nullptr; },
             [&linhasPrevia] {
                 auto *previa = qobject_cast<TfrmRemessaPrevia *>(QApplication::activeModalWidget());
                 linhasPrevia = previa->Arvore()->topLevelItemCount();
                 previa->accept();
             });
    FTela->Botao(QStringLiteral("Aplicar ao Cadastro..."))->click();
    // One row: the refused inclusion must not be offered.
    EXPECT_EQ(linhasPrevia, 1);
    EXPECT_EQ(Sql().Scalar("select count(*) from Prestador where CNPJCPF = ?", {Cnpj(1)}).toInt(), 1);
    // The refused provider must not reach the register, even though it was in the same filing.
    EXPECT_EQ(Sql().Scalar("select count(*) from Prestador where CNPJCPF = ?", {Cnpj(2)}).toInt(), 0);
    // Column 11 is filled once the filing is applied, and the button is switched off so that it is
    // not applied again.
    EXPECT_FALSE(Celula(FTela->Remessas(), 0, 11).isEmpty());
    EXPECT_FALSE(FTela->Botao(QStringLiteral("Aplicar ao Cadastro..."))->isEnabled());

    // The provider's editor tells its situation and that of its plan.
    const int prestador = Sql().Scalar("select Prestador_ID from Prestador where CNPJCPF = ?", {Cnpj(1)}).toInt();
    TfrmPrestador editor(prestador);
    // The editor is a local object, so it must not delete itself.
    editor.SetFreeOnExit(false);
    EXPECT_TRUE(editor.LblSituacaoANS()->text().startsWith(QStringLiteral("Prestador: Aceito pela ANS desde a "
                                                                          "competência 2024/01")))
        << editor.LblSituacaoANS()->text().toStdString();
    // Fatal because the row is read below. Its one plan comes from the link inserted in SetUp.
    ASSERT_EQ(editor.GradeSituacaoANS()->rowCount(), 1);
    EXPECT_EQ(Celula(editor.GradeSituacaoANS(), 0, 0), QStringLiteral("RPS 467891234"));
    EXPECT_TRUE(Celula(editor.GradeSituacaoANS(), 0, 1).startsWith(QStringLiteral("Aceito")));
}
