#include "ReportFixture.h"
#include "TRptRelMovimento.h"
#include "TRptRelPlano.h"
#include "TRptRelPrestador.h"
#include "TcabecalhoRelatorio.h"

// The three listings read from a real working file: their filters, their
// order, the formatting of their cells, and the rows of another operator
// of the same file left out.

namespace {
QStringList Coluna(const TMVRelatorio &relatorio, int coluna)
{
    QStringList valores;
    for (qsizetype linha = 0; linha < relatorio.QuantidadeLinhas(); ++linha)
        valores << relatorio.Linha(linha).value(coluna);
    return valores;
}
} // namespace

class Listagens : public ReportFixture
{
};

TEST_F(Listagens, CabecalhoDaOperadoraEDaCompetenciaAtuais)
{
    const TcabecalhoRelatorio cabecalho = TcabecalhoRelatorio::Carregar();
    EXPECT_EQ(cabecalho.nomeOperadora, QStringLiteral("OPERADORA SAUDE & VIDA"));
    EXPECT_EQ(cabecalho.registroANS, QStringLiteral("123455"));
    EXPECT_EQ(cabecalho.lblCNPJ(), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(cabecalho.lblPeriodo(), QStringLiteral("Competência: 2024/01 Lote: 03"));
    EXPECT_EQ(cabecalho.lblRegistroANS(), QStringLiteral("Registro ANS: 123455"));
    EXPECT_EQ(cabecalho.lblVersao(), QStringLiteral("Versâo: ") + cabecalho.VersaoAplicativo);

    // Keys that find no row leave their fields empty.
    const TcabecalhoRelatorio vazio = TcabecalhoRelatorio::Carregar(QStringLiteral("000000"), 999);
    EXPECT_TRUE(vazio.nomeOperadora.isEmpty());
    EXPECT_TRUE(vazio.CNPJ.isEmpty());
    EXPECT_TRUE(vazio.periodo.isEmpty());
}

TEST_F(Listagens, PlanosPorTipoEInativosSoDaOperadoraAtual)
{
    InserirPlano(1, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("467891234"), QStringLiteral("OURO"), QStringLiteral("N"));
    InserirPlano(2, QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("A-1"), QStringLiteral("BRONZE"), QStringLiteral("N"));
    InserirPlano(3, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("467891235"), QStringLiteral("ANTIGO"), QStringLiteral("S"));
    InserirPlano(4, QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("A-2"), QStringLiteral("ARQUIVADO"), QStringLiteral("S"));
    InserirPlano(5, QStringLiteral("654321"), QStringLiteral("RPS"), QStringLiteral("999999999"), QStringLiteral("DE OUTRA"), QStringLiteral("N"));

    struct TCaso
    {
        QString Tipo;
        QString Inativos;
        QStringList Codigos; // in the listing's order: type, then name
    };
    const QList<TCaso> casos = {
        {QStringLiteral("T"), QStringLiteral("S"), {QStringLiteral("467891235"), QStringLiteral("467891234"), QStringLiteral("A-2"), QStringLiteral("A-1")}},
        {QStringLiteral("T"), QStringLiteral("N"), {QStringLiteral("467891234"), QStringLiteral("A-1")}},
        {QStringLiteral("RPS"), QStringLiteral("N"), {QStringLiteral("467891234")}},
        {QStringLiteral("RPS"), QStringLiteral("S"), {QStringLiteral("467891235"), QStringLiteral("467891234")}},
        {QStringLiteral("SCPA"), QStringLiteral("S"), {QStringLiteral("A-2"), QStringLiteral("A-1")}},
    };
    for (const TCaso &caso : casos) {
        const TMVRelatorio relatorio = TRptRelPlano(caso.Tipo, caso.Inativos).Montar();
        EXPECT_EQ(Coluna(relatorio, 1), caso.Codigos) << caso.Tipo.toStdString() << " " << caso.Inativos.toStdString();
    }

    const TMVRelatorio todos = TRptRelPlano(QStringLiteral("T"), QStringLiteral("S")).Montar();
    EXPECT_EQ(todos.Titulo, QStringLiteral("PLANOS"));
    EXPECT_EQ(todos.NomeRelatorio, QStringLiteral("Visualizar - Planos"));
    ASSERT_EQ(todos.Colunas.size(), 8);
    EXPECT_EQ(todos.Colunas.at(5).Titulo, QStringLiteral("Odontológico"));
    // Tick columns: hospitalar S, ambulatorial N, odontológico S, sem beneficiário N, inativo S.
    EXPECT_EQ(todos.Linha(0).mid(3), (QStringList{"S", "N", "S", "N", "S"}));
    EXPECT_EQ(todos.TextoCelula(0, 4), QStringLiteral("Não"));
    EXPECT_EQ(todos.TextoCelula(0, 7), QStringLiteral("Sim"));
}

TEST_F(Listagens, PrestadoresOrdenadosComMascaraDeCnpjOuCpf)
{
    InserirPrestador(1, QStringLiteral("123455"), QStringLiteral("11222333000181"), QStringLiteral("CLINICA BETA"), 3550308);
    InserirPrestador(2, QStringLiteral("123455"), QStringLiteral("52998224725"), QStringLiteral("ANA MEDICA"), 3550308);
    InserirPrestador(3, QStringLiteral("123455"), QStringLiteral("123456789012"), QStringLiteral("ZETA DOZE"), 3304557);
    InserirPrestador(4, QStringLiteral("123455"), QStringLiteral("1234567890123"), QStringLiteral("GAMA TREZE"), 3304557);
    InserirPrestador(5, QStringLiteral("654321"), QStringLiteral("99888777000166"), QStringLiteral("AAA DE OUTRA"), 3304557);

    const TMVRelatorio porNome = TRptRelPrestador(1, false).Montar();
    EXPECT_EQ(Coluna(porNome, 2), (QStringList{"ANA MEDICA", "CLINICA BETA", "GAMA TREZE", "ZETA DOZE"}));
    const TMVRelatorio porMunicipio = TRptRelPrestador(2, true).Montar();
    EXPECT_EQ(Coluna(porMunicipio, 2), (QStringList{"GAMA TREZE", "ZETA DOZE", "ANA MEDICA", "CLINICA BETA"}));
    EXPECT_TRUE(porMunicipio.Zebrado);
    EXPECT_FALSE(porNome.Zebrado);
    EXPECT_EQ(porNome.Titulo, QStringLiteral("PRESTADOR DE SERVIÇO"));

    // 11 characters take the CPF mask; every other length the CNPJ mask.
    struct TCaso
    {
        QString Valor;
        QString Mostrado;
    };
    const QList<TCaso> casos = {
        {QStringLiteral("52998224725"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("11222333000181"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("123456789012"), QStringLiteral("12.345.678/9012-")},
        {QStringLiteral("1234567890123"), QStringLiteral("12.345.678/9012-3")},
        {QString(), QString()},
    };
    for (const TCaso &caso : casos)
        EXPECT_EQ(TRptRelPrestador::FormatarCNPJCPF(caso.Valor), caso.Mostrado) << caso.Valor.toStdString();
    EXPECT_EQ(Coluna(porNome, 1), (QStringList{"529.982.247-25", "11.222.333/0001-81", "12.345.678/9012-3",
                                               "12.345.678/9012-"}));
}

TEST_F(Listagens, MovimentoPorTiposMarcados)
{
    // Provider of the current operator matching the exclusion; the same key
    // kept by the other operator must not repeat the row.
    InserirPrestador(1, QStringLiteral("123455"), QStringLiteral("11222333000181"), QStringLiteral("NOME NO CADASTRO"), 3550308);
    InserirPrestador(2, QStringLiteral("654321"), QStringLiteral("11222333000181"), QStringLiteral("NOME DE OUTRA"), 3550308);
    InserirMovimento(1, 10, QStringLiteral("I"), QStringLiteral("52998224725"), QStringLiteral("INCLUIDO B"), 3550308);
    InserirMovimento(2, 10, QStringLiteral("I"), QStringLiteral("11222333000181"), QStringLiteral("INCLUIDO A"), 3304557);
    InserirMovimento(3, 10, QStringLiteral("A"), QStringLiteral("11222333000181"), QStringLiteral("ALTERADO"), 3304557);
    InserirMovimento(4, 10, QStringLiteral("E"), QStringLiteral("11222333000181"), QStringLiteral("NOME NO MOVIMENTO"), 3550308);
    InserirMovimento(5, 10, QStringLiteral("V"), QStringLiteral("52998224725"), QStringLiteral("SEM CADASTRO"), 3550308);
    InserirMovimento(6, 20, QStringLiteral("I"), QStringLiteral("52998224725"), QStringLiteral("DE OUTRA COMPETENCIA"), 3550308);

    using R = TRptRelMovimento;
    struct TCaso
    {
        QList<int> Tipos;
        QStringList Linhas; // kind and company name
    };
    const QList<TCaso> casos = {
        {{R::tInclusao, R::tVinculacao, R::tExclusao, R::tAlteracao},
         {"Alteração ALTERADO", "Inclusão INCLUIDO A", "Inclusão INCLUIDO B", "Exclusão NOME NO CADASTRO", "Vinculação "}},
        {{R::tAlteracao}, {"Alteração ALTERADO"}},
        {{R::tInclusao}, {"Inclusão INCLUIDO A", "Inclusão INCLUIDO B"}},
        {{R::tExclusao}, {"Exclusão NOME NO CADASTRO"}},
        {{R::tVinculacao, R::tInclusao}, {"Inclusão INCLUIDO A", "Inclusão INCLUIDO B", "Vinculação "}},
        {{}, {}},
    };
    for (const TCaso &caso : casos) {
        const TMVRelatorio relatorio = TRptRelMovimento(caso.Tipos).Montar();
        QStringList linhas;
        for (qsizetype linha = 0; linha < relatorio.QuantidadeLinhas(); ++linha)
            linhas << relatorio.Linha(linha).value(0) + QLatin1Char(' ') + relatorio.Linha(linha).value(4);
        EXPECT_EQ(linhas, caso.Linhas) << caso.Tipos.size();
    }
    const TMVRelatorio alteracao = TRptRelMovimento({R::tAlteracao}).Montar();
    ASSERT_EQ(alteracao.QuantidadeLinhas(), 1);
    EXPECT_EQ(alteracao.Linha(0),
              (QStringList{"Alteração", "11.222.333/0001-81", "1234567", "3304557", "ALTERADO", "GRU3", "P3"}));
    EXPECT_EQ(alteracao.Colunas.at(0).Titulo, QStringLiteral("Tipo\nMovimento"));
    EXPECT_EQ(alteracao.TituloColunaEmLinha(6), QStringLiteral("Protocolo Entrega"));
}

TEST(RecusasMovimento, SemMovimentoAntesDosTipos)
{
    using R = TRptRelMovimento;
    struct TCaso
    {
        int Movimentos;
        QList<int> Tipos;
        QString Mensagem;
        QString Titulo;
    };
    const QList<TCaso> casos = {
        {0, {}, QStringLiteral("Não existe movimento cadastrado para essa Competência"), QStringLiteral("Sem Movimento")},
        {0, {R::tInclusao, R::tAlteracao}, QStringLiteral("Não existe movimento cadastrado para essa Competência"),
         QStringLiteral("Sem Movimento")},
        {3, {}, QStringLiteral("Deve ser Escolhido um Tipo de Movimento"), QStringLiteral("Atenção")},
        {3, {R::tVinculacao}, QString(), QString()},
    };
    for (const TCaso &caso : casos) {
        const R::TRecusa recusa = R::Verificar(caso.Movimentos, caso.Tipos);
        EXPECT_EQ(recusa.Mensagem, caso.Mensagem);
        EXPECT_EQ(recusa.Titulo, caso.Titulo);
    }
}

TEST_F(Listagens, RecusaLidaDaCompetenciaAtual)
{
    EXPECT_EQ(TRptRelMovimento::Verificar({TRptRelMovimento::tInclusao}).Titulo, QStringLiteral("Sem Movimento"));
    InserirMovimento(1, 20, QStringLiteral("I"), QStringLiteral("52998224725"), QStringLiteral("OUTRA"), 3550308);
    EXPECT_EQ(TRptRelMovimento::Verificar({TRptRelMovimento::tInclusao}).Titulo, QStringLiteral("Sem Movimento"));
    InserirMovimento(2, 10, QStringLiteral("I"), QStringLiteral("52998224725"), QStringLiteral("ESTA"), 3550308);
    EXPECT_TRUE(TRptRelMovimento::Verificar({TRptRelMovimento::tInclusao}).Mensagem.isEmpty());
}
