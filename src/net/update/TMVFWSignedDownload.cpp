#include "TMVFWSignedDownload.h"

#include "EMVNetError.h"

#include <QFile>
#include <QFileInfo>

QString TMVFWSignedDownload::Refused(const QString &fileName)
{
    return QStringLiteral("O arquivo ") + fileName
           + QStringLiteral(" não tem uma assinatura digital válida do fabricante e foi excluído.");
}

void TMVFWSignedDownload::Get(const QString &url, const QString &target)
{
    const QString signaturePath = target + QStringLiteral(".sig");
    struct TRemoveSignature
    {
        QString Path;
        ~TRemoveSignature() { QFile::remove(Path); }
    } removeSignature{signaturePath};
    FDownload.Get(url + QStringLiteral(".sig"), signaturePath);
    FDownload.Get(url, target);
    if (!FSignature.VerifyFile(target, signaturePath)) {
        QFile::remove(target);
        throw EMVNetError(Refused(QFileInfo(target).fileName()));
    }
}
