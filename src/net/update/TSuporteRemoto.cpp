/*
 * Finds, downloads, checks and starts the remote-support program. Its file name and address come
 * from the OPTIONS section of the ini file, which Setting reads again on each call. Baixar leaves
 * a ".sig" file beside the program, and AssinaturaValida later verifies the program against it.
 */
#include "TSuporteRemoto.h"

#include "EMVNetError.h"
#include "TMVFWCurl.h"
#include "TMVFWDownload.h"
#include "TMVFWSignature.h"
#include "TMVFWSignedDownload.h"
#include "TMVIniFile.h"
#include "TQBFWAppFolder.h"
#include "lib/TLUMOEnderecos.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
QString Setting(const char *key)
{
    const QString arquivo = TLUMOEnderecos::ArquivoIni();
    // Without an ini file each setting reads as empty: CaminhoPadrao then falls back to its
    // default name, and Baixar raises an error.
    if (!QFileInfo(arquivo).isFile())
        return QString();
    return TMVIniFile(arquivo).ReadString(QStringLiteral("OPTIONS"), QString::fromLatin1(key), QString()).trimmed();
}
} // namespace

QString TSuporteRemoto::CaminhoPadrao()
{
    const QString nome = Setting("SUPORTEREMOTOARQUIVO");
    return TQBFWAppFolder::FilePath(nome.isEmpty() ? QStringLiteral("ZUdeviz") : nome);
}

QString TSuporteRemoto::EnderecoDownload()
{
    return Setting("SUPORTEREMOTOURL");
}

void TSuporteRemoto::Baixar(const QString &caminho, const TMVFWProxy &proxy, const TMVFWTransferLimits &limites)
{
    const QString endereco = EnderecoDownload();
    if (endereco.isEmpty())
        throw EMVNetError(QStringLiteral("Ocorreu um erro durante o download: o endereço do aplicativo de acesso "
                                         "remoto não está configurado."));
    TMVFWDownload download;
    download.SetProxy(proxy);
    download.SetLimits(limites);
    download.SetExtraCAFile(TMVFWCurl::ExtraCAFileSetting());
    const TMVFWSignature assinatura;
    // TMVFWSignedDownload keeps references to both objects, so they are named locals that outlive
    // it.
    TMVFWSignedDownload(download, assinatura).Get(endereco, caminho);
}

bool TSuporteRemoto::AssinaturaValida(const QString &caminho)
{
    return TMVFWSignature().VerifyFile(caminho, caminho + QStringLiteral(".sig"));
}

void TSuporteRemoto::Iniciar(const QString &caminho)
{
    QFile arquivo(caminho);
    // The bits are added to those the file has, since a downloaded file is not normally
    // executable.
    arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    // Started detached, so the program keeps running after this one closes.
    if (!QProcess::startDetached(caminho, {}, QFileInfo(caminho).absolutePath()))
        throw EMVException(QStringLiteral("Não foi possível iniciar o aplicativo de acesso remoto ") + caminho + '.');
}
