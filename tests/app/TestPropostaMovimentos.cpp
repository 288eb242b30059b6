// "Propor Movimentos da Rede" on a real working file: a network file gives
// its proposal, nothing is stored until "Gravar na Competência" is
// confirmed, and a file with errors proposes nothing.
#include "TestFilingFixture.h"

#include <importacao/TfrmPropostaMovimentos.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Opens the proposal window over a register of two providers. The file given to it is compared
// with that register, so the rows inserted here decide which movements a test should expect.
class PropostaMovimentos : public FilingScreens
{
protected:
    void SetUp() override
    {
        // The base comes first: the statements below use its database, and FRegistro has to match
        // the operator it sets up.
        FilingScreens::SetUp();
        // The register: provider 1 (to be renamed) and provider 2 (gone from the network).
        for (int i : {1, 2})
            Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, Municipio_ID, RazaoSocial, "
                       "Classificacao_ID, RelacaoOperadora_ID, TipoContratualizacao_ID, DtContratualizacao, "
                       "DtInicioPrestServico, DispServico_ID, UrgenciaEmergencia) values (?, ?, ?, ?, ?, '1', 'C', "
                       "'D', '2010-01-10', '2010-01-15', 'T', 'S')",
                       {i, FRegistro, Cnpj(i), SaoPaulo, QStringLiteral("PRESTADOR %1").arg(i)});
        FTela = std::make_unique<TfrmPropostaMovimentos>();
        // FTela owns the window through the unique_ptr, so the window must not free itself when
        // closed.
        FTela->SetFreeOnExit(false);
        FTela->show();
    }

    // Builds a provider row whose fields other than the name repeat what SetUp stored, so for
    // provider 1 a new name is the single difference. The name is substituted last, so a "%1"
    // inside it would not be replaced by a later value.
    QString Linha(int base, const QString &razao) const
    {
        return QStringLiteral("P;%1;;%2;1;%3;C;D;;10/01/2010;15/01/2010;T;S").arg(Cnpj(base)).arg(SaoPaulo).arg(razao);
    }

    std::unique_ptr<TfrmPropostaMovimentos> FTela;
};

TEST_F(PropostaMovimentos, TheProposalIsListedAndStoredOnlyWhenConfirmed)
{
    // Provider 1 gets a new name, provider 3 is new and provider 2 is left out, which gives one
    // alteration, one inclusion and one exclusion. The V row belongs to the new provider and adds
    // no grid row of its own.
    FTela->EdtArquivo()->setText(Arquivo(QStringLiteral("rede.txt"),
                                         {Linha(1, QStringLiteral("PRESTADOR 1 RENOMEADO")),
                                          Linha(3, QStringLiteral("PRESTADOR NOVO")),
                                          QStringLiteral("V;%1;;%2;RPS;467891234").arg(Cnpj(3)).arg(SaoPaulo)}));
    // Taken before the proposal, so the same snapshot serves for both the proposal and the refused
    // confirmation.
    const auto antes = Estado();
    FTela->BtnPropor()->click();
    // Must hold before the loop, which dereferences the items of three rows.
    ASSERT_EQ(FTela->Grade()->rowCount(), 3);
    QStringList tipos;
    for (int i = 0; i < 3; ++i)
        tipos.append(FTela->Grade()->item(i, 0)->text());
    EXPECT_EQ(tipos, QStringList({QStringLiteral("Inclusão"), QStringLiteral("Alteração"), QStringLiteral("Exclusão")}));
    EXPECT_EQ(FTela->Grade()->item(1, 5)->text(),
              QStringLiteral("Razão Social: \"PRESTADOR 1\" → \"PRESTADOR 1 RENOMEADO\""));
    EXPECT_EQ(FTela->LblResumo()->text(),
              QStringLiteral("1 inclusão(ões), 1 alteração(ões), 1 exclusão(ões), 0 vinculação(ões)."));
    EXPECT_EQ(Estado(), antes);

    // "Não": nothing stored.
    MVWindows::setNextAnswer(QMessageBox::No);
    FTela->BtnGravar()->click();
    EXPECT_EQ(Estado(), antes);

    MVWindows::setNextAnswer(QMessageBox::Yes);
    // The second click works on the same proposal: answering No has not discarded it.
    FTela->BtnGravar()->click();
    EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where OperadoraCompetencia_ID = ?", {FCompetencia}).toInt(), 3);
    EXPECT_EQ(Sql().Scalar("select RazaoSocial from Movimento where TipoMovimento_ID = 'A'").toString(),
              QStringLiteral("PRESTADOR 1 RENOMEADO"));
    // The alteration carries only the changed field.
    EXPECT_TRUE(Sql().Scalar("select DispServico_ID from Movimento where TipoMovimento_ID = 'A'").isNull());
    // The plan link of the V row is stored under the inclusion, which is why the summary counted 0
    // separate links.
    EXPECT_EQ(Sql().Scalar("select count(*) from MovimentoVinculo mv join Movimento m on m.Movimento_ID = "
                           "mv.Movimento_ID where m.TipoMovimento_ID = 'I'").toInt(),
              1);
    // Once stored, the button is off, so another click cannot store the same proposal again.
    EXPECT_FALSE(FTela->BtnGravar()->isEnabled());
}

TEST_F(PropostaMovimentos, AFileWithErrorsProposesNothing)
{
    // Compared with Linha(), this row has letters in a four-character identifier and leaves both
    // dates empty.
    FTela->EdtArquivo()->setText(Arquivo(QStringLiteral("rede.txt"), {QStringLiteral("P;12AB;;3550308;1;X;C;D;;;;T;S")}));
    const auto antes = Estado();
    // The errors are reported in a message box, which needs this answer to be dismissed.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    FTela->BtnPropor()->click();
    EXPECT_EQ(FTela->Grade()->rowCount(), 0);
    EXPECT_FALSE(FTela->BtnGravar()->isEnabled());
    EXPECT_EQ(Estado(), antes);
}
