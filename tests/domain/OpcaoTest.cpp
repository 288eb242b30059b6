/*
 * Exercises the options of the application (table Opcao) and of an operator (table
 * OperadoraOpcao), from the rules on their values to the way they reach the database. Values
 * travel in model objects through a DAL built on a secret store, which protects passwords on
 * writing and gives them back in clear on reading. TOpcoesEdicao joins both rows and the SMTP
 * settings into one load, check and save, and is loaded before its objects are changed. The tests
 * work through these classes and then look at the raw columns on the test's own connection.
 */
#include "OperadoraFixture.h"

#include "opcao/TOpcaoBLL.h"
#include "opcao/TOpcaoDAL.h"
#include "opcao/TOpcoesEdicao.h"
#include "opcao/TOperadoraOpcaoDAL.h"
#include "security/TMVSecretStore.h"

#include "EMVException.h"

#include <QTemporaryDir>

namespace
{

class OpcaoTest : public OperadoraFixture
{
protected:
    // The base goes first because it opens the connections and creates the store. The operator is
    // inserted before the competence that refers to it.
    void SetUp() override
    {
        OperadoraFixture::SetUp();
        InserirOperadora(QStringLiteral("123455"));
        InserirCompetencia(1, QStringLiteral("123455"), QStringLiteral("202401"), 1);
    }

    // Reads a column past the DAL, so a password shows up as it is stored and not as it is
    // decrypted.
    QString Raw(const char *sql) const { return Sql().Scalar(QString::fromLatin1(sql)).toString(); }

    // Only the password varies between tests; the other values are fixed so that they can be
    // compared after a round trip.
    TOperadoraOpcao OpcoesDaOperadora(const QString &senha)
    {
        TOperadoraOpcao opcoes;
        opcoes.SetOperadora_ID(QStringLiteral("123455"));
        opcoes.SetPastaArqPlano(QStringLiteral("/dados/planos.csv"));
        opcoes.SetSMTPHost(QStringLiteral("smtp.exemplo.com.br"));
        opcoes.SetSMTPPorta(587);
        opcoes.SetSMTPUsuario(QStringLiteral("envio"));
        opcoes.SetSMTPSenha(senha);
        opcoes.SetMunicipio_ID(3550308);
        opcoes.SetPLinhaCabecalhoMovimento(QStringLiteral("S"));
        opcoes.SetPLinhaCabecalhoPrestador(QStringLiteral("N"));
        return opcoes;
    }
};

} // namespace

// Generating without validation needs an explicit upper-case S. A missing row, null, an empty text
// and a lower-case s all count as no, so the XML is validated unless the option was clearly turned
// on.
TEST_F(OpcaoTest, GerarSemValidarOnlyForExactS)
{
    TOpcaoDAL dal(Store());
    EXPECT_FALSE(dal.GerarSemValidar()); // no row
    Sql().Exec("insert into Opcao (Opcao_ID) values (1)");
    const struct {
        QVariant valor;
        bool esperado;
    } casos[]
        = { { "S", true }, { "N", false }, { "", false }, { "s", false }, { QVariant(), false } };
    for (const auto &caso : casos) {
        // The same row is changed under the same DAL, so each answer has to come from the database
        // and not from an earlier reading.
        Sql().Exec("update Opcao set GERAR_XML_SEM_VALIDAR = ? where Opcao_ID = 1", { caso.valor });
        EXPECT_EQ(dal.GerarSemValidar(), caso.esperado) << caso.valor.toString().toStdString();
    }
}

// Without a row the default municipality is 0 and Find gives null, so callers must handle both.
// Salvar then creates the missing row, after which its 3550308 is returned.
TEST_F(OpcaoTest, DefaultMunicipalityIsZeroWithoutOptionsRow)
{
    TOperadoraOpcaoDAL dal(Store());
    EXPECT_EQ(dal.GetMunicipioPadrao(QStringLiteral("123455")), 0);
    EXPECT_EQ(dal.Find(QStringLiteral("123455")), nullptr);
    dal.Salvar(OpcoesDaOperadora(QString()));
    EXPECT_EQ(dal.GetMunicipioPadrao(QStringLiteral("123455")), 3550308);
}

TEST_F(OpcaoTest, OperatorSmtpPasswordIsStoredProtectedAndReadBack)
{
    TOperadoraOpcaoDAL dal(Store());
    dal.Insert(OpcoesDaOperadora(QStringLiteral("s3nh@Forte")));
    const QString stored = Raw("select SMTPSenha from OperadoraOpcao");
    EXPECT_FALSE(stored.contains(QStringLiteral("s3nh@Forte")));
    // The marker at the start is what tells a protected value from one in clear text.
    EXPECT_TRUE(stored.startsWith(QLatin1String(TMVSecretStore::Marker)));

    auto lida = dal.Find(QStringLiteral("123455"));
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->SMTPSenha(), QStringLiteral("s3nh@Forte"));
    EXPECT_EQ(lida->PastaArqPlano(), QStringLiteral("/dados/planos.csv"));
    EXPECT_EQ(lida->SMTPPorta(), 587);
    EXPECT_EQ(lida->PLinhaCabecalhoMovimento(), QStringLiteral("S"));

    // Changes the password and a plain field on the object that was read, to show that Update
    // protects the new password as Insert did and still writes the other columns.
    lida->SetSMTPSenha(QStringLiteral("outra"));
    lida->SetPastaXML(QStringLiteral("/saida"));
    dal.Update(*lida);
    EXPECT_NE(Raw("select SMTPSenha from OperadoraOpcao"), stored);
    EXPECT_FALSE(Raw("select SMTPSenha from OperadoraOpcao").contains(QStringLiteral("outra")));
    EXPECT_EQ(dal.Find(QStringLiteral("123455"))->SMTPSenha(), QStringLiteral("outra"));
    EXPECT_EQ(dal.Find(QStringLiteral("123455"))->PastaXML(), QStringLiteral("/saida"));
}

// A file written before the passwords were protected holds them in clear:
// they are read as they are and protected at the next save of the row.
TEST_F(OpcaoTest, ClearTextFromAnOlderFileIsProtectedAtNextSave)
{
    Sql().Exec("insert into OperadoraOpcao (Operadora_ID, SMTPSenha, PastaXML) values ('123455', "
               "'antiga', '/x')");
    // With the proxy off its server and port are not required, so the validation further down
    // passes with just the passwords filled in.
    Sql().Exec("insert into Opcao (Opcao_ID, ProxySenha, SMTPSenha, UtilizarProxy) values (1, "
               "'proxyvelha', 'smtp', 'N')");

    TOperadoraOpcaoDAL operadoraDAL(Store());
    auto opcoes = operadoraDAL.Find(QStringLiteral("123455"));
    ASSERT_NE(opcoes, nullptr);
    EXPECT_EQ(opcoes->SMTPSenha(), QStringLiteral("antiga"));
    // Nothing was changed since the reading: saving the row is enough to replace the clear text by
    // its protected form, and the password read back stays the same.
    operadoraDAL.Salvar(*opcoes);
    EXPECT_TRUE(Store().IsProtected(Raw("select SMTPSenha from OperadoraOpcao")));
    EXPECT_EQ(operadoraDAL.Find(QStringLiteral("123455"))->SMTPSenha(), QStringLiteral("antiga"));

    // The application row holds two more passwords, one for the proxy and one for SMTP. One Salvar
    // of the edition must protect both.
    TOpcoesEdicao edicao(Store());
    edicao.Carregar(QStringLiteral("123455"), 1);
    EXPECT_EQ(edicao.Opcao().ProxySenha(), QStringLiteral("proxyvelha"));
    EXPECT_EQ(edicao.SMTP().SMTPSenha(), QStringLiteral("smtp"));
    ASSERT_TRUE(edicao.IsValid()) << Textos(edicao.GetAlertList()).join('|').toStdString();
    edicao.Salvar();
    EXPECT_TRUE(Store().IsProtected(Raw("select ProxySenha from Opcao")));
    EXPECT_TRUE(Store().IsProtected(Raw("select SMTPSenha from Opcao")));

    // A second edition object makes sure the passwords come from the saved columns and not from
    // the memory of the first.
    TOpcoesEdicao relida(Store());
    relida.Carregar(QStringLiteral("123455"), 1);
    EXPECT_EQ(relida.Opcao().ProxySenha(), QStringLiteral("proxyvelha"));
    EXPECT_EQ(relida.SMTP().SMTPSenha(), QStringLiteral("smtp"));
}

// When the key file is lost, a protected value no longer decrypts; saving the
// row for another reason (an import storing its file name) must still work.
TEST_F(OpcaoTest, ValueFromALostKeySurvivesAnUnrelatedSave)
{
    // A store on another folder works with another key, so what it writes cannot be decrypted by
    // the fixture's store. That stands in for the lost key file.
    QTemporaryDir outraPasta;
    TMVSecretStore outraChave(outraPasta.path());
    TOperadoraOpcaoDAL(outraChave)
        .Insert(OpcoesDaOperadora(QStringLiteral("senha que ocupa a coluna quase toda")));
    const QString stored = Raw("select SMTPSenha from OperadoraOpcao");

    TOperadoraOpcaoDAL dal(Store());
    auto opcoes = dal.Find(QStringLiteral("123455"));
    ASSERT_NE(opcoes, nullptr);
    // A value that cannot be decrypted comes back exactly as stored, neither emptied nor raised as
    // an error.
    EXPECT_EQ(opcoes->SMTPSenha(), stored);
    opcoes->SetPastaArqPlano(QStringLiteral("/novo/planos.csv"));
    // The password still holds protected text at this point. Salvar has to write it back
    // untouched: encrypting it again would change the column, and the store with the right key
    // could no longer get the password from it in one step.
    dal.Salvar(*opcoes);
    EXPECT_EQ(Raw("select PastaArqPlano from OperadoraOpcao"), QStringLiteral("/novo/planos.csv"));
    EXPECT_EQ(Raw("select SMTPSenha from OperadoraOpcao"), stored);
}

TEST_F(OpcaoTest, PasswordLongerThanItsColumnIsAnAlertNotATruncation)
{
    TOperadoraOpcaoDAL operadoraDAL(Store());
    // The limit counts characters of the password as typed. It is asked from the DAL instead of
    // being written here, since it depends on how much the encrypted form grows.
    const int maximo = operadoraDAL.MaxSMTPSenha();
    ASSERT_GT(maximo, 0);

    TOpcoesEdicao edicao(Store());
    edicao.Carregar(QStringLiteral("123455"), 1);
    // Exactly at the limit is accepted; one character more, just below, is refused.
    edicao.OperadoraOpcao().SetSMTPSenha(QString(maximo, QLatin1Char('x')));
    EXPECT_TRUE(edicao.IsValid()) << Textos(edicao.GetAlertList()).join('|').toStdString();
    edicao.OperadoraOpcao().SetSMTPSenha(QString(maximo + 1, QLatin1Char('x')));
    EXPECT_FALSE(edicao.IsValid());
    EXPECT_EQ(Textos(edicao.GetAlertList()),
        QStringList(
            { QStringLiteral("A senha do servidor SMTP da operadora informada é longa demais. Deve "
                             "conter no máximo %1 caracteres.")
                    .arg(maximo) }));
    // The message never carries the password.
    EXPECT_FALSE(Textos(edicao.GetAlertList())
                     .join(QString())
                     .contains(QString(maximo + 1, QLatin1Char('x'))));
    // The DAL refuses the password by itself as well, so a caller that skips IsValid gets an
    // exception and no row is written.
    EXPECT_THROW(operadoraDAL.Insert(edicao.OperadoraOpcao()), EMVException);
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraOpcao")), 0);

    TOpcaoDAL opcaoDAL(Store());
    // Empties the operator's password so that its alert does not count below. The SMTP and proxy
    // passwords are each one character too long, which gives the 2 alerts expected.
    edicao.OperadoraOpcao().SetSMTPSenha(QString());
    edicao.SMTP().SetSMTPSenha(QString(opcaoDAL.MaxSMTPSenha() + 1, QLatin1Char('y')));
    edicao.Opcao().SetProxySenha(QString(opcaoDAL.MaxProxySenha() + 1, QLatin1Char('z')));
    EXPECT_FALSE(edicao.IsValid());
    EXPECT_EQ(edicao.GetAlertList().Count(), 2);
}

// Folders are checked only when informed, and the proxy's server and port only when the proxy is
// on. A lower-case s turns it on, and a server made of blanks counts as not informed, as does port
// 0. The word sim breaks the one-character limit and yields that single alert.
TEST_F(OpcaoTest, OptionsRules)
{
    QTemporaryDir pasta;
    // filePath only composes the name and creates nothing, so this folder is sure to be missing
    // inside the new temporary one.
    const QString inexistente = pasta.filePath(QStringLiteral("nao-existe"));
    const struct {
        const char *nome;
        QString pastaPTA;
        QString pastaXML;
        const char *utilizarProxy;
        const char *servidor;
        int porta;
        QStringList esperado;
    } casos[] = {
        { "all good", pasta.path(), pasta.path(), "S", "proxy.local", 3128, {} },
        { "nothing informed", "", "", "N", "", 0, {} },
        { "missing folders", inexistente, inexistente, "N", "", 0,
            { "O caminho do aplicativo PTA não existe\r\nInformado: " + inexistente,
                "A pasta informada para o armazenamento do XML gerado não existe\r\nInformado: "
                    + inexistente } },
        { "proxy (lower-case s) without server and port", "", "", "s", "  ", 0,
            { "O servidor Proxy não foi informado.",
                "A porta do servidor Proxy não foi informada." } },
        { "proxy off leaves its values unchecked", "", "", "N", "", 0, {} },
        { "a yes/no word does not fit the column", "", "", "sim", "proxy.local", 3128,
            { "O tamanho máximo para o campo \"UtilizarProxy\" deve ser 1 caracteres." } },
    };
    for (const auto &caso : casos) {
        TOpcao opcao;
        opcao.SetOpcao_ID(1);
        opcao.SetPastaPTA(caso.pastaPTA);
        opcao.SetPastaXML(caso.pastaXML);
        opcao.SetUtilizarProxy(QString::fromLatin1(caso.utilizarProxy));
        opcao.SetProxyServidor(QString::fromLatin1(caso.servidor));
        opcao.SetProxyPorta(caso.porta);
        // A new BLL per case keeps the alerts of one case out of the next.
        TOpcaoBLL bll;
        EXPECT_EQ(bll.IsValid(opcao), caso.esperado.isEmpty()) << caso.nome;
        EXPECT_EQ(Textos(bll.GetAlertList()), caso.esperado) << caso.nome;
    }
}

// With both tables empty, Carregar still delivers usable objects: the given operator and
// competence are filled in, the key is 1 and generating without validation starts as N. Salvar
// then has to insert the rows.
TEST_F(OpcaoTest, EditingCreatesMissingRowsWithTheCurrentContext)
{
    TOpcoesEdicao edicao(Store());
    edicao.Carregar(QStringLiteral("123455"), 1);
    EXPECT_EQ(edicao.Opcao().Opcao_ID(), 1);
    EXPECT_EQ(edicao.Opcao().Operadora_ID(), QStringLiteral("123455"));
    EXPECT_EQ(edicao.Opcao().OperadoraCompetencia_ID(), 1);
    EXPECT_EQ(edicao.Opcao().Gerar_XML_Sem_Validar(), QStringLiteral("N"));
    EXPECT_EQ(edicao.OperadoraOpcao().Operadora_ID(), QStringLiteral("123455"));

    edicao.Opcao().SetTema(QStringLiteral("Office2010Blue"));
    edicao.SMTP().SetSMTPServidor(QStringLiteral("smtp.exemplo.com.br"));
    edicao.SMTP().SetSMTPPorta(465);
    edicao.SMTP().SetSMTPTipoConexao(QStringLiteral("SSL"));
    edicao.OperadoraOpcao().SetMunicipio_ID(4220000);
    ASSERT_TRUE(edicao.IsValid());
    edicao.Salvar();

    // The theme and the SMTP settings were set on two different objects but must end up in the
    // same single row of Opcao.
    EXPECT_EQ(
        Sql().Rows(
            "select Opcao_ID, Operadora_ID, OperadoraCompetencia_ID, Gerar_XML_Sem_Validar, Tema, "
            "SMTPServidor, SMTPPorta, SMTPTipoConexao from Opcao"),
        QList<QVariantList>(
            { { 1, "123455", 1, "N", "Office2010Blue", "smtp.exemplo.com.br", 465, "SSL" } }));
    // The municipality belongs to the operator's own row, so it is read back through the other
    // DAL.
    EXPECT_EQ(TOperadoraOpcaoDAL(Store()).GetMunicipioPadrao(QStringLiteral("123455")), 4220000);
}

// The operator's row is saved after the application row; when it fails, the
// message names the operator and nothing of the save stays.
TEST_F(OpcaoTest, FailureOfTheOperatorRowRollsBackAndNamesTheOperator)
{
    TOpcoesEdicao edicao(Store());
    edicao.Carregar(QStringLiteral("999999"), 1); // no such operator: refused by the foreign key
    edicao.Opcao().SetTema(QStringLiteral("Office2010Blue"));
    try {
        edicao.Salvar();
        FAIL() << "the operator's options row must be refused";
    } catch (const EMVDatabaseError &e) {
        // Only the end of the message is compared, because the text before it comes from the
        // database error.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\n\r\nOperadoraID: 999999")))
            << e.what();
    }
    // The application row had already been written when the operator's row failed. A count of 0
    // shows that both writes share one transaction.
    EXPECT_EQ(Sql().Count(QStringLiteral("Opcao")), 0);
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraOpcao")), 0);
}

// Every stored password column holds the same length of password once
// encrypted: a common mail password of 30 characters fits in all of them.
TEST_F(OpcaoTest, EveryPasswordColumnHoldsAnOrdinaryPassword)
{
    TOpcaoDAL opcaoDAL(Store());
    TOperadoraOpcaoDAL operadoraDAL(Store());
    EXPECT_EQ(opcaoDAL.MaxSMTPSenha(), opcaoDAL.MaxProxySenha());
    EXPECT_EQ(opcaoDAL.MaxSMTPSenha(), operadoraDAL.MaxSMTPSenha());
    // Guards the column sizes: a change that shrinks a column or lengthens the encrypted form
    // fails here before users meet the length alert.
    ASSERT_GE(opcaoDAL.MaxSMTPSenha(), 30);

    // FindSMTP reads the SMTP part of the application row, so that row must exist first.
    Sql().Exec("insert into Opcao (Opcao_ID, UtilizarProxy) values (1, 'N')");
    auto smtp = opcaoDAL.FindSMTP();
    ASSERT_NE(smtp, nullptr);
    const QString senha = QStringLiteral("correio-da-operadora-2026!abc");
    smtp->SetSMTPSenha(senha);
    opcaoDAL.SalvarSMTP(*smtp);
    EXPECT_TRUE(Store().IsProtected(Raw("select SMTPSenha from Opcao")));
    EXPECT_EQ(opcaoDAL.FindSMTP()->SMTPSenha(), senha);
}
