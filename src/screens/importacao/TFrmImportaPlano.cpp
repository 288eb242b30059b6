/*
 * Runs the import of plans from a text file as a wizard. The constructor hands the page texts to
 * the base class, loads the stored options and fills in the remembered file before the first page
 * shows. Executar saves the file name, hosts a progress window and runs the engine on another
 * thread. The outcome comes back through locals captured by reference, and these decide between
 * the success message, the error list and a plain return to the wizard.
 */
#include "TFrmImportaPlano.h"

#include "TQBFWFrmImportaErro.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"
#include "base/TMVSegundoPlano.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <plano/TImportaPlano.h>

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Kept outside the class because the base constructor needs the texts before FOpcoes or any other
// member of this class exists.
TFrmImportaCadastro::TTextos Textos()
{
    TFrmImportaCadastro::TTextos textos;
    textos.Caption = QStringLiteral("Importar Planos");
    textos.Icone = QStringLiteral("importar-plano");
    textos.DescricaoBemVindo = QStringLiteral(
        "Esta rotina importa Planos a partir de um arquivo. O Arquivo deverá estar em formato texto com os campos "
        "separados por \";\". Os dados já lançados serão excluídos.");
    textos.UrlLayout = 503;
    textos.TituloDialogoArquivo = TImportaPlanoOpcoes::TituloDialogoArquivo();
    textos.FiltroArquivo = TImportaPlanoOpcoes::Filtro();
    return textos;
}

} // namespace

TFrmImportaPlano::TFrmImportaPlano(QWidget *parent)
    : TFrmImportaCadastro(Textos(), parent),
      FOpcoes(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    setObjectName(QStringLiteral("FrmImportaPlano"));
    FOpcoes.Carregar();
    EdArquivo()->setText(FOpcoes.PastaArqPlano());
    Iniciar();
}

std::optional<TFrmImportaCadastro::TMensagemArquivo> TFrmImportaPlano::VerificarArquivo(const QString &arquivo) const
{
    if (const auto problema = TImportaPlanoOpcoes::VerificarArquivo(arquivo))
        return TMensagemArquivo{problema->Titulo, problema->Texto};
    return std::nullopt;
}

bool TFrmImportaPlano::Executar()
{
    const QString arquivo = Arquivo();
    // The engine lives on the run's thread, with that thread's connection.
    bool importou = false;
    bool cancelado = false;
    TQBFWImportaErro erros;
    try {
        FOpcoes.Salvar(arquivo);
        TMVFrmProgress *progresso = CriarProgresso(TImportaPlanoOpcoes::TituloProgresso());
        progresso->SetShowVarText(true);
        progresso->SetShowProgressGlobal(true);
        progresso->SetText(QStringLiteral("Processamento Atual:"));
        progresso->SetGlobalText(QStringLiteral("Processamento Global"));
        progresso->SetProgressInformation();
        // Read before the run starts: the lambda works on another thread, where widgets must not
        // be touched.
        const bool cabecalho = CbCabecalho()->isChecked();
        // Interrupted in the middle of a statement: cancelled, nothing stored.
        cancelado = !TMVSegundoPlano::Executar([&] {
            TImportaPlano importa;
            importa.AddObserver(progresso);
            importa.SetPrimeiraLinhaCabecalho(cabecalho);
            importou = importa.Importar(arquivo);
            // The left side of the || runs first, so this value is set before the right side reads
            // it. cancelado ends true when the run was interrupted or when the engine itself
            // reports a cancel.
            cancelado = importa.Cancelado();
            erros = importa.GetErros();
        }) || cancelado;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), TImportaPlanoOpcoes::TituloFalha(), QMessageBox::Critical);
        return false;
    }
    if (importou) {
        const auto mensagem = TImportaPlanoOpcoes::MensagemSucesso();
        MVWindows::MessageBox(this, mensagem.Texto, mensagem.Titulo, QMessageBox::Warning);
        return true;
    }
    // importou is false from here on, so this return leaves the wizard open whether or not the
    // error list was shown.
    if (TImportaPlanoOpcoes::MostrarErros(importou, cancelado, erros.GetErrorsCount()))
        TQBFWFrmImportaErro::Mostrar(this, erros, TImportaPlanoOpcoes::TituloErros(), arquivo);
    return false;
}
