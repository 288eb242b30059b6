/*
 * Offers the choice to generate the XML file without validation, next to a warning about what that
 * means. Mostrar and Ler move the choice between the check box and the shared options as "S" or
 * "N". The warning is composed once, when the page is built, with the company's name filled in.
 */
#include "TQBFWFrmOpcaoValida.h"

#include <MVString.h>
#include <TMVApplication.h>
#include <base/MVIcons.h>
#include <opcao/TOpcoesEdicao.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TQBFWFrmOpcaoValida::TQBFWFrmOpcaoValida(TOpcoesEdicao &edicao, QWidget *parent)
    : QWidget(parent), FEdicao(edicao)
{
    auto *layout = new QVBoxLayout(this);
    FCkGerarSemValidar =
        new QCheckBox(QStringLiteral("Não validar informações durante a geração do arquivo XML"), this);
    FCkGerarSemValidar->setObjectName(QStringLiteral("ckGerarSemValidar"));
    layout->addWidget(FCkGerarSemValidar);

    auto *aviso = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(MVIcons::Pixmap(QStringLiteral("aviso"), 32));
    // Keeps the icon level with the first line of the warning, which wraps over several.
    icone->setAlignment(Qt::AlignTop);
    FLblAviso = new QLabel(Aviso(TMVApplication::GetInstance().CompanyName()), this);
    FLblAviso->setObjectName(QStringLiteral("lblAviso"));
    // Set explicitly so that the bold and line-break tags are rendered without relying on Qt's
    // guess at the format.
    FLblAviso->setTextFormat(Qt::RichText);
    FLblAviso->setWordWrap(true);
    FLblAviso->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    aviso->addWidget(icone);
    // The stretch gives the text all the width the icon leaves.
    aviso->addWidget(FLblAviso, 1);
    layout->addLayout(aviso);
    layout->addStretch(1);
}

QString TQBFWFrmOpcaoValida::Aviso(const QString &empresa)
{
    QString texto = QStringLiteral(
        "Esta opção permite gerar o arquivo XML para a ANS <b>sem validar</b>.<br><br>Ao marcar esta opção, a "
        "inteligência do validador  será desabilitada, e os erros se existirem serão reportados diretamente pela "
        "ANS.<br><br> O uso desta opção isenta a <b>%COMPANYNAME%</b> de qualquer conformidade legal, ficando por "
        "conta e risco da Operadora a correção dos erros.<br><br>Frisamos que o suporte para quem utiliza esta "
        "opção será restrito, pois os erros e entendimentos passam a ser entre ANS e Operadora.");
    // Only the name is escaped, not the template, whose tags must work. A company called "A & B"
    // therefore shows its ampersand instead of having it read as HTML.
    return texto.replace(QStringLiteral("%COMPANYNAME%"), empresa.toHtmlEscaped());
}

void TQBFWFrmOpcaoValida::Mostrar()
{
    // Trimmed first, so a value padded with blanks still ticks the box.
    FCkGerarSemValidar->setChecked(MVString::Equals(FEdicao.Opcao().Gerar_XML_Sem_Validar().trimmed(),
                                                    QStringLiteral("S"), true));
}

void TQBFWFrmOpcaoValida::Ler()
{
    // Writes a definite answer: an option that was empty before becomes "N" when the box is left
    // unticked.
    FEdicao.Opcao().SetGerar_XML_Sem_Validar(FCkGerarSemValidar->isChecked() ? QStringLiteral("S")
                                                                              : QStringLiteral("N"));
}
