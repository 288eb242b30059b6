// "Suporte Remoto" against a download server on 127.0.0.1. This build has
// no signing key built in, so no downloaded tool may ever start: the
// refusal paths are what a window can show here (the accepted signature is
// covered with a test key in tests/net).
#include "TestLumoHome.h"

#include <TLocalPeer.h>
#include <inicio/TFrmSuporteRemoto.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class RemoteSupport : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        QFile ferramenta(FServida.filePath(QStringLiteral("ZUdeviz")));
        ASSERT_TRUE(ferramenta.open(QIODevice::WriteOnly));
        ferramenta.write("#!/bin/sh\ntouch iniciado\n");
        ferramenta.close();
        QFile assinatura(FServida.filePath(QStringLiteral("ZUdeviz.sig")));
        ASSERT_TRUE(assinatura.open(QIODevice::WriteOnly));
        assinatura.write(QByteArray(64, 'x'));
        assinatura.close();
        FServidor = std::make_unique<TLocalPeer>(QStringLiteral("api_server.py"),
                                                 QStringList{QStringLiteral("--pasta"), FServida.path()});
        ASSERT_TRUE(FServidor->Started());
        QFile ini(Home(QStringLiteral("lumo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[OPTIONS]\nSUPORTEREMOTOURL=http://127.0.0.1:%1/arquivos/ZUdeviz\n")
                      .arg(FServidor->Port())
                      .toUtf8());
        ini.close();
        TMVApplication::GetInstance().SetVar(QStringLiteral("nome_arquivo_ini"), Home(QStringLiteral("lumo.ini")));
    }

    QTemporaryDir FServida;
    std::unique_ptr<TLocalPeer> FServidor;
};

} // namespace

TEST_F(RemoteSupport, NothingUnsignedIsKeptOrStarted)
{
    TFrmSuporteRemoto janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString caminho = janela.EdCaminho()->text();
    EXPECT_EQ(caminho, Home(QStringLiteral("ZUdeviz")));

    // "Não": nothing is downloaded and the dialog stays.
    MVWindows::setNextAnswer(QMessageBox::No);
    EXPECT_FALSE(janela.Continuar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_TRUE(MVWindows::ShownMessages().first().Text.startsWith(
        QStringLiteral("O Aplicativo de Acesso Remoto ") + caminho + QStringLiteral(" não foi encontrado.")));
    EXPECT_TRUE(FServidor->Lines(0, 200).isEmpty());

    // "Sim": downloaded, refused and deleted with its signature.
    MVWindows::ClearShownMessages();
    MVWindows::setNextAnswer(QMessageBox::Yes);
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(janela.Continuar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 2);
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Title, QStringLiteral("Erro"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(1).Text.contains(QStringLiteral("assinatura digital válida")))
        << MVWindows::ShownMessages().at(1).Text.toStdString();
    EXPECT_EQ(FServidor->Lines(2).size(), 2);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(QFile::exists(caminho + QStringLiteral(".sig")));
    EXPECT_FALSE(QFile::exists(Home(QStringLiteral("iniciado"))));

    // A file the user already had is refused too, but left where it is.
    QFile existente(caminho);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("#!/bin/sh\n");
    existente.close();
    MVWindows::ClearShownMessages();
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(janela.Continuar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().first().Title, QStringLiteral("Erro"));
    EXPECT_TRUE(QFile::exists(caminho));
}
