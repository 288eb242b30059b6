// The windows that wait on the network, against real peers on 127.0.0.1:
// the cloud buttons of the new-competence dialog and of the provider editor,
// and the "Servidor SMTP" and "Servidor Proxy" option pages.
#include "TestLumoHome.h"

#include <TLocalPeer.h>
#include <TSmtpCertificate.h>
#include <base/TMVEditDigitos.h>
#include <base/TMVEditMunicipio.h>
#include <cadastro/TfrmPrestador.h>
#include <competencia/TfrmNovaCompetencia.h>
#include <opcoes/TFrmOpcao.h>
#include <opcoes/TQBFWFrmOpcaoProxy.h>
#include <opcoes/TQBFWFrmOpcaoSMTP.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Every test gets a temporary operator with a current competence, a local API peer and a settings
// file that leads to it. Message boxes are answered in advance through MVWindows, and Messages()
// tells afterwards what was shown.
class NetworkScreens : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        // The options screen saves the current operator's row too.
        const QString registro = RegistrosValidos(1).value(0);
        const int competencia = NovaCompetencia(registro, QStringLiteral("OPERADORA REDE SAUDE"), QStringLiteral("2024/05"));
        // These variables make the new operator and competence the current ones, so screens that
        // work on the current operator find an existing row.
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), registro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(competencia));
        app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA REDE SAUDE"));
        FApi = std::make_unique<TLocalPeer>(QStringLiteral("api_server.py"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no screen is tried
        // without its peer.
        ASSERT_TRUE(FApi->Started()) << FApi->Error().toStdString();
        // The port is known only once the peer has started, so the settings file is written after
        // it.
        Settings(QStringLiteral("APIPORTA=%1\n").arg(FApi->Port()));
        TMVApplication::GetInstance().SetVar(QStringLiteral("APIHost"), QStringLiteral("127.0.0.1"));
    }

    // The settings file of the folder, section OPTIONS.
    void Settings(const QString &options)
    {
        // The file is rewritten whole, so a second call discards the options of the first: after
        // the SMTP test writes its own, APIPORTA is no longer in the file.
        const QString ini = Home(QStringLiteral("lumo.ini"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[OPTIONS]\n" + options.toUtf8());
        file.close();
        // Set after the file is closed, so that its content is complete on disk when the
        // application is pointed to it.
        TMVApplication::GetInstance().SetVar(QStringLiteral("nome_arquivo_ini"), ini);
    }

    static QList<TMVShownMessage> Messages() { return MVWindows::ShownMessages(); }

    // Held by pointer so that a test can shut the peer down halfway with reset().
    std::unique_ptr<TLocalPeer> FApi;
};

} // namespace

TEST_F(NetworkScreens, NewCompetenceCloudButtonFillsTheOperatorOrSaysWhy)
{
    TfrmNovaCompetencia dialog;
    // The registration is typed with its check digit after a hyphen; the request expected below
    // carries it as the plain number 123456.
    dialog.EdRegistroANS()->setText(QStringLiteral("12345-6"));
    dialog.EdNome()->setText(QStringLiteral("NOME DIGITADO"));
    dialog.BtnNuvem()->click();
    // A successful look-up shows no message. It fills the fields directly, overwriting the name
    // that was typed.
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(dialog.EdNome()->text(), QStringLiteral("OPERADORA DE SAÚDE EXEMPLO S.A."));
    EXPECT_EQ(dialog.EdCNPJ()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FApi->Lines(1).first().value("body").toString(),
              QStringLiteral(R"({"method":"getansoperadora","params":{"operadoraid":123456}})"));

    struct TCase
    {
        const char *Registro;
        const char *Titulo;
    };
    // The first case has no number to look up; the second has one the peer does not know. Their
    // order matters for the check after the loop, which expects the state left by the failed
    // look-up.
    const QList<TCase> cases = {
        {"", "Registro ANS Não Informado"},
        {"99999-9", "Operadora não encontrada"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Titulo);
        MVWindows::ClearShownMessages();
        dialog.EdRegistroANS()->setText(QString::fromUtf8(c.Registro));
        // The message box waits for an answer inside click(), so the answer has to be queued
        // first.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        dialog.BtnNuvem()->click();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages().first().Title, QString::fromUtf8(c.Titulo));
    }
    // Not found: what was there is gone, as the look-up cleared it first.
    EXPECT_EQ(dialog.EdNome()->text(), QString());

    // Nobody answering: a connection error, and the window is usable again.
    FApi.reset();
    // The peer was just destroyed while the settings still hold its port, so this click meets a
    // port where it no longer answers.
    MVWindows::ClearShownMessages();
    dialog.EdRegistroANS()->setText(QStringLiteral("12345-6"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialog.BtnNuvem()->click();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().first().Title, QStringLiteral("Erro de Conexão"));
    EXPECT_TRUE(Messages().first().Text.contains(QStringLiteral("Erro na comunicação com a API")))
        << Messages().first().Text.toStdString();
}

TEST_F(NetworkScreens, ProviderCloudButtonFillsTheFormAfterTheCompanyQuestion)
{
    TfrmPrestador editor(0);
    editor.EdRazaoSocial()->setText(QStringLiteral("NOME ANTIGO"));
    editor.EdCNES()->SetValor(QStringLiteral("1234567"));
    // The establishment belongs to a company: "Não" leaves the form alone.
    MVWindows::setNextAnswer(QMessageBox::No);
    // Refusing the question must leave the typed name as it was, even though the look-up itself
    // succeeded.
    editor.BtnNuvem()->click();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().first().Title, QStringLiteral("CNES vinculado"));
    EXPECT_TRUE(Messages().first().Text.contains(QStringLiteral("CNPJ:11.222.333/0001-81")));
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("NOME ANTIGO"));

    MVWindows::setNextAnswer(QMessageBox::Yes);
    // The second click looks up the same CNES again and accepts this time. The name is replaced,
    // while the CNES that was searched for stays.
    editor.BtnNuvem()->click();
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("HOSPITAL SÃO LUCAS LTDA"));
    EXPECT_EQ(editor.EdMunicipio()->Codigo(), 3550308);
    EXPECT_TRUE(editor.CkUrgenciaEmergencia()->isChecked());
    EXPECT_EQ(editor.EdCNES()->Valor(), QStringLiteral("1234567"));

    // An empty CNES and an unknown one each give a single message with its own title.
    const QList<std::pair<const char *, const char *>> cases = {
        {"", "CNES não foi informada"},
        {"7654321", "CNES não encontrada"},
    };
    for (const auto &[cnes, titulo] : cases) {
        SCOPED_TRACE(titulo);
        MVWindows::ClearShownMessages();
        editor.EdCNES()->SetValor(QString::fromLatin1(cnes));
        MVWindows::setNextAnswer(QMessageBox::Ok);
        editor.BtnNuvem()->click();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages().first().Title, QString::fromUtf8(titulo));
    }
}

TEST_F(NetworkScreens, SmtpPageClearsWhenDisabledAndRefusesATestWithoutEncryption)
{
    // This peer is there to prove a negative: its port is entered in the form, so any connection
    // attempt could show up in its log.
    TLocalPeer smtp(QStringLiteral("smtp_server.py"));
    ASSERT_TRUE(smtp.Started());
    TFrmOpcao opcoes;
    TQBFWFrmOpcaoSMTP *pagina = opcoes.PaginaSMTP();
    EXPECT_FALSE(pagina->CkHabilitar()->isChecked());
    EXPECT_FALSE(pagina->EdServidor()->isEnabled());
    EXPECT_EQ(pagina->EdSenha()->echoMode(), QLineEdit::Password);

    pagina->CkHabilitar()->click();
    // No connection type is chosen yet, and still the test button is enabled; the missing choice
    // is reported when it is clicked.
    EXPECT_TRUE(pagina->BtnTestar()->isEnabled());
    pagina->EdServidor()->setText(QStringLiteral("127.0.0.1"));
    pagina->EdPorta()->setValue(smtp.Port());
    pagina->EdUsuario()->setText(QStringLiteral("conta"));
    pagina->EdSenha()->setText(QStringLiteral("segredo"));
    pagina->EdNome()->setText(QStringLiteral("Operadora"));
    pagina->EdEmail()->setText(QStringLiteral("conta@operadora.com.br"));
    // "Nenhum": the test says what is missing and does not connect.
    MVWindows::setNextAnswer(MVWindows::mrOK);
    pagina->BtnTestar()->click();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().first().Kind, QStringLiteral("alert"));
    EXPECT_EQ(Messages().first().Text, QStringLiteral("Informe o tipo de conexão\r\n"));
    // The peer logged nothing, so the refusal came before any connection was made.
    EXPECT_TRUE(smtp.Lines(0, 300).isEmpty());

    // Unticking clears the seven fields; ticking again leaves them empty.
    pagina->CkHabilitar()->click();
    // The first click unticks and clears, the second ticks again. Checking after the second shows
    // that the old values are not brought back.
    pagina->CkHabilitar()->click();
    // These five text fields, the port (back to 0) and the connection type (back to "Nenhum") make
    // up the seven.
    for (QLineEdit *campo : {pagina->EdServidor(), pagina->EdUsuario(), pagina->EdSenha(), pagina->EdNome(),
                             pagina->EdEmail()})
        EXPECT_TRUE(campo->text().isEmpty()) << campo->objectName().toStdString();
    EXPECT_EQ(pagina->EdPorta()->value(), 0);
    EXPECT_EQ(pagina->CbTipoConexao()->currentText(), QStringLiteral("Nenhum"));
}

TEST_F(NetworkScreens, SmtpTestSendsOverStartTlsAndTheSavedPasswordIsProtected)
{
    // Declared before the peer, which receives the paths of its certificate and key, and therefore
    // destroyed after it.
    TSmtpCertificate certificado;
    ASSERT_TRUE(certificado.Made());
    // Written before the options screen is created. The support address set here is the recipient
    // the sent message must have.
    Settings(QStringLiteral("CAEXTRA=%1\nEMAILSUPORTE=suporte@exemplo.com.br\n").arg(certificado.Cert()));
    // The peer speaks STARTTLS and is given the same account and password that the form will
    // enter.
    TLocalPeer smtp(QStringLiteral("smtp_server.py"),
                    {QStringLiteral("--modo"), QStringLiteral("starttls"), QStringLiteral("--cert"), certificado.Cert(),
                     QStringLiteral("--key"), certificado.Key(), QStringLiteral("--usuario"),
                     QStringLiteral("conta:s3gr3d0")});
    ASSERT_TRUE(smtp.Started()) << smtp.Error().toStdString();
    {
        // The inner block destroys this form before the stored values are read, so the second form
        // at the end cannot share its fields.
        TFrmOpcao opcoes;
        // The form lives on the stack, so it must not delete itself when it closes.
        opcoes.SetFreeOnExit(false);
        TQBFWFrmOpcaoSMTP *pagina = opcoes.PaginaSMTP();
        pagina->CkHabilitar()->click();
        pagina->EdServidor()->setText(QStringLiteral("127.0.0.1"));
        pagina->EdPorta()->setValue(smtp.Port());
        pagina->EdUsuario()->setText(QStringLiteral("conta"));
        pagina->EdSenha()->setText(QStringLiteral("s3gr3d0"));
        // "TLS" is the form's choice for this STARTTLS peer, and the same text is what the
        // database must hold afterwards.
        pagina->CbTipoConexao()->setCurrentIndex(pagina->CbTipoConexao()->findText(QStringLiteral("TLS")));
        pagina->EdNome()->setText(QStringLiteral("Operadora Teste"));
        pagina->EdEmail()->setText(QStringLiteral("conta@operadora.com.br"));
        MVWindows::setNextAnswer(QMessageBox::Ok);
        pagina->BtnTestar()->click();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages().first().Title, QStringLiteral("Testar configurações da conta"))
            << Messages().first().Text.toStdString();
        // Saving is a separate step from testing; the queries further down depend on it.
        EXPECT_TRUE(opcoes.Confirmar());
    }
    QJsonObject mensagem;
    for (const QJsonObject &linha : smtp.Lines(2)) {
        // The login must be reported as made over TLS, so the password did not travel before the
        // connection was encrypted.
        if (linha.value("event").toString() == QLatin1String("auth")) {
            EXPECT_TRUE(linha.value("tls").toBool());
        }
        if (linha.value("event").toString() == QLatin1String("message"))
            mensagem = linha;
    }
    // mensagem stays an empty object unless a "message" event arrived, so this stops the test when
    // nothing was delivered.
    ASSERT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(mensagem.value("rcpt").toArray().first().toString(), QStringLiteral("suporte@exemplo.com.br"));
    EXPECT_EQ(mensagem.value("parsed").toObject().value("headers").toObject().value("subject").toString(),
              QStringLiteral("Teste de envio de Email ") + TMVApplication::GetInstance().ProductName());

    // Stored protected; read back into the masked field.
    EXPECT_TRUE(Valor(QStringLiteral("select SMTPSENHA from Opcao")).startsWith(QStringLiteral("ENC1:")));
    EXPECT_EQ(Valor(QStringLiteral("select SMTPTIPOCONEXAO from Opcao")), QStringLiteral("TLS"));
    // A new form has to load its values from the database, so finding "s3gr3d0" shows that the
    // protected text is turned back into the original password.
    TFrmOpcao outra;
    EXPECT_EQ(outra.PaginaSMTP()->EdSenha()->text(), QStringLiteral("s3gr3d0"));
    EXPECT_EQ(outra.PaginaSMTP()->EdSenha()->echoMode(), QLineEdit::Password);
}

TEST_F(NetworkScreens, ProxyPageKeepsItsValuesWhenDisabledAndStoresThem)
{
    {
        // The box is clicked three times: on to enter the values, off to see them kept, and on
        // again before saving.
        TFrmOpcao opcoes;
        opcoes.SetFreeOnExit(false);
        TQBFWFrmOpcaoProxy *pagina = opcoes.PaginaProxy();
        EXPECT_FALSE(pagina->EdServidor()->isEnabled());
        pagina->CkAtivar()->click();
        EXPECT_TRUE(pagina->EdServidor()->isEnabled());
        pagina->EdServidor()->setText(QStringLiteral("proxy.local"));
        pagina->EdPorta()->setValue(3128);
        pagina->EdUsuario()->setText(QStringLiteral("px"));
        pagina->EdSenha()->setText(QStringLiteral("pxsenha"));
        // Unlike the SMTP page, unticking here disables the fields without emptying them.
        pagina->CkAtivar()->click();
        EXPECT_FALSE(pagina->EdServidor()->isEnabled());
        EXPECT_EQ(pagina->EdServidor()->text(), QStringLiteral("proxy.local"));
        // Ticked again so that the proxy is saved as in use, which is the "S" expected in
        // UTILIZARPROXY.
        pagina->CkAtivar()->click();
        EXPECT_TRUE(opcoes.Confirmar());
    }
    EXPECT_EQ(Valor(QStringLiteral("select UTILIZARPROXY from Opcao")), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select PROXYPORTA from Opcao")), QStringLiteral("3128"));
    // The proxy password carries the same "ENC1:" prefix in the database as the SMTP one, so the
    // typed text is not what is stored.
    EXPECT_TRUE(Valor(QStringLiteral("select PROXYSENHA from Opcao")).startsWith(QStringLiteral("ENC1:")));
}
