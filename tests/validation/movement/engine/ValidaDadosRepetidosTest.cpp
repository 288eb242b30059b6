#include "TMVFWDBConnection.h"
#include "ValidaDadosFixture.h"
#include "lib/TConsultasRegrasCarregadas.h"

#include <gtest/gtest.h>

namespace
{

class ValidaDadosRepetidosTest : public ValidaDadosFixture
{
protected:
    void Inserir(int id, const QString &cpf, const QString &cnes, int municipio)
    {
        InserirMovimento(Movimento(id, QStringLiteral("I"), cpf, cnes, municipio));
    }
};

// The competence's repeated identifications are read once, in the engine's
// order: the groups must be those the engine's comparison makes (NULL and an
// empty text alike, trailing blanks not counting), also when they are not
// next to each other by key.
TEST_F(ValidaDadosRepetidosTest, GruposDeIdentificacaoSaoOsDaComparacaoDoBanco)
{
    const QString a = CPF(1), b = CPF(2), c = CPF(3);
    Inserir(1, a, QStringLiteral("1234567"), SaoPaulo);
    Inserir(2, b, QStringLiteral("1234567"), SaoPaulo);
    Inserir(3, a, QStringLiteral("1234567"), SaoPaulo);       // same as 1
    Inserir(4, a, QStringLiteral("1234567"), RioDeJaneiro);   // another municipality
    Inserir(5, c, QStringLiteral("7654321"), SaoPaulo);
    Inserir(6, c, QStringLiteral("7654321"), SaoPaulo);       // CPF with a trailing blank below
    Inserir(7, b, QStringLiteral("2222222"), Brasilia);
    Inserir(8, b, QStringLiteral("2222222"), Brasilia);       // CNES NULL below
    Inserir(9, b, QStringLiteral("2222222"), Brasilia);       // CNES empty below
    Inserir(10, a, QStringLiteral("1234567"), SaoPaulo);      // third of the group of 1
    Sql().Exec(QStringLiteral("update Movimento set CNPJCPF = CNPJCPF || ' ' where Movimento_ID = 6"));
    Sql().Exec(QStringLiteral("update Movimento set CNES = NULL where Movimento_ID = 8"));
    Sql().Exec(QStringLiteral("update Movimento set CNES = '' where Movimento_ID = 9"));

    TConsultasRegrasCarregadas carregadas;
    carregadas.CarregarMovimentosRepetidos(TMVFWDBConnection::GetInstance().GetConnection(), Competencia);

    struct TCaso {
        int Id;
        QString CNPJCPF;
        QString CNES;
        int Municipio;
        int Duplicado; // the smallest other key of the group, -1 when alone
    };
    const TCaso casos[] = {
        {1, a, QStringLiteral("1234567"), SaoPaulo, 3},
        {3, a, QStringLiteral("1234567"), SaoPaulo, 1},
        {10, a, QStringLiteral("1234567"), SaoPaulo, 1},
        {2, b, QStringLiteral("1234567"), SaoPaulo, -1},
        {4, a, QStringLiteral("1234567"), RioDeJaneiro, -1},
        {5, c, QStringLiteral("7654321"), SaoPaulo, 6},
        {6, c + QLatin1Char(' '), QStringLiteral("7654321"), SaoPaulo, 5},
        {7, b, QStringLiteral("2222222"), Brasilia, -1},
        {8, b, QString(), Brasilia, 9},
        {9, b, QStringLiteral(""), Brasilia, 8},
    };
    for (const TCaso &caso : casos)
        EXPECT_EQ(carregadas.GetIDDuplicado(Competencia, caso.Municipio, caso.Id, caso.CNES, caso.CNPJCPF),
                  caso.Duplicado)
            << caso.Id;
}

} // namespace
