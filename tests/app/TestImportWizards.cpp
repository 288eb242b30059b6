// The three import wizards driven page by page on real working files: a
// small good file ends in "Importação Concluída", a bad one in its error
// screen with the database unchanged, and a cancel in the middle of a large
// import leaves nothing behind.
#include "TestFilingFixture.h"

#include <base/TMVFrmProgress.h>
#include <importacao/TFrmImportaMovimento.h>
#include <importacao/TFrmImportaMovimentoErro.h>
#include <importacao/TFrmImportaPlano.h>
#include <importacao/TFrmImportaPrestador.h>
#include <importacao/TMovimentoXMLErroModel.h>
#include <importacao/TQBFWFrmImportaErro.h>
#include <importacao/TQBFWImportaErroModel.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

// Opens a wizard without a modal loop, so the test keeps control and turns the pages itself with
// Proximo and Concluir. The returned pointer owns the window.
template <class T>
std::unique_ptr<T> Abrir()
{
    auto wizard = std::make_unique<T>();
    // The unique_ptr deletes the wizard, so the form must not also free itself when it closes.
    wizard->SetFreeOnExit(false);
    // Qt reports a child widget as visible only while its window is shown, so the isVisible checks
    // on labels and check boxes depend on this call.
    wizard->show();
    return wizard;
}

// Wraps ready-made XML in the operadora and solicitacao elements, which the first literal opens
// and the last one closes. The content goes in unescaped, so it must be well formed; several
// inclusions can be joined with + before the call. Callers convert the result with toUtf8 to match
// the declared encoding.
QString Rps(const QString &conteudo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>123455</registroANS>"
                          "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao><nossoNumero>123</nossoNumero>"
                          "<isencaoOnus>N</isencaoOnus>")
           + conteudo + QStringLiteral("</solicitacao></operadora>");
}

// Builds one provider inclusion in which only the CNPJ and the linked plan vary, so a refusal can
// be traced to one of those two. The municipality has six digits here (355030), while the
// delimited provider lines below carry seven (3550308).
QString InclusaoXML(const QString &cnpj, const QString &planoRPS)
{
    return QStringLiteral("<inclusaoPrestador><classificacao>2</classificacao><cnpjCpf>%1</cnpjCpf><cnes>1234567</cnes>"
                          "<uf>SP</uf><codigoMunicipioIBGE>355030</codigoMunicipioIBGE>"
                          "<razaoSocial>CLINICA SAO JOSE LTDA</razaoSocial><relacaoOperadora>C</relacaoOperadora>"
                          "<tipoContratualizacao>D</tipoContratualizacao><registroANSOperadoraIntermediaria>"
                          "</registroANSOperadoraIntermediaria><dataContratualizacao>05/03/2021</dataContratualizacao>"
                          "<dataInicioPrestacaoServico>01/01/2024</dataInicioPrestacaoServico>"
                          "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>"
                          "<vinculacao><numeroRegistroPlanoVinculacao>%2</numeroRegistroPlanoVinculacao>"
                          "</vinculacao></inclusaoPrestador>")
        .arg(cnpj, planoRPS);
}

// Searches the recorded messages for an exact match of kind and title, and gives false when
// nothing was recorded. The tests use it with the kind "form" to prove that an error window did
// not appear.
bool Mostrado(const QString &kind, const QString &title)
{
    for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
        if (m.Kind == kind && m.Title == title)
            return true;
    }
    return false;
}

} // namespace

// Adds nothing to FilingScreens; it gives these tests their own suite name. GoogleTest builds a
// fresh fixture object for each TEST_F, so members do not carry over from one test to the next.
class ImportWizards : public FilingScreens
{
};

// --- Movements ------------------------------------------------------------

TEST_F(ImportWizards, DelimitedMovementsFromTheFirstPageToImportacaoConcluida)
{
    // The first line is a header and no valid movement, so the import can succeed only if the
    // header option ticked further down really skips it. The other two lines give one inclusion
    // and one exclusion.
    const QString arquivo = Arquivo(QStringLiteral("movimento.csv"),
                                    {QStringLiteral("TIPO;GRU;ISENCAO;CNPJCPF;..."), LinhaInclusao(Cnpj(1)),
                                     LinhaExclusao(Cnpj(2))});
    auto wizard = Abrir<TFrmImportaMovimento>();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Importar Movimento"));
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Bem Vindo"));
    EXPECT_TRUE(wizard->RbCSV()->isChecked());
    // Nothing lies before the first page and there is nothing to import yet, so both buttons start
    // disabled. Concluir is checked again on the last page, where it must be enabled.
    EXPECT_FALSE(wizard->BtnVoltar()->isEnabled());
    EXPECT_FALSE(wizard->BtnConcluir()->isEnabled());
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Selecionar Arquivo"));
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Opções de Importação"));
    // The header option belongs to delimited text; the RPS test checks that it is hidden once XML
    // is chosen.
    EXPECT_TRUE(wizard->CbCabecalho()->isVisible());
    wizard->CbCabecalho()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Concluir"));
    // The option to keep existing movements was left unticked, so the last page has to warn that
    // they will be deleted. The RPS test ticks it and expects no warning.
    EXPECT_TRUE(wizard->LblAvisoExclusao()->isVisible());
    EXPECT_EQ(wizard->LblAvisoExclusao()->text(), QStringLiteral("Todos os Movimentos serão excluídos"));
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());

    ASSERT_TRUE(wizard->Concluir());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(ShownText(QStringLiteral("Importação Concluída")),
              QStringLiteral("Importação do movimento concluída com sucesso"));
    // Sorting by Movimento_ID also checks that rows were stored in file order. Exactly two rows
    // means that the header did not become a movement, and both must belong to the open
    // competence.
    EXPECT_EQ(Sql().Rows("select TipoMovimento_ID, CNPJCPF, OperadoraCompetencia_ID from Movimento "
                         "order by Movimento_ID"),
              (QList<QVariantList>{{QStringLiteral("I"), Cnpj(1), FCompetencia},
                                   {QStringLiteral("E"), Cnpj(2), FCompetencia}}));
    // The progress window is gone once the run ends. The cancel test relies on the same accessor
    // and treats null as "not started yet".
    EXPECT_EQ(wizard->Progresso(), nullptr);

    // The folder and the header choice are remembered for the operator.
    auto outro = Abrir<TFrmImportaMovimento>();
    // This wizard remembers the folder without the file name, unlike the provider and plan
    // wizards, which bring back the full path.
    EXPECT_EQ(outro->EdArquivo()->text(), QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
    EXPECT_TRUE(outro->CbCabecalho()->isChecked());
}

TEST_F(ImportWizards, ARefusedDelimitedFileShowsItsErrorsAndKeepsTheCompetenceAsItWas)
{
    // This import would replace the existing movements, so a row is needed beforehand: if the old
    // data were cleared before the file was refused, the comparison of states would show it.
    InserirMovimento(1, QStringLiteral("I"), Cnpj(7));
    const auto antes = Estado();
    // Line 2 has a bad CNPJ; line 3 repeats line 1's provider.
    const QString arquivo = Arquivo(QStringLiteral("ruim.csv"),
                                    {LinhaInclusao(Cnpj(1)), LinhaInclusao(QStringLiteral("1122233300018X")),
                                     LinhaInclusao(Cnpj(1))});
    auto wizard = Abrir<TFrmImportaMovimento>();
    // The field can be filled while the first page is still showing. Delimited text is the default
    // format, so three steps then lead straight to the last page.
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    ASSERT_TRUE(wizard->Proximo());
    ASSERT_TRUE(wizard->Proximo());

    QList<int> linhas;
    QString conteudo;
    QString titulo;
    bool abrirArquivo = false;
    // The handler must be set before Concluir, because the error window opens modally inside that
    // call. It copies what it needs into locals captured by reference, which are checked after the
    // window has closed.
    WhenModal<TQBFWFrmImportaErro>([&](TQBFWFrmImportaErro *erros) {
        titulo = erros->windowTitle();
        for (int row = 0; row < erros->Model()->rowCount(); ++row)
            linhas << erros->Model()->Linha(row).LinhaNumero;
        erros->Grid()->selectRow(1);
        conteudo = erros->MemoConteudo()->toPlainText();
        abrirArquivo = erros->BtnAbrirArquivo()->isEnabled();
        // Closing the window lets the modal call end; until then Concluir cannot return to the
        // test.
        erros->BtnFechar()->click();
    });
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_EQ(titulo, QStringLiteral("Erros de Importação Movimento"));
    EXPECT_EQ(linhas, (QList<int>{2, 3}));
    EXPECT_EQ(conteudo, LinhaInclusao(Cnpj(1)));
    EXPECT_TRUE(abrirArquivo);
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(ShownText(QStringLiteral("Importação Concluída")).isEmpty());
    // The wizard stays on its last page, ready for another try.
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Concluir"));
    EXPECT_TRUE(wizard->BtnVoltar()->isEnabled());
    EXPECT_TRUE(wizard->BtnCancelar()->isEnabled());
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());
}

TEST_F(ImportWizards, RPSFileFromTheFirstPageToImportacaoConcluida)
{
    // An exclusion for another provider is stored first, so the final query can tell adding to the
    // movements from replacing them.
    InserirMovimento(1, QStringLiteral("E"), Cnpj(9));
    const QString arquivo = ArquivoBytes(QStringLiteral("entrada.RPI"),
                                         Rps(InclusaoXML(Cnpj(1), QStringLiteral("467891234"))).toUtf8());
    auto wizard = Abrir<TFrmImportaMovimento>();
    // The format is chosen before leaving the first page, since the later pages depend on it: the
    // extension check on the file page and the header option on the next.
    wizard->RbXML()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_FALSE(wizard->CbCabecalho()->isVisible());
    // Keeps the stored movements. Without this tick the exclusion for Cnpj(9) would be deleted and
    // the last page would show its warning.
    wizard->CbNaoExcluir()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_FALSE(wizard->LblAvisoExclusao()->isVisible());
    ASSERT_TRUE(wizard->Concluir());
    EXPECT_FALSE(ShownText(QStringLiteral("Importação Concluída")).isEmpty());
    // Kept the exclusion, added the inclusion with its plan.
    EXPECT_EQ(Sql().Rows("select TipoMovimento_ID, CNPJCPF from Movimento order by Movimento_ID"),
              (QList<QVariantList>{{QStringLiteral("E"), Cnpj(9)}, {QStringLiteral("I"), Cnpj(1)}}));
    // The file names the plan by its code, 467891234, while the link stores the plan's own key.
    // That plan has key 1, as the plan import test also shows.
    EXPECT_EQ(Sql().Rows("select v.Plano_ID from MovimentoVinculo v join Movimento m on m.Movimento_ID = "
                         "v.Movimento_ID where m.TipoMovimento_ID = 'I'"),
              (QList<QVariantList>{{1}}));
}

TEST_F(ImportWizards, ARefusedRPSFileShowsImportarMovimentoErroAndChangesNothing)
{
    InserirMovimento(1, QStringLiteral("E"), Cnpj(9));
    const auto antes = Estado();
    // The first inclusion is valid and the second names a plan that is not registered. One error
    // is therefore expected, and the valid inclusion must not be stored on its own.
    const QString arquivo = ArquivoBytes(QStringLiteral("entrada.RPI"),
                                         Rps(InclusaoXML(Cnpj(1), QStringLiteral("467891234"))
                                             + InclusaoXML(Cnpj(2), QStringLiteral("999999999")))
                                             .toUtf8());
    auto wizard = Abrir<TFrmImportaMovimento>();
    wizard->RbXML()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    ASSERT_TRUE(wizard->Proximo());
    QStringList erros;
    QString memo;
    // Errors in an XML file appear in a different window from the one used for delimited files,
    // with its own model and columns.
    WhenModal<TFrmImportaMovimentoErro>([&](TFrmImportaMovimentoErro *tela) {
        for (int row = 0; row < tela->Model()->rowCount(); ++row)
            erros << tela->Model()->data(tela->Model()->index(row, TMovimentoXMLErroModel::ColDescricao)).toString();
        // No row is selected here, so this also checks that the memo shows the error's text as
        // soon as the window opens.
        memo = tela->MemoErro()->toPlainText();
        tela->BtnFechar()->click();
    });
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_EQ(erros, QStringList{QStringLiteral("Plano não cadastrado")});
    EXPECT_EQ(memo, QStringLiteral("Plano não cadastrado"));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ImportWizards, AFileThatIsNotXMLEndsWithItsMessageAndChangesNothing)
{
    InserirMovimento(1, QStringLiteral("E"), Cnpj(9));
    const auto antes = Estado();
    // The size is given because the data starts with a zero byte, which would otherwise end the
    // string at length 0. The 8 counts the seven bytes written plus the literal's closing zero.
    const QString arquivo = ArquivoBytes(QStringLiteral("binario.RPE"), QByteArray("\x00\x01\x02PK\x03\x04", 8));
    auto wizard = Abrir<TFrmImportaMovimento>();
    wizard->RbXML()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    // The file page accepts the .RPE extension and does not object to the content, so the failure
    // comes later, in Concluir.
    ASSERT_TRUE(wizard->Proximo());
    // The answer is queued before the call because the message box opens inside Concluir and would
    // wait for a user.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_FALSE(ShownText(QStringLiteral("Erro")).isEmpty());
    // Content that cannot be read as XML ends in a plain message; the window that lists errors
    // must stay out of it.
    EXPECT_FALSE(Mostrado(QStringLiteral("form"), QStringLiteral("Importar Movimento Erro")));
    EXPECT_EQ(Estado(), antes);
}

// --- The file page refuses, for each wizard --------------------------------

TEST_F(ImportWizards, TheFilePageRefusesWhatCannotBeImported)
{
    const QString texto = Arquivo(QStringLiteral("movimento.txt"), {LinhaExclusao(Cnpj(1))});
    const QString pasta = Pasta(QStringLiteral("uma-pasta"));
    const QString ausente = FArquivos.filePath(QStringLiteral("nao-existe.csv"));
    // One refusal to check. Abrir builds the wizard when the loop reaches the case and leaves it
    // on the file page with Arquivo filled in, and Mensagem is the exact text expected.
    struct TCaso {
        const char *Nome;
        std::function<std::unique_ptr<TFrmImportaWizard>(const QString &)> Abrir;
        QString Arquivo;
        QString Mensagem;
    };
    auto movimento = [](bool xml) {
        // The format is captured by value, because this inner function runs long after the outer
        // call has returned.
        return [xml](const QString &arquivo) -> std::unique_ptr<TFrmImportaWizard> {
            auto wizard = Abrir<TFrmImportaMovimento>();
            wizard->RbXML()->setChecked(xml);
            wizard->RbCSV()->setChecked(!xml);
            wizard->Proximo();
            wizard->EdArquivo()->setText(arquivo);
            return wizard;
        };
    };
    // The argument serves only to carry a type: its nested name type selects which wizard the
    // returned function opens. The provider and plan wizards have no format to choose, so one step
    // reaches the file page.
    auto cadastro = [](auto tipo) {
        return [](const QString &arquivo) -> std::unique_ptr<TFrmImportaWizard> {
            auto wizard = Abrir<typename decltype(tipo)::type>();
            wizard->Proximo();
            wizard->EdArquivo()->setText(arquivo);
            return wizard;
        };
    };
    struct TPrestador { using type = TFrmImportaPrestador; };
    struct TPlano { using type = TFrmImportaPlano; };
    // Each wizard words its refusals differently, so the texts are spelled out per case. A name
    // made of blanks counts as no name for movements, and a folder is refused in the same words as
    // a missing file.
    const QList<TCaso> casos{
        {"MovementWithoutName", movimento(false), QStringLiteral("  "),
         QStringLiteral("Informe o nome do arquivo a ser importado !")},
        {"MovementMissingFile", movimento(false), ausente,
         QStringLiteral("O arquivo \"") + ausente + QStringLiteral("\" não foi encontrado !")},
        {"MovementFolder", movimento(false), pasta,
         QStringLiteral("O arquivo \"") + pasta + QStringLiteral("\" não foi encontrado !")},
        {"MovementXMLWithAnotherExtension", movimento(true), texto, QStringLiteral(" Arquivo XML inválido. ") + texto},
        {"ProviderWithoutName", cadastro(TPrestador()), QString(), QStringLiteral("Informe o nome do arquivo.")},
        {"ProviderMissingFile", cadastro(TPrestador()), ausente, QStringLiteral("Arquivo não existe.")},
        {"ProviderFolder", cadastro(TPrestador()), pasta, QStringLiteral("Arquivo não existe.")},
        {"PlanWithoutName", cadastro(TPlano()), QString(), QStringLiteral("Informe o Nome do Arquivo")},
        {"PlanMissingFile", cadastro(TPlano()), ausente, QStringLiteral("Nome de Arquivo Invalido")},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Messages from the previous case are dropped first, otherwise ShownText could match an
        // older "Atenção" and hide a missing one.
        MVWindows::ClearShownMessages();
        auto wizard = caso.Abrir(caso.Arquivo);
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(wizard->Proximo());
        // A refused step must leave the wizard on the file page, where the name can be corrected.
        EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Selecionar Arquivo"));
        EXPECT_EQ(ShownText(QStringLiteral("Atenção")), caso.Mensagem);
    }
    // The file that was refused as XML is fine as delimited text.
    auto wizard = movimento(false)(texto);
    EXPECT_TRUE(wizard->Proximo());
}

// --- Cancel in the middle ---------------------------------------------------

TEST_F(ImportWizards, CancelInTheMiddleOfALargeImportLeavesTheDatabaseAsItWas)
{
    // These numbers lie outside the 0 to 19999 used in the file, so the stored providers cannot be
    // confused with imported ones.
    InserirMovimento(1, QStringLiteral("I"), Cnpj(900000));
    InserirMovimento(2, QStringLiteral("E"), Cnpj(900001));
    const auto antes = Estado();
    QStringList linhas;
    // The run has to last long enough for the timer below to catch it halfway; with a few lines it
    // could finish before the first tick.
    for (int i = 0; i < 20000; ++i)
        linhas << LinhaInclusao(Cnpj(i));
    const QString arquivo = Arquivo(QStringLiteral("grande.csv"), linhas);

    auto wizard = Abrir<TFrmImportaMovimento>();
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    ASSERT_TRUE(wizard->Proximo());
    ASSERT_TRUE(wizard->Proximo());

    // Once the bar has moved, "&Cancelar" of the hosted progress window is
    // pressed and its question answered "Sim".
    int posicaoNoCancelamento = -1;
    bool botoesDoAssistente = true;
    QTimer vigia;
    vigia.setInterval(5);
    // Concluir blocks the test, so the cancel has to come from a timer that fires while the import
    // lets events through. Ticks before the window exists or before the bar passes 0 do nothing
    // and wait for the next.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        TMVFrmProgress *progresso = wizard->Progresso();
        if (!progresso || progresso->ProgressBar()->value() <= 0)
            return;
        // Stopped before the click, because the click opens a question and further ticks meanwhile
        // could press the button again.
        vigia.stop();
        posicaoNoCancelamento = progresso->ProgressBar()->value();
        // Joined with "or", so a single enabled wizard button during the run is enough to fail the
        // check.
        botoesDoAssistente = wizard->BtnVoltar()->isEnabled() || wizard->BtnCancelar()->isEnabled()
                             || wizard->BtnConcluir()->isEnabled();
        // Answers are used in order: Yes confirms the cancel, then Ok closes the "Cancelado"
        // message. Swapping them would give the question the wrong answer.
        MVWindows::setNextAnswer(QMessageBox::Yes);
        MVWindows::setNextAnswer(QMessageBox::Ok);
        progresso->BtnCancelar()->click();
    });
    vigia.start();
    EXPECT_FALSE(wizard->Concluir());
    // Stops the test here if no cancel took place, since the checks that follow would say nothing.
    ASSERT_GT(posicaoNoCancelamento, 0);
    EXPECT_LT(posicaoNoCancelamento, 100);
    EXPECT_FALSE(botoesDoAssistente);
    EXPECT_EQ(ShownText(QStringLiteral("Cancelado")), QStringLiteral("Processo cancelado pelo usuário."));
    EXPECT_FALSE(Mostrado(QStringLiteral("form"), QStringLiteral("Erros de Importação Movimento")));
    // Both stored movements must be back, although this import was set to replace them.
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());
    // Escape and closing were refused during the run only.
    wizard->reject();
    EXPECT_FALSE(wizard->isVisible());
}

// --- Providers ---------------------------------------------------------------

TEST_F(ImportWizards, ProvidersFromTheFirstPageToImportacaoConcluida)
{
    // The V line repeats the CNPJ, CNES and municipality of the P line above it, then names the
    // plan to link. Both must be stored, giving one provider and one link.
    const QString arquivo = Arquivo(
        QStringLiteral("prestadores.csv"),
        {QStringLiteral("P;%1;1234567;3550308;1;CLINICA BOA SAUDE LTDA;C;D;;10/01/2010;15/01/2010;T;S").arg(Cnpj(1)),
         QStringLiteral("V;%1;1234567;3550308;RPS;467891234").arg(Cnpj(1))});
    auto wizard = Abrir<TFrmImportaPrestador>();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Importar Prestadores "));
    EXPECT_EQ(wizard->TituloPagina(), QStringLiteral("Bem Vindo"));
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    // Two steps are enough here: this wizard goes from the file page straight to the last one.
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_EQ(wizard->LblAvisoExclusao()->text(), QStringLiteral("Todos prestadores serão excluidos"));
    ASSERT_TRUE(wizard->Concluir());
    EXPECT_EQ(ShownText(QStringLiteral("Importação Concluída")),
              QStringLiteral("Importação de Prestadores concluída com sucesso!"));
    EXPECT_EQ(Sql().Rows("select CNPJCPF, Operadora_ID from Prestador"), (QList<QVariantList>{{Cnpj(1), FRegistro}}));
    EXPECT_EQ(Sql().Count(QStringLiteral("PrestadorVinculo")), 1);
    // The full path comes back, file name included.
    EXPECT_EQ(Abrir<TFrmImportaPrestador>()->EdArquivo()->text(), arquivo);
}

TEST_F(ImportWizards, AProviderFileWithAnErrorListsItAndChangesNothing)
{
    // A successful provider import deletes the existing providers, so one is stored first to show
    // that a refused file leaves it in place.
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
               "values (1, ?, ?, '7654321', 3550308, 'PRESTADOR QUE FICA')",
               {FRegistro, Cnpj(50)});
    const auto antes = Estado();
    // The P line is good; the error is in the V line, whose plan 000000000 is not registered. The
    // new provider must not be stored without its link.
    const QString arquivo = Arquivo(
        QStringLiteral("prestadores.csv"),
        {QStringLiteral("P;%1;1234567;3550308;1;CLINICA BOA SAUDE LTDA;C;D;;10/01/2010;15/01/2010;T;S").arg(Cnpj(1)),
         QStringLiteral("V;%1;1234567;3550308;RPS;000000000").arg(Cnpj(1))});
    auto wizard = Abrir<TFrmImportaPrestador>();
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    QString titulo;
    QString mensagem;
    WhenModal<TQBFWFrmImportaErro>([&](TQBFWFrmImportaErro *erros) {
        titulo = erros->windowTitle();
        mensagem = erros->MemoMensagem()->toPlainText();
        erros->BtnFechar()->click();
    });
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_EQ(titulo, QStringLiteral("Erros de Importação Prestadores de Serviço"));
    // Only the start of the message is compared, so text after the first sentence does not matter.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O plano informado não está cadastrado nessa operadora."))) << mensagem.toStdString();
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(wizard->isVisible());
}

// --- Plans -------------------------------------------------------------------

TEST_F(ImportWizards, PlansFromTheFirstPageToImportacaoConcluida)
{
    const QString arquivo = Arquivo(QStringLiteral("planos.csv"), {QStringLiteral("TIPO;CODIGO;NOME;H;A;O;SB;ATIVO"),
                                                                   QStringLiteral("RPS;467891234;PLANO OURO NOVO;S;N;N;N;S"),
                                                                   QStringLiteral("RPS;777;PLANO BRONZE;N;S;N;N;S")});
    auto wizard = Abrir<TFrmImportaPlano>();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Importar Planos"));
    // Plans are not replaced as a whole, so the option to keep existing records does not exist
    // here and its accessor gives null. Code shared between the wizards must test the pointer
    // before using it.
    EXPECT_EQ(wizard->CbNaoExcluir(), nullptr);
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    wizard->CbCabecalho()->setChecked(true);
    ASSERT_TRUE(wizard->Proximo());
    EXPECT_FALSE(wizard->LblAvisoExclusao()->isVisible());
    ASSERT_TRUE(wizard->Concluir());
    EXPECT_EQ(ShownText(QStringLiteral("Importação Concluída")),
              QStringLiteral("Importação dos planos concluída com sucesso"));
    // Plans are matched by code: 467891234 keeps key 1 and carries the name from the file, 777 is
    // new and gets key 3. PLANO-A is not in the file and still stays.
    EXPECT_EQ(Sql().Rows("select Plano_ID, TipoPlano_ID, CodigoPlano, Nome from Plano order by Plano_ID"),
              (QList<QVariantList>{{1, QStringLiteral("RPS"), QStringLiteral("467891234"), QStringLiteral("PLANO OURO NOVO")},
                                   {2, QStringLiteral("SCPA"), QStringLiteral("PLANO-A"), QStringLiteral("PLANO A")},
                                   {3, QStringLiteral("RPS"), QStringLiteral("777"), QStringLiteral("PLANO BRONZE")}}));
    EXPECT_EQ(Abrir<TFrmImportaPlano>()->EdArquivo()->text(), arquivo);
}

TEST_F(ImportWizards, APlanFileWithARejectedLineListsItAndChangesNothing)
{
    const auto antes = Estado();
    // Without a header the lines count from 1. The first is acceptable; the second has a letter in
    // its code, 12A, and is the one refused.
    const QString arquivo = Arquivo(QStringLiteral("planos.csv"), {QStringLiteral("RPS;888;PLANO NOVO;S;N;N;N;S"),
                                                                   QStringLiteral("RPS;12A;PLANO RUIM;S;N;N;N;S")});
    auto wizard = Abrir<TFrmImportaPlano>();
    ASSERT_TRUE(wizard->Proximo());
    wizard->EdArquivo()->setText(arquivo);
    ASSERT_TRUE(wizard->Proximo());
    QString titulo;
    QList<int> linhas;
    WhenModal<TQBFWFrmImportaErro>([&](TQBFWFrmImportaErro *erros) {
        titulo = erros->windowTitle();
        for (int row = 0; row < erros->Model()->rowCount(); ++row)
            linhas << erros->Model()->Linha(row).LinhaNumero;
        erros->BtnFechar()->click();
    });
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_EQ(titulo, QStringLiteral("Erros de Importação"));
    EXPECT_EQ(linhas, QList<int>{2});
    // Plan 888 from the good first line must not have been added.
    EXPECT_EQ(Estado(), antes);
}
