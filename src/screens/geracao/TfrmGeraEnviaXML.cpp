/*
 * Builds the generation dialog and runs what its OK button does. The constructor fills the summary
 * grid and the options from FGeracao. Gerar then goes through folder check, movement validation,
 * file writing, saving of the choices, schema check and program start, in that order. A bad
 * folder, a refused validation or a caught exception returns false and leaves the dialog open. The
 * names GerarArquivos returns are kept in FArquivosGerado, which the schema check reads.
 */
#include "TfrmGeraEnviaXML.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "validacao/TQBFWFrmValidaXML.h"
#include "validacao/TfrmValidaDados.h"

#include <EMVException.h>
#include <lib/TLUMOEnderecos.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The kinds' icons in the summary's order (A, E, I, V).
const char *const IconesTipo[] = {"no-alteracao", "no-exclusao", "no-inclusao", "no-vinculacao"};

// Column positions in FGrid, in the order of its header labels. A new column needs a place here, a
// label, and a higher column count in the constructor.
enum TColunaResumo { ColImagem, ColDescricao, ColQuantidade };

} // namespace

TfrmGeraEnviaXML::TfrmGeraEnviaXML(QWidget *parent)
    : TMVfrmDialogWH(parent)
{
    setObjectName(QStringLiteral("frmGeraEnviaXML"));
    setWindowTitle(Caption());
    SetImageHeader(QStringLiteral("gerar-xml"));
    SetTextHeader(QStringLiteral("Através desta opção você pode gerar o(s) arquivo(s) XML do RPS.<br>"));
    SetTextHeader(QStringLiteral("São gerados até 4 arquivos dependendo dos Tipos de Movimentos apontados, são eles:<br>"));
    SetTextHeader(QStringLiteral(".RPI=Inclusão  .RPA=Alteração  .RPE=Exclusão  .RPV=Vinculação "));
    SetHeaderHeight(76);

    auto *rotuloResumo = new QLabel(QStringLiteral("Resumo dos Movimentos que serão gerados:"), this);
    FGrid = new QTableWidget(0, 3, this);
    FGrid->setObjectName(QStringLiteral("grdResumo"));
    FGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Tipo Movimento"), QStringLiteral("Quantidade")});
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(22);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->setFocusPolicy(Qt::NoFocus);
    FGrid->setSortingEnabled(false);
    FGrid->setColumnWidth(ColImagem, 28);
    FGrid->setColumnWidth(ColDescricao, 260);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    // Room for the header, five rows at the 22 pixels set above and 4 pixels more: 5 * 22 + 4 =
    // 114 below the header. Further rows scroll.
    FGrid->setFixedHeight(FGrid->horizontalHeader()->sizeHint().height() + 5 * 22 + 4);
    rotuloResumo->setBuddy(FGrid);
    ClientLayout()->addWidget(rotuloResumo);
    ClientLayout()->addWidget(FGrid);

    auto *gerar = new QGroupBox(QStringLiteral(" Gerar "), this);
    auto *gerarLayout = new QVBoxLayout(gerar);
    FEdPasta = new QLineEdit(gerar);
    FEdPasta->setObjectName(QStringLiteral("edPasta"));
    auto *rotuloPasta = new QLabel(QStringLiteral("&Pasta para gerar o(s) arquivo(s) XML"), gerar);
    rotuloPasta->setBuddy(FEdPasta);
    FBtnPasta = new QToolButton(gerar);
    FBtnPasta->setObjectName(QStringLiteral("btnPasta"));
    FBtnPasta->setIcon(MVIcons::Icon(QStringLiteral("abrir")));
    FBtnPasta->setToolTip(QStringLiteral("Procurar (F3)"));
    FBtnPasta->setShortcut(QKeySequence(Qt::Key_F3));
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->setSpacing(2);
    linhaPasta->addWidget(FEdPasta, 1);
    linhaPasta->addWidget(FBtnPasta);
    gerarLayout->addWidget(rotuloPasta);
    gerarLayout->addLayout(linhaPasta);
    ClientLayout()->addWidget(gerar);

    auto *validar = new QGroupBox(QStringLiteral(" Validar "), this);
    auto *validarLayout = new QVBoxLayout(validar);
    FCbAbrirPTA = new QCheckBox(QStringLiteral("Abrir PTA para envio após a geração"), validar);
    FCbAbrirPTA->setObjectName(QStringLiteral("cbAbrirPTA"));
    FCbValidarXML = new QCheckBox(QStringLiteral("Validar estrutura do XML gerado"), validar);
    FCbValidarXML->setObjectName(QStringLiteral("cbValidarXML"));
    validarLayout->addWidget(FCbAbrirPTA);
    validarLayout->addWidget(FCbValidarXML);
    ClientLayout()->addWidget(validar);

    // Drops the connections already made from the button to this dialog, so that a click runs
    // Gerar alone. A slot that accepted at once would close the dialog before the files exist.
    disconnect(BtnOK(), nullptr, this, nullptr);
    connect(BtnOK(), &QPushButton::clicked, this, [this] { Gerar(); });
    connect(FBtnPasta, &QToolButton::clicked, this, &TfrmGeraEnviaXML::ProcurarPasta);

    // Shows the stored choices. Gerar writes them back only after GerarArquivos has returned, so a
    // run that stops earlier changes nothing in them.
    const TGeraEnviaXMLOpcoes opcoes = FGeracao.LerOpcoes();
    FEdPasta->setText(opcoes.PastaXML);
    FCbAbrirPTA->setChecked(opcoes.AbrirPTA);
    FCbValidarXML->setChecked(opcoes.ValidaXMLGeracao);
    MontarResumo();
    FEdPasta->setFocus();
    resize(640, 520);
}

// Fills the grid with one row per entry of FGeracao.Resumo(), in the order given. The row count is
// set first because setItem needs an existing cell; the table then owns the items.
void TfrmGeraEnviaXML::MontarResumo()
{
    const QList<TResumoMovimento> resumo = FGeracao.Resumo();
    FGrid->setRowCount(static_cast<int>(resumo.size()));
    for (int row = 0; row < resumo.size(); ++row) {
        const TResumoMovimento &linha = resumo.at(row);
        auto *imagem = new QTableWidgetItem;
        // Imagem is an index into IconesTipo: 2 picks no-inclusao. A value outside 0 to 3 leaves
        // the cell without an icon and keeps the read inside the array.
        if (linha.Imagem >= 0 && linha.Imagem < 4)
            imagem->setIcon(MVIcons::Icon(QString::fromLatin1(IconesTipo[linha.Imagem])));
        FGrid->setItem(row, ColImagem, imagem);
        auto *descricao = new QTableWidgetItem(linha.Descricao);
        auto *quantidade = new QTableWidgetItem(TGeraEnviaXML::FormatarQuantidade(linha.Quantidade));
        quantidade->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A row that carries no movement kind is set in bold, both text and quantity, to stand
        // apart from the rows of the single kinds.
        if (linha.TipoMovimento_ID.isEmpty()) {
            QFont negrito = descricao->font();
            negrito.setBold(true);
            descricao->setFont(negrito);
            quantidade->setFont(negrito);
        }
        FGrid->setItem(row, ColDescricao, descricao);
        FGrid->setItem(row, ColQuantidade, quantidade);
    }
}

// Starts the search at the folder now typed. An empty answer keeps the field as it is; a chosen
// folder gets the platform's separators, so on Windows C:/xml is shown as C:\xml.
void TfrmGeraEnviaXML::ProcurarPasta()
{
    const QString pasta = MVWindows::GetExistingDirectory(this, QStringLiteral("Pasta dos arquivos XML e Recibos"),
                                                          FEdPasta->text().trimmed());
    if (!pasta.isEmpty())
        FEdPasta->setText(QDir::toNativeSeparators(pasta));
}

// Aviso gives a warning box; every other icon value falls to an information box.
void TfrmGeraEnviaXML::Mostrar(const TMensagemGeracao &mensagem)
{
    MVWindows::MessageBox(this, mensagem.Texto, mensagem.Titulo,
                          mensagem.Icone == TMensagemGeracao::TIcone::Aviso ? QMessageBox::Warning
                                                                            : QMessageBox::Information);
}

// Answers whether the generation may go on. With GerarSemValidar the user just gets a notice and
// the answer is true. Otherwise only mrOK from the validation dialog counts, so leaving it in
// another way stops Gerar before a file is written.
bool TfrmGeraEnviaXML::ValidarMovimento(const TGeraEnviaXMLOpcoes &opcoes)
{
    if (opcoes.GerarSemValidar) {
        Mostrar(TGeraEnviaXML::AvisoSemValidar());
        return true;
    }
    auto *validacao = new TfrmValidaDados(this);
    // Has to be set before ExecModal, which returns only when the dialog is done.
    validacao->SetAutomatico(true);
    return MVWindows::ExecModal(validacao) == MVWindows::mrOK;
}

// Returns true only when it reaches the accept at the end. ValidarEstrutura and AbrirPTA report
// nothing back, so a file that does not fit the schemas or a program that does not start still
// ends in true, unless one of them throws.
bool TfrmGeraEnviaXML::Gerar()
{
    const QString pasta = FEdPasta->text().trimmed();
    // VerificarPasta returns a message only when there is a problem. The focus goes back to the
    // field so that the folder can be corrected at once.
    if (const auto problema = TGeraEnviaXML::VerificarPasta(pasta)) {
        Mostrar(*problema);
        FEdPasta->setFocus();
        return false;
    }
    try {
        // Read again here for GerarSemValidar and PastaPTA. The output folder and the two check
        // boxes are taken from the dialog instead, as the user may have changed them.
        const TGeraEnviaXMLOpcoes opcoes = FGeracao.LerOpcoes();
        if (!ValidarMovimento(opcoes))
            return false;

        FArquivosGerado = FGeracao.GerarArquivos(pasta);
        if (const auto sucesso = TGeraEnviaXML::MensagemSucesso(FArquivosGerado))
            Mostrar(*sucesso);
        // Reached even when MensagemSucesso had nothing to show; it takes only that GerarArquivos
        // did not throw.
        FGeracao.LembrarOpcoes(FCbAbrirPTA->isChecked(), FCbValidarXML->isChecked(), pasta);

        if (FCbValidarXML->isChecked())
            ValidarEstrutura();
        if (FCbAbrirPTA->isChecked())
            AbrirPTA(opcoes.PastaPTA);
    } catch (const EMVException &e) {
        // Nothing after the failed step runs and the options stay as they were.
        MVWindows::MessageBox(this, e.message(), QApplication::applicationDisplayName(), QMessageBox::Critical);
        return false;
    } catch (const std::exception &e) {
        // Other failures end the same way. An exception must not leave a slot, since Qt does not
        // support one passing through its event loop.
        MVWindows::MessageBox(this, QString::fromUtf8(e.what()), QApplication::applicationDisplayName(),
                              QMessageBox::Critical);
        return false;
    }
    accept();
    return true;
}

// Works on FArquivosGerado, so GerarArquivos has to run first. The files and both schema locations
// are handed over before ExecModal shows the window. Its result is not used: the check informs the
// user and undoes nothing.
void TfrmGeraEnviaXML::ValidarEstrutura()
{
    auto *validacao = new TQBFWFrmValidaXML(this);
    validacao->AddListaArquivo(FArquivosGerado);
    validacao->AddRPSSchemas(TLUMOEnderecos::SchemasEndereco());
    validacao->SetPastaSchemas(TLUMOEnderecos::SchemasPasta());
    MVWindows::ExecModal(validacao);
}

// Follows the decision DecidirPTA makes from the folder. NaoEncontrado brings its own message and
// returns early, so the warning at the end is left to the two actions that tried to start
// something and failed.
void TfrmGeraEnviaXML::AbrirPTA(const QString &pastaPTA)
{
    const TPTADecisao decisao = TGeraEnviaXML::DecidirPTA(pastaPTA);
    bool iniciado = false;
    switch (decisao.Acao) {
    case TPTADecisao::TAcao::NaoEncontrado:
        Mostrar(decisao.Mensagem);
        return;
    case TPTADecisao::TAcao::Executar:
        // The program runs on its own and outlives this one. True means that the process started,
        // not that it finished well.
        iniciado = QProcess::startDetached(decisao.Programa, decisao.Argumentos, decisao.PastaTrabalho);
        break;
    case TPTADecisao::TAcao::AbrirNoDesktop:
        // The path needs fromLocalFile: read as a plain URL, the C: of a Windows path would be
        // taken for a scheme.
        iniciado = QDesktopServices::openUrl(QUrl::fromLocalFile(decisao.Caminho));
        break;
    }
    if (!iniciado)
        MVWindows::Aviso(this, QStringLiteral("Não foi possível iniciar o Aplicativo PTA.") + QStringLiteral("\r\n\r\n")
                                   + decisao.Caminho);
}
