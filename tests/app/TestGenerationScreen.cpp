// "Gerar o Arquivo XML" on real working files: the validation it runs, the
// files it writes, the options it remembers and the start of the
// transmission program.
#include "TestFilingFixture.h"

#include <validacao/TQBFWFrmValidaXML.h>
#include <validacao/TfrmValidaDados.h>
#include <geracao/TfrmGeraEnviaXML.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Runs the XML generation dialog on a working file: movements and options are written by SQL,
// Abrir() opens the dialog and the test calls Gerar() itself. The validation and the schema check
// are modal dialogs inside that call, so whatever answers them must be registered before it.
// Results are then read from the return value, the files in the output folder, the recorded
// messages and the row of Opcao. Options are set before Abrir(), and the fields of the dialog
// after it.
std::unique_ptr<TfrmGeraEnviaXML> Abrir()
{
    auto dialogo = std::make_unique<TfrmGeraEnviaXML>();
    // The unique_ptr owns the dialog, so the dialog must not free itself when it closes.
    dialogo->SetFreeOnExit(false);
    dialogo->show();
    return dialogo;
}

// Gives one entry per file, ordered by the file's name and not by when it was written. Two files
// of the same kind would give the extension twice; subfolders are left out.
QStringList Extensoes(const QString &pasta)
{
    QStringList extensoes;
    for (const QFileInfo &info : QDir(pasta).entryInfoList(QDir::Files, QDir::Name))
        extensoes << info.suffix();
    return extensoes;
}

} // namespace

class GenerationScreen : public FilingScreens
{
protected:
    // A placeholder can stand for a value but not for a column name, so the column goes into the
    // statement's text while the value is bound.
    void Opcao(const QString &coluna, const QVariant &valor)
    {
        // The column is the test's own constant.
        Sql().Exec(QStringLiteral("update Opcao set %1 = ? where Opcao_ID = 1").arg(coluna), {valor});
    }

    // The automatic validation, once its run has ended: its last button's
    // caption is noted and the button pressed.
    static void AoValidar(QString &legenda)
    {
        // Must be called before Gerar(), which does not return while the validation is open. The
        // condition waits for Validou() as well as for the dialog, because the caption is wanted
        // as it stands after the run. The reference to legenda is used during Gerar(), so the
        // variable must live until then.
        WhenTrue(
            [] {
                auto *validacao = qobject_cast<TfrmValidaDados *>(QApplication::activeModalWidget());
                return validacao && validacao->Validou();
            },
            [&legenda] {
                auto *validacao = qobject_cast<TfrmValidaDados *>(QApplication::activeModalWidget());
                // Read before the click, since the click ends the dialog.
                legenda = validacao->BtnFechar()->text();
                validacao->BtnFechar()->click();
            });
    }
};

// The edge cases of the screen, each on a competence of its own making.
TEST_F(GenerationScreen, EdgeCases)
{
    struct TCaso {
        const char *Nome;
        // Runs after the tables are reset and before the dialog is opened, so the dialog finds the
        // case's rows and options.
        std::function<void()> Preparar;
        bool AbrirPTA = false;
        // Caption of the validation's last button after its run; empty: no
        // validation dialog is expected.
        QString Validacao;
        // Expected from Gerar(), from the dialog's result and from the remembered folder alike. It
        // is true even when there is no movement and no file is written.
        bool Aceito = true;
        // In the order given by Extensoes(), that is by file name: RPA comes before RPI although
        // the inclusion is inserted first.
        QStringList Extensoes;
        QString Titulo; // a message expected
        QString Texto;  // its text, or the start of it
    };
    // No program is put in this folder, so the search for PTA.exe in it has to fail.
    const QString semPTA = Pasta(QStringLiteral("pta-vazio"));
    const QList<TCaso> casos{
        {"GenerationWithoutValidation",
         [this] {
            // The movement is the same as in the next case. There the validation stops it with an
            // error; here the validation is switched off, the RPI file is written and a message
            // says so.
            Opcao(QStringLiteral("GERAR_XML_SEM_VALIDAR"), QStringLiteral("S"));
             InserirMovimento(1, QStringLiteral("I"), Cnpj(1), QStringLiteral("2024-02-01"));
         },
         false, QString(), true, {QStringLiteral("RPI")}, QStringLiteral("Atenção"),
         QStringLiteral("A opção para não validar o XML antes da geração está habilitada.")},
        {"OneErrorThenCancelarWritesNothing",
         [this] { InserirMovimento(1, QStringLiteral("I"), Cnpj(1), QStringLiteral("2024-02-01")); },
         false, QStringLiteral("Cancelar"), false, {}, QStringLiteral("Validação Movimento"),
         QStringLiteral("Existem erros que impedem a geração do XML.")},
        {"WarningsOnlyWriteTheFiles",
         [this] {
             // Without the date of the two cases above, the movements no longer block the
             // generation. Two kinds give two files.
             InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
             InserirMovimento(2, QStringLiteral("A"), Cnpj(2));
         },
         false, QStringLiteral("Continuar >>"), true, {QStringLiteral("RPA"), QStringLiteral("RPI")},
         QStringLiteral("Arquivos Gerados com sucesso"), QStringLiteral("Os arquivos foram gerados com sucesso.\r\n\r\n")},
        {"OnlyExclusionsWriteOneRPE",
         [this] {
             // Two movements of one kind share a file, so a single RPE is expected.
             InserirMovimento(1, QStringLiteral("E"), Cnpj(1));
             InserirMovimento(2, QStringLiteral("E"), Cnpj(2));
         },
         false, QStringLiteral("Continuar >>"), true, {QStringLiteral("RPE")},
         QStringLiteral("Arquivos Gerados com sucesso"), QStringLiteral("Os arquivos foram gerados com sucesso.\r\n\r\n")},
        {"NoMovementWritesNothing", [] {}, false, QStringLiteral("Continuar >>"), true, {},
         QString(), QString()},
        {"TransmissionProgramMissing",
         [this, semPTA] {
            // The missing program is found out after the files are written: the RPE stays, Gerar()
            // still returns true and the message names the path tried.
            Opcao(QStringLiteral("PastaPTA"), semPTA);
             InserirMovimento(1, QStringLiteral("E"), Cnpj(1));
         },
         true, QStringLiteral("Continuar >>"), true, {QStringLiteral("RPE")}, QStringLiteral("Atenção"),
         QStringLiteral("O Aplicativo PTA não foi encontrado.\r\n\r\n") + semPTA
             + QStringLiteral("/PTA.exe\r\nVocê pode Configurar o caminho em Ferramentas/Opções")},
    };
    int numero = 0;
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // The cases share one working file, so movements and options go back to a known state.
        // PastaXML becomes NULL so that the last check sees what this case stored.
        Sql().Exec("delete from Movimento");
        Sql().Exec("update Opcao set GERAR_XML_SEM_VALIDAR = 'N', PastaXML = NULL, PastaPTA = NULL, AbrirPTA = 'N', "
                   "ValidaXMLGeracao = 'N' where Opcao_ID = 1");
        caso.Preparar();
        // Cleared after Preparar(), so that the messages read below come from the dialog.
        MVWindows::ClearShownMessages();
        // Each case has its own folder, saida-1 to saida-6; files of an earlier case would
        // otherwise be listed again.
        const QString saida = Pasta(QStringLiteral("saida-%1").arg(++numero));

        auto dialogo = Abrir();
        // Always five rows: the four kinds and "TOTAL".
        ASSERT_EQ(dialogo->Grid()->rowCount(), 5);
        EXPECT_EQ(dialogo->Grid()->item(4, 1)->text(), QStringLiteral("TOTAL"));
        dialogo->EdPasta()->setText(saida);
        dialogo->CbAbrirPTA()->setChecked(caso.AbrirPTA);
        // The schema check would open another modal dialog, and nothing in this test answers it.
        dialogo->CbValidarXML()->setChecked(false);
        QString legenda;
        // Where no validation is expected nothing is registered, and legenda stays empty to match
        // caso.Validacao.
        if (!caso.Validacao.isEmpty())
            AoValidar(legenda);
        EXPECT_EQ(dialogo->Gerar(), caso.Aceito);
        EXPECT_EQ(legenda, caso.Validacao);
        EXPECT_EQ(dialogo->result() == QDialog::Accepted, caso.Aceito);
        EXPECT_EQ(Extensoes(saida), caso.Extensoes);
        if (!caso.Titulo.isEmpty())
            EXPECT_TRUE(ShownText(caso.Titulo).startsWith(caso.Texto)) << ShownText(caso.Titulo).toStdString();
        // The success message holds the folder once per file. With RPA and RPI the path is counted
        // 2 times; without files there is no such message and the count is 0.
        const QString sucesso = ShownText(QStringLiteral("Arquivos Gerados com sucesso"));
        EXPECT_EQ(sucesso.count(saida), caso.Extensoes.size()) << sucesso.toStdString();
        // The folder is remembered only after a generation that passed the validation.
        EXPECT_EQ(Sql().Scalar("select PastaXML from Opcao where Opcao_ID = 1").toString(),
                  caso.Aceito ? saida : QString());
    }
}

TEST_F(GenerationScreen, TheSummaryCountsEachKindAndTheTotal)
{
    // One inclusion and two exclusions make a total of 3. Kinds without movements must still be
    // listed, with 0.
    InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
    InserirMovimento(2, QStringLiteral("E"), Cnpj(2));
    InserirMovimento(3, QStringLiteral("E"), Cnpj(3));
    auto dialogo = Abrir();
    QStringList linhas;
    for (int row = 0; row < dialogo->Grid()->rowCount(); ++row)
        linhas << dialogo->Grid()->item(row, 1)->text() + QLatin1Char('=') + dialogo->Grid()->item(row, 2)->text();
    // The order is part of the check: kinds by name, then the total, whatever the order of
    // insertion.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Alteração=0"), QStringLiteral("Exclusão=2"),
                                   QStringLiteral("Inclusão=1"), QStringLiteral("Vinculação=0"),
                                   QStringLiteral("TOTAL=3")}));
}

TEST_F(GenerationScreen, TheFolderIsCheckedFirst)
{
    InserirMovimento(1, QStringLiteral("E"), Cnpj(1));
    // filePath() only builds the path; the folder is not created.
    const QString ausente = FArquivos.filePath(QStringLiteral("nao-existe"));
    struct TCaso {
        QString Pasta;
        QString Titulo;
        QString Texto;
    };
    // Blanks count as no folder, with a message of their own; a path that does not exist gets
    // another.
    for (const TCaso &caso : {TCaso{QStringLiteral("   "), QStringLiteral("Atenção"),
                                    QStringLiteral("Informe a pasta onde deve ser gerado o(s) arquivo(s) XML.")},
                              TCaso{ausente, QStringLiteral("Pasta não encontrada"),
                                    QStringLiteral("A pasta informada para salvar os arquivos xml gerados não existe."
                                                   "\r\n\r\nPasta: ")
                                        + ausente}}) {
        SCOPED_TRACE(caso.Pasta.toStdString());
        MVWindows::ClearShownMessages();
        auto dialogo = Abrir();
        dialogo->EdPasta()->setText(caso.Pasta);
        // No answer is registered for the validation, so Gerar() has to return before opening it.
        EXPECT_FALSE(dialogo->Gerar());
        EXPECT_EQ(ShownText(caso.Titulo), caso.Texto);
        EXPECT_TRUE(ShownText(QStringLiteral("Validar o Movimento")).isEmpty());
        // The dialog stays open so that the folder can be corrected.
        EXPECT_TRUE(dialogo->isVisible());
    }
}

TEST_F(GenerationScreen, TheOptionsAreRememberedAndTheFolderChooserFillsTheField)
{
    const QString saida = Pasta(QStringLiteral("saida"));
    // The two options get different values, so a mix-up between their check boxes would show.
    Sql().Exec("update Opcao set PastaXML = ?, AbrirPTA = 'N', ValidaXMLGeracao = 'S' where Opcao_ID = 1", {saida});
    auto dialogo = Abrir();
    EXPECT_EQ(dialogo->EdPasta()->text(), saida);
    EXPECT_FALSE(dialogo->CbAbrirPTA()->isChecked());
    EXPECT_TRUE(dialogo->CbValidarXML()->isChecked());

    const QString outra = Pasta(QStringLiteral("outra"));
    // The next file name stands in for the user's choice in the folder chooser; an empty one, as
    // used below, means that it was cancelled.
    MVWindows::setNextFileName(outra);
    dialogo->BtnPasta()->click();
    EXPECT_EQ(dialogo->EdPasta()->text(), outra);
    // Cancelling the chooser keeps the field.
    MVWindows::setNextFileName(QString());
    dialogo->BtnPasta()->click();
    EXPECT_EQ(dialogo->EdPasta()->text(), outra);
}

TEST_F(GenerationScreen, TheSchemaCheckIsOfferedWithTheFilesJustWritten)
{
    InserirMovimento(1, QStringLiteral("I"), Cnpj(1));
    const QString saida = Pasta(QStringLiteral("saida"));
    auto dialogo = Abrir();
    dialogo->EdPasta()->setText(saida);
    dialogo->CbValidarXML()->setChecked(true);
    QString legenda;
    // Two dialogs follow each other inside one Gerar(): the validation, then the schema check.
    // Both answers are registered beforehand.
    AoValidar(legenda);
    QStringList opcoes;
    WhenModal<TQBFWFrmValidaXML>([&opcoes](TQBFWFrmValidaXML *schemas) {
        for (QRadioButton *opcao : schemas->Opcoes())
            opcoes << opcao->text();
        // Cancelling the schema check does not undo the generation: Gerar() must still return
        // true.
        schemas->BtnCancelar()->click();
    });
    ASSERT_TRUE(dialogo->Gerar());
    // Fatal because first() below needs an element.
    ASSERT_EQ(dialogo->ArquivosGerados().size(), 1);
    EXPECT_EQ(opcoes, QStringList{QFileInfo(dialogo->ArquivosGerados().first()).fileName()
                                  + QStringLiteral(" (Inclusao)")});
    // Both check boxes are stored: AbrirPTA, which this test leaves alone, as N and the ticked
    // schema check as S.
    EXPECT_EQ(Sql().Rows("select AbrirPTA, ValidaXMLGeracao from Opcao where Opcao_ID = 1"),
              (QList<QVariantList>{{QStringLiteral("N"), QStringLiteral("S")}}));
}

TEST_F(GenerationScreen, TheTransmissionProgramOfTheFolderIsStarted)
{
    // A launcher that leaves a mark of its start, in the folder it runs in.
    const QString pta = Pasta(QStringLiteral("pta"));
    {
        // The inner block closes the script before it is started: its text is then on disk, and
        // Linux refuses to execute a file that is still open for writing.
        QFile script(QDir(pta).filePath(QStringLiteral("PTA.sh")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\npwd > iniciado.txt\n");
    }
    // A file made by QFile has no execute permission, so it is added here.
    ASSERT_TRUE(QFile::setPermissions(QDir(pta).filePath(QStringLiteral("PTA.sh")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Opcao(QStringLiteral("PastaPTA"), pta);
    InserirMovimento(1, QStringLiteral("E"), Cnpj(1));
    auto dialogo = Abrir();
    dialogo->EdPasta()->setText(Pasta(QStringLiteral("saida")));
    dialogo->CbAbrirPTA()->setChecked(true);
    QString legenda;
    AoValidar(legenda);
    ASSERT_TRUE(dialogo->Gerar());
    const QString marca = QDir(pta).filePath(QStringLiteral("iniciado.txt"));
    QElapsedTimer espera;
    espera.start();
    // The program runs on its own, so its mark may appear after Gerar() has returned. The shell
    // creates the file empty before pwd writes to it, hence the wait for a size and not for mere
    // existence. It gives up after 20 seconds.
    while (!QFileInfo(marca).size() && espera.elapsed() < 20000)
        QTest::qWait(50);
    QFile lido(marca);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // pwd ends with a line break and may print the path with links resolved, hence trimmed() and
    // canonicalPath().
    EXPECT_EQ(QString::fromUtf8(lido.readAll()).trimmed(), QDir(pta).canonicalPath());
    EXPECT_TRUE(ShownText(QStringLiteral("Atenção")).isEmpty());
}
