/*
 * Carries out the main window's database operations: it asks the user for files, hands the work to
 * the TQBFWMain object it owns, shows a failure as a message and applies the theme kept in the
 * open file. The controller relies on the return values to decide its next step, so several
 * methods check which database is really open afterwards instead of trusting the outcome alone.
 * The competence in use is not stored here: it is read each time from the application variable
 * OperadoraCompetencia_ID. Loading a competence or reading the header therefore needs an open
 * database and that variable up to date.
 */
#include "TViewMainWorkspace.h"

#include "servidor/TFrmAbrirServidor.h"

#include <MVString.h>
#include <base/MVWindows.h>
#include <base/TMVTemaVisual.h>
#include <TQBFWBackupLib.h>
#include <backup/TQBFWFrmBackupConfirma.h>
#include <competencia/TQBFWFrmSelOperadoraCompetencia.h>
#include <competencia/TOperadoraCompetenciaDAL.h>
#include <operadora/TOperadoraDAL.h>
#include <TMVApplication.h>
#include <TMVFWDBConnection.h>
#include <TQBFWAppFolder.h>
#include <TQBFWAppInfo.h>
#include <TQBFWOutcome.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

TViewMainWorkspace::TViewMainWorkspace(const QStringList &parameters)
    : FParameters(parameters)
{
    // Opening a server database (at start, "Abrir do Servidor", a file
    // argument) waits for the server behind the waiting window.
    TFrmAbrirServidor::InstalarEspera();
}

QString TViewMainWorkspace::ProductName()
{
    return TMVApplication::GetInstance().ProductName();
}

void TViewMainWorkspace::Mostrar(QWidget *parent, const TQBFWOutcome &outcome)
{
    // Does nothing on success, so callers can pass on an outcome without testing it first.
    if (!outcome.Ok)
        MVWindows::MessageBox(parent, outcome.Message, outcome.Title, QMessageBox::Warning);
}

void TViewMainWorkspace::AplicarTema()
{
    // The theme is read from the database, so this needs a connection. The check lets callers use
    // it even after an opening that failed.
    if (IsConnected())
        TMVTemaVisual::Aplicar(FMain.Tema());
}

bool TViewMainWorkspace::IsConnected() const
{
    return TMVFWDBConnection::GetInstance().IsConnected();
}

QString TViewMainWorkspace::DatabasePath() const
{
    const QString path = TQBFWMain::CurrentDatabase();
    // Empty unless there is a connection and the current path is the database it has open. A path
    // that is merely remembered is thus not shown as open.
    return IsConnected() && TQBFWMain::IsOpen(path) ? path : QString();
}

void TViewMainWorkspace::FecharBancoDados()
{
    FMain.FecharBancoDados();
}

TViewMainState TViewMainWorkspace::AbrirNaPrimeiraAtivacao(QWidget *parent)
{
    // A failed start does not mean that nothing is open. The user is told, may be asked for a
    // file, and if that is cancelled or fails, the state returned depends on what is open at that
    // point. CompetenceSelected is never returned, so the controller does the loading.
    const TQBFWMain::TStartUp startUp = FMain.Iniciar(FParameters);
    if (!startUp.Outcome.Ok) {
        Mostrar(parent, startUp.Outcome);
        if (startUp.AskForFile && Abrir(parent))
            return TViewMainState::DatabaseOpen;
        return TQBFWMain::IsOpen(TQBFWMain::CurrentDatabase()) ? TViewMainState::DatabaseOpen
                                                                : TViewMainState::NothingOpen;
    }
    AplicarTema();
    return TViewMainState::DatabaseOpen;
}

bool TViewMainWorkspace::ReabrirBancoDados(QWidget *parent)
{
    // The file is closed before the attempt, so on false the caller must treat the database as
    // closed.
    FMain.FecharBancoDados();
    const TQBFWOutcome aberto = FMain.AbrirBancoDados();
    if (!aberto.Ok)
        Mostrar(parent, aberto);
    else
        AplicarTema();
    return aberto.Ok;
}

int TViewMainWorkspace::VerificarAtualizacaoAutomatica(QWidget *parent)
{
    // With no backup due no window opens, and the mrOK returned reads the same as a confirmed
    // reminder.
    if (!TQBFWBackupLib().VerificarDTBackupAutomatico())
        return MVWindows::mrOK;
    return TQBFWFrmBackupConfirma::MostrarBackupConfirma(parent);
}

bool TViewMainWorkspace::ConfirmarSaida(QWidget *parent)
{
    // Only an explicit cancel keeps the program open; any other result of the reminder lets it
    // end.
    return VerificarAtualizacaoAutomatica(parent) != MVWindows::mrCancel;
}

bool TViewMainWorkspace::Novo(QWidget *parent)
{
    const TQBFWAppInfo info;
    const QString extension = info.DBInfo().DBDefaultExtension;
    QString path = MVWindows::GetSaveFileName(parent, QStringLiteral("Novo Banco de dados ") + ProductName(),
                                              FMain.GetNomeBancoPadrao(),
                                              ProductName() + QStringLiteral("|*.") + extension);
    if (path.isEmpty())
        return false;
    // The extension is added only when the name has none: "dados" receives the default one, while
    // "dados.v2" counts as having the suffix "v2" and stays as typed. This comes before the
    // question below, which has to be about the final name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    const QString question = FMain.NovoArquivoPergunta(path);
    // An empty question means there is nothing to confirm. Otherwise "No" is the default button,
    // so pressing Enter by reflex does not go ahead.
    if (!question.isEmpty()
        && !MVWindows::Pergunta(parent, question, TQBFWMain::NovoArquivoPerguntaTitulo(), QMessageBox::No))
        return false;
    const TQBFWOutcome outcome = FMain.NovoArquivo(path);
    Mostrar(parent, outcome);
    AplicarTema();
    // The path is made absolute for the comparison with the open database, as the chosen name may
    // be relative.
    return outcome.Ok && TQBFWMain::IsOpen(QFileInfo(path).absoluteFilePath());
}

bool TViewMainWorkspace::Abrir(QWidget *parent)
{
    const TQBFWAppInfo info;
    const QString path = MVWindows::GetOpenFileName(parent, QStringLiteral("Abrir"), TQBFWAppFolder::Path(),
                                                    info.GetFilterDBDialog());
    if (path.isEmpty())
        return false;
    return AbrirArquivo(parent, path);
}

bool TViewMainWorkspace::AbrirArquivo(QWidget *parent, const QString &path)
{
    const TQBFWOutcome outcome = FMain.AbrirArquivo(path);
    Mostrar(parent, outcome);
    AplicarTema();
    // The result tells whether this path is the open database now, not whether the outcome was
    // free of messages. The user may have seen a warning and the method still returns true.
    return TQBFWMain::IsOpen(path);
}

bool TViewMainWorkspace::AbrirServidor(QWidget *parent)
{
    TFrmAbrirServidor dialog(FMain, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A server address takes the same route as a file path, with the same messages, theme and
    // final check.
    return AbrirArquivo(parent, dialog.Endereco());
}

bool TViewMainWorkspace::SalvarComo(QWidget *parent)
{
    // Checked before the dialog, because the folder and suffix offered below come from a local
    // file path.
    if (TQBFWMain::EmServidor()) {
        MVWindows::Aviso(parent, TQBFWMain::ApenasArquivoLocal(QStringLiteral("Salvar Como")));
        return false;
    }
    const QFileInfo current(TQBFWMain::CurrentDatabase());
    const QString filter = ProductName() + QStringLiteral("|*.") + current.suffix()
                           + QStringLiteral("|Todos Arquivos|*.*");
    const QString path = MVWindows::GetSaveFileName(parent, QStringLiteral("Salvar Como"),
                                                    current.absolutePath() + QLatin1Char('/'), filter);
    if (path.isEmpty())
        return false;
    const TQBFWOutcome outcome = FMain.SalvarComo(path);
    Mostrar(parent, outcome);
    return outcome.Ok;
}

int TViewMainWorkspace::CompetenciaAtual()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    // A missing variable and the text "0" both give 0, meaning no current competence.
    if (!app.HasVar(QStringLiteral("OperadoraCompetencia_ID")))
        return 0;
    return MVString::ToInteger(app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")));
}

TCompetenciaAtual::TCarga TViewMainWorkspace::CarregarCompetencia()
{
    const TCompetenciaAtual::TCarga carga = TCompetenciaAtual().Carregar(CompetenciaAtual());
    // The backup settings are refreshed only once a competence has been loaded; other results
    // leave them as they are.
    if (carga == TCompetenciaAtual::TCarga::Carregada)
        TQBFWBackupLib().UpdateBackupConfigDadosDefault();
    return carga;
}

TViewMainCabecalho TViewMainWorkspace::Cabecalho()
{
    TViewMainCabecalho cabecalho;
    // Encontrado becomes true only when both the competence and its operator exist. In the other
    // cases the header is returned as constructed, so callers must test that field before using
    // the values.
    const auto competencia = TOperadoraCompetenciaDAL().Find(CompetenciaAtual());
    if (!competencia)
        return cabecalho;
    const auto operadora = TOperadoraDAL().Find(competencia->Operadora_ID());
    if (!operadora)
        return cabecalho;
    cabecalho.Encontrado = true;
    cabecalho.Operadora_ID = operadora->Operadora_ID();
    cabecalho.Nome = operadora->Nome();
    cabecalho.CNPJ = operadora->CNPJ();
    cabecalho.Competencia = competencia->Competencia();
    cabecalho.Lote = competencia->Lote();
    return cabecalho;
}

int TViewMainWorkspace::SelecionarCompetencia(QWidget *parent, bool &excluiuAtual)
{
    // Kept alive past its modal run: whether the current competence was
    // deleted is read afterwards.
    auto screen = std::make_unique<TQBFWFrmSelOperadoraCompetencia>(parent);
    // The unique_ptr owns the screen. If the screen also freed itself on closing, the read below
    // would use a destroyed object and the pointer would delete it a second time.
    screen->SetFreeOnExit(false);
    const int result = MVWindows::ExecModal(screen.get());
    // Filled in whatever the result, because the user can delete the current competence and then
    // cancel, and the controller must still clear the selection.
    excluiuAtual = screen->ExcluiuAtual();
    return result;
}
