/*
 * Builds a fixed-size window with the product's identification and two side actions: a report on
 * the system and the support page. VersionLine() and SystemInformation() are static and assemble
 * their texts from the running program at each call, so other code can use them without opening
 * the window. The only state is FSupportAddress, which is read when the support button is clicked;
 * the caller may therefore set it at any time before that.
 */
#include "TFrmSobre.h"

#include <TMVFWFBEngine.h>
#include <TQBFWAppFolder.h>
#include <TQBFWMain.h>
#include <curl/curl.h>
#include <libxml/xmlversion.h>

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <TMVApplication.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

TFrmSobre::TFrmSobre(QWidget *parent)
    : TMVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Sobre o ") + TMVApplication::GetInstance().ProductName());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 20, 20, 14);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(MVIcons::Pixmap(QStringLiteral("aplicativo"), 64));
    icon->setFixedSize(64, 64);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);

    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(VersionLine(), this);
    name->setObjectName(QStringLiteral("lblVersao"));
    QFont bold = name->font();
    bold.setBold(true);
    // The size is relative to the label's own font, so the heading keeps its proportion: 10 points
    // become 12.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    auto *notice = new QLabel(QStringLiteral("Copyright © MERIDOV. Todos os direitos reservados.\n"
                                             "Este programa é protegido pelas leis de direitos autorais.\n"
                                             "A reprodução ou distribuição não autorizada deste programa, "
                                             "ou de qualquer parte dele, é proibida."),
                              this);
    notice->setWordWrap(true);
    texts->addWidget(name);
    texts->addSpacing(8);
    texts->addWidget(notice);
    // The stretch takes the spare height, which keeps the name and the notice at the top, level
    // with the icon.
    texts->addStretch(1);
    top->addLayout(texts, 1);
    root->addLayout(top, 1);

    auto *buttons = new QHBoxLayout;
    auto *info = new QPushButton(QStringLiteral("&Inf. do Sistema..."), this);
    info->setObjectName(QStringLiteral("btnInfoSistema"));
    auto *support = new QPushButton(QStringLiteral("&Suporte Técnico..."), this);
    support->setObjectName(QStringLiteral("btnSuporte"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Enter closes the window through this button.
    ok->setDefault(true);
    buttons->addWidget(info);
    buttons->addWidget(support);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &TFrmSobre::ShowSystemInformation);
    connect(support, &QPushButton::clicked, this, &TFrmSobre::OpenSupport);
    // The window cannot be resized, so a longer notice has to fit, wrapped, in this space or the
    // size must grow with it.
    setFixedSize(520, 240);
}

QString TFrmSobre::VersionLine()
{
    // WordSize is the pointer size the program was built for, not that of the system: a 32-bit
    // build on a 64-bit system says "32-bit". The result has the form "product (version 64-bit)".
    const QString bits = QString::number(QSysInfo::WordSize) + QStringLiteral("-bit");
    return TMVApplication::GetInstance().ProductName() + QStringLiteral(" (") + QApplication::applicationVersion()
           + QLatin1Char(' ') + bits + QLatin1Char(')');
}

// One "label: value" pair per line. The versions of Qt and libcurl are asked of the libraries
// loaded at run time, while that of libxml2 is a macro fixed by the headers at build time, so it
// can differ from the library in use. The architecture is that of the processor, which need not
// agree with the bits in VersionLine().
QString TFrmSobre::SystemInformation()
{
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("Sistema operacional: ") + QSysInfo::prettyProductName() + nl
           + QStringLiteral("Núcleo: ") + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + nl
           + QStringLiteral("Arquitetura: ") + QSysInfo::currentCpuArchitecture() + nl
           + QStringLiteral("Computador: ") + QSysInfo::machineHostName() + nl
           + QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()) + nl
           + QStringLiteral("Firebird (cliente): ") + TMVFWFBEngine::ClientVersion() + nl
           + QStringLiteral("libxml2: ") + QStringLiteral(LIBXML_DOTTED_VERSION) + nl
           + QStringLiteral("libcurl: ") + QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version) + nl
           + QStringLiteral("Idioma do sistema: ") + QLocale::system().name() + nl
           + QStringLiteral("Arquivo de trabalho: ") + QDir::toNativeSeparators(TQBFWMain::CurrentDatabase()) + nl
           + QStringLiteral("Pasta do aplicativo: ") + QDir::toNativeSeparators(TQBFWAppFolder::Path());
}

void TFrmSobre::ShowSystemInformation()
{
    // A window whose text the user can select and copy for the support.
    QDialog janela(this);
    janela.setObjectName(QStringLiteral("frmInfoSistema"));
    janela.setWindowTitle(QStringLiteral("Informações do Sistema"));
    auto *layout = new QVBoxLayout(&janela);
    auto *texto = new QPlainTextEdit(SystemInformation(), &janela);
    texto->setObjectName(QStringLiteral("edInformacoes"));
    // Read-only still allows selecting and copying with the keyboard or the mouse.
    texto->setReadOnly(true);
    layout->addWidget(texto);
    auto *botoes = new QHBoxLayout;
    auto *copiar = new QPushButton(QStringLiteral("&Copiar"), &janela);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &janela);
    ok->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(copiar);
    botoes->addWidget(ok);
    layout->addLayout(botoes);
    // Copies the whole text whatever is selected. It comes from the text box, whose toPlainText()
    // ends lines with "\n", so the clipboard does not receive the "\r\n" of SystemInformation().
    // The box is the connection's context, so the captured pointer is not used after it is
    // destroyed.
    connect(copiar, &QPushButton::clicked, texto, [texto] { QGuiApplication::clipboard()->setText(texto->toPlainText()); });
    connect(ok, &QPushButton::clicked, &janela, &QDialog::accept);
    janela.resize(560, 320);
    // The window is a local variable and its widgets are its children, so this call has to last
    // until the user closes it; at the end of the method all of them are destroyed.
    MVWindows::ExecModal(&janela, QStringLiteral("form"));
}

void TFrmSobre::OpenSupport()
{
    // The last text is a fragment that names what is being opened; it needs its preposition, as in
    // "do suporte técnico".
    MVWindows::AbrirNoDesktop(this, FSupportAddress, QStringLiteral("do suporte técnico"));
}
