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
    // Whatever fails, neither the file nor its signature stays behind.
    struct TRemoveUnlessKept
    {
        QString File, Signature;
        bool Keep = false;
        ~TRemoveUnlessKept()
        {
            if (!Keep) {
                QFile::remove(File);
                QFile::remove(Signature);
            }
        }
    } cleanup{target, signaturePath};
    FDownload.Get(url + QStringLiteral(".sig"), signaturePath);
    FDownload.Get(url, target);
    if (!FSignature.VerifyFile(target, signaturePath))
        throw EMVNetError(Refused(QFileInfo(target).fileName()));
    // The signature stays beside the file: it is checked again before every start.
    cleanup.Keep = true;
}
