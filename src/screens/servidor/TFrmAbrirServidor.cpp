/*
 * Collects the address and login of a Firebird database, checks them and leaves the login set in
 * TMVFWDBServerLogin for the opening that follows. The connection test and the OK button share the
 * same steps: Falta() names the first problem, and AplicarLogin() stores the login once there is
 * none. That login lives outside the dialog, so the constructor records the earlier values and
 * reject() puts them back, even after a test has replaced them.
 */
#include "TFrmAbrirServidor.h"

#include "base/MVWindows.h"
#include "base/TMVFrmAguarde.h"
#include "security/TMVSecretStore.h"

#include <TMVFWDBLocation.h>
#include <TMVFWDBServerLogin.h>
#include <TQBFWMain.h>

#include <QApplication>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAbrirServidor::TFrmAbrirServidor(TQBFWMain &main, QWidget *parent)
    : TMVfrmDialog(parent), FMain(main), FUsuarioAntes(TMVFWDBServerLogin::ConfiguredUserName()),
      FSenhaAntes(TMVFWDBServerLogin::StoredPassword())
{
    // Registers the waiting function before this dialog can start a connection. Nothing here
    // removes it when the dialog closes.
    InstalarEspera();
    setWindowTitle(QStringLiteral("Abrir do Servidor"));
    setObjectName(QStringLiteral("frmAbrirServidor"));
    auto *explicacao = new QLabel(
        QStringLiteral("Informe o banco de dados em um servidor Firebird do escritório: o servidor, a porta (vazia "
                       "para a padrão, 3050), o caminho do arquivo no servidor ou o seu apelido, e o usuário e a "
                       "senha do servidor."),
        this);
    explicacao->setWordWrap(true);
    ClientLayout()->addWidget(explicacao);

    auto *form = new QFormLayout();
    FServidor = new QLineEdit(this);
    FServidor->setObjectName(QStringLiteral("edtServidor"));
    FPorta = new QLineEdit(this);
    FPorta->setObjectName(QStringLiteral("edtPorta"));
    FPorta->setValidator(new QIntValidator(1, 65535, FPorta));
    FPorta->setPlaceholderText(QStringLiteral("3050"));
    FPorta->setMaximumWidth(90);
    FBanco = new QLineEdit(this);
    FBanco->setObjectName(QStringLiteral("edtBanco"));
    FBanco->setPlaceholderText(QStringLiteral("/dados/lumo.rpsd ou apelido"));
    FUsuario = new QLineEdit(this);
    FUsuario->setObjectName(QStringLiteral("edtUsuario"));
    FSenha = new QLineEdit(this);
    FSenha->setObjectName(QStringLiteral("edtSenha"));
    FSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Servidor:"), FServidor);
    form->addRow(QStringLiteral("&Porta:"), FPorta);
    form->addRow(QStringLiteral("&Banco de dados:"), FBanco);
    form->addRow(QStringLiteral("&Usuário:"), FUsuario);
    form->addRow(QStringLiteral("S&enha:"), FSenha);
    ClientLayout()->addLayout(form);

    FResultado = new QLabel(this);
    FResultado->setObjectName(QStringLiteral("lblResultado"));
    FResultado->setWordWrap(true);
    FResultado->setMinimumHeight(48);
    ClientLayout()->addWidget(FResultado);

    FTestar = new QPushButton(QStringLiteral("&Testar Conexão"), this);
    FTestar->setObjectName(QStringLiteral("btnTestar"));
    ButtonLayout()->insertWidget(0, FTestar);
    BtnOK()->setText(QStringLiteral("&Abrir"));
    connect(FTestar, &QPushButton::clicked, this, &TFrmAbrirServidor::Testar);
    Preencher();
    setMinimumWidth(520);
}

void TFrmAbrirServidor::Preencher()
{
    // The address fields are filled only when the database now open is a remote one; otherwise
    // they stay empty.
    const TMVFWDBLocation atual = TMVFWDBLocation::Parse(TQBFWMain::CurrentDatabase());
    if (atual.IsRemote()) {
        FServidor->setText(atual.Host());
        // A port of 0 stands for none given, so the field stays blank and shows the 3050
        // placeholder.
        if (atual.Port())
            FPorta->setText(QString::number(atual.Port()));
        FBanco->setText(atual.Path());
    }
    FUsuario->setText(TMVFWDBServerLogin::ConfiguredUserName().isEmpty()
                          ? QString::fromLatin1(TMVFWDBServerLogin::DefaultUserName)
                          : TMVFWDBServerLogin::ConfiguredUserName());
    // The stored password is not put in the field; the placeholder only tells the user that a
    // blank field will use it.
    if (!FSenhaAntes.isEmpty())
        FSenha->setPlaceholderText(QStringLiteral("(senha guardada)"));
}

QString TFrmAbrirServidor::Endereco() const
{
    // Server srv, port 3051 and alias lumo give srv/3051:lumo; with a blank port the result is
    // srv:lumo. Spaces around each part are dropped.
    const QString porta = FPorta->text().trimmed();
    return FServidor->text().trimmed() + (porta.isEmpty() ? QString() : QLatin1Char('/') + porta) + QLatin1Char(':')
           + FBanco->text().trimmed();
}

QString TFrmAbrirServidor::Resultado() const
{
    return FResultado->text();
}

QString TFrmAbrirServidor::Falta() const
{
    if (FServidor->text().trimmed().isEmpty())
        return QStringLiteral("Informe o servidor.");
    if (FBanco->text().trimmed().isEmpty())
        return QStringLiteral("Informe o banco de dados no servidor (o caminho do arquivo ou o apelido).");
    // Runs after the server and the database are known to be filled, so a refusal here can be put
    // down to the server name or the port.
    if (!TMVFWDBLocation::IsServer(Endereco()))
        return QStringLiteral("O nome do servidor ou a porta não são válidos.");
    if (FUsuario->text().trimmed().isEmpty())
        return QStringLiteral("Informe o usuário do servidor.");
    return QString();
}

void TFrmAbrirServidor::AplicarLogin()
{
    TMVFWDBServerLogin::SetUserName(FUsuario->text().trimmed());
    // A blank field keeps the stored password.
    if (!FSenha->text().isEmpty())
        TMVFWDBServerLogin::SetStoredPassword(TMVSecretStore::Application().Protect(FSenha->text()));
}

void TFrmAbrirServidor::Testar()
{
    const QString falta = Falta();
    if (!falta.isEmpty()) {
        FResultado->setText(falta);
        return;
    }
    // TestarConexao() receives only the address, so the typed login has to be set beforehand.
    AplicarLogin();
    FResultado->setText(QStringLiteral("Conectando..."));
    const TQBFWOutcome outcome = FMain.TestarConexao(Endereco());
    FResultado->setText(outcome.Message);
}

void TFrmAbrirServidor::InstalarEspera()
{
    // The lambda captures nothing from the dialog, so it can still be called after the dialog is
    // gone. The active window is looked up at the time of each wait.
    TQBFWMain::SetEsperaServidor([](const QString &texto, const TQBFWMain::TTrabalhoEspera &trabalho) {
        TMVFrmAguarde::Executar(QApplication::activeWindow(), texto, trabalho);
    });
}

void TFrmAbrirServidor::accept()
{
    const QString falta = Falta();
    if (!falta.isEmpty()) {
        MVWindows::Aviso(this, falta);
        return;
    }
    // The login is stored before the dialog closes, so it is already in place when the caller sees
    // the OK result.
    AplicarLogin();
    TMVfrmDialog::accept();
}

void TFrmAbrirServidor::reject()
{
    TMVFWDBServerLogin::SetUserName(FUsuarioAntes);
    // Goes back exactly as StoredPassword() returned it, without Protect(), which AplicarLogin()
    // applies to newly typed text only.
    TMVFWDBServerLogin::SetStoredPassword(FSenhaAntes);
    TMVfrmDialog::reject();
}
