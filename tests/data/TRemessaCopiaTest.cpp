/*
 * Round-trip and damage tests for TRemessaCopia, plus a table of scripts for
 * TMVDBUpdate::SplitScript. Movements built by Movimento and Amostra pass through Armazenar, which
 * adds them and closes the copy, and the bytes come back through TRemessaCopia::Ler. Descrever
 * flattens the movements of both sides, so one string comparison covers all the fields it lists
 * and a mismatch prints both movements whole. The damage test hands broken bytes to Ler and
 * expects an EMVException.
 */
#include "EMVException.h"
#include "TMVDBUpdate.h"
#include "remessa/TRemessaCopia.h"

#include <gtest/gtest.h>

// The compact copy of a filing's movements: what goes in comes out the same,
// and a damaged copy is refused instead of read as something else.
namespace {

// Sets only the key and the type; the other fields keep the struct's defaults, so such a movement
// shows how untouched columns travel.
TRemessaMovimentoCopia Movimento(int id, const char *tipo)
{
    TRemessaMovimentoCopia m;
    m.Movimento_ID = id;
    m.TipoMovimento_ID = QString::fromLatin1(tipo);
    return m;
}

// Only fields listed here are compared, so a column added to the copy must be added here too or
// the round trip will not check it. The Nulo flags and null dates print as "null", which keeps a
// key 0 ("0") apart from a NULL. Separators inside values are not escaped: the text is for
// comparing, not for reading back.
QString Descrever(const TRemessaMovimentoCopia &m)
{
    QStringList planos;
    for (const auto &[tipo, codigo] : m.Planos)
        planos << tipo + QLatin1Char(':') + codigo;
    return QStringList{m.TipoMovimento_ID,
                       QString::number(m.Movimento_ID),
                       m.Prestador_IDNulo ? QStringLiteral("null") : QString::number(m.Prestador_ID),
                       m.CNPJCPF,
                       m.CNES,
                       m.Municipio_IDNulo ? QStringLiteral("null") : QString::number(m.Municipio_ID),
                       m.Classificacao_ID,
                       m.RazaoSocial,
                       m.RelacaoOperadora_ID,
                       m.TipoContratualizacao_ID,
                       m.RegistroANSIntermediaria,
                       m.DtContratualizacao.isNull() ? QStringLiteral("null") : m.DtContratualizacao.toString(Qt::ISODate),
                       m.DtInicioPrestServico.isNull() ? QStringLiteral("null")
                                                       : m.DtInicioPrestServico.toString(Qt::ISODate),
                       m.DispServico_ID,
                       m.UrgenciaEmergencia,
                       m.AlteraChaveAtual,
                       m.CNPJCPFAtual,
                       m.CNESAtual,
                       m.Municipio_IDAtualNulo ? QStringLiteral("null") : QString::number(m.Municipio_IDAtual),
                       planos.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

QList<TRemessaMovimentoCopia> Amostra()
{
    TRemessaMovimentoCopia inclusao = Movimento(1, "I");
    inclusao.Prestador_ID = 0; // a provider key 0 is a value, not NULL
    inclusao.Prestador_IDNulo = false;
    inclusao.CNPJCPF = QStringLiteral("12345678000195");
    inclusao.CNES = QStringLiteral("1234567");
    inclusao.Municipio_ID = 3550308;
    inclusao.Municipio_IDNulo = false;
    // The pipe, semicolon and quotes test separators in plain text, and the accents take more than
    // one byte each in UTF-8.
    inclusao.RazaoSocial = QStringLiteral("CLÍNICA SÃO JOÃO | AÇÃO ; 'ÚNICA'");
    inclusao.DtContratualizacao = QDate(2015, 3, 6);
    // Lies before 1970, so a count of days from the Unix epoch would be negative here.
    inclusao.DtInicioPrestServico = QDate(1900, 1, 1);
    inclusao.Planos = {{QStringLiteral("RPS"), QStringLiteral("123456789")},
                       {QStringLiteral("SCPA"), QStringLiteral("PLANO-Ü")}};

    TRemessaMovimentoCopia alteracao = Movimento(2, "A");
    alteracao.AlteraChaveAtual = QStringLiteral("S");
    // The copy's own separators and escape inside a value stay in it.
    alteracao.RazaoSocial = QString::fromLatin1("A\x1f" "B\x1e" "C\x1d" "D\x1b" "E\x1b");
    // Y is not a hex digit, so the escape ends by itself. The literal above is cut after its
    // escapes because B, C, D and E would otherwise be read as part of them.
    alteracao.Planos = {{QStringLiteral("SCPA"), QString::fromLatin1("X\x1dY")}};
    alteracao.CNPJCPFAtual = QStringLiteral("52998224725");
    alteracao.Municipio_IDAtual = 0; // the register's "not informed"
    alteracao.Municipio_IDAtualNulo = false;

    // The last two carry just a key and a type; 2147483647 is the largest signed 32-bit value.
    return {inclusao, alteracao, Movimento(3, "E"), Movimento(2147483647, "V")};
}

// Concluir comes after the last Adicionar and yields the bytes to store. The count is checked with
// EXPECT_EQ because gtest's ASSERT macros return without a value, which a function returning bytes
// cannot do.
QByteArray Armazenar(const QList<TRemessaMovimentoCopia> &movimentos)
{
    TRemessaCopia copia;
    for (const auto &m : movimentos)
        copia.Adicionar(m);
    EXPECT_EQ(copia.Quantidade(), movimentos.size());
    return copia.Concluir();
}

} // namespace

TEST(TRemessaCopia, EveryColumnComesBackAsItWentIn)
{
    struct {
        const char *Caso;
        QList<TRemessaMovimentoCopia> Movimentos;
    } casos[] = {
        {"no movement", {}},
        {"values, NULLs apart from 0 and empty, accents and separators, links", Amostra()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Caso);
        const QList<TRemessaMovimentoCopia> lidos = TRemessaCopia::Ler(Armazenar(caso.Movimentos));
        // Stops before the loop could index past the shorter list. For the case without movements
        // this is the whole check, as the loop never runs.
        ASSERT_EQ(lidos.size(), caso.Movimentos.size());
        for (qsizetype i = 0; i < lidos.size(); ++i)
            EXPECT_EQ(Descrever(lidos[i]).toStdString(), Descrever(caso.Movimentos[i]).toStdString());
    }
}

TEST(TRemessaCopia, ACopyLargerThanOneCompressionChunkKeepsEveryMovementInOrder)
{
    QList<TRemessaMovimentoCopia> movimentos;
    for (int i = 1; i <= 20000; ++i) {
        TRemessaMovimentoCopia m = Amostra().first();
        m.Movimento_ID = i;
        // Gives each movement its own 14-digit value, from 10000000007919 for 1 to 10000158380000
        // for 20000, so the column is not one repeated text. The base needs LL because it does not
        // fit in 32 bits.
        m.CNPJCPF = QString::number(10000000000000LL + i * 7919LL);
        movimentos.append(m);
    }
    // The limit below allows 40 bytes a movement, 800000 in all.
    const QByteArray armazenada = Armazenar(movimentos);
    // Far smaller than a row per movement and per link would be.
    EXPECT_LT(armazenada.size(), 20000 * 40);
    const QList<TRemessaMovimentoCopia> lidos = TRemessaCopia::Ler(armazenada);
    ASSERT_EQ(lidos.size(), movimentos.size());
    EXPECT_EQ(lidos.first().Movimento_ID, 1);
    EXPECT_EQ(lidos.last().Movimento_ID, 20000);
    // Index 12345 holds key 12346, well inside the list, where a lost or swapped chunk would show
    // although both ends match.
    EXPECT_EQ(Descrever(lidos[12345]).toStdString(), Descrever(movimentos[12345]).toStdString());
}

TEST(TRemessaCopia, ADamagedCopyIsRefusedWithItsMessage)
{
    const QByteArray boa = Armazenar(Amostra());
    QByteArray trocada = boa;
    // XOR with a nonzero mask changes the byte whatever its value, while the size stays the same.
    trocada[trocada.size() / 2] = char(trocada[trocada.size() / 2] ^ 0x55);
    struct {
        const char *Caso;
        QByteArray Bytes;
    } casos[] = {
        {"empty", QByteArray()},
        {"another format", QByteArrayLiteral("PK\x03\x04 not a copy")},
        {"cut short", boa.left(boa.size() - 6)},
        {"a byte changed", trocada},
        {"only the signature", boa.left(8)},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Caso);
        try {
            // The result is dropped, since only the exception counts. A case that reads without
            // error is reported and the loop goes on to the next one.
            TRemessaCopia::Ler(caso.Bytes);
            ADD_FAILURE() << "the copy was read";
        } catch (const EMVException &erro) {
            EXPECT_TRUE(erro.message().contains(QStringLiteral("está danificada"))) << erro.message().toStdString();
        }
    }
}

TEST(TMVDBUpdateScript, StatementsSplitAtSemicolonsOutsideTextsAndComments)
{
    struct {
        const char *Caso;
        const char *Script;
        QStringList Esperado;
    } casos[] = {
        {"two statements", "CREATE TABLE A (X INTEGER);\nDROP TABLE B;", {"CREATE TABLE A (X INTEGER)", "DROP TABLE B"}},
        {"a semicolon in a text", "INSERT INTO A VALUES ('a;b');", {"INSERT INTO A VALUES ('a;b')"}},
        {"an apostrophe and a semicolon in a block comment",
         "/* the filing's copy; kept */\nALTER TABLE R ADD C BLOB;",
         {"ALTER TABLE R ADD C BLOB"}},
        {"a line comment", "-- it's here; really\nDROP TABLE B;", {"DROP TABLE B"}},
        {"comment markers inside a text", "INSERT INTO A VALUES ('/* -- ');", {"INSERT INTO A VALUES ('/* -- ')"}},
        {"an unclosed comment ends the script", "DROP TABLE B; /* left open", {"DROP TABLE B"}},
    };
    // The expected pieces have no closing semicolon, no surrounding blanks and no comments, and
    // nothing empty follows the last semicolon. An apostrophe inside a comment must not open a
    // text, or the semicolons after it would no longer split.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Caso);
        EXPECT_EQ(TMVDBUpdate::SplitScript(QString::fromUtf8(caso.Script)), caso.Esperado);
    }
}
