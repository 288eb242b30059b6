// "Enviar e-mail" against an SMTP server on 127.0.0.1: the checks before
// sending, in their order, and what the server receives.
#include "TestLumoHome.h"

#include <TLocalPeer.h>
#include <email/TMVFrmSendMail.h>
#include <mail/TMVClientSmtp.h>

#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// Gives each test its own SMTP server process, a client that can log in to it, and a complete
// message with one attachment. A test then spoils one of these, or sends the message unchanged.
class SendMail : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        FSmtp = std::make_unique<TLocalPeer>(QStringLiteral("smtp_server.py"),
                                             QStringList{QStringLiteral("--usuario"), QStringLiteral("conta:segredo")});
        // The port below is known only from a running server, so a failed start ends the test here
        // with the server's own error.
        ASSERT_TRUE(FSmtp->Started()) << FSmtp->Error().toStdString();
        FCliente.SetHost(QStringLiteral("127.0.0.1"));
        FCliente.SetPort(FSmtp->Port());
        // The same pair the server was started with; the test of the refused login changes only
        // this side.
        FCliente.Credentials() = {QStringLiteral("conta"), QStringLiteral("segredo")};
        FAnexo = FDir.filePath(QStringLiteral("backup.rpsk"));
        QFile f(FAnexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x02backup\xff", 10));
        f.close();
        FMensagem.From = {QStringLiteral("operadora@exemplo.com.br"), QStringLiteral("Operadora"), {}, {}};
        FMensagem.To = TMVMailMessage::SplitAddresses(QStringLiteral("suporte@exemplo.com.br"));
        FMensagem.Subject = QStringLiteral("Backup LUMO");
        FMensagem.Body = QStringLiteral("Registro ANS: 12345-6\nNome: Operadora");
        FMensagem.Attachments = {{FAnexo, QString()}};
    }

    // Picks the delivered messages out of the events the server reports. Callers that expect
    // nothing pass a short wait of 200 or 300, and the one that expects a delivery passes 5000.
    QList<QJsonObject> Entregues(int wait)
    {
        QList<QJsonObject> found;
        for (const QJsonObject &line : FSmtp->Lines(0, wait)) {
            if (line.value("event").toString() == QLatin1String("message"))
                found << line;
        }
        return found;
    }

    std::unique_ptr<TLocalPeer> FSmtp;
    TMVClientSmtp FCliente;
    TMVMailMessage FMensagem;
    // Holds the attachment and is deleted with the fixture, so the case that removes the file
    // can't affect another test.
    QTemporaryDir FDir;
    QString FAnexo;
};

} // namespace

TEST_F(SendMail, ChecksStopAtTheFirstFailureAndSendNothing)
{
    // Preparar spoils one thing in a window that could otherwise send. An empty Titulo stands for
    // the product name, and an empty Texto means the loop does not compare the text.
    struct TCase
    {
        const char *Nome;
        std::function<void(TMVFrmSendMail &, TMVClientSmtp &)> Preparar;
        const char *Tipo;
        const char *Titulo;
        const char *Texto;
    };
    // The missing attachment has to stay last, because the check after the loop reads the messages
    // left by the final case.
    const QList<TCase> cases = {
        {"servidor sem senha", [](TMVFrmSendMail &, TMVClientSmtp &c) { c.Credentials().Password.clear(); },
         "message", "Servidor SMTP não configurado", "O Servidor SMTP não está configurado."},
        {"para vazio", [](TMVFrmSendMail &j, TMVClientSmtp &) { j.EdPara()->setText(QStringLiteral("  ")); },
         "message", "Atenção!", "Informe o email."},
        {"para terminado em ;",
         [](TMVFrmSendMail &j, TMVClientSmtp &) { j.EdPara()->setText(QStringLiteral("a@exemplo.com.br;")); },
         "alert", "Erros e Avisos", "O campo Para contém email com erro \r\n"},
        {"cco inválido", [](TMVFrmSendMail &j, TMVClientSmtp &) { j.EdCco()->setText(QStringLiteral("x@")); },
         "alert", "Erros e Avisos", "O campo Cco contém email com erro x@\r\n"},
        {"sem assunto, Não", [](TMVFrmSendMail &j, TMVClientSmtp &) {
             j.EdAssunto()->clear();
             // Preparar runs before the loop sets mrOK, so No is the earlier of the two answers
             // when the question about the subject comes up.
             MVWindows::setNextAnswer(QMessageBox::No);
         },
         "message", "", "Deseja enviar esta mensagem sem um assunto?"},
        {"anexo sumiu", [this](TMVFrmSendMail &, TMVClientSmtp &) { QFile::remove(FAnexo); }, "alert",
         "Erros e Avisos", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Nome);
        MVWindows::ClearShownMessages();
        // A fresh copy for each case, so the cleared password of the first does not reach the
        // others. Preparar changes it after the window is built, so the window has to see the
        // client as it is when Enviar() runs.
        TMVClientSmtp cliente = FCliente;
        TMVFrmSendMail janela(FMensagem, cliente);
        c.Preparar(janela, cliente);
        MVWindows::setNextAnswer(MVWindows::mrOK);
        EXPECT_FALSE(janela.Enviar());
        // An answer no window asked for would otherwise still be waiting when the next case
        // starts.
        MVWindows::clearTestAnswers();
        ASSERT_FALSE(MVWindows::ShownMessages().isEmpty());
        // The first message is the one that counts, as it shows which check stopped the sending.
        // The reference is good only until the log is cleared at the top of the next pass.
        const TMVShownMessage &mostrada = MVWindows::ShownMessages().constFirst();
        EXPECT_EQ(mostrada.Kind, QString::fromLatin1(c.Tipo));
        EXPECT_EQ(mostrada.Title, *c.Titulo ? QString::fromUtf8(c.Titulo) : TMVApplication::GetInstance().ProductName());
        if (*c.Texto) {
            EXPECT_EQ(mostrada.Text, QString::fromUtf8(c.Texto));
        }
    }
    // This text is checked by its beginning only, because more follows it. It still belongs to the
    // last case, as the log is cleared at the start of a pass and not at its end.
    EXPECT_TRUE(MVWindows::ShownMessages().constFirst().Text.startsWith(QStringLiteral("Arquivo anexo não encontrado ")));
    // One server serves the whole loop, so this single check covers all six cases.
    EXPECT_TRUE(Entregues(300).isEmpty());
}

TEST_F(SendMail, SendsTheTextWithTheFooterAndTheAttachment)
{
    TMVFrmSendMail janela(FMensagem, FCliente);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Enviar e-mail"));
    EXPECT_EQ(janela.EdPara()->text(), QStringLiteral("suporte@exemplo.com.br"));
    EXPECT_EQ(janela.ListaAnexos()->count(), 1);
    janela.EdCc()->setText(QStringLiteral("copia@exemplo.com.br"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    ASSERT_TRUE(janela.Enviar());
    EXPECT_EQ(janela.Status()->currentMessage(), QStringLiteral("Pronto"));
    EXPECT_EQ(MVWindows::ShownMessages().constLast().Title, QStringLiteral("E-mail enviado"));

    const QList<QJsonObject> entregues = Entregues(5000);
    ASSERT_EQ(entregues.size(), 1);
    EXPECT_EQ(entregues.first().value("from").toString(), QStringLiteral("operadora@exemplo.com.br"));
    // One recipient from Para and one from Cc, which was typed into the window after it was built.
    EXPECT_EQ(entregues.first().value("rcpt").toArray().size(), 2);
    const QJsonArray partes = entregues.first().value("parsed").toObject().value("parts").toArray();
    ASSERT_EQ(partes.size(), 2);
    // The server reports each part's data in base64; decoded, the text part is UTF-8, which the
    // accents in the footer need.
    const QString corpo = QString::fromUtf8(
        QByteArray::fromBase64(partes.at(0).toObject().value("data").toString().toLatin1()));
    EXPECT_EQ(partes.at(0).toObject().value("type").toString(), QStringLiteral("text/html"));
    // The line break of the body becomes a tag, so "12345-6\nNome" arrives as "12345-6<br>Nome",
    // and a rule then separates the text from the footer.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("Registro ANS: 12345-6<br>Nome: Operadora<br><hr>Enviado através do software ")))
        << corpo.toStdString();
    EXPECT_FALSE(corpo.contains(QLatin1Char('\n')));
    EXPECT_EQ(QByteArray::fromBase64(partes.at(1).toObject().value("data").toString().toLatin1()),
              QByteArray("\x00\x01\x02backup\xff", 10));
}

TEST_F(SendMail, ARefusedLoginKeepsTheWindowWithWhatWasTyped)
{
    FCliente.Credentials().Password = QStringLiteral("errada");
    TMVFrmSendMail janela(FMensagem, FCliente);
    janela.EdTexto()->setPlainText(QStringLiteral("texto digitado"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(janela.Enviar());
    // Exactly one message: the refusal is reported once and no success message follows it.
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_TRUE(MVWindows::ShownMessages().first().Text.startsWith(
        QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.")));
    // The message goes on screen, so it must not repeat the password that was tried.
    EXPECT_FALSE(MVWindows::ShownMessages().first().Text.contains(QStringLiteral("errada")));
    EXPECT_EQ(janela.EdTexto()->toPlainText(), QStringLiteral("texto digitado"));
    EXPECT_TRUE(Entregues(200).isEmpty());
}
