/*
 * Shows a text file read-only and points at one of its lines. Mostrar is the usual way in: it
 * loads the file, selects the line and opens the window modally, or shows the load error instead.
 * Line numbers start at 1 for callers and at 0 for the text blocks, and LinhaAtual and IrParaLinha
 * convert between the two.
 */
#include "TFrmVisualizarArquivo.h"

#include "base/MVWindows.h"

#include <EMVException.h>
#include <text/TMVTextFile.h>

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TFrmVisualizarArquivo::TFrmVisualizarArquivo(QWidget *parent)
    : TMVfrmForm(parent)
{
    setObjectName(QStringLiteral("FrmVisualizarArquivo"));
    SetKeyEnter(false);
    SetKeyArrow(false);
    auto *root = new QVBoxLayout(this);
    FTexto = new QPlainTextEdit(this);
    FTexto->setObjectName(QStringLiteral("memArquivo"));
    FTexto->setReadOnly(true);
    FTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
    FTexto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Has to follow setReadOnly, which resets these flags. Keyboard selection lets the arrow keys
    // move the cursor, and with it the line label.
    FTexto->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    FLblLinha = new QLabel(this);
    FLblLinha->setObjectName(QStringLiteral("lblLinha"));
    root->addWidget(FTexto, 1);
    root->addWidget(FLblLinha);
    connect(FTexto, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { FLblLinha->setText(QStringLiteral("Linha: ") + QString::number(LinhaAtual())); });
    resize(900, 560);
}

bool TFrmVisualizarArquivo::Carregar(const QString &fileName)
{
    FErro.clear();
    setWindowTitle(fileName);
    TMVTextFile arquivo(fileName);
    // Blank lines must stay, or each one dropped would shift the later lines away from the numbers
    // in the error list.
    arquivo.SetSkipBlankLines(false);
    QStringList linhas;
    try {
        if (!arquivo.Open()) {
            FErro = arquivo.ErrorMessage();
            return false;
        }
        QString linha;
        while (!arquivo.Eof()) {
            arquivo.ReadLine(linha);
            linhas.append(linha);
        }
    } catch (const EMVException &e) {
        FErro = e.message();
        return false;
    }
    // Set only once the whole file is read, so a failure halfway leaves the previous text in
    // place.
    FTexto->setPlainText(linhas.join(QLatin1Char('\n')));
    return true;
}

int TFrmVisualizarArquivo::LinhaAtual() const
{
    return FTexto->textCursor().blockNumber() + 1;
}

void TFrmVisualizarArquivo::IrParaLinha(int linha)
{
    const QTextBlock bloco = FTexto->document()->findBlockByNumber(qMax(0, linha - 1));
    QTextCursor cursor(bloco);
    if (linha > 0)
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    FTexto->setTextCursor(cursor);
    FTexto->centerCursor();
}

void TFrmVisualizarArquivo::Mostrar(QWidget *parent, const QString &fileName, int linha)
{
    auto *janela = new TFrmVisualizarArquivo(parent);
    if (!janela->Carregar(fileName)) {
        MVWindows::MessageBox(parent, janela->Erro(), QStringLiteral("Não foi possível abrir o arquivo"),
                              QMessageBox::Warning);
        // The window was never shown, so it is deleted here instead of staying with its parent.
        delete janela;
        return;
    }
    janela->IrParaLinha(linha);
    MVWindows::ExecModal(janela);
}
