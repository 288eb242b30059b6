/*
 * Checks what the XML import stores and what it refuses. Each test builds a document with the
 * fixture's builders, writes it to the temporary folder, imports it and then looks at the database
 * and at the importer's counts and error rows. Accepted files are checked field by field,
 * including links, provider lookup and odd but readable XML. Refused files mostly run through one
 * parameterized test, which compares the error texts exactly and requires the tables to be
 * unchanged. The last tests look at the columns of the error table.
 */
#include "TImportaMovimentoXMLFixture.h"

#include "EMVException.h"
#include "TQBFWLib.h"
#include "movimento/TImportaMovimentoXML.h"
#include "movimento/TmovimentoDAL.h"

namespace {

using F = TImportaMovimentoXMLFixture;
// Error texts with several parts are joined by CR LF, and the comparisons are exact, so a plain LF
// would not match.
const QString NL = QStringLiteral("\r\n");

class ImportaMovimentoXML : public TImportaMovimentoXMLFixture
{
protected:
    // The delete option is set on each call, so a second import in the same test does not inherit
    // it from the first. The default name ends in RPI; tests of other kinds pass their own
    // extension.
    bool Importar(const QString &conteudo, bool excluir = false, const QString &nome = QStringLiteral("R.RPI"))
    {
        FImportacao.SetExcluirDados(excluir);
        return FImportacao.ImportarArquivo(Escrever(conteudo, nome));
    }
    QList<Tmovimento> Importados() { return TmovimentoDAL().ListByCompetencia(Competencia); }

    // Kept as a member so that counts and error rows can still be read after Importar returns.
    TImportaMovimentoXML FImportacao;
};

TEST_F(ImportaMovimentoXML, InclusaoComPlanosGravaMovimentoVinculosEPrestadorDaOperadora)
{
    // Same key as provider 8 but with a lower id and another operator. A lookup by key alone could
    // pick this one.
    InserirPrestador(7, QString::fromLatin1(OutraOperadora), QStringLiteral("11222333000181"),
                     QStringLiteral("1234567"), 3550308);
    InserirPrestador(8, QString::fromLatin1(Operadora), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                     3550308);
    // Lies in the other competence, so it does not show up in Importados, yet its id 50 pushes the
    // next key to 51.
    InserirMovimento(50, OutraCompetencia, QStringLiteral("I"), QStringLiteral("11444777000161"), QString(), 0);
    TPrestadorXML p;
    p.RazaoSocial = QStringLiteral("CLÍNICA SÃO JOSÉ & FILHOS LTDA");
    // Two plans of one type and one of the other, with an ampersand in the code, so both element
    // names and the unescaping are covered.
    p.PlanosRPS = QStringList{QStringLiteral("467891234"), QStringLiteral("123456789")};
    p.PlanosSCPA = QStringList{QStringLiteral("X&Y")};

    ASSERT_TRUE(Importar(Documento(Cabecalho(QStringLiteral("00123"), QStringLiteral("S")) + Inclusao(p))))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();

    const QList<Tmovimento> movimentos = Importados();
    ASSERT_EQ(movimentos.size(), 1);
    const Tmovimento &m = movimentos.first();
    EXPECT_EQ(m.Movimento_ID(), 51); // after the highest key of the whole table
    EXPECT_EQ(m.TipoMovimento_ID(), QStringLiteral("I"));
    EXPECT_EQ(m.CNPJCPF(), QStringLiteral("11222333000181"));
    EXPECT_EQ(m.CNES(), QStringLiteral("1234567"));
    // The file says 355030; the stored code has the check digit added, giving 3550308.
    EXPECT_EQ(m.Municipio_ID(), 3550308);
    EXPECT_EQ(m.RazaoSocial(), p.RazaoSocial);
    EXPECT_EQ(m.NossoNumero(), QStringLiteral("00123"));
    EXPECT_EQ(m.IsencaoOnus(), QStringLiteral("S"));
    EXPECT_EQ(m.Classificacao_ID(), QStringLiteral("1"));
    EXPECT_EQ(m.RelacaoOperadora_ID(), QStringLiteral("C"));
    EXPECT_EQ(m.TipoContratualizacao_ID(), QStringLiteral("D"));
    // The file gives 05/03/2021, read day first: 5 March, not 3 May.
    EXPECT_EQ(m.DtContratualizacao(), QDate(2021, 3, 5));
    EXPECT_EQ(m.DtInicioPrestServico(), QDate(2021, 4, 1));
    EXPECT_EQ(m.DispServico_ID(), QStringLiteral("T"));
    EXPECT_EQ(m.UrgenciaEmergencia(), QStringLiteral("S"));
    // The current operator's provider, not the other operator's older one.
    EXPECT_EQ(m.Prestador_ID(), 8);
    // The codes resolve to plans 1, 2 and 4 of the current operator. The query orders by plan, so
    // the order of the links is not checked.
    EXPECT_EQ(Sql().Rows("select Plano_ID from MovimentoVinculo where Movimento_ID = 51 order by Plano_ID"),
              (QList<QVariantList>{{1}, {2}, {4}}));
    EXPECT_EQ(FImportacao.QuantidadeMovimentos(), 1);
    EXPECT_EQ(FImportacao.QuantidadeVinculos(), 3);
}

TEST_F(ImportaMovimentoXML, FicheiroDeOutraOperadoraEntraNaCompetenciaAtual)
{
    // The operator number in the file matches no operator in the database, and the import still
    // succeeds: the movement goes to the competence set in the application. No provider was
    // inserted, hence the provider id 0 below.
    ASSERT_TRUE(Importar(Documento(Cabecalho() + Inclusao({}), QStringLiteral("999999"))));
    const QList<Tmovimento> movimentos = Importados();
    ASSERT_EQ(movimentos.size(), 1);
    EXPECT_EQ(movimentos.first().OperadoraCompetencia_ID(), Competencia);
    EXPECT_EQ(movimentos.first().Prestador_ID(), 0);
}

TEST_F(ImportaMovimentoXML, RazaoSocialComEComercialEscapadoDuasVezesFicaComUmSo)
{
    TPrestadorXML p;
    // The file holds "A &amp;amp; B". The XML reader turns this into "A &amp; B", and the import
    // has to unescape once more to store "A & B".
    p.RazaoSocial = QStringLiteral("A &amp; B SERVICOS LTDA"); // Valor escapes it once more
    ASSERT_TRUE(Importar(Documento(Cabecalho() + Inclusao(p))));
    EXPECT_EQ(Importados().first().RazaoSocial(), QStringLiteral("A & B SERVICOS LTDA"));
}

TEST_F(ImportaMovimentoXML, VinculacoesSeguidasDoMesmoPrestadorFazemUmMovimentoComTodosOsPlanos)
{
    // Two blocks with the same CNPJ, empty CNES and municipality. Unlike repeated inclusions or
    // exclusions, which are refused as duplicates, these are merged into one movement.
    const QString cnpj = QStringLiteral("11444777000161");
    ASSERT_TRUE(Importar(
        Documento(Cabecalho(QStringLiteral("789")) + Vinculacao(cnpj, QString(), QStringLiteral("330455"), {QStringLiteral("467891234")})
                  + Vinculacao(cnpj, QString(), QStringLiteral("330455"), {QStringLiteral("467891234")},
                               {QStringLiteral("PLANO-A")})),
        false, QStringLiteral("R.RPV")))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    const QList<Tmovimento> movimentos = Importados();
    ASSERT_EQ(movimentos.size(), 1);
    EXPECT_EQ(movimentos.first().TipoMovimento_ID(), QStringLiteral("V"));
    EXPECT_EQ(movimentos.first().Municipio_ID(), 3304557);
    EXPECT_EQ(movimentos.first().NossoNumero(), QStringLiteral("789"));
    // The plan both blocks name is linked once.
    EXPECT_EQ(Sql().Rows("select Plano_ID from MovimentoVinculo order by Plano_ID"),
              (QList<QVariantList>{{1}, {3}}));
}

// The new key elements are empty here, so the key has to come from identificacao and the movement
// is marked N.
TEST_F(ImportaMovimentoXML, AlteracaoSemNovaChaveGuardaChaveDaIdentificacao)
{
    TPrestadorXML chave;
    TPrestadorXML dados;
    dados.Classificacao = QString();
    dados.RazaoSocial = QStringLiteral("NOVA RAZAO LTDA");
    // Only the company name and the urgency flag keep a value, like an alteration that touches few
    // fields. The cleared ones are written as empty elements.
    dados.Relacao = dados.TipoContrato = dados.DataContrato = dados.DataInicio = dados.Disponibilidade = QString();
    dados.Urgencia = QStringLiteral("N");
    ASSERT_TRUE(Importar(Documento(Cabecalho() + Alteracao(chave, dados)), false, QStringLiteral("R.RPA")))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    const Tmovimento m = Importados().first();
    EXPECT_EQ(m.CNPJCPF(), QStringLiteral("11222333000181"));
    EXPECT_EQ(m.CNES(), QStringLiteral("1234567"));
    EXPECT_EQ(m.Municipio_ID(), 3550308);
    EXPECT_EQ(m.AlteraChaveAtual(), QStringLiteral("N"));
    // Qt treats null and empty strings as equal, so this accepts either form from the database.
    EXPECT_EQ(m.CNPJCPFAtual(), QString());
    EXPECT_EQ(m.RazaoSocial(), QStringLiteral("NOVA RAZAO LTDA"));
    EXPECT_EQ(m.Classificacao_ID(), QString());
}

// The key of the file's identificacao moves to the Atual columns, and the key from alterarDados
// takes the main ones. Swapping them would identify the wrong provider.
TEST_F(ImportaMovimentoXML, AlteracaoComNovaChaveGuardaAChaveAntigaComoAtual)
{
    TPrestadorXML antiga;
    TPrestadorXML nova;
    nova.CNPJCPF = QStringLiteral("04252011000110");
    nova.CNES = QStringLiteral("7654321");
    nova.Municipio = QStringLiteral("330455");
    nova.Relacao = nova.TipoContrato = nova.DataContrato = nova.DataInicio = QString();
    ASSERT_TRUE(Importar(Documento(Cabecalho() + Alteracao(antiga, nova, true)), false, QStringLiteral("R.RPA")))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    const Tmovimento m = Importados().first();
    EXPECT_EQ(m.AlteraChaveAtual(), QStringLiteral("S"));
    EXPECT_EQ(m.CNPJCPF(), QStringLiteral("04252011000110"));
    EXPECT_EQ(m.CNES(), QStringLiteral("7654321"));
    EXPECT_EQ(m.Municipio_ID(), 3304557);
    EXPECT_EQ(m.CNPJCPFAtual(), QStringLiteral("11222333000181"));
    EXPECT_EQ(m.CNESAtual(), QStringLiteral("1234567"));
    EXPECT_EQ(m.Municipio_IDAtual(), 3550308);
}

TEST_F(ImportaMovimentoXML, ArquivoIndentadoComQuebrasDeLinhaLfLeOsValores)
{
    QString texto = Documento(Cabecalho() + Inclusao({}));
    // Puts a line break and four spaces between adjacent tags. Empty elements have adjacent tags
    // too, so registroANSOperadoraIntermediaria now holds only whitespace and still has to count
    // as empty for the file to be accepted.
    texto.replace(QStringLiteral("><"), QStringLiteral(">\n    <"));
    ASSERT_TRUE(Importar(texto)) << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    const Tmovimento m = Importados().first();
    EXPECT_EQ(m.CNES(), QStringLiteral("1234567"));
    EXPECT_EQ(m.RazaoSocial(), QStringLiteral("CLINICA SAO JOSE LTDA"));
}

TEST_F(ImportaMovimentoXML, DeclaracaoDeOutraCodificacaoELidaComoUtf8)
{
    TPrestadorXML p;
    p.RazaoSocial = QStringLiteral("CLÍNICA JOÃO LTDA");
    QString texto = Documento(Cabecalho() + Inclusao(p));
    // Only the declaration changes; Escrever still writes UTF-8 bytes. Following the declaration
    // would turn each accented letter into two characters and fail the comparison.
    texto.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""));
    ASSERT_TRUE(Importar(texto));
    EXPECT_EQ(Importados().first().RazaoSocial(), p.RazaoSocial);
}

TEST_F(ImportaMovimentoXML, AtributosContamComoCampos)
{
    // The key sits in attributes of the block itself, with no identificacao element and no cnes.
    // The municipality still gets its check digit.
    const QString bloco = QStringLiteral("<exclusaoPrestador cnpjCpf=\"11444777000161\" codigoMunicipioIBGE=\"355030\">"
                                         "</exclusaoPrestador>");
    ASSERT_TRUE(Importar(Documento(bloco), false, QStringLiteral("R.RPE")))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    const Tmovimento m = Importados().first();
    EXPECT_EQ(m.CNPJCPF(), QStringLiteral("11444777000161"));
    EXPECT_EQ(m.Municipio_ID(), 3550308);
}

// Files that are refused: the error rows' texts, in order, and nothing stored.
struct TCasoRecusado {
    // Becomes the last part of the test name, so it has to be unique in the list and use only
    // letters and digits.
    const char *Nome;
    QString Conteudo;
    // One entry for each error row. A row can hold several messages, joined by NL in the order
    // they are reported.
    QStringList Erros;
};

// googletest finds this by argument lookup and prints the case name on failure. Without it the
// parameter would be shown as raw bytes.
void PrintTo(const TCasoRecusado &caso, std::ostream *os)
{
    *os << caso.Nome;
}

class ImportaMovimentoXMLRecusado : public ImportaMovimentoXML,
                                    public ::testing::WithParamInterface<TCasoRecusado>
{
};

TEST_P(ImportaMovimentoXMLRecusado, ListaOsErrosENaoGravaNada)
{
    // This movement is what the import would delete, since it runs with the delete option on.
    // Finding it untouched shows that a refused file does not empty the competence either.
    InserirMovimento(5, Competencia, QStringLiteral("E"), QStringLiteral("99887766000105"), QString(), 0);
    const QList<QVariantList> antes = Movimentos();
    EXPECT_FALSE(Importar(GetParam().Conteudo, true));
    // Tells a refusal from a cancelled import, since both could return false.
    EXPECT_FALSE(FImportacao.Cancelado());
    EXPECT_TRUE(FImportacao.TemErro());
    EXPECT_EQ(Erros(FImportacao), GetParam().Erros);
    EXPECT_EQ(Movimentos(), antes);
    // The setup inserts no links, so zero means that none were written, even for files whose plans
    // are partly known.
    EXPECT_EQ(Sql().Count(QStringLiteral("MovimentoVinculo")), 0);
}

// Starts from the valid default provider and changes only what the case is about, so other fields
// cause no extra messages. It takes a plain function pointer, so the lambdas cannot capture
// anything.
TImportaMovimentoXMLFixture::TPrestadorXML Com(void (*muda)(TImportaMovimentoXMLFixture::TPrestadorXML &))
{
    TImportaMovimentoXMLFixture::TPrestadorXML p;
    muda(p);
    return p;
}

// Compared character by character with the importer's message, so the spelling has to stay the
// same on both sides.
const QString Isencao1 =
    QStringLiteral("Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. Informado: 1");

// Repeated keys give one error row for the pair, with the municipality shown as 3550308, check
// digit included. In ChecagensDoArquivoJuntasNaOrdem the two inclusions give two rows, each
// repeating the messages about the header. The value 1122233300018X has 14 characters and is
// reported as not numeric, while 1234X fails on length and gets only that message. The builders
// are static, so the list can use them without a fixture object.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportaMovimentoXMLRecusado,
    ::testing::Values(
        TCasoRecusado{"ExclusoesDuplicadas",
                      F::Documento(F::Exclusao("11444777000161", "7654321", "355030")
                                   + F::Exclusao("11444777000161", "7654321", "355030")),
                      {QStringLiteral("Campos chaves duplicados.") + NL + NL
                       + QStringLiteral("CNPJ/CPF: 11444777000161") + NL + QStringLiteral("CNES: 7654321") + NL
                       + QStringLiteral("Municipio: 3550308")}},
        TCasoRecusado{"InclusoesDuplicadas",
                      F::Documento(F::Cabecalho() + F::Inclusao({}) + F::Inclusao({})),
                      {QStringLiteral("Campos chaves duplicados.") + NL + NL
                       + QStringLiteral("CNPJ/CPF: 11222333000181") + NL + QStringLiteral("CNES: 1234567") + NL
                       + QStringLiteral("Municipio: 3550308")}},
        TCasoRecusado{"PlanoNaoCadastrado",
                      F::Documento(F::Cabecalho()
                                   + F::Inclusao(Com([](F::TPrestadorXML &p) {
                                         // 999999999 does exist as a plan, but of the other
                                         // operator, so its rejection shows that the lookup is
                                         // limited to the current one. The known code after it
                                         // adds no error.
                                         p.PlanosRPS = QStringList{QStringLiteral("999999999"),
                                                                   QStringLiteral("467891234")};
                                         // The second unknown code, of the other type, gives a
                                         // second row: errors are collected for each plan and do
                                         // not stop at the first.
                                         p.PlanosSCPA = QStringList{QStringLiteral("NAO-EXISTE")};
                                     }))),
                      {QStringLiteral("Plano não cadastrado"), QStringLiteral("Plano não cadastrado")}},
        TCasoRecusado{"IsencaoNumericaNaInclusao", F::Documento(F::Cabecalho(QStringLiteral("123"), QStringLiteral("1")) + F::Inclusao({})),
                      {Isencao1}},
        TCasoRecusado{"IsencaoNumericaNaAlteracao",
                      F::Documento(F::Cabecalho(QStringLiteral("123"), QStringLiteral("1"))
                                   + F::Alteracao({}, Com([](F::TPrestadorXML &p) {
                                         // These fields are cleared so that the exemption message
                                         // is the only one expected for the alteration.
                                         p.Relacao = p.TipoContrato = p.DataContrato = p.DataInicio = QString();
                                     }))),
                      {Isencao1}},
        TCasoRecusado{"ChecagensDoArquivoJuntasNaOrdem",
                      F::Documento(F::Cabecalho(QStringLiteral("12A"), QStringLiteral("1"))
                                   + F::Inclusao(Com([](F::TPrestadorXML &p) { p.CNPJCPF = QStringLiteral("1122233300018X"); }))
                                   + F::Inclusao(Com([](F::TPrestadorXML &p) { p.CNPJCPF = QStringLiteral("1234X"); }))),
                      {Isencao1 + NL
                           + QStringLiteral("CNPJ/CPF inválido, deveria conter somente caracteres numéricos:1122233300018X")
                           + NL + QStringLiteral("Número GRU inválido, deveria conter somente caracteres numéricos:12A"),
                       Isencao1 + NL + QStringLiteral("CNPJ/CPF inválido, deve conter 11 ou 14 dígitos.") + NL
                           + QStringLiteral("Número GRU inválido, deveria conter somente caracteres numéricos:12A")}},
        TCasoRecusado{"MunicipioForaDoCadastro",
                      F::Documento(F::Exclusao("11444777000161", "", "999999")),
                      {QStringLiteral("Código Município inválido. Informado: ")
                       + QString::number(TQBFWLib::GetMunicipioDigitoVerificador(999999))}},
        TCasoRecusado{"RegrasDoMovimento",
                      F::Documento(F::Cabecalho() + F::Inclusao(Com([](F::TPrestadorXML &p) {
                                       // Two broken rules in one movement share a single error
                                       // row, classification first and urgency second.
                                       p.Classificacao = QStringLiteral("7");
                                       p.Urgencia = QStringLiteral("X");
                                   }))),
                      {QStringLiteral("Classificação inválida, valores aceitos 1, 2 ou 3, informado: 7") + NL
                       + QStringLiteral("Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: X")}}),
    [](const ::testing::TestParamInfo<TCasoRecusado> &info) { return std::string(info.param.Nome); });

// The same header value 1 is refused for inclusions and alterations in the list above. For an
// exclusion it is neither checked nor stored, so the column stays empty.
TEST_F(ImportaMovimentoXML, IsencaoNumericaNaExclusaoNaoEChecada)
{
    ASSERT_TRUE(Importar(Documento(Cabecalho(QStringLiteral("123"), QStringLiteral("1"))
                                   + Exclusao(QStringLiteral("11444777000161"), QString(), QStringLiteral("355030"))),
                         false, QStringLiteral("R.RPE")))
        << Erros(FImportacao).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Importados().first().IsencaoOnus(), QString());
}

TEST_F(ImportaMovimentoXML, PrestadorComMovimentoNaCompetenciaRecebeORegraDoMovimento)
{
    // Same provider key as the inclusion below but of another kind, so the rule looks at the key
    // and not at the kind of movement.
    InserirMovimento(5, Competencia, QStringLiteral("A"), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                     3550308);
    // The exclusion in the same file is for another provider and adds no error of its own, yet it
    // is not stored either: one bad movement keeps the whole file out.
    const QList<QVariantList> antes = Movimentos();
    EXPECT_FALSE(Importar(Documento(Cabecalho() + Inclusao({}) + Exclusao(QStringLiteral("11444777000161"), QString(),
                                                                           QStringLiteral("355030")))));
    ASSERT_EQ(FImportacao.Erros().Count(), 1);
    EXPECT_EQ(Erros(FImportacao), QStringList{QStringLiteral("Já existe um movimento cadastrado para esse prestador")});
    const TMVMemTable &tabela = FImportacao.tbErroImportacao();
    EXPECT_EQ(tabela.Value(0, QStringLiteral("Imagem")).toInt(), 0);
    EXPECT_EQ(tabela.Value(0, QStringLiteral("TipoMovimento")).toString(), QStringLiteral("Inclusão"));
    // The 14 digits from the file appear with the CNPJ mask in the error table, while movements
    // are stored with digits only.
    EXPECT_EQ(tabela.Value(0, QStringLiteral("CNPJCPF")).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(tabela.Value(0, QStringLiteral("CNES")).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(Movimentos(), antes);

    // With the competence replaced, the same file goes in.
    EXPECT_TRUE(Importar(Documento(Cabecalho() + Inclusao({})), true));
    EXPECT_EQ(Importados().size(), 1);
    EXPECT_EQ(Importados().first().TipoMovimento_ID(), QStringLiteral("I"));
}

TEST_F(ImportaMovimentoXML, ErroDeCPFMostraAMascaraDeCPF)
{
    // The number has the 11 digits of a CPF, but its check digits should be 09 and not 00, so it
    // passes the length check and fails the digit check.
    EXPECT_FALSE(Importar(Documento(Exclusao(QStringLiteral("12345678900"), QString(), QStringLiteral("355030"))),
                          false, QStringLiteral("R.RPE")));
    ASSERT_EQ(FImportacao.Erros().Count(), 1);
    EXPECT_EQ(FImportacao.tbErroImportacao().Value(0, QStringLiteral("CNPJCPF")).toString(),
              QStringLiteral("123.456.789-00"));
    EXPECT_EQ(FImportacao.tbErroImportacao().Value(0, QStringLiteral("TipoMovimento")).toString(),
              QStringLiteral("Exclusão"));
    // The message keeps the bare digits as they came in the file; only the table column is masked.
    EXPECT_EQ(Erros(FImportacao), QStringList{QStringLiteral("CPF inválido: 12345678900")});
}

} // namespace
