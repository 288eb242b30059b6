/*
 * Runs the import of providers as a wizard that can either replace the stored entries or continue
 * them. The constructor restores the remembered file and header choice, then shows the first page.
 * Executar reads the choices from the widgets, saves them and runs the engine on another thread,
 * which fills the captured flags and error list. Listed problems are handled before success,
 * because a run may store its data and still have something to list.
 */
#include "TFrmImportaPrestador.h"

#include "TQBFWFrmImportaErro.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"
#include "base/TMVSegundoPlano.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <prestador/TImportaPrestador.h>

#include <QCheckBox>
#include <QLineEdit>

namespace {

TFrmImportaCadastro::TTextos Textos()
{
    TFrmImportaCadastro::TTextos textos;
    textos.Caption = QStringLiteral("Importar Prestadores ");
    textos.Icone = QStringLiteral("importar-prestador");
    textos.DescricaoBemVindo = QStringLiteral(
        "Esta rotina importa os Prestadores a partir de um arquivo. O Arquivo deverá estar em formato texto com os "
        "campos separados por \";\". Os dados já lançados serão excluídos.");
    textos.UrlLayout = 502;
    textos.TituloDialogoArquivo = TImportaPrestadorOpcoes::TituloDialogoArquivo();
    textos.FiltroArquivo = TImportaPrestadorOpcoes::Filtro();
    textos.NaoExcluir = QStringLiteral("Não excluir lançamentos existentes, importação é continuação dos prestadores");
    return textos;
}

} // namespace

// Iniciar comes last because it shows the first page, which should already hold the remembered
// file and header choice.
TFrmImportaPrestador::TFrmImportaPrestador(QWidget *parent)
    : TFrmImportaCadastro(Textos(), parent),
      FOpcoes(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    setObjectName(QStringLiteral("FrmImportaPrestador"));
    FOpcoes.Carregar();
    EdArquivo()->setText(FOpcoes.PastaArqPrestador());
    CbCabecalho()->setChecked(FOpcoes.PrimeiraLinhaCabecalho());
    Iniciar();
}

std::optional<TFrmImportaCadastro::TMensagemArquivo> TFrmImportaPrestador::VerificarArquivo(
    const QString &arquivo) const
{
    if (const auto problema = TImportaPrestadorOpcoes::VerificarArquivo(arquivo))
        return TMensagemArquivo{problema->Titulo, problema->Texto};
    return std::nullopt;
}

QString TFrmImportaPrestador::AvisoExclusao(bool naoExcluir) const
{
    return TImportaPrestadorOpcoes::AvisoExclusao(naoExcluir);
}

bool TFrmImportaPrestador::Executar()
{
    const QString arquivo = Arquivo();
    // Taken from the check box on the window's thread and used twice: saved with the options and
    // passed to the engine.
    const bool cabecalho = CbCabecalho()->isChecked();
    // The engine lives on the run's thread, with that thread's connection.
    bool importou = false;
    bool cancelado = false;
    bool gravado = false;
    TQBFWImportaErro erros;
    try {
        // Saved before the engine starts, so the choices are remembered even when the import then
        // fails or is cancelled.
        FOpcoes.Salvar(arquivo, cabecalho);
        TMVFrmProgress *progresso = CriarProgresso(TImportaPrestadorOpcoes::TituloProgresso());
        progresso->SetShowVarText(true);
        progresso->SetShowProgressGlobal(true);
        progresso->SetText(QStringLiteral("Processamento Atual:"));
        progresso->SetGlobalText(QStringLiteral("Processamento Global"));
        progresso->SetProgressInformation();
        // The check box asks not to delete while the engine wants to know whether to delete, so
        // the option class translates one into the other before the thread starts.
        const bool excluir = TImportaPrestadorOpcoes::ExcluirPrestadores(NaoExcluir());
        // Interrupted in the middle of a statement: cancelled, nothing stored.
        cancelado = !TMVSegundoPlano::Executar([&] {
            TImportaPrestador importa;
            importa.AddObserver(progresso);
            importa.SetExcluirPrestadores(excluir);
            importou = importa.Importar(arquivo, cabecalho);
            cancelado = importa.Cancelado();
            // Kept apart from importou: the branch that lists problems needs to know whether the
            // data was stored, whatever Importar returned.
            gravado = importa.Gravado();
            erros = importa.GetErros();
        }) || cancelado;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), TImportaPrestadorOpcoes::TituloFalha(), QMessageBox::Critical);
        return false;
    }
    // Tested before success and left with false in either case, so a run that has something to
    // list never closes the wizard, even when gravado is true.
    if (TImportaPrestadorOpcoes::MostrarErros(cancelado, erros.GetErrorsCount(), erros.GetAlertsCount())) {
        TQBFWFrmImportaErro::Mostrar(this, erros, TImportaPrestadorOpcoes::TituloErros(), arquivo);
        // Warnings alone do not stop the storing: the user is told the file
        // went in, and the wizard stays open as after any listed problem.
        if (gravado) {
            const auto mensagem = TImportaPrestadorOpcoes::MensagemSucesso();
            MVWindows::MessageBox(this, mensagem.Texto, mensagem.Titulo, QMessageBox::Warning);
        }
        return false;
    }
    // Reached only when nothing was listed. Both importou and gravado must hold, so a run that
    // ended without storing is not passed on as imported.
    if (TImportaPrestadorOpcoes::Sucesso(importou && gravado, cancelado, erros.GetErrorsCount())) {
        const auto mensagem = TImportaPrestadorOpcoes::MensagemSucesso();
        MVWindows::MessageBox(this, mensagem.Texto, mensagem.Titulo, QMessageBox::Warning);
        return true;
    }
    return false;
}
