/*
 * Lists the errors and warnings of an import and lets the user print them or open the file at the
 * line in question. The constructor builds the window around one model, which feeds the grid, the
 * two memos and the report. Moving to another row calls MostrarLinhaAtual, which copies that row's
 * message and original content into the memos. AbrirArquivo passes the current row's line number
 * to the file viewer. The file name may be empty, and then the window offers no file to open.
 */
#include "TQBFWFrmImportaErro.h"

#include "TFrmVisualizarArquivo.h"
#include "TQBFWImportaErroModel.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"
#include "relatorio/TLUMOReportPreview.h"

#include <MVFormat.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString Contagem(int quantidade)
{
    return MVFormat::FormatFloat(QStringLiteral("###,###,###0"), quantidade);
}

// A count with its icon, for the bottom of the window.
QLabel *Contador(QWidget *parent, const QString &icone, const QString &nome, const QString &texto)
{
    auto *label = new QLabel(parent);
    label->setObjectName(nome);
    label->setTextFormat(Qt::RichText);
    // texto goes into the markup without escaping, so callers must pass plain words and numbers,
    // as both calls in this file do. The two-argument arg() fills both places in one pass, so a
    // percent sign in the icon's path is not taken for a placeholder.
    label->setText(QStringLiteral("<img src=\"%1\" width=16 height=16> %2").arg(MVIcons::Path(icone), texto));
    return label;
}

QPlainTextEdit *Memo(QWidget *parent, const QString &nome)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(nome);
    memo->setReadOnly(true);
    // The limit leaves the spare height of the window to the grid.
    memo->setMaximumHeight(90);
    return memo;
}

} // namespace

TQBFWFrmImportaErro::TQBFWFrmImportaErro(const TQBFWImportaErro &erros, const QString &titulo,
                                         const QString &fileName, QWidget *parent)
    : TMVfrmForm(parent), FTitulo(titulo), FFileName(fileName)
{
    setObjectName(QStringLiteral("QBFWFrmImportaErro"));
    setWindowTitle(titulo);
    // Enter moves nowhere useful in a read-only list; Escape still closes.
    SetKeyEnter(false);

    auto *root = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(MVIcons::Pixmap(QStringLiteral("erro"), 32));
    auto *banner = new QLabel(Banner(), this);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setWordWrap(true);
    QFont negrito = banner->font();
    negrito.setBold(true);
    banner->setFont(negrito);
    cabecalho->addWidget(icone);
    cabecalho->addWidget(banner, 1);
    root->addLayout(cabecalho);
    // Without a file name there is no label, and further down the button that opens the file is
    // disabled.
    if (!fileName.isEmpty()) {
        auto *arquivo = new QLabel(QStringLiteral("Arquivo: ") + fileName, this);
        arquivo->setObjectName(QStringLiteral("lblArquivo"));
        arquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        root->addWidget(arquivo);
    }

    FModel = new TQBFWImportaErroModel(erros, this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdErros"));
    // setModel also creates the selection model that the connection at the end of this constructor
    // uses, so it must come before that connect.
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(20);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(TQBFWImportaErroModel::ColIcone, 28);
    FGrid->setColumnWidth(TQBFWImportaErroModel::ColLinha, 70);
    // Keeps each row at one line of the fixed height set above; the whole message is read in the
    // memo.
    FGrid->setWordWrap(false);
    root->addWidget(FGrid, 1);

    auto *memos = new QHBoxLayout;
    auto *colunaMensagem = new QVBoxLayout;
    FMemoMensagem = Memo(this, QStringLiteral("memMensagem"));
    auto *rotuloMensagem = new QLabel(QStringLiteral("Erro(s) e ou Aviso(s)"), this);
    // The buddy ties the label to its memo, which also gives the memo a name for screen readers.
    rotuloMensagem->setBuddy(FMemoMensagem);
    colunaMensagem->addWidget(rotuloMensagem);
    colunaMensagem->addWidget(FMemoMensagem);
    auto *colunaConteudo = new QVBoxLayout;
    FMemoConteudo = Memo(this, QStringLiteral("memConteudo"));
    auto *rotuloConteudo = new QLabel(QStringLiteral("Conteúdo original da Linha"), this);
    rotuloConteudo->setBuddy(FMemoConteudo);
    colunaConteudo->addWidget(rotuloConteudo);
    colunaConteudo->addWidget(FMemoConteudo);
    memos->addLayout(colunaMensagem, 1);
    memos->addLayout(colunaConteudo, 1);
    root->addLayout(memos);

    auto *rodape = new QHBoxLayout;
    // The counts come from the error list itself, errors and warnings apart, and are not updated
    // after the window is built.
    FLblErros = Contador(this, QStringLiteral("erro"), QStringLiteral("lblErros"),
                         Contagem(erros.GetErrorsCount()) + QStringLiteral(" Erro(s)"));
    FLblAvisos = Contador(this, QStringLiteral("aviso"), QStringLiteral("lblAvisos"),
                          Contagem(erros.GetAlertsCount()) + QStringLiteral(" Aviso(s)"));
    FBtnImprimir = new QPushButton(MVIcons::Icon(QStringLiteral("imprimir")), QStringLiteral("&Imprimir"), this);
    FBtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    FBtnAbrirArquivo = new QPushButton(MVIcons::Icon(QStringLiteral("abrir")), QStringLiteral("&Abrir Arquivo"), this);
    FBtnAbrirArquivo->setObjectName(QStringLiteral("btnAbrirArquivo"));
    FBtnAbrirArquivo->setEnabled(!fileName.isEmpty());
    FBtnFechar = new QPushButton(MVIcons::Icon(QStringLiteral("fechar")), QStringLiteral("&Fechar"), this);
    FBtnFechar->setObjectName(QStringLiteral("btnFechar"));
    FBtnFechar->setDefault(true);
    rodape->addWidget(FLblErros);
    rodape->addSpacing(16);
    rodape->addWidget(FLblAvisos);
    rodape->addStretch(1);
    rodape->addWidget(FBtnImprimir);
    rodape->addWidget(FBtnAbrirArquivo);
    rodape->addWidget(FBtnFechar);
    root->addLayout(rodape);

    connect(FBtnImprimir, &QPushButton::clicked, this, &TQBFWFrmImportaErro::Imprimir);
    connect(FBtnAbrirArquivo, &QPushButton::clicked, this, &TQBFWFrmImportaErro::AbrirArquivo);
    connect(FBtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // The slot ignores the rows carried by the signal and asks the grid, whose current index has
    // already changed when the signal arrives.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TQBFWFrmImportaErro::MostrarLinhaAtual);
    // Done after the connect so that selecting the first row also fills the memos. An empty list
    // selects nothing and the memos stay blank.
    if (FModel->rowCount() > 0)
        FGrid->selectRow(0);
    resize(820, 560);
}

void TQBFWFrmImportaErro::Mostrar(QWidget *parent, const TQBFWImportaErro &erros, const QString &titulo,
                                  const QString &fileName)
{
    MVWindows::ExecModal(new TQBFWFrmImportaErro(erros, titulo, fileName, parent));
}

void TQBFWFrmImportaErro::MostrarLinhaAtual()
{
    const QModelIndex atual = FGrid->currentIndex();
    // No current row, so the text of an earlier row must not stay behind.
    if (!atual.isValid()) {
        FMemoMensagem->clear();
        FMemoConteudo->clear();
        return;
    }
    const TQBFWImportaErroLinha &linha = FModel->Linha(atual.row());
    // The copy is needed because replace changes the string in place and the model's row is const.
    // Only the message has its line breaks turned into plain newlines; the content is shown as
    // stored.
    FMemoMensagem->setPlainText(QString(linha.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    FMemoConteudo->setPlainText(linha.LinhaConteudo);
}

void TQBFWFrmImportaErro::Imprimir()
{
    // The message of each line is printed beside its number and content.
    TMVRelatorio relatorio;
    relatorio.Titulo = FTitulo;
    relatorio.NomeRelatorio = QStringLiteral("Visualizar Relatório");
    relatorio.Cabecalho = TLUMOReportPreview::CabecalhoAtual();
    // The cells passed to AdicionarLinha below must keep the order of these four columns: type,
    // line, message, content.
    relatorio.AdicionarColuna(QStringLiteral("Tipo"), 0.8);
    relatorio.AdicionarColuna(QStringLiteral("Linha"), 0.7, TMVRelatorio::TAlinhamento::Direita);
    relatorio.AdicionarColuna(QStringLiteral("Erro ou Aviso"), 4.5);
    relatorio.AdicionarColuna(QStringLiteral("Conteúdo"), 4.0);
    // Prints every row of the model in its order, whichever row is selected in the grid.
    for (int linha = 0; linha < FModel->rowCount(); ++linha) {
        const TQBFWImportaErroLinha &erro = FModel->Linha(linha);
        // Anything that is not an error prints as a warning. A line number of 0 gives an empty
        // cell, for problems tied to no line. simplified() turns line breaks and runs of spaces
        // into single spaces, so a message on two lines prints as one.
        relatorio.AdicionarLinha({erro.TipoAlerta == TQBFWImportaErroLinha::Erro ? QStringLiteral("Erro") : QStringLiteral("Aviso"),
                                  erro.LinhaNumero > 0 ? QString::number(erro.LinhaNumero) : QString(),
                                  QString(erro.Mensagem).simplified(), erro.LinhaConteudo.simplified()});
    }
    TLUMOReportPreview::ReportPreview(relatorio, QString(), this);
}

void TQBFWFrmImportaErro::AbrirArquivo()
{
    // The button is disabled in this case too; the test covers calls that do not come from the
    // button.
    if (FFileName.isEmpty())
        return;
    const QModelIndex atual = FGrid->currentIndex();
    const int linha = atual.isValid() ? FModel->Linha(atual.row()).LinhaNumero : 0;
    TFrmVisualizarArquivo::Mostrar(this, FFileName, linha);
}
