/*
 * Leads the user from format to file to options, then imports movements from a CSV or XML file on
 * a background thread. The radio buttons set the course: Formato() reads them again wherever the
 * file filter, the file check, the header checkbox or the choice of importer depends on the
 * format. Executar saves the options and hands over to ImportarCSV or ImportarXML, which run their
 * importer through TMVSegundoPlano and copy its outcome into locals. Success and error windows
 * open only after that run has ended, and a bool tells the caller whether the import succeeded.
 */
#include "TFrmImportaMovimento.h"

#include "TFrmImportaMovimentoErro.h"
#include "TQBFWFrmImportaErro.h"
#include "base/MVCampos.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"
#include "base/TMVSegundoPlano.h"

#include <EMVException.h>
#include <TMVApplication.h>
#include <movimento/TImportaMovimentoCSV.h>
#include <movimento/TImportaMovimentoXML.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// AbrirEnderecoWeb takes these numbers, not addresses; each must stay with the link of its own
// format in MontarBemVindo.
constexpr int UrlLayoutCSV = 504;
constexpr int UrlLayoutXML = 505;
} // namespace

// The operator is read once, here, so FOpcoes is built for the Operadora_ID that was current when
// the window was created.
TFrmImportaMovimento::TFrmImportaMovimento(QWidget *parent)
    : TFrmImportaWizard(QStringLiteral("Importar Movimento"), QStringLiteral("importar-movimento"), parent),
      FOpcoes(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    setObjectName(QStringLiteral("FrmImportaMovimento"));
    // The pages must be added in TPagina order. Here pgOpcoes sits between the file and the last
    // page, so pgConcluir is 3, not the 2 it is in TFrmImportaCadastro.
    AdicionarPagina(QStringLiteral("Bem Vindo"),
                    QStringLiteral("Este assistente permite a importação do arquivo de movimento em formato Texto "
                                   "Delimitado (Layout pré-definido) ou XML padrão do RPS"),
                    MontarBemVindo(), FRbCSV);
    AdicionarPagina(QStringLiteral("Selecionar Arquivo"),
                    QStringLiteral("Selecione o nome e o local onde encontra-se o arquivo"), MontarArquivo(),
                    FEdArquivo);
    AdicionarPagina(QStringLiteral("Opções de Importação"),
                    QStringLiteral("Informe as opções adicionais para a importação do arquivo"), MontarOpcoes(),
                    FCbNaoExcluir);
    AdicionarPagina(QStringLiteral("Concluir"), QStringLiteral("Clique no botão Concluir para iniciar o processo"),
                    MontarConcluir());

    // Carregar comes before the two reads, and the widgets are filled before Iniciar(). The field
    // starts with the remembered folder rather than a file, which Procurar allows for.
    // FCbNaoExcluir is not restored, so it is unchecked in each new window.
    FOpcoes.Carregar();
    FEdArquivo->setText(FOpcoes.PastaArqMovimento());
    FCbCabecalho->setChecked(FOpcoes.PrimeiraLinhaCabecalho());
    Iniciar();
}

QWidget *TFrmImportaMovimento::MontarBemVindo()
{
    auto *pagina = new QWidget(this);
    auto *grade = new QGridLayout(pagina);
    grade->setContentsMargins(24, 16, 24, 16);
    FRbCSV = new QRadioButton(QStringLiteral("Arquivo Texto Delimitado (.CSV)"), pagina);
    FRbCSV->setObjectName(QStringLiteral("rbCSV"));
    FRbXML = new QRadioButton(QStringLiteral("Arquivo XML (.RPI, .RPA, .RPV, .RPE)"), pagina);
    FRbXML->setObjectName(QStringLiteral("rbXML"));
    // Both buttons have the same parent, so Qt makes them exclusive and checking one clears the
    // other. CSV is the starting format.
    FRbCSV->setChecked(true);
    QLabel *layoutCSV = CriarLink(pagina, QStringLiteral("Exibir Layout"),
                                  [this] { AbrirEnderecoWeb(this, UrlLayoutCSV); });
    layoutCSV->setObjectName(QStringLiteral("lnkLayoutCSV"));
    QLabel *layoutXML = CriarLink(pagina, QStringLiteral("Exibir Layout"),
                                  [this] { AbrirEnderecoWeb(this, UrlLayoutXML); });
    layoutXML->setObjectName(QStringLiteral("lnkLayoutXML"));
    grade->addWidget(FRbCSV, 0, 0);
    grade->addWidget(layoutCSV, 0, 1);
    grade->addWidget(FRbXML, 1, 0);
    grade->addWidget(layoutXML, 1, 1);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(2, 1);
    return pagina;
}

QWidget *TFrmImportaMovimento::MontarArquivo()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(24, 16, 24, 16);
    FEdArquivo = new QLineEdit(pagina);
    FEdArquivo->setObjectName(QStringLiteral("edArquivo"));
    auto *rotulo = new QLabel(QStringLiteral("&Nome e local do arquivo"), pagina);
    rotulo->setBuddy(FEdArquivo);
    FBtnProcurar = MVCampos::BotaoProcurarArquivo(pagina, QStringLiteral("Procurar"));
    auto *linha = MVCampos::LinhaComBotao(FEdArquivo, FBtnProcurar);
    layout->addWidget(rotulo);
    layout->addLayout(linha);
    layout->addStretch(1);
    connect(FBtnProcurar, &QToolButton::clicked, this, &TFrmImportaMovimento::Procurar);
    return pagina;
}

// Both checkboxes are made whatever the format, because the page is built before the user picks
// one; AoMostrarPagina later shows or hides the header option.
QWidget *TFrmImportaMovimento::MontarOpcoes()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(24, 16, 24, 16);
    FCbNaoExcluir = new QCheckBox(
        QStringLiteral("Não excluir lançamentos existentes, importação é continuação do movimento"), pagina);
    FCbNaoExcluir->setObjectName(QStringLiteral("cbNaoExcluir"));
    FCbCabecalho = new QCheckBox(QStringLiteral("Primeira Linha Cabeçalho"), pagina);
    FCbCabecalho->setObjectName(QStringLiteral("cbCabecalho"));
    layout->addWidget(FCbNaoExcluir);
    layout->addWidget(FCbCabecalho);
    layout->addStretch(1);
    return pagina;
}

// The warning label gets no text here: it depends on FCbNaoExcluir, so AoMostrarPagina fills it
// when the page comes up.
QWidget *TFrmImportaMovimento::MontarConcluir()
{
    auto *conteudo = new QWidget(this);
    auto *layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(24, 12, 24, 4);
    auto *clique = new QLabel(QStringLiteral("Clique em Concluir"), conteudo);
    clique->setObjectName(QStringLiteral("lblCliqueConcluir"));
    FLblAvisoExclusao = new QLabel(conteudo);
    FLblAvisoExclusao->setObjectName(QStringLiteral("lblAvisoExclusao"));
    QFont negrito = FLblAvisoExclusao->font();
    negrito.setBold(true);
    FLblAvisoExclusao->setFont(negrito);
    FLblAvisoExclusao->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(clique);
    layout->addWidget(FLblAvisoExclusao);
    return MontarPaginaConcluir(conteudo);
}

// Only the XML button is asked, so the answer is CSV whenever that one is not checked.
TImportaMovimentoOpcoes::TFormato TFrmImportaMovimento::Formato() const
{
    return FRbXML->isChecked() ? TImportaMovimentoOpcoes::TFormato::XML : TImportaMovimentoOpcoes::TFormato::CSV;
}

void TFrmImportaMovimento::Procurar()
{
    // A folder in the field, such as "D:/mov", is opened itself; for "D:/mov/jan.csv" the dialog
    // starts in "D:/mov". For an empty field the folder worked out below is dropped and an empty
    // one is passed.
    const QString atual = FEdArquivo->text().trimmed();
    const QFileInfo info(atual);
    const QString pasta = info.isDir() ? atual : info.absolutePath();
    const QString escolhido = MVWindows::GetOpenFileName(this, QStringLiteral("Selecionar Arquivo"),
                                                         atual.isEmpty() ? QString() : pasta,
                                                         TImportaMovimentoOpcoes::Filtro(Formato()));
    if (!escolhido.isEmpty())
        FEdArquivo->setText(escolhido);
}

void TFrmImportaMovimento::AoMostrarPagina(int pagina)
{
    // Decided at each showing because the format may have changed. Hiding leaves the mark as it
    // was, and Executar saves it for either format, so an XML import does not clear the remembered
    // header choice.
    if (pagina == pgOpcoes)
        FCbCabecalho->setVisible(TImportaMovimentoOpcoes::MostrarPrimeiraLinhaCabecalho(Formato()));
    if (pagina == pgConcluir) {
        const QString aviso = TImportaMovimentoOpcoes::AvisoExclusao(FCbNaoExcluir->isChecked());
        FLblAvisoExclusao->setText(aviso);
        FLblAvisoExclusao->setVisible(!aviso.isEmpty());
    }
}

bool TFrmImportaMovimento::VerificarPagina(int pagina)
{
    if (pagina != pgArquivo)
        return true;
    // The condition holds only when there is a message to show; the focus then returns to the
    // field so that the path can be corrected at once.
    if (const auto problema = TImportaMovimentoOpcoes::VerificarArquivo(FEdArquivo->text(), Formato())) {
        MVWindows::Aviso(this, problema->Texto, problema->Titulo);
        FEdArquivo->setFocus();
        return false;
    }
    return true;
}

// Returns true only when the importer reports success. A refusal, a cancellation or an exception
// caught here ends in false, after a message box in the case of an exception.
bool TFrmImportaMovimento::Executar()
{
    const QString arquivo = FEdArquivo->text().trimmed();
    const bool formatoCSV = Formato() == TImportaMovimentoOpcoes::TFormato::CSV;
    const bool excluirDados = TImportaMovimentoOpcoes::ExcluirDados(FCbNaoExcluir->isChecked());
    try {
        // Saved before the import, so the choices are kept even when the file is then refused; if
        // saving throws, the import does not start.
        FOpcoes.Salvar(arquivo, FCbCabecalho->isChecked());
        return formatoCSV ? ImportarCSV(arquivo, excluirDados) : ImportarXML(arquivo, excluirDados);
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), QStringLiteral("Erro"), QMessageBox::Critical);
    } catch (const std::exception &e) {
        MVWindows::MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("Erro"), QMessageBox::Critical);
    }
    return false;
}

// Ends in one of four ways: the success message, a warning that the file could not be opened, the
// error list, or silence when MostrarErros says there is nothing to show.
bool TFrmImportaMovimento::ImportarCSV(const QString &arquivo, bool excluirDados)
{
    TMVFrmProgress *progresso = CriarProgresso(QStringLiteral("Importando Movimento"));
    progresso->SetText(QStringLiteral("Status: "));
    progresso->SetShowVarText(true);
    progresso->SetProgressInformation();

    // The engine lives on the run's thread, with that thread's connection;
    // what the window needs of it is copied out.
    bool importou = false;
    // Starts as true so that a run interrupted before the results are copied is not reported as a
    // file that could not be opened.
    bool arquivoAberto = true;
    // Cancellation arrives by two roads: the importer's own Cancelado(), or Executar returning
    // false. In the || below, Executar must stay on the left, so that the right side reads what
    // the lambda wrote. With a completed run whose importer was cancelled, this gives false ||
    // true, hence true; with the operands swapped, the early false would be read and the
    // cancellation lost.
    bool cancelado = false;
    QString mensagemErro;
    TQBFWImportaErro erros;
    // Read before the run because Qt widgets may be used only on the GUI thread, while the lambda
    // runs on another.
    const bool cabecalho = FCbCabecalho->isChecked();
    // Interrupted in the middle of a statement: cancelled, nothing stored.
    cancelado = !TMVSegundoPlano::Executar([&] {
        // The options and the observer must be set before ImportarArquivo, and the results copied
        // before the lambda ends, since the importer is destroyed there.
        TImportaMovimentoCSV importa;
        importa.SetPrimeiraLinhaCabecalho(cabecalho);
        importa.SetExcluirDados(excluirDados);
        importa.AddObserver(progresso);
        importou = importa.ImportarArquivo(arquivo);
        arquivoAberto = importa.ArquivoAberto();
        cancelado = importa.Cancelado();
        mensagemErro = importa.MensagemErro();
        erros = importa.Erros();
    }) || cancelado;
    if (importou) {
        Sucesso();
        return true;
    }
    // An open failure is tested first because it comes with a single message, not a list of
    // errors.
    if (!arquivoAberto) {
        MVWindows::MessageBox(this, mensagemErro, QStringLiteral("Não foi possível abrir o arquivo"),
                              QMessageBox::Warning);
    } else if (TImportaMovimentoOpcoes::MostrarErros(importou, arquivoAberto, cancelado)) {
        TQBFWFrmImportaErro::Mostrar(this, erros, TImportaMovimentoOpcoes::TituloErrosCSV(), arquivo);
    }
    return false;
}

// Follows the course of ImportarCSV without the header option or a separate case for a file that
// did not open; its errors have their own type and window.
bool TFrmImportaMovimento::ImportarXML(const QString &arquivo, bool excluirDados)
{
    TMVFrmProgress *progresso = CriarProgresso(QStringLiteral("Importando Movimento"));
    bool importou = false;
    bool cancelado = false;
    TMovimentoXMLErros erros;
    // The lambda captures the locals by reference, so this relies on Executar not returning while
    // the body still runs. If the body is cut short before the copies, importou keeps its initial
    // false.
    cancelado = !TMVSegundoPlano::Executar([&] {
        TImportaMovimentoXML importa;
        importa.SetExcluirDados(excluirDados);
        importa.AddObserver(progresso);
        importou = importa.ImportarArquivo(arquivo);
        cancelado = importa.Cancelado();
        erros = importa.Erros();
    }) || cancelado;
    if (importou) {
        Sucesso();
        return true;
    }
    // A cancelled run returns false without a window, as the user already knows why it stopped.
    if (!cancelado)
        TFrmImportaMovimentoErro::Mostrar(this, erros);
    return false;
}

// Shared by both imports and called before they return true, so the message comes up before the
// caller learns the result.
void TFrmImportaMovimento::Sucesso()
{
    const TImportaMovimentoOpcoes::TMensagem mensagem = TImportaMovimentoOpcoes::MensagemSucesso();
    MVWindows::MessageBox(this, mensagem.Texto, mensagem.Titulo, QMessageBox::Warning);
}
