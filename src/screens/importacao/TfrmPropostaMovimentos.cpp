/*
 * Builds the form and runs a two-step flow around FProposta, the only state behind the screen.
 * Propor() reads the file into a new proposal, Gravar() stores it, and Mostrar() redraws the grid,
 * the summary and the store button from it. A null FProposta means that there is nothing to store,
 * so code that replaces or drops it must call Mostrar() afterwards, or the grid would keep showing
 * movements that are gone.
 */
#include "TfrmPropostaMovimentos.h"

#include "TQBFWFrmImportaErro.h"

#include <EMVException.h>
#include <MVString.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <remessa/TRemessa.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmPropostaMovimentos::TfrmPropostaMovimentos(QWidget *parent) : TMVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Propor Movimentos da Rede"));
    SetKeyEnter(false);
    auto *layout = new QVBoxLayout(this);
    auto *explicacao = new QLabel(QStringLiteral("Informe o arquivo com a rede atual de prestadores da operadora, no "
                                                 "layout de importação de prestadores. Os movimentos que levam o "
                                                 "cadastro da ANS a essa rede são listados abaixo; nada é gravado "
                                                 "antes de \"Gravar na Competência\"."),
                                  this);
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
    FArquivo = new QLineEdit(this);
    linhaArquivo->addWidget(FArquivo, 1);
    auto *procurar = new QPushButton(QStringLiteral("..."), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the path
    // field would then click one of them. The four buttons of this form turn it off, so that Enter
    // neither opens the file dialog nor starts a proposal.
    procurar->setAutoDefault(false);
    procurar->setToolTip(QStringLiteral("Procurar o arquivo"));
    // The width follows the font: three times the width of the dots, so a text 12 pixels wide
    // gives a button of 36.
    procurar->setFixedWidth(procurar->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    connect(procurar, &QPushButton::clicked, this, &TfrmPropostaMovimentos::EscolherArquivo);
    linhaArquivo->addWidget(procurar);
    layout->addLayout(linhaArquivo);

    auto *linhaOpcoes = new QHBoxLayout;
    FCabecalho = new QCheckBox(QStringLiteral("Primeira linha é cabeçalho"), this);
    linhaOpcoes->addWidget(FCabecalho);
    linhaOpcoes->addStretch();
    FBtnPropor = new QPushButton(QStringLiteral("Propor"), this);
    FBtnPropor->setAutoDefault(false);
    connect(FBtnPropor, &QPushButton::clicked, this, &TfrmPropostaMovimentos::Propor);
    linhaOpcoes->addWidget(FBtnPropor);
    layout->addLayout(linhaOpcoes);

    FGrade = new QTableWidget(0, 6, this);
    FGrade->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("CNPJ/CPF"), QStringLiteral("CNES"),
                                       QStringLiteral("Município"), QStringLiteral("Razão Social"),
                                       QStringLiteral("Alterações")});
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->verticalHeader()->setVisible(false);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->setAlternatingRowColors(true);
    layout->addWidget(FGrade, 1);

    auto *rodape = new QHBoxLayout;
    FResumo = new QLabel(this);
    rodape->addWidget(FResumo, 1);
    FBtnGravar = new QPushButton(QStringLiteral("Gravar na Competência"), this);
    FBtnGravar->setAutoDefault(false);
    // Starts disabled because no proposal exists yet; Mostrar() enables it when there are
    // movements.
    FBtnGravar->setEnabled(false);
    connect(FBtnGravar, &QPushButton::clicked, this, &TfrmPropostaMovimentos::Gravar);
    rodape->addWidget(FBtnGravar);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    rodape->addWidget(fechar);
    layout->addLayout(rodape);
    resize(980, 600);
}

void TfrmPropostaMovimentos::EscolherArquivo()
{
    // The dialog is given the folder of the path already typed, so choosing a second file starts
    // beside the first.
    const QString arquivo = MVWindows::GetOpenFileName(this, QStringLiteral("Arquivo da rede de prestadores"),
                                                       QFileInfo(FArquivo->text()).absolutePath(),
                                                       QStringLiteral("Arquivos texto|*.txt;*.csv|Todos|*"));
    // An empty answer leaves the typed path as it was.
    if (!arquivo.isEmpty())
        FArquivo->setText(arquivo);
}

void TfrmPropostaMovimentos::Propor()
{
    const QString arquivo = FArquivo->text().trimmed();
    // isFile() also turns away folders. This return comes before FProposta is touched, so an
    // earlier proposal and its rows stay on the screen.
    if (MVString::Empty(arquivo) || !QFileInfo(arquivo).isFile()) {
        MVWindows::Aviso(this, QStringLiteral("Informe um arquivo existente com a rede de prestadores."));
        FArquivo->setFocus();
        return;
    }
    // A new object for each run: the earlier proposal is destroyed here, even if the new run
    // fails.
    FProposta = std::make_unique<TPropostaMovimentos>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool concluida = false;
    QString falha;
    try {
        concluida = FProposta->Propor(arquivo, FCabecalho->isChecked());
    } catch (const EMVException &erro) {
        // The message is only kept here and shown further down, after the wait cursor has been
        // restored; shown at once, it would appear under the wait cursor.
        falha = erro.message();
    }
    QApplication::restoreOverrideCursor();
    // Three ways to end without a proposal: an exception with a message shows that message;
    // Propor() returning true with Lido() false opens the list of errors; Propor() returning false
    // shows nothing.
    if (!falha.isEmpty() || !concluida || !FProposta->Lido()) {
        if (!falha.isEmpty())
            MVWindows::Aviso(this, falha);
        else if (concluida)
            TQBFWFrmImportaErro::Mostrar(this, FProposta->GetErros(),
                                         QStringLiteral("O arquivo tem erros; nenhum movimento foi proposto."), arquivo);
        // Comes after GetErros() has been used, since the errors belong to the proposal. With
        // FProposta null, Mostrar() empties the grid and Gravar() has nothing to store.
        FProposta.reset();
    }
    Mostrar();
}

void TfrmPropostaMovimentos::Mostrar()
{
    // Without a proposal the list is empty, and the same code below then clears the grid and
    // disables the button.
    const QList<TMovimentoProposto> movimentos = FProposta ? FProposta->Movimentos() : QList<TMovimentoProposto>();
    // Going through zero rows deletes the items of the former proposal before the new rows are
    // made.
    FGrade->setRowCount(0);
    FGrade->setRowCount(static_cast<int>(movimentos.size()));
    for (int i = 0; i < movimentos.size(); ++i) {
        const TMovimentoProposto &m = movimentos.at(i);
        // The order of the cells must match the header labels set in the constructor. The changes
        // of one movement are joined in the last column, so two changes read as "x; y".
        const QStringList celulas{TRemessaTextos::TipoMovimento(m.Tipo), m.CNPJCPF, m.CNES,
                                  QString::number(m.Municipio_ID), m.RazaoSocial, m.Mudancas.join(QStringLiteral("; "))};
        for (int c = 0; c < celulas.size(); ++c)
            FGrade->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    FGrade->resizeColumnsToContents();
    // Each arg() fills the lowest marker still left, so the order of the calls I, A, E, V has to
    // follow the order of the words in the text.
    FResumo->setText(FProposta ? QStringLiteral("%1 inclusão(ões), %2 alteração(ões), %3 exclusão(ões), %4 "
                                                "vinculação(ões).")
                                     .arg(FProposta->Quantidade(QStringLiteral("I")))
                                     .arg(FProposta->Quantidade(QStringLiteral("A")))
                                     .arg(FProposta->Quantidade(QStringLiteral("E")))
                                     .arg(FProposta->Quantidade(QStringLiteral("V")))
                               : QString());
    FBtnGravar->setEnabled(!movimentos.isEmpty());
}

void TfrmPropostaMovimentos::Gravar()
{
    // Gravar() is public and can be called without the button, so it does not rely on the button
    // being disabled.
    if (!FProposta || FProposta->Movimentos().isEmpty())
        return;
    // The competence is read when storing, not when proposing: the movements go to the one that is
    // current at this moment.
    const int competencia
        = MVString::ToInteger(TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")));
    // Answering no keeps the proposal and the grid, so the user can still store it later.
    if (!MVWindows::Pergunta(this,
                             QStringLiteral("Gravar os %1 movimentos propostos na competência atual? Eles poderão ser "
                                            "revistos e validados como os demais.")
                                 .arg(FProposta->Movimentos().size()),
                             QStringLiteral("Gravar Movimentos")))
        return;
    try {
        const int gravados = FProposta->Gravar(competencia);
        MVWindows::MessageBox(this, QStringLiteral("%1 movimento(s) gravado(s) na competência.").arg(gravados),
                              QStringLiteral("Movimentos gravados"), QMessageBox::Information);
        // Dropping the proposal after a successful store keeps a second click from storing the
        // same movements again. An EMVException from Gravar() skips this line, so the proposal
        // stays listed for another try.
        FProposta.reset();
        Mostrar();
    } catch (const EMVException &erro) {
        MVWindows::ErroSalvarDados(this, erro.message());
    }
}
