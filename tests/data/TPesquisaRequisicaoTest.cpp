// The look-up requests of the data module and their column descriptions.
#include <TPesquisaRequisicao.h>
#include <Tdmdb2Pesquisa.h>

#include <gtest/gtest.h>

// A description is split at semicolons into field, caption, mask and width. For
// \"cnpj;CNPJ;##.###.###/####-##;20\" that gives field cnpj, caption CNPJ, a masked column and
// width 20. Parts missing at the end are left at their defaults, so \"nome\" alone is a text
// column with no caption and width 0. A description without a field name yields no column at all.
TEST(TPesquisaRequisicaoTest, ColumnDescriptionsGiveFieldCaptionMaskAndWidth)
{
    struct Case
    {
        const char *Descricao;
        bool Coluna;
        const char *Campo;
        const char *Titulo;
        TMVListaColuna::TTipo Tipo;
        int Largura;
    };
    const Case cases[] = {
        {"operadora_id;Código;", true, "operadora_id", "Código", TMVListaColuna::TTipo::Texto, 0},
        {"cnpj;CNPJ;##.###.###/####-##;20", true, "cnpj", "CNPJ", TMVListaColuna::TTipo::Mascara, 20},
        // Any mask given shows the value as a CNPJ.
        {"codigo;Código;999;8", true, "codigo", "Código", TMVListaColuna::TTipo::Mascara, 8},
        {"UF_ID;UF;;5", true, "UF_ID", "UF", TMVListaColuna::TTipo::Texto, 5},
        {"nome;Nome;;largo", true, "nome", "Nome", TMVListaColuna::TTipo::Texto, 0}, // not a number: ignored
        {"nome", true, "nome", "", TMVListaColuna::TTipo::Texto, 0},
        {";Sem campo;;5", false, "", "", TMVListaColuna::TTipo::Texto, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Descricao);
        const QList<TMVListaColuna> colunas = TPesquisaRequisicao::ColunasDe({QString::fromUtf8(c.Descricao)});
        ASSERT_EQ(colunas.size(), c.Coluna ? 1 : 0);
        // The list is empty here, so reading its first element would be out of range.
        if (!c.Coluna)
            continue;
        EXPECT_EQ(colunas.at(0).Campo, QString::fromUtf8(c.Campo));
        EXPECT_EQ(colunas.at(0).Titulo, QString::fromUtf8(c.Titulo));
        EXPECT_EQ(colunas.at(0).Tipo, c.Tipo);
        EXPECT_EQ(colunas.at(0).Largura, c.Largura);
        // The mask is compared with one fixed text, not with the one in the description: the row
        // that gives 999 ends with this same mask.
        if (c.Tipo == TMVListaColuna::TTipo::Mascara) {
            EXPECT_EQ(colunas.at(0).Mascara, QStringLiteral("##.###.###/####-##;0; "));
        }
    }
}

TEST(TPesquisaRequisicaoTest, TheThreeLookUps)
{
    struct Case
    {
        TPesquisaRequisicao Requisicao;
        const char *Titulo;
        const char *Chave;
        const char *Pesquisa;
        QStringList Titulos;
    };
    const Case cases[] = {
        {Tdmdb2Pesquisa::Operadora(), "Operadora", "operadora_id", "nome", {"Código", "Nome", "CNPJ"}},
        {Tdmdb2Pesquisa::Municipio(), "Municípios", "Municipio_ID", "nome", {"Código", "UF", "Nome"}},
        {Tdmdb2Pesquisa::Prestador(), "Prestadores", "Prestador_ID", "razaosocial", {"Código", "Razão Social"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Titulo);
        // These comparisons are case sensitive, so the spelling of the key, such as Municipio_ID
        // beside operadora_id, is part of what is checked.
        EXPECT_EQ(c.Requisicao.Titulo, QString::fromUtf8(c.Titulo));
        EXPECT_EQ(c.Requisicao.CampoChave, QString::fromUtf8(c.Chave));
        EXPECT_EQ(c.Requisicao.CampoPesquisa, QString::fromUtf8(c.Pesquisa));
        // Consulta turns the request into what the list works with. The captions must come out in
        // the order of the request's columns, and the key field must be carried over unchanged.
        const TMVListaConsulta consulta = c.Requisicao.Consulta();
        QStringList titulos;
        for (const TMVListaColuna &coluna : consulta.Colunas)
            titulos << coluna.Titulo;
        EXPECT_EQ(titulos, c.Titulos);
        EXPECT_EQ(consulta.CampoChave, c.Requisicao.CampoChave);
    }
}
