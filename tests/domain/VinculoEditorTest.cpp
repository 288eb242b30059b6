/*
 * Checks the table model with which a user ticks the plans linked to a provider or to a movement.
 * CarregarVinculos loads the operator's plans and ticks those already linked, the marking calls
 * change only the rows in memory, and SalvarVinculos replaces the links in the database with the
 * ticked ones. Both editors share one base class, so the parameterised tests run the same steps on
 * each and then read the link table directly. A last test covers what the model lets a view edit
 * and show.
 */
#include "EMVException.h"
#include "TTestDatabase.h"
#include "TTestSql.h"
#include "movimento/TGerenciarVinculoMovimento.h"
#include "prestador/TGerenciarVinculoPrestador.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString OperadoraA = QStringLiteral("123455");
const QString OperadoraB = QStringLiteral("010031");

// Two operators; A has three plans (listed by type then code as 10, 12, 11),
// B one. Provider 1 and movement 1 belong to A and are linked to plan 10 and
// to B's plan 20.
class VinculoEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TTestSql sql(FDb.Database());
        sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, ?, ?)",
                 {OperadoraA, "11222333000181", "Operadora A"});
        sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, ?, ?)",
                 {OperadoraB, "11222333000181", "Operadora B"});
        const QVariantList planos[] = {
            {10, OperadoraA, "RPS", "100", "Plano Cem"},
            {11, OperadoraA, "SCPA", "ABC", "Plano Abc"},
            {12, OperadoraA, "RPS", "200", "Plano Duzentos"},
            {20, OperadoraB, "RPS", "100", "Plano de Outra"},
        };
        for (const QVariantList &plano : planos)
            sql.Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
                     "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', 'N', 'N', 'N')",
                     plano);
        sql.Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, Municipio_ID) values (1, ?, ?, 0)",
                 {OperadoraA, "11222333000181"});
        sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
                 "values (1, ?, '202401', 1)",
                 {OperadoraA});
        sql.Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Municipio_ID) "
                 "values (1, 1, 'V', 0)");
        // Each text ends inside the open column list, which the statement completes: "insert into
        // PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 10)".
        for (const char *tabela : {"PrestadorVinculo (Prestador_ID", "MovimentoVinculo (Movimento_ID"}) {
            sql.Exec(QStringLiteral("insert into %1, Plano_ID) values (1, 10)").arg(QLatin1String(tabela)));
            sql.Exec(QStringLiteral("insert into %1, Plano_ID) values (1, 20)").arg(QLatin1String(tabela)));
        }
    }

    // Returned through the base class so that a test need not know which editor it has. Both work
    // for operator A on the same connection as the checks.
    std::unique_ptr<TGerenciarVinculoBase> Editor(bool movimento)
    {
        if (movimento)
            return std::make_unique<TGerenciarVinculoMovimento>(OperadoraA, FDb.Database());
        return std::make_unique<TGerenciarVinculoPrestador>(OperadoraA, FDb.Database());
    }

    // Reads the table and not the editor, so the link to plan 20, which the editor does not list,
    // is seen as well.
    QList<int> Links(bool movimento)
    {
        TTestSql sql(FDb.Database());
        const QString query = movimento
                                  ? QStringLiteral("select Plano_ID from MovimentoVinculo where Movimento_ID = 1 order by 1")
                                  : QStringLiteral("select Plano_ID from PrestadorVinculo where Prestador_ID = 1 order by 1");
        QList<int> result;
        for (const QVariantList &row : sql.Rows(query))
            result.append(row.at(0).toInt());
        return result;
    }

    TTestDatabase FDb;
};

// Every case runs on the provider's editor and on the movement's.
class VinculoEditorKinds : public VinculoEditor, public ::testing::WithParamInterface<bool>
{
};

TEST_P(VinculoEditorKinds, LoadsOperatorPlansInOrderAndMarksLinked)
{
    auto editor = Editor(GetParam());
    editor->CarregarVinculos(1);
    ASSERT_EQ(editor->rowCount(), 3);
    QList<int> ordem;
    for (const auto &linha : editor->Linhas())
        ordem.append(linha.Plano_ID);
    // Type comes first, then code: RPS 100, RPS 200, SCPA ABC. This is why plan 12 stands before
    // plan 11.
    EXPECT_EQ(ordem, (QList<int>{10, 12, 11}));
    EXPECT_TRUE(editor->Linhas().at(0).Marcado);
    EXPECT_FALSE(editor->Linhas().at(1).Marcado);
    // The link to the other operator's plan has no row.
    EXPECT_EQ(editor->QuantidadeDeMarcados(), 1);
    EXPECT_EQ(editor->data(editor->index(0, TGerenciarVinculoBase::colMarcado), Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_EQ(editor->data(editor->index(2, TGerenciarVinculoBase::colTipoPlano_ID)).toString(),
              QStringLiteral("SCPA"));
}

TEST_P(VinculoEditorKinds, SaveWritesExactlyTheMarkedPlans)
{
    auto editor = Editor(GetParam());
    editor->CarregarVinculos(1);
    // SetMarcado takes a plan id, while setData below takes a row: row 1 is plan 12.
    ASSERT_TRUE(editor->SetMarcado(10, false));
    ASSERT_TRUE(editor->SetMarcado(11, true));
    ASSERT_TRUE(editor->setData(editor->index(1, TGerenciarVinculoBase::colMarcado), Qt::Checked,
                                Qt::CheckStateRole));
    editor->SalvarVinculos(1);
    // Besides the unticked plan 10, the link to plan 20 is gone too, since saving replaces all
    // links of the record and not just the listed ones.
    EXPECT_EQ(Links(GetParam()), (QList<int>{11, 12}));

    editor->CarregarVinculos(1);
    // The ticked plans come in the order of the rows, not by id.
    EXPECT_EQ(editor->PlanosMarcados(), (QList<int>{12, 11}));
}

TEST_P(VinculoEditorKinds, SaveWithNothingMarkedRemovesEveryLink)
{
    auto editor = Editor(GetParam());
    editor->CarregarVinculos(1);
    editor->DesmarcarTodos();
    EXPECT_EQ(editor->QuantidadeDeMarcados(), 0);
    editor->SalvarVinculos(1);
    EXPECT_TRUE(Links(GetParam()).isEmpty());
}

TEST_P(VinculoEditorKinds, MarkAllThenSaveLinksEveryPlanOnce)
{
    auto editor = Editor(GetParam());
    editor->CarregarVinculos(1);
    editor->MarcarTodos();
    EXPECT_EQ(editor->QuantidadeDeMarcados(), 3);
    editor->SalvarVinculos(1);
    // The second save finds the links of the first and must replace them, not add to them.
    editor->SalvarVinculos(1);
    EXPECT_EQ(Links(GetParam()), (QList<int>{10, 11, 12}));
}

TEST_P(VinculoEditorKinds, FailedSaveKeepsTheFormerLinks)
{
    auto editor = Editor(GetParam());
    editor->CarregarVinculos(1);
    editor->MarcarTodos();
    // Plan 12 disappears behind the editor's back: its insert breaks the
    // foreign key after the delete and the first insert have run.
    TTestSql(FDb.Database()).Exec("delete from Plano where Plano_ID = 12");
    // The rows are written in the order 10, 12, 11, so the save stops at its second insert.
    EXPECT_THROW(editor->SalvarVinculos(1), EMVDatabaseError);
    // The delete and the insert of plan 10 are undone together with the failed one, which brings
    // back the former links, plan 20 included.
    EXPECT_EQ(Links(GetParam()), (QList<int>{10, 20}));
    // The connection is usable again afterwards.
    editor->SetMarcado(12, false);
    // Without plan 12 the same editor saves normally, which shows that the failed save left no
    // open transaction in the way.
    editor->SalvarVinculos(1);
    EXPECT_EQ(Links(GetParam()), (QList<int>{10, 11}));
}

// Runs each case twice and names the runs after the editor instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(PrestadorEMovimento, VinculoEditorKinds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Movimento" : "Prestador";
                         });

// Uses the plain fixture, so it runs once, on the provider's editor.
TEST_F(VinculoEditor, OnlyTheTickBoxIsEditable)
{
    auto editor = Editor(false);
    editor->CarregarVinculos(1);
    EXPECT_TRUE(editor->flags(editor->index(0, TGerenciarVinculoBase::colMarcado)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(editor->flags(editor->index(0, TGerenciarVinculoBase::colNome)) & Qt::ItemIsEditable);
    // A refused edit returns false and leaves the row as loaded.
    EXPECT_FALSE(editor->setData(editor->index(0, TGerenciarVinculoBase::colNome), QStringLiteral("x")));
    EXPECT_EQ(editor->Linhas().at(0).Nome, QStringLiteral("Plano Cem"));
    EXPECT_FALSE(TGerenciarVinculoBase::ColumnVisible(TGerenciarVinculoBase::colPlano_ID));
    EXPECT_EQ(editor->headerData(TGerenciarVinculoBase::colCodigoPlano, Qt::Horizontal).toString(),
              QStringLiteral("Código/Número"));
}

} // namespace
