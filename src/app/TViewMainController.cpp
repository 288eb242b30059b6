/*
 * Drives the main window: menu actions, tree selection and the first activation come in as Qt
 * signals, are carried out through the workspace interface, and end in a refresh of what the
 * window shows. Opening a database follows one path: the workspace opens it,
 * CarregarOperadoraCompetencia loads a competence, HabilitarInterface sets what is visible and
 * enabled, and ExibirTelaSelecionada builds the screen for the current tree node. The flags
 * FAbriuBancoDados and FSelecionouOperadora hold the resulting state and are written in
 * HabilitarInterface alone. Files handed over before the first activation are queued, since that
 * step resets the context and opens the remembered database first.
 */
#include "TViewMainController.h"

#include "TLumoAreaVazia.h"
#include "TLumoFileArgument.h"
#include "TLumoInfoBar.h"
#include "TLumoStatusPanel.h"
#include "TViewMain.h"
#include "TViewMainActions.h"

#include <EMVException.h>
#include <MVNumeric.h>
#include <MVString.h>
#include <base/MVWindows.h>
#include <base/TMVFrmGlobalError.h>
#include <inicio/TFrmSobre.h>
#include <inicio/TFrmSuporteRemoto.h>
#include <inicio/TMVFrmAppUpdate.h>
#include <backup/TQBFWFrmBackupConfig.h>
#include <backup/TQBFWFrmBackupFazer.h>
#include <backup/TQBFWFrmBackupRestaurar.h>
#include <geracao/TfrmGeraEnviaXML.h>
#include <importacao/TfrmPropostaMovimentos.h>
#include <importacao/TFrmImportaMovimento.h>
#include <importacao/TFrmImportaPlano.h>
#include <importacao/TFrmImportaPrestador.h>
#include <manutencao/TQBFWFrmManutencao.h>
#include <movimento/TFrmExcluiMovimento.h>
#include <relatorio/TFrmRelMovimento.h>
#include <relatorio/TFrmRelPlano.h>
#include <relatorio/TFrmRelPrestador.h>
#include <validacao/TfrmValidaDados.h>
#include <TMVApplication.h>
#include <TMVExplicacaoFalha.h>
#include <inicio/TQBFWFrmPaginaInicial.h>
#include <cadastro/TfrmOperadoraView.h>
#include <opcoes/TFrmOpcao.h>

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>

#include <utility>

namespace {
// Holds UTF-8 bytes because of the "ã", so it has to be turned into a QString with fromUtf8;
// fromLatin1 would show two wrong characters in its place.
const char *const NaoSelecionado = "Não selecionado";
} // namespace

// Both pointers are stored without taking ownership and used without null checks, so the view and
// the workspace must be valid here and stay alive as long as the controller handles signals. The
// view's actions, tree and information bar must already exist, because they are connected right
// away.
TViewMainController::TViewMainController(TViewMain *view, IViewMainWorkspace *workspace, QObject *parent)
    : QObject(parent), FView(view), FWorkspace(workspace)
{
    ConnectActions();
    connect(FView, &TViewMain::Shown, this, &TViewMainController::FormShow);
    // Goes through Run because opening the database can throw, and an exception must not leave a
    // slot called by Qt.
    connect(FView, &TViewMain::FirstActivation, this, [this] { Run([this] { PrimeiraAtivacao(); }); });
    connect(FView->Tree(), &QTreeWidget::currentItemChanged, this,
            [this] { Run([this] { ExibirTelaSelecionada(); }); });
    // The operator edited on its screen shows in the information bar.
    QPointer<TViewMainController> self(this);
    // The callback is registered on the form class and not on an object, so it can still be called
    // after this controller is gone. The QPointer turns null at that moment and the call then does
    // nothing.
    TfrmOperadoraView::SetAoAlterar([self] {
        if (self)
            self->MostrarCabecalho();
    });
    connect(FView->InfoBar(), &TLumoInfoBar::LogoClicked, this, [this] {
        const TMVApplication &app = TMVApplication::GetInstance();
        MVWindows::AbrirNoDesktop(FView, QUrl(app.CompanyURL()), QStringLiteral("do site da ") + app.CompanyName());
    });
}

QStringList TViewMainController::CalculatorPrograms()
{
    return {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};
}

void TViewMainController::ConnectActions()
{
    TViewMainActions &actions = FView->Actions();
    // Each action is tied to its command through Run, so the commands need no error handling of
    // their own. The inner lambda copies the command, because it runs long after this function has
    // returned, while the reference to the actions is used only during the binding. Passing this
    // as the context object ends the connections when the controller is destroyed.
    auto bind = [this, &actions](const char *name, std::function<void()> command) {
        connect(actions.Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, command] { Run(command); });
    };
    bind("alNovo", [this] { Novo(); });
    bind("alAbrir", [this] { Abrir(); });
    bind("alAbrirServidor", [this] { AbrirServidor(); });
    bind("alSalvarComo", [this] { SalvarComo(); });
    bind("alFechar", [this] { Fechar(); });
    bind("alSair", [this] { Sair(); });
    bind("alSobre", [this] { Sobre(); });
    bind("alCalculadora", [this] { Calculadora(); });
    bind("alAjuda", [this] { AbrirEnderecoWeb(501); });
    bind("alSelecionarOperadora", [this] { AbrirSelecaoCompetencia(); });
    bind("alBDManutencao", [this] { ManutencaoBancoDados(); });
    bind("alBackupFazer", [this] { GerarBackup(); });
    bind("alBackupRestaurar", [this] { RestaurarBackup(); });
    bind("alBackupConfigurar", [this] { TQBFWFrmBackupConfig::MostrarBackupConfig(FView); });
    bind("alFaleConosco", [this] { AbrirEnderecoWeb(2); });
    bind("alSuporteRemoto", [this] { MVWindows::ExecModal(new TFrmSuporteRemoto(FView)); });
    bind("alVerificarAtualizacao", [this] { TMVFrmAppUpdate::Executar(FView); });
    bind("alMovimentoExcluir", [this] { ExcluirMovimento(); });
    bind("alOpcao", [this] { MVWindows::ExecModal(new TFrmOpcao(FView)); });
    bind("alValidarDados", [this] { MVWindows::ExecModal(new TfrmValidaDados(FView)); });
    bind("alGerarArquivoXML", [this] { MVWindows::ExecModal(new TfrmGeraEnviaXML(FView)); });
    // The wizard is created inside the command, so each click gets a new one and an exception from
    // its constructor is also caught by Run.
    bind("alImportarMovimento", [this] { Importar(new TFrmImportaMovimento(FView)); });
    bind("alImportarPrestador", [this] { Importar(new TFrmImportaPrestador(FView)); });
    bind("alProporMovimentos", [this] { MVWindows::ExecModal(new TfrmPropostaMovimentos(FView)); });
    bind("alImportarPlano", [this] { Importar(new TFrmImportaPlano(FView)); });
    bind("alRelMovimentoPeriodo", [this] { MVWindows::ExecModal(new TFrmRelMovimento(FView)); });
    bind("alRelPrestadorServico", [this] { MVWindows::ExecModal(new TFrmRelPrestador(FView)); });
    bind("alRelPlanos", [this] { MVWindows::ExecModal(new TFrmRelPlano(FView)); });
}

// An error that escapes a command is shown with its message and the program
// goes on in the state it was in.
void TViewMainController::Run(const std::function<void()> &command)
{
    // Handlers are tried in order, so the one for the system's own messages has to stay ahead of
    // the general one. What the command had already changed is not rolled back: a command that
    // throws halfway leaves the flags and the panel as they were at that point.
    try {
        command();
    } catch (const EMVException &e) {
        // The system's own messages (engine failures explained on the way).
        MVWindows::MessageBox(FView, e.message(), TMVApplication::GetInstance().ProductName(),
                              QMessageBox::Critical);
    } catch (const std::exception &e) {
        // Nothing the program expected: the global error window.
        TMVFrmGlobalError::Mostrar(TMVExplicacaoFalha::Mensagem(e), FView);
    }
}

void TViewMainController::FormShow()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    FView->setWindowTitle(app.ProductName() + QStringLiteral(" (") + app.ProductVersion() + QLatin1Char(')'));
    FView->Actions().ApplyProductName(app.ProductName());
    FView->StatusUser()->SetText(app.UserLogin());
}

void TViewMainController::PrimeiraAtivacao()
{
    // The context is reset and the database closed below, so a second run would throw away the
    // user's current work.
    if (FJaAtiva)
        return;
    TMVApplication &app = TMVApplication::GetInstance();
    // Both identifiers start out as "nothing selected". The competence is the text "0", which the
    // workspace reads as the number 0 when it is asked to load one.
    app.SetVar(QStringLiteral("Operadora_ID"), QString());
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
    FWorkspace->FecharBancoDados();
    HabilitarInterface(false, false);
    // Set before the steps that can open windows and process events. A file that arrives from here
    // on is handled at once by AbrirArquivoInformado instead of being added to the queue.
    FJaAtiva = true;

    {
        // Building the tree selects its first node; the screen is shown once
        // the database is open.
        const QSignalBlocker block(FView->Tree());
        FMenu.CarregarTreeView(FView->Tree());
    }
    AplicarEstado(FWorkspace->AbrirNaPrimeiraAtivacao(FView));
    // Silent unless a newer version exists; the window does not wait for it.
    TMVFrmAppUpdate::ExecutarSilencioso(FView);
    // The pending values are moved out with exchange before they are used. The windows opened on
    // the way can let other events in, and these find the fields already empty, so nothing is
    // offered or opened twice. The backup comes before the queued files, while the file opened at
    // start-up is still the one it would be restored over.
    if (!FBackupInicial.isEmpty())
        OferecerBackup(std::exchange(FBackupInicial, QString()));
    for (const QString &file : std::exchange(FArquivosPendentes, QStringList()))
        AbrirArquivoInformado(file);
}

void TViewMainController::AbrirArquivoInformado(const QString &file)
{
    // Queued files are opened later in the order they arrived, each through this same method, so
    // every one gets the checks below.
    if (!FJaAtiva) {
        FArquivosPendentes << file;
        return;
    }
    Run([this, file] {
        const TLumoFileArgument argument = TLumoFileArgument::FromFile(file);
        if (argument.Kind() == TLumoFileArgument::TKind::None)
            return;
        // The open modal window may be working on the current database, so replacing that database
        // underneath it is refused. The message takes the modal window as its parent, since the
        // main window is blocked and a box belonging to it could end up behind.
        if (QApplication::activeModalWidget()) {
            MVWindows::MessageBox(QApplication::activeModalWidget(),
                                  QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(argument.Path())
                                      + QStringLiteral("\" não foi aberto: conclua antes a janela que está aberta no ")
                                      + TMVApplication::GetInstance().ProductName()
                                      + QStringLiteral(" e abra o arquivo de novo."),
                                  QStringLiteral("Atenção"), QMessageBox::Warning);
            return;
        }
        if (argument.Kind() == TLumoFileArgument::TKind::Backup) {
            OferecerBackup(argument.Path());
            return;
        }
        // Comparing QFileInfo objects compares the files and not the text, so a relative and an
        // absolute path to the same file match. Opening it again would needlessly rebuild the
        // screen the user is working in.
        if (FWorkspace->IsConnected() && QFileInfo(FWorkspace->DatabasePath()) == QFileInfo(argument.Path()))
            return;
        // The order matters: a competence can be loaded only from an open file, and a screen can
        // be built only for a loaded competence. Either step returning false ends the chain.
        if (FWorkspace->AbrirArquivo(FView, argument.Path()) && CarregarOperadoraCompetencia())
            ExibirTelaSelecionada();
    });
}

// A backup is restored over the open working file; with none open there is
// nothing to restore over.
void TViewMainController::OferecerBackup(const QString &arquivo)
{
    if (!FWorkspace->IsConnected()) {
        MVWindows::MessageBox(FView,
                              QStringLiteral("O backup \"") + QDir::toNativeSeparators(arquivo)
                                  + QStringLiteral("\" não pode ser restaurado agora: nenhum Banco de Dados está "
                                                   "aberto.\r\n\r\nAbra ou crie um Banco de Dados e use \"Restaurar "
                                                   "Backup...\"."),
                              QStringLiteral("Atenção"), QMessageBox::Warning);
        return;
    }
    RestaurarBackup(arquivo);
}

void TViewMainController::AplicarEstado(TViewMainState state)
{
    // DatabaseOpen is the one state that still has to load a competence; if that fails, the
    // selection screen takes over and no screen is built here. CompetenceSelected skips the load
    // and takes the selection as made.
    switch (state) {
    case TViewMainState::NothingOpen:
        HabilitarInterface(false, false);
        break;
    case TViewMainState::DatabaseOpen:
        if (CarregarOperadoraCompetencia())
            ExibirTelaSelecionada();
        break;
    case TViewMainState::CompetenceSelected:
        HabilitarInterface(true, true);
        ExibirTelaSelecionada();
        break;
    }
}

void TViewMainController::HabilitarInterface(bool AbriuBancoDados, bool SelecionouOperadora)
{
    // The flags are stored first because SetStatusBancoDados, called at the end, reads
    // FAbriuBancoDados. With (true, false), for instance, the empty area takes the place of the
    // main area, closing, "Salvar Como" and the competence selection are enabled, and the reports
    // stay disabled.
    FAbriuBancoDados = AbriuBancoDados;
    FSelecionouOperadora = SelecionouOperadora;
    TViewMainActions &actions = FView->Actions();
    auto enable = [&actions](const char *name, bool value) {
        actions.Action(QString::fromLatin1(name))->setEnabled(value);
    };
    // Asked of the workspace and not taken from the parameters, so backup and restore follow the
    // real connection. The database must therefore be opened or closed before this method is
    // called, not after.
    const bool connected = FWorkspace->IsConnected();

    FView->MainArea()->setVisible(SelecionouOperadora);
    FView->AreaVazia()->Mostrar(AbriuBancoDados);
    FView->AreaVazia()->setVisible(!SelecionouOperadora);
    enable("alFechar", AbriuBancoDados);
    // Whole categories are switched first and single actions after them, so an individual rule
    // wins for an action that also belongs to one of these categories. The category names go
    // through fromUtf8 because of the accent in "Relatórios".
    for (const char *category : {"Ferramentas", "Dados", "Relatórios"}) {
        for (QAction *action : actions.OfCategory(QString::fromUtf8(category)))
            action->setEnabled(SelecionouOperadora);
    }
    enable("alBackupRestaurar", connected);
    FView->InfoBar()->setVisible(SelecionouOperadora);
    enable("alValidarDados", SelecionouOperadora);
    enable("alMovimentoExcluir", SelecionouOperadora);
    enable("alGerarArquivoXML", SelecionouOperadora);
    enable("alBackup", connected);
    enable("alBackupRestaurar", connected);
    enable("alSelecionarOperadora", AbriuBancoDados);
    enable("alSalvarComo", AbriuBancoDados);
    SetStatusBancoDados();
}

void TViewMainController::SetStatusBancoDados()
{
    // Paths are shown as they are: on this system letter case is part of the name.
    const QString path = FWorkspace->DatabasePath();
    // The path can be empty even with the flag set, as the workspace returns no path when its
    // current database is not the one open.
    if (!FAbriuBancoDados || path.isEmpty())
        FView->StatusDatabase()->SetText(QString::fromUtf8(NaoSelecionado));
    else
        FView->StatusDatabase()->SetText(path);
}

void TViewMainController::ExibirTelaSelecionada()
{
    // The tree may have no current item, or a node without a form. The first gives an empty
    // caption and no icon, and both lead to the home page at the end.
    QTreeWidgetItem *item = FView->Tree()->currentItem();
    const TQBFWTreeNode *node = TQBFWTreeView::NodeOf(item);
    const QString caption = node ? node->Caption() : QString();
    FView->SetHeader(QStringLiteral(" ") + caption, item ? item->icon(0) : QIcon());

    // Walking the tree with the arrows keeps the focus in the tree: the
    // screen shown beside it is reached with F6 (or the mouse).
    const bool arvore = FView->Tree()->hasFocus();
    QWidget *area = FView->MainArea();
    // A disabled widget cannot take the keyboard focus, so the new form cannot pull it away from
    // the tree while it is being built. The guard's destructor undoes this on every way out,
    // including an exception from the form, which would otherwise leave the main area unusable.
    // The focus goes back to the tree only if it was there before; after a menu command it is left
    // alone.
    area->setEnabled(false);
    struct Reenable {
        QWidget *Area;
        QWidget *Focus;
        ~Reenable()
        {
            Area->setEnabled(true);
            if (Focus)
                Focus->setFocus(Qt::OtherFocusReason);
        }
    } reenable{area, arvore ? FView->Tree() : nullptr};

    if (node && !node->FormClass.IsNull())
        MVWindows::ShowFormInPanel(node->FormClass, FView->ContentPanel());
    else
        MostrarPaginaInicial();
}

void TViewMainController::MostrarPaginaInicial()
{
    MVWindows::ShowFormInPanel(TMVFormClass::Of<TQBFWFrmPaginaInicial>(), FView->ContentPanel());
}

bool TViewMainController::CarregarOperadoraCompetencia()
{
    // The previous selection is withdrawn first, so if loading throws or the user cancels the
    // selection, no command for a competence stays enabled.
    HabilitarInterface(true, false);
    const TCompetenciaAtual::TCarga carga = FWorkspace->CarregarCompetencia();
    if (carga != TCompetenciaAtual::TCarga::Carregada) {
        MVWindows::Aviso(FView, TCompetenciaAtual::Mensagem(carga));
        // This call and AbrirSelecaoCompetencia call each other. When the user picks a competence
        // there, the inner call loads it and shows the screen, while this outer call still returns
        // false. Callers show the screen only on true, so it is built once and not twice.
        AbrirSelecaoCompetencia();
        return false;
    }
    // The bar is filled before the next call makes it visible, so it does not appear with the
    // values of an earlier competence.
    MostrarCabecalho();
    HabilitarInterface(true, true);
    return true;
}

bool TViewMainController::AbrirSelecaoCompetencia()
{
    bool excluiuAtual = false;
    // True means that the user confirmed a choice, not that it was loaded; the interface flags
    // tell whether a competence is in use. A plain cancel changes nothing, so the user goes on
    // with the competence already selected, if there was one.
    if (FWorkspace->SelecionarCompetencia(FView, excluiuAtual) == MVWindows::mrOK) {
        if (CarregarOperadoraCompetencia())
            ExibirTelaSelecionada();
        return true;
    }
    // Cancelled after deleting the competence in use: nothing is selected.
    if (excluiuAtual) {
        // The forms in the panel may still show data of the deleted competence, so they are
        // destroyed before the panel is hidden.
        MVWindows::FreeFormsPanel(FView->ContentPanel());
        HabilitarInterface(true, false);
    }
    return false;
}

void TViewMainController::MostrarCabecalho()
{
    const TViewMainCabecalho cabecalho = FWorkspace->Cabecalho();
    // With no operator and competence found, the bar and the two context variables keep their
    // earlier values.
    if (!cabecalho.Encontrado)
        return;
    FView->InfoBar()->SetValues(MVString::FormatMask(cabecalho.Operadora_ID, TFormatMask::fmRegistroANS),
                                cabecalho.Nome, MVString::FormatMask(cabecalho.CNPJ, TFormatMask::fmCNPJ),
                                MVString::FormatMask(cabecalho.Competencia, TFormatMask::fmTrimestre),
                                MVNumeric::StrZero(cabecalho.Lote, 2));
    // The context is updated together with the bar, so after an operator is edited on its screen
    // the new name and CNPJ are also what other code reads from these variables.
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("nome_operadora"), cabecalho.Nome);
    app.SetVar(QStringLiteral("cnpj_operadora"), cabecalho.CNPJ);
}

void TViewMainController::ManutencaoBancoDados()
{
    const bool aceita = MVWindows::ExecModal(new TQBFWFrmManutencao(FWorkspace->DatabasePath(), FView))
                        == MVWindows::mrOK;
    // The open file may have been closed and opened again under the screen
    // in the panel: it is shown afresh.
    if (aceita && FSelecionouOperadora)
        ExibirTelaSelecionada();
}

void TViewMainController::ExcluirMovimento()
{
    // The movement list in the panel is shown afresh once movements went.
    if (MVWindows::ExecModal(new TFrmExcluiMovimento(FView)) == MVWindows::mrOK && FSelecionouOperadora)
        ExibirTelaSelecionada();
}

void TViewMainController::Importar(QDialog *wizard)
{
    // What the import changed shows in the screen of the panel.
    if (MVWindows::ExecModal(wizard) == MVWindows::mrOK && FSelecionouOperadora)
        ExibirTelaSelecionada();
}

void TViewMainController::GerarBackup()
{
    // The copy closes the open file and opens it again: the screen in the
    // panel is shown afresh.
    if (TQBFWFrmBackupFazer::MostrarGerarBackup(FView) == 1 && FSelecionouOperadora)
        ExibirTelaSelecionada();
}

void TViewMainController::RestaurarBackup(const QString &arquivo)
{
    if (TQBFWFrmBackupRestaurar::MostrarRestaurarBackup(FView, arquivo) != MVWindows::mrOK)
        return;
    // The file now holds what the backup held: opened again (with its schema
    // brought up to date) and its remembered competence loaded.
    MVWindows::FreeFormsPanel(FView->ContentPanel());
    if (!FWorkspace->ReabrirBancoDados(FView)) {
        HabilitarInterface(false, false);
        return;
    }
    // The identifier in the context belongs to the contents before the restore and could be
    // missing, or mean another competence, in the restored file. With "0" the load starts from no
    // current competence.
    TMVApplication::GetInstance().SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
    if (CarregarOperadoraCompetencia())
        ExibirTelaSelecionada();
}

void TViewMainController::Novo()
{
    if (FWorkspace->Novo(FView) && CarregarOperadoraCompetencia())
        ExibirTelaSelecionada();
}

void TViewMainController::Abrir()
{
    if (FWorkspace->Abrir(FView) && CarregarOperadoraCompetencia())
        ExibirTelaSelecionada();
}

void TViewMainController::AbrirServidor()
{
    if (FWorkspace->AbrirServidor(FView) && CarregarOperadoraCompetencia())
        ExibirTelaSelecionada();
}

void TViewMainController::SalvarComo()
{
    if (!FWorkspace->SalvarComo(FView))
        return;
    // Passing the current selection back keeps it, while the call reads the database path again
    // for the status bar.
    HabilitarInterface(true, FSelecionouOperadora);
    if (FSelecionouOperadora)
        ExibirTelaSelecionada();
}

void TViewMainController::Fechar()
{
    FWorkspace->FecharBancoDados();
    MVWindows::FreeFormsPanel(FView->ContentPanel());
    // Comes last because it asks the workspace for the connection and the path, which must already
    // reflect the closing.
    HabilitarInterface(false, false);
}

bool TViewMainController::Sair()
{
    // The question comes before anything is closed, so a refusal leaves the database and the
    // screens untouched. Without a connection there is nothing to be reminded of.
    if (FWorkspace->IsConnected() && !FWorkspace->ConfirmarSaida(FView))
        return false;
    FWorkspace->FecharBancoDados();
    HabilitarInterface(false, false);
    FView->close();
    // Closing the main window alone may not end the event loop, for example while another window
    // is open, so the end is requested explicitly.
    QApplication::quit();
    return true;
}

void TViewMainController::Sobre()
{
    auto *about = new TFrmSobre(FView);
    // Calling an empty std::function throws, so the provider is tested first; without one the
    // window receives an empty address.
    about->SetSupportAddress(QUrl(FWebAddress ? FWebAddress(2) : QString()));
    MVWindows::ExecModal(about);
}

void TViewMainController::Calculadora()
{
    // A program that is not installed, or is found but fails to start, passes the turn to the
    // next. With only xcalc present, the first five searches return an empty path and the sixth
    // starts it. The process is detached, so it goes on running after this program ends. The
    // warning is reached only when none could be started.
    for (const QString &program : CalculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    MVWindows::MessageBox(FView, QStringLiteral("Nenhuma calculadora foi encontrada neste computador."),
                          QStringLiteral("Atenção"), QMessageBox::Warning);
}

void TViewMainController::AbrirEnderecoWeb(int id)
{
    const QString address = FWebAddress ? FWebAddress(id) : QString();
    // Only the help page, 501, has its own description; any other identifier is described as the
    // contact page.
    const QString descricao = id == 501 ? QStringLiteral("da Ajuda do ") + TMVApplication::GetInstance().ProductName()
                                        : QStringLiteral("do Fale Conosco");
    MVWindows::AbrirNoDesktop(FView, QUrl(address), descricao);
}
