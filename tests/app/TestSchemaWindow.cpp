// "Validar arquivo XML gerado" on files written by the generation: a good
// one, one that breaks the schema, a truncated one, and a long run
// cancelled while it works on its own thread.
#include "TestFilingFixture.h"

#include <TGeraEnviaXML.h>
#include <base/TMVFrmProgress.h>
#include <validacao/TQBFWFrmValidaXML.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// A file that can't be opened gives an empty array, just like an empty file. The callers that edit
// the content check that the text they need is in it before they go on.
QByteArray Ler(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The alert list the dialog showed, as its text.
QString ListaMostrada()
{
    // Takes the first alert in the log, so a test that validates more than once has to clear the
    // log before each run or it reads the alert of an earlier one.
    for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
        if (m.Kind == QLatin1String("alert"))
            return m.Text;
    }
    return QString();
}

} // namespace

// Each test starts with one movement already filed as XML, whose path is in FGerado. The tests
// validate that file as it is, or write an altered copy of it under another name.
class SchemaWindow : public FilingScreens
{
protected:
    void SetUp() override
    {
        FilingScreens::SetUp();
        InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
        const QStringList arquivos = TGeraEnviaXML().GerarArquivos(Pasta(QStringLiteral("rps")));
        // A fatal failure here makes the test framework skip the test body, so first() is reached,
        // and FGerado used, only with exactly one file.
        ASSERT_EQ(arquivos.size(), 1);
        FGerado = arquivos.first();
    }

    // Builds the window, gives it its files and shows it without validating. The tests call
    // Validar() themselves, after setting options or preparing answers.
    std::unique_ptr<TQBFWFrmValidaXML> Abrir(const QStringList &arquivos)
    {
        auto dialogo = std::make_unique<TQBFWFrmValidaXML>();
        // The unique_ptr owns the window, so the window must not also delete itself when it
        // closes.
        dialogo->SetFreeOnExit(false);
        dialogo->AddListaArquivo(arquivos);
        dialogo->AddRPSSchemas(QString());
        dialogo->show();
        return dialogo;
    }

    QString FGerado;
};

TEST_F(SchemaWindow, AGeneratedFileIsValid)
{
    auto dialogo = Abrir({FGerado});
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Validar arquivo XML gerado"));
    ASSERT_EQ(dialogo->Opcoes().size(), 1);
    EXPECT_TRUE(dialogo->Opcoes().first()->isChecked());
    EXPECT_EQ(dialogo->Opcoes().first()->text(), QFileInfo(FGerado).fileName() + QStringLiteral(" (Inclusao)"));
    EXPECT_FALSE(dialogo->CbInterromper()->isChecked());
    EXPECT_EQ(dialogo->BtnValidar()->text(), QStringLiteral("&Validar"));
    EXPECT_TRUE(dialogo->Validar());
    EXPECT_EQ(ShownText(QStringLiteral("XML Validado")), QStringLiteral("O XML foi validado com sucesso!"));
    // The dialog stays for the other files, its controls enabled again.
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(dialogo->BtnValidar()->isEnabled());
    EXPECT_TRUE(dialogo->GrpArquivos()->isEnabled());
}

TEST_F(SchemaWindow, ABrokenFileListsItsSchemaErrorOnceOrStopsAtTheFirst)
{
    QByteArray conteudo = Ler(FGerado);
    const QByteArray cnpj = Cnpj(1).toLatin1();
    ASSERT_TRUE(conteudo.contains(cnpj));
    // The new value ends in a letter but is still plain text, so the XML stays well formed and
    // only the schema can object to it.
    conteudo.replace(cnpj, "1122233300018X");
    const QString quebrado = ArquivoBytes(QStringLiteral("quebrado.RPI"), conteudo);

    for (const bool interromper : {false, true}) {
        SCOPED_TRACE(interromper ? "stop at the first error" : "every error");
        // ShownText() and ListaMostrada() look in the log, so without this the second pass could
        // be satisfied by the alert of the first.
        MVWindows::ClearShownMessages();
        auto dialogo = Abrir({quebrado});
        dialogo->CbInterromper()->setChecked(interromper);
        // Set before Validar(), because the alert comes up inside that call and the test has no
        // later chance to answer it.
        MVWindows::setNextAnswer(MVWindows::mrOK);
        EXPECT_FALSE(dialogo->Validar());
        EXPECT_TRUE(ShownText(QStringLiteral("XML Validado")).isEmpty());
        ASSERT_EQ(dialogo->Erros().Count(), 1);
        const QString erro = dialogo->Erros().at(0).Text;
        EXPECT_TRUE(erro.contains(QStringLiteral("1122233300018X"))) << erro.toStdString();
        // Line and position are expected only when the run stops at the first error; the run that
        // collects every error must give the text without them.
        EXPECT_EQ(erro.contains(QStringLiteral("Linha:")), interromper) << erro.toStdString();
        EXPECT_EQ(erro.contains(QStringLiteral("Posição:")), interromper) << erro.toStdString();
        EXPECT_TRUE(ListaMostrada().contains(QStringLiteral("1122233300018X"))) << ListaMostrada().toStdString()
                                                                               << "\n" << erro.toStdString();
    }
}

TEST_F(SchemaWindow, ATruncatedFileIsNeverValid)
{
    const QByteArray conteudo = Ler(FGerado);
    // Half of the file ends before the root element is closed, so it is not well-formed XML and
    // fails whatever the schema says.
    const QString truncado = ArquivoBytes(QStringLiteral("truncado.RPI"), conteudo.left(conteudo.size() / 2));
    for (const bool interromper : {false, true}) {
        SCOPED_TRACE(interromper ? "stop at the first error" : "every error");
        MVWindows::ClearShownMessages();
        auto dialogo = Abrir({truncado});
        dialogo->CbInterromper()->setChecked(interromper);
        MVWindows::setNextAnswer(MVWindows::mrOK);
        EXPECT_FALSE(dialogo->Validar());
        EXPECT_TRUE(ShownText(QStringLiteral("XML Validado")).isEmpty());
        // The number of errors from a cut file is left open; only the first one matters, and
        // unlike the schema error above it names its line in both modes.
        ASSERT_GE(dialogo->Erros().Count(), 1);
        EXPECT_TRUE(dialogo->Erros().at(0).Text.contains(QStringLiteral("Linha:")));
    }
}

TEST_F(SchemaWindow, WithoutAFileOrWithAFileGoneTheUserIsTold)
{
    auto vazio = Abrir({});
    EXPECT_TRUE(vazio->Opcoes().isEmpty());
    EXPECT_FALSE(vazio->Validar());
    EXPECT_EQ(ShownText(QStringLiteral("Arquivo não informado")), QStringLiteral("Informe o arquivo que deseja validar"));

    const QString sumido = FArquivos.filePath(QStringLiteral("sumido.RPE"));
    auto dialogo = Abrir({sumido});
    // The file does not exist, so the kind in the label can't come from its content: .RPE gives
    // Exclusão, as .RPI gives the inclusion label in the first test.
    EXPECT_EQ(dialogo->Opcoes().first()->text(), QStringLiteral("sumido.RPE (Exclusão)"));
    EXPECT_FALSE(dialogo->Validar());
    EXPECT_EQ(ShownText(QStringLiteral("Arquivo não encontrado")),
              QStringLiteral("O arquivo informado não existe.\r\n\r\nArquivo: ") + sumido);
}

TEST_F(SchemaWindow, ALongRunIsAbandonedWhenCancelledAndTheWindowAnswersMeanwhile)
{
    // One file of many thousand providers, checked element by element.
    const QByteArray conteudo = Ler(FGerado);
    const int inicio = conteudo.indexOf("<inclusaoPrestador>");
    // fim is the offset just past the closing tag. With no closing tag it would be -1 + 20 = 19,
    // which the second check below rejects for a block that starts at 19 or later.
    const int fim = conteudo.indexOf("</inclusaoPrestador>") + int(qstrlen("</inclusaoPrestador>"));
    ASSERT_GT(inicio, 0);
    ASSERT_GT(fim, inicio);
    QByteArray grande = conteudo.left(inicio);
    const QByteArray bloco = conteudo.mid(inicio, fim - inicio);
    // The original block is left out of both the head and the tail, so the file ends up with
    // exactly 40000 copies of it inside the same root element.
    for (int i = 0; i < 40000; ++i)
        grande += bloco;
    grande += conteudo.mid(fim);
    const QString arquivo = ArquivoBytes(QStringLiteral("grande.RPI"), grande);

    auto dialogo = Abrir({arquivo});
    int voltasDoLaco = 0;
    bool botaoValidar = true;
    // Registered before Validar(), which does not return until the run ends. The action therefore
    // runs in the middle of that call and leaves its findings in the two variables above.
    WhenTrue([&dialogo] { return dialogo->Progresso() != nullptr; },
             [&] {
                 // The window keeps turning its event loop while the worker runs.
                 QTimer contador;
                 QObject::connect(&contador, &QTimer::timeout, [&voltasDoLaco] { ++voltasDoLaco; });
                 contador.start(1);
                 QElapsedTimer relogio;
                 relogio.start();
                 // The 1 ms timer fires only while events are processed. Over 300 ms it could tick
                 // some 300 times, so asking for more than 10 leaves a wide margin for a slow
                 // machine.
                 while (relogio.elapsed() < 300)
                     QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                 // Sampled here because the button is enabled again by the time Validar() returns,
                 // as the last check of the test shows.
                 botaoValidar = dialogo->BtnValidar()->isEnabled();
                 // The answer must be in place before the click, which asks for confirmation.
                 MVWindows::setNextAnswer(QMessageBox::Yes);
                 dialogo->Progresso()->BtnCancelar()->click();
             });
    EXPECT_FALSE(dialogo->Validar());
    EXPECT_TRUE(dialogo->UserCanceled());
    EXPECT_GT(voltasDoLaco, 10);
    EXPECT_FALSE(botaoValidar);
    EXPECT_EQ(ShownText(QStringLiteral("Processo Cancelado")), QStringLiteral("O Processo foi cancelado pelo usuário"));
    EXPECT_TRUE(ShownText(QStringLiteral("XML Validado")).isEmpty());
    // An abandoned run must look neither valid nor broken: no success message and no errors in the
    // list.
    EXPECT_EQ(dialogo->Erros().Count(), 0);
    EXPECT_TRUE(dialogo->BtnValidar()->isEnabled());
}
