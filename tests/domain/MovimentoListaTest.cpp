// The movement lists' query and the deletion of a competence's movements by kind.
#include "PrestadorMovimentoFixture.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "movimento/TExcluiMovimentoCompetencia.h"
#include "movimento/TMovimentoLista.h"
#include "movimento/TmovimentoBLL.h"

namespace {

// Adds to the shared fixture what these tests need: a raw insert that can leave the name out, a
// reading of the list query as pairs of id and name, and a count per kind.
class MovimentoListaTest : public PrestadorMovimentoFixture
{
protected:
    void Inserir(int id, int competencia, const char *tipo, const QString &cnpjcpf, const QString &nome)
    {
        // CNES and municipality are fixed because no test here varies them. An empty name is
        // stored as null, which is how the exclusions and linkings below are written.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID, RazaoSocial) values (?, ?, ?, ?, '1234567', 3550308, ?)",
                   {id, competencia, QString::fromLatin1(tipo), cnpjcpf, nome.isEmpty() ? QVariant() : nome});
    }

    // (Movimento_ID, RazaoSocial) of the list of a kind in competence 1.
    static QList<QPair<int, QString>> Lista(TTipoMovimento kind)
    {
        const TMVListaConsulta consulta = TMovimentoLista::Movimentos(kind, 1);
        TMVQuery query(consulta.Sql, TMVFWDBConnection::GetInstance().GetConnection());
        // TMovimentoLista hands out the query's text and its named values separately, so the
        // values have to be bound one by one before the query opens.
        for (const auto &[name, value] : consulta.Parametros)
            query.ParamByName(name, value);
        query.Open();
        QList<QPair<int, QString>> rows;
        // Rows keep the order in which the query returns them, so comparing whole lists also
        // checks the sorting.
        for (; !query.Eof(); query.Next())
            rows.append({query.AsInteger(QStringLiteral("MOVIMENTO_ID")), query.AsString(QStringLiteral("RAZAOSOCIAL"))});
        return rows;
    }

    // Counts a kind over all competences, so a caller must allow for rows outside competence 1.
    int Tipo(const char *tipo) const
    {
        return Sql().Scalar("select count(*) from Movimento where TipoMovimento_ID = ?", {QString::fromLatin1(tipo)})
            .toInt();
    }
};

// ZULU goes in first and must come out last: the list sorts by name, not by id. Movement 4 is left
// out because it belongs to competence 2, and movement 3 appears only when alterations are asked
// for.
TEST_F(MovimentoListaTest, InclusionsShowTheirOwnNameInNameOrder)
{
    Inserir(1, 1, "I", "11222333000181", "ZULU CLINICA");
    Inserir(2, 1, "I", "11444777000161", "ALFA HOSPITAL");
    Inserir(3, 1, "A", "52998224725", "BRAVO ALTERADO");
    Inserir(4, 2, "I", "52998224725", "OUTRA COMPETENCIA");
    const QList<QPair<int, QString>> expected = {{2, "ALFA HOSPITAL"}, {1, "ZULU CLINICA"}};
    EXPECT_EQ(Lista(TTipoMovimento::mvInclusao), expected);
    EXPECT_EQ(Lista(TTipoMovimento::mvAlteracao), (QList<QPair<int, QString>>{{3, "BRAVO ALTERADO"}}));
}

// Exclusions are stored here without a name, so the list has to take it from the provider
// registered with the same identification. A plain join would return movement 10 twice, once per
// operator, and an inner one would lose movement 11, which has no provider.
TEST_F(MovimentoListaTest, ExclusionsShowTheRegisteredProviderOnceEach)
{
    // The same identification registered by both operators of the file.
    InserirPrestador(1, Operadora, "11222333000181", "1234567", 3550308);
    InserirPrestador(2, OutraOperadora, "11222333000181", "1234567", 3550308);
    Inserir(10, 1, "E", "11222333000181", "");
    Inserir(11, 1, "E", "11444777000161", ""); // no registered provider
    Inserir(12, 1, "V", "11222333000181", "");
    const QList<QPair<int, QString>> exclusoes = Lista(TTipoMovimento::mvExclusao);
    // One row for movement 10 in spite of its two providers, and one for 11. The counts below
    // leave their order open.
    ASSERT_EQ(exclusoes.size(), 2);
    EXPECT_EQ(exclusoes.count({10, "PRESTADOR DE TESTE"}), 1);
    EXPECT_EQ(exclusoes.count({11, ""}), 1);
    EXPECT_EQ(Lista(TTipoMovimento::mvVinculacao), (QList<QPair<int, QString>>{{12, "PRESTADOR DE TESTE"}}));
}

// Both movements link to the same plan, so a deletion that went by plan instead of by movement
// would take the second link too.
TEST_F(MovimentoListaTest, DeletingOneMovementTakesItsLinks)
{
    InserirPlano(10, Operadora, "RPS", "100");
    Inserir(1, 1, "V", "11222333000181", "");
    Inserir(2, 1, "V", "11444777000161", "");
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 10)");
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (2, 10)");
    TMovimentoLista::Excluir(1);
    EXPECT_EQ(Sql().Count("Movimento"), 1);
    EXPECT_EQ(Sql().Scalar("select Movimento_ID from MovimentoVinculo").toInt(), 2);
}

// The 14 digits get the CNPJ mask, while the name, the CNES and the municipality code appear as
// they were given.
TEST_F(MovimentoListaTest, DeleteQuestionNamesTheRow)
{
    EXPECT_EQ(TMovimentoLista::ConfirmacaoExclusao("11222333000181", "ALFA", "1234567", "3550308"),
              "Deseja excluir o Movimento ?\r\n\r\nCNPJ/CPF: 11.222.333/0001-81\r\nNome: ALFA\r\nCNES: 1234567\r\n"
              "Município: 3550308");
}

// The kinds come sorted by their letter, and the confirmation shows the competence 202401 as
// 2024/01.
TEST_F(MovimentoListaTest, KindsAreOfferedInTableOrder)
{
    QStringList tipos;
    for (const auto &tipo : TExcluiMovimentoCompetencia::TiposMovimento())
        tipos.append(tipo.TipoMovimento_ID + QLatin1Char('=') + tipo.Descricao);
    EXPECT_EQ(tipos, (QStringList{"A=Alteração", "E=Exclusão", "I=Inclusão", "V=Vinculação"}));
    EXPECT_EQ(TExcluiMovimentoCompetencia::Confirmacao("202401"),
              "Todos os movimentos da competência 2024/01 serão excluídos\r\n\r\nConfirma?");
}

TEST_F(MovimentoListaTest, DeletesOnlyTheCheckedKindsOfTheCompetence)
{
    struct Case
    {
        const char *Name;
        QStringList Tipos;
        int Excluidos;
        int Restantes; // of competence 1
    };
    const Case cases[] = {
        {"nothing checked deletes nothing", {}, 0, 4},
        {"inclusions and linkings", {"I", "V"}, 2, 2},
        {"every kind", {"A", "E", "I", "V"}, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case left, so that ids 1 to 5 can be inserted again.
        Sql().Exec("delete from Movimento");
        Inserir(1, 1, "I", "11222333000181", "A");
        Inserir(2, 1, "A", "11222333000181", "B");
        Inserir(3, 1, "E", "11222333000181", "");
        Inserir(4, 1, "V", "11222333000181", "");
        // Same kind and identification as movement 1, but in competence 2: it must outlive every
        // case.
        Inserir(5, 2, "I", "11222333000181", "OUTRA");
        EXPECT_EQ(TExcluiMovimentoCompetencia::Excluir(1, c.Tipos), c.Excluidos);
        EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where OperadoraCompetencia_ID = 1").toInt(),
                  c.Restantes);
        EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where OperadoraCompetencia_ID = 2").toInt(), 1);
        // Tipo() also counts competence 2, where one inclusion stays, so 1 is taken off for I: 1 -
        // 1 = 0. The other checked kinds must have no row left at all.
        for (const QString &tipo : c.Tipos)
            EXPECT_EQ(Tipo(tipo.toLatin1().constData()) - (tipo == QLatin1String("I") ? 1 : 0), 0) << tipo.toStdString();
    }
}

} // namespace
