/*
 * Builds a wizard whose titles, link and optional checkbox come from a TTextos, while a subclass
 * decides which files are acceptable and what the deletion warning says. The constructor makes the
 * pages once; after that the widgets themselves hold the user's choices. VerificarPagina asks
 * VerificarArquivo before the file page may be left, and AoMostrarPagina derives the warning from
 * the checkbox when the last page appears.
 */
#include "TFrmImportaCadastro.h"

#include "base/MVCampos.h"
#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmImportaCadastro::TFrmImportaCadastro(const TTextos &textos, QWidget *parent)
    : TFrmImportaWizard(textos.Caption, textos.Icone, parent), FTextos(textos)
{
    // The pages go in the order of TPagina, because VerificarPagina and AoMostrarPagina compare
    // the page number with those values; a page inserted here needs its place in the enum too.
    AdicionarPagina(QStringLiteral("Bem Vindo"), textos.DescricaoBemVindo, MontarBemVindo(textos), FRbCSV);
    AdicionarPagina(QStringLiteral("Selecionar Arquivo"),
                    QStringLiteral("Selecione o nome e o local onde encontra-se o arquivo"), MontarArquivo(textos),
                    FEdArquivo);
    AdicionarPagina(QStringLiteral("Concluir"), QStringLiteral("Clique no botão Concluir para iniciar o processo"),
                    MontarConcluir());
}

QWidget *TFrmImportaCadastro::MontarBemVindo(const TTextos &textos)
{
    auto *pagina = new QWidget(this);
    auto *grade = new QGridLayout(pagina);
    grade->setContentsMargins(24, 16, 24, 16);
    FRbCSV = new QRadioButton(QStringLiteral("Arquivo Texto Delimitado (.csv)"), pagina);
    FRbCSV->setObjectName(QStringLiteral("rbCSV"));
    FRbCSV->setChecked(true);
    // Copied into an int because the link's callback runs after this call has ended, when the
    // textos reference may no longer be valid.
    const int url = textos.UrlLayout;
    QLabel *layout = CriarLink(pagina, QStringLiteral("Exibir Layout do arquivo de Importação "),
                               [this, url] { AbrirEnderecoWeb(this, url); });
    layout->setObjectName(QStringLiteral("lnkLayout"));
    grade->addWidget(FRbCSV, 0, 0);
    grade->addWidget(layout, 0, 1);
    // The stretch goes to an empty column and an empty row, which keeps the option and its link
    // together at the top left as the window grows.
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(1, 1);
    return pagina;
}

QWidget *TFrmImportaCadastro::MontarArquivo(const TTextos &textos)
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(24, 16, 24, 16);
    FEdArquivo = new QLineEdit(pagina);
    FEdArquivo->setObjectName(QStringLiteral("edArquivo"));
    auto *rotulo = new QLabel(QStringLiteral("&Nome do Arquivo"), pagina);
    rotulo->setBuddy(FEdArquivo);
    FBtnProcurar = MVCampos::BotaoProcurarArquivo(pagina, QStringLiteral("Procurar"));
    auto *linha = MVCampos::LinhaComBotao(FEdArquivo, FBtnProcurar);
    FCbCabecalho = new QCheckBox(QStringLiteral("Primeira Linha Cabeçalho"), pagina);
    FCbCabecalho->setObjectName(QStringLiteral("cbCabecalho"));
    layout->addWidget(rotulo);
    layout->addLayout(linha);
    layout->addSpacing(8);
    layout->addWidget(FCbCabecalho);
    // With an empty text the checkbox is not created and FCbNaoExcluir stays nullptr, so it must
    // be tested before use, as NaoExcluir() does.
    if (!textos.NaoExcluir.isEmpty()) {
        FCbNaoExcluir = new QCheckBox(textos.NaoExcluir, pagina);
        FCbNaoExcluir->setObjectName(QStringLiteral("cbNaoExcluir"));
        layout->addWidget(FCbNaoExcluir);
    }
    layout->addStretch(1);
    connect(FBtnProcurar, &QToolButton::clicked, this, &TFrmImportaCadastro::Procurar);
    return pagina;
}

QWidget *TFrmImportaCadastro::MontarConcluir()
{
    auto *conteudo = new QWidget(this);
    auto *layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(24, 12, 24, 4);
    FLblAvisoExclusao = new QLabel(conteudo);
    FLblAvisoExclusao->setObjectName(QStringLiteral("lblAvisoExclusao"));
    QFont negrito = FLblAvisoExclusao->font();
    negrito.setBold(true);
    FLblAvisoExclusao->setFont(negrito);
    FLblAvisoExclusao->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Hidden until AoMostrarPagina has a text for it, since the option that decides the warning
    // sits on an earlier page.
    FLblAvisoExclusao->setVisible(false);
    auto *clique = new QLabel(QStringLiteral("Clique em Concluir"), conteudo);
    clique->setObjectName(QStringLiteral("lblCliqueConcluir"));
    layout->addWidget(FLblAvisoExclusao);
    layout->addWidget(clique);
    return MontarPaginaConcluir(conteudo);
}

QString TFrmImportaCadastro::Arquivo() const
{
    return FEdArquivo->text().trimmed();
}

// An import without the option counts as not asking to keep anything: the null test gives false
// before the pointer is used.
bool TFrmImportaCadastro::NaoExcluir() const
{
    return FCbNaoExcluir && FCbNaoExcluir->isChecked();
}

// The dialog starts where the field points: "C:/dados/prov.csv" is not a folder, so it opens in
// "C:/dados", while an existing folder "C:/dados" is used as it is. An empty field passes an empty
// folder.
void TFrmImportaCadastro::Procurar()
{
    const QFileInfo atual(Arquivo());
    const QString pasta = Arquivo().isEmpty() ? QString() : (atual.isDir() ? atual.filePath() : atual.absolutePath());
    const QString escolhido = MVWindows::GetOpenFileName(this, FTextos.TituloDialogoArquivo, pasta,
                                                         FTextos.FiltroArquivo);
    // An empty choice leaves the field as it was.
    if (!escolhido.isEmpty())
        FEdArquivo->setText(QDir::toNativeSeparators(escolhido));
}

bool TFrmImportaCadastro::VerificarPagina(int pagina)
{
    if (pagina != pgArquivo)
        return true;
    // The raw text goes to the check, whereas Arquivo() trims it, so an implementation receives
    // any outer spaces. A returned message means refusal; no value lets the page pass.
    if (const auto problema = VerificarArquivo(FEdArquivo->text())) {
        MVWindows::Aviso(this, problema->Texto, problema->Titulo);
        FEdArquivo->setFocus();
        return false;
    }
    return true;
}

void TFrmImportaCadastro::AoMostrarPagina(int pagina)
{
    if (pagina != pgConcluir)
        return;
    // Worked out at each showing, since the checkbox may have changed since the last one. The base
    // AvisoExclusao returns an empty text, which hides the label.
    const QString aviso = AvisoExclusao(NaoExcluir());
    FLblAvisoExclusao->setText(aviso);
    FLblAvisoExclusao->setVisible(!aviso.isEmpty());
}
