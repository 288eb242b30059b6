// The list model over a real working file: order, pages, sorting, filter,
// search and failures.
#include <lista/TMVListaCarga.h>
#include <lista/TMVListaModel.h>

#include <TTestDatabase.h>
#include <TTestSql.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Gives each test a database of its own with two operators. The list shows only the providers of
// '111111'; rows given to '222222' are there to prove that they stay out of rows, counts and
// filters.
class TMVListaModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSql.Exec(QStringLiteral("insert into Operadora (Operadora_ID, Nome, CNPJ) values ('111111', 'A', '1')"));
        FSql.Exec(QStringLiteral("insert into Operadora (Operadora_ID, Nome, CNPJ) values ('222222', 'B', '2')"));
    }

    // Inserts one provider; the defaults put it under the listed operator. An empty CNPJCPF or
    // CNES is stored as NULL, not as empty text, which the tests of empty cells and of the Vazio
    // operator rely on.
    void Prestador(int id, const QString &nome, const QString &cnpjcpf = QString(), const QString &cnes = QString(),
                   const QString &operadora = QStringLiteral("111111"), const QString &urgencia = QStringLiteral("N"))
    {
        FSql.Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial, CNPJCPF, CNES, "
                                 "Municipio_ID, UrgenciaEmergencia) values (?, ?, ?, ?, ?, 3550308, ?)"),
                  {id, operadora, nome, cnpjcpf.isEmpty() ? QVariant() : cnpjcpf,
                   cnes.isEmpty() ? QVariant() : cnes, urgencia});
    }

    // The order of the columns matters to the tests, which address them by number: 0 is the code,
    // 1 CNPJCPF, 2 CNES, 3 RazaoSocial and 4 the urgency mark.
    static TMVListaConsulta Consulta()
    {
        TMVListaConsulta consulta;
        consulta.Sql = QStringLiteral("select * from Prestador where Operadora_ID = :pOperadora_ID order by RazaoSocial");
        consulta.Parametro(QStringLiteral("pOperadora_ID"), QStringLiteral("111111"));
        // The field whose values identify the rows: Chave gives it for a row and LinhaDaChave
        // finds the row again from it.
        consulta.CampoChave = QStringLiteral("Prestador_ID");
        consulta.Colunas = {TMVListaColuna::Texto(QStringLiteral("Prestador_ID"), QStringLiteral("Código")),
                            TMVListaColuna::CNPJCPF(QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ/CPF")),
                            TMVListaColuna::Texto(QStringLiteral("CNES"), QStringLiteral("CNES")),
                            TMVListaColuna::Texto(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social")),
                            TMVListaColuna::Marcador(QStringLiteral("UrgenciaEmergencia"), QStringLiteral("Urgência"))};
        return consulta;
    }

    // Abrir only starts the loading, so AguardarCarga has to follow before rows can be counted or
    // read. The model is returned by pointer because a QObject can be neither copied nor moved.
    std::unique_ptr<TMVListaModel> Aberto()
    {
        auto model = std::make_unique<TMVListaModel>(Consulta(), FDb.Database());
        model->Abrir();
        model->AguardarCarga();
        return model;
    }

    // Reads the names in row order from column 3, so one comparison checks both which rows are
    // present and their sequence.
    static QStringList Nomes(const TMVListaModel &model)
    {
        QStringList nomes;
        for (int i = 0; i < model.rowCount(); ++i)
            nomes << model.data(model.index(i, 3)).toString();
        return nomes;
    }

    TTestDatabase FDb;
    // Declared after FDb because members are initialised in that order and this one takes its
    // connection from it.
    TTestSql FSql{FDb.Database()};
};

} // namespace

// Provider i is named with 251 - i, so number 1 becomes "PRESTADOR 250" and number 250 becomes
// "PRESTADOR 001". The names are padded to three digits to make text order equal number order.
// Insertion order and list order are thus exact opposites, and a list that ignored the select's
// order would show at once.
TEST_F(TMVListaModelTest, OpensInTheSelectOrderReadingRowsPageByPage)
{
    // 250 rows: three pages, inserted in the reverse of the list's order.
    for (int i = 1; i <= 250; ++i)
        Prestador(i, QStringLiteral("PRESTADOR %1").arg(251 - i, 3, 10, QLatin1Char('0')));
    Prestador(900, QStringLiteral("DE OUTRA OPERADORA"), QString(), QString(), QStringLiteral("222222"));

    TMVListaModel model(Consulta(), FDb.Database());
    // Watches the model's signals and indexes during the whole test and aborts at the first breach
    // of the item model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Connected before Abrir, so the signal cannot be missed.
    QSignalSpy concluida(&model, &TMVListaModel::CargaConcluida);
    EXPECT_EQ(model.rowCount(), 0);
    model.Abrir();
    EXPECT_TRUE(model.Carregando());
    ASSERT_TRUE(concluida.wait(20000)); // arrives through the event loop, as in the window
    EXPECT_FALSE(model.Carregando());
    EXPECT_EQ(model.rowCount(), 250);
    EXPECT_EQ(model.TotalRegistros(), 250);
    EXPECT_EQ(model.TotalFiltrados(), 250);
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("PRESTADOR 001"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("250"));
    EXPECT_EQ(model.data(model.index(249, 3)).toString(), QStringLiteral("PRESTADOR 250"));
    // A row well away from both ends, to show that the pages in between line up with their row
    // numbers.
    EXPECT_EQ(model.data(model.index(150, 3)).toString(), QStringLiteral("PRESTADOR 151"));
    // The last row holds the provider inserted first, and the next check goes the opposite way,
    // from key 1 back to row 249.
    EXPECT_EQ(model.Chave(249).toInt(), 1);
    EXPECT_EQ(model.LinhaDaChave(1), 249);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Razão Social"));
}

TEST_F(TMVListaModelTest, CellsShowTheirValuesFormatted)
{
    Prestador(1, QStringLiteral("A EMPRESA"), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
              QStringLiteral("111111"), QStringLiteral("S"));
    Prestador(2, QStringLiteral("B PESSOA"), QStringLiteral("12345678909"));
    Prestador(3, QStringLiteral("C OUTRO"), QStringLiteral("1234"));
    auto model = Aberto();
    ASSERT_EQ(model->rowCount(), 3);
    struct Case
    {
        int Row, Column;
        QString Display;
        QVariant Check;
    };
    // Fourteen digits are laid out as a CNPJ and eleven as a CPF. The mark column shows no text,
    // only a check state: "S" is checked and "N" is not.
    const Case cases[] = {
        {0, 1, QStringLiteral("11.222.333/0001-81"), QVariant()},
        {1, 1, QStringLiteral("123.456.789-09"), QVariant()},
        {2, 1, QStringLiteral("1234"), QVariant()}, // neither a CPF nor a CNPJ: as stored
        {0, 4, QString(), int(Qt::Checked)},
        {1, 4, QString(), int(Qt::Unchecked)},
        {2, 2, QString(), QVariant()}, // NULL shows nothing
    };
    for (const Case &c : cases) {
        // Row and column in one number: row 1, column 4 is traced as 14.
        SCOPED_TRACE(c.Row * 10 + c.Column);
        const QModelIndex index = model->index(c.Row, c.Column);
        EXPECT_EQ(model->data(index).toString(), c.Display);
        EXPECT_EQ(model->data(index, Qt::CheckStateRole), c.Check);
    }
    // The display role adds the punctuation; ValorRole gives the value as stored.
    EXPECT_EQ(model->data(model->index(0, 1), TMVListaModel::ValorRole).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(model->Valor(1, QStringLiteral("municipio_id")).toInt(), 3550308); // any field, any letter case
}

// The CNES numbers are chosen so that no two of the orders agree: by name ALFA, BETA, GAMA, by
// rising CNES GAMA, ALFA, BETA. Each sort loads the list again, so the test waits before it reads
// the names.
TEST_F(TMVListaModelTest, SortingByAColumnAndBackToTheListOrder)
{
    Prestador(1, QStringLiteral("BETA"), QString(), QStringLiteral("0000003"));
    Prestador(2, QStringLiteral("ALFA"), QString(), QStringLiteral("0000002"));
    Prestador(3, QStringLiteral("GAMA"), QString(), QStringLiteral("0000001"));
    auto model = Aberto();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Nomes(*model), QStringList({"ALFA", "BETA", "GAMA"}));
    model->sort(2, Qt::AscendingOrder);
    model->AguardarCarga();
    EXPECT_EQ(Nomes(*model), QStringList({"GAMA", "ALFA", "BETA"}));
    model->sort(2, Qt::DescendingOrder);
    model->AguardarCarga();
    EXPECT_EQ(Nomes(*model), QStringList({"BETA", "ALFA", "GAMA"}));
    // Column -1 drops the sorting and brings back the order written in the select.
    model->sort(-1);
    model->AguardarCarga();
    EXPECT_EQ(Nomes(*model), QStringList({"ALFA", "BETA", "GAMA"}));
}

TEST_F(TMVListaModelTest, FilterNarrowsTheRowsAndTheFilteredCountOnly)
{
    Prestador(1, QStringLiteral("SILVA LTDA"), QString(), QStringLiteral("0000001"));
    Prestador(2, QStringLiteral("Da Silva"), QString(), QStringLiteral("0000002"));
    Prestador(3, QStringLiteral("SOUZA E SILVEIRA"), QString(), QString());
    Prestador(4, QStringLiteral("CLINICA SAO JOSE"), QString(), QStringLiteral("0000004"));
    // Matches "silva" but belongs to the other operator, so no filter may bring it in. It is also
    // why the total stays at 4 with five rows stored.
    Prestador(5, QStringLiteral("silva de outra"), QString(), QString(), QStringLiteral("222222"));
    auto model = Aberto();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    struct Case
    {
        const char *Name;
        QList<TMVFiltro::TCondicao> Condicoes;
        bool Ou;
        QStringList Esperados;
    };
    // "silva" does not find SILVEIRA, whose fifth letter differs, but "sil" does. In the "and"
    // case the name fits providers 1 and 2, and of their CNES numbers 0000001 and 0000002 only the
    // first contains a 1. The expected names are in list order, hence "Da Silva" before "SILVA
    // LTDA".
    const Case cases[] = {
        {"like silva, any case, anywhere", {{"RAZAOSOCIAL", TMVFiltro::TOperador::Like, "silva"}}, false,
         {"Da Silva", "SILVA LTDA"}},
        {"like sil: silveira too", {{"RAZAOSOCIAL", TMVFiltro::TOperador::Like, "sil"}}, false,
         {"Da Silva", "SILVA LTDA", "SOUZA E SILVEIRA"}},
        {"equal stays exact", {{"CNES", TMVFiltro::TOperador::Igual, "0000004"}}, false, {"CLINICA SAO JOSE"}},
        {"empty", {{"CNES", TMVFiltro::TOperador::Vazio, ""}}, false, {"SOUZA E SILVEIRA"}},
        {"or", {{"CNES", TMVFiltro::TOperador::Igual, "0000004"}, {"CNES", TMVFiltro::TOperador::Vazio, ""}}, true,
         {"CLINICA SAO JOSE", "SOUZA E SILVEIRA"}},
        {"and", {{"RAZAOSOCIAL", TMVFiltro::TOperador::Like, "silva"}, {"CNES", TMVFiltro::TOperador::Like, "1"}},
         false, {"SILVA LTDA"}},
        {"nothing", {{"RAZAOSOCIAL", TMVFiltro::TOperador::Like, "xyz"}}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMVFiltro filtro;
        for (const auto &condicao : c.Condicoes)
            filtro.Adicionar(condicao.Campo, condicao.Operador, condicao.Valor);
        filtro.SetUsarOu(c.Ou);
        // Leaves the filters made only of Igual and Vazio untouched, so those cases test exact
        // comparison and the others the rewritten likes.
        filtro.ConfigurarLike();
        model->SetFiltro(filtro);
        model->AguardarCarga();
        EXPECT_EQ(Nomes(*model), c.Esperados);
        // The filtered count follows the filter while the total does not, so the two must be kept
        // apart.
        EXPECT_EQ(model->TotalFiltrados(), c.Esperados.size());
        EXPECT_EQ(model->TotalRegistros(), 4);
    }
    // A filter without conditions brings all the operator's rows back.
    model->SetFiltro(TMVFiltro());
    model->AguardarCarga();
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(TMVListaModelTest, LocateFindsTheFirstRowInTheListOrder)
{
    Prestador(1, QStringLiteral("SILVEIRA"), QStringLiteral("12300000000"));
    Prestador(2, QStringLiteral("SILVA LTDA"), QStringLiteral("12399999999"));
    Prestador(3, QStringLiteral("Da Silva"), QStringLiteral("99912300000"));
    auto model = Aberto(); // Da Silva, SILVA LTDA, SILVEIRA
    struct Case
    {
        const char *Name;
        const char *Campo;
        const char *Texto;
        bool Inteiro;
        bool Maiusculas;
        int Linha;
    };
    // The rows are 0 Da Silva, 1 SILVA LTDA and 2 SILVEIRA. The search looks at the start of the
    // field, so "sil" passes over "Da Silva" and stops at row 1. Likewise "123" skips 99912300000
    // in row 0, which only contains it. When case counts, nothing starts with a lower-case "sil",
    // and -1 means no row.
    const Case cases[] = {
        {"prefix, any case", "RazaoSocial", "sil", false, false, 1},
        {"prefix, case counts", "RazaoSocial", "sil", false, true, -1},
        {"whole field needs the whole name", "RazaoSocial", "sil", true, false, -1},
        {"whole field found", "RazaoSocial", "da silva", true, false, 0},
        {"digits of a CNPJ/CPF", "CNPJCPF", "123", false, false, 1},
        {"no row", "RazaoSocial", "xyz", false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(model->Localizar(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Texto), c.Inteiro, c.Maiusculas),
                  c.Linha);
    }
    // Another order: the first row of that order.
    model->sort(3, Qt::DescendingOrder);
    model->AguardarCarga();
    // Falling name order puts SILVEIRA first, and its number 12300000000 starts with 123. The same
    // search that gave row 1 before must now give row 0.
    EXPECT_EQ(model->Localizar(QStringLiteral("CNPJCPF"), QStringLiteral("123"), false, false), 0);
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QStringLiteral("SILVEIRA"));
}

TEST_F(TMVListaModelTest, ARowDeletedAfterReadingShowsEmptyUntilTheNextReading)
{
    Prestador(1, QStringLiteral("A"));
    Prestador(2, QStringLiteral("B"));
    auto model = Aberto();
    // The rows were counted and their keys read at loading, but no cell has been asked for yet, so
    // the row's data is looked up only after it is gone.
    FSql.Exec(QStringLiteral("delete from Prestador where Prestador_ID = 1"));
    // The row keeps its place with an empty cell. Taking it out here would move B up without the
    // views being told.
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QString());
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), QStringLiteral("B"));
    // A new reading collects the keys again, and only then does the deleted row leave the list.
    model->Abrir();
    model->AguardarCarga();
    EXPECT_EQ(Nomes(*model), QStringList({"B"}));
}

TEST_F(TMVListaModelTest, DatabaseFailuresComeAsASignalNotAnException)
{
    Prestador(1, QStringLiteral("A"));
    TMVListaConsulta consulta = Consulta();
    consulta.Sql = QStringLiteral("select * from TabelaQueNaoExiste");
    TMVListaModel ruim(consulta, FDb.Database());
    // Listens before Abrir, since the error is reported only through this signal.
    QSignalSpy erro(&ruim, &TMVListaModel::ErroCarga);
    ruim.Abrir();
    ruim.AguardarCarga();
    // Ends the test when no signal came, because the next line reads the first one.
    ASSERT_EQ(erro.size(), 1);
    EXPECT_TRUE(erro.at(0).at(0).toString().contains(QStringLiteral("TABELAQUENAOEXISTE"), Qt::CaseInsensitive));
    EXPECT_EQ(ruim.rowCount(), 0);

    // The file closed under an open list: the page read fails quietly once.
    auto model = Aberto();
    QSignalSpy falha(model.get(), &TMVListaModel::ErroCarga);
    // Loading is complete but no page has been read, so the first cell asked for needs a database
    // that is now closed.
    FDb.Close();
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QString());
    // The same cell is asked for twice on purpose, as a view does when it repaints: both answers
    // are empty, but the error is signalled only once.
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QString());
    EXPECT_EQ(falha.size(), 1);
    FDb.Open();
}

TEST(TMVListaChavesTest, KeepsIntegerAndTextKeysInOrder)
{
    TMVListaChaves numeros;
    // Neither rising nor falling, so position 1 must hold 3: keys stay in the order they were
    // added and are not sorted.
    for (int i : {5, 3, 9})
        numeros.Adicionar(i);
    EXPECT_TRUE(numeros.Numerica());
    EXPECT_EQ(numeros.Quantidade(), 3);
    EXPECT_EQ(numeros.Chave(1).toInt(), 3);
    EXPECT_EQ(numeros.Linha(9), 2);
    // A key given as text is also found among integer keys, at the same position as the number 9.
    EXPECT_EQ(numeros.Linha(QStringLiteral("9")), 2);
    EXPECT_EQ(numeros.Linha(4), -1);

    TMVListaChaves textos;
    // Mixes a character of more than one byte in UTF-8, an empty key, and codes whose leading
    // zeros would be lost if they were kept as numbers.
    for (const char *codigo : {"0000002", "São", "", "0000001"})
        textos.Adicionar(QString::fromUtf8(codigo));
    EXPECT_FALSE(textos.Numerica());
    EXPECT_EQ(textos.Quantidade(), 4);
    EXPECT_EQ(textos.Chave(1).toString(), QStringLiteral("São"));
    EXPECT_EQ(textos.Chave(2).toString(), QString());
    EXPECT_EQ(textos.Linha(QStringLiteral("0000001")), 3);
    // Only the start of stored keys such as "0000001", so it must not be found: text keys match
    // whole.
    EXPECT_EQ(textos.Linha(QStringLiteral("000000")), -1);
    // Four keys take positions 0 to 3. Position 4 is past the end and gives an invalid value,
    // unlike the empty key at position 2, which is a real one.
    EXPECT_FALSE(textos.Chave(4).isValid());
}
