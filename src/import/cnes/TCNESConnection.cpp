#include "TCNESConnection.h"

#include "EMVException.h"
#include "LumoDbTemplates.h"
#include "MVEnvironment.h"
#include "TMVFWDBConnection.h"
#include "TMVFWFBEngine.h"
#include "TMVSafeFileWriter.h"
#include "TQBFWAppDBConnector.h"
#include "TQBFWAppFolder.h"
#include "Tdmdb2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TCNESConnection::FilePath()
{
    return TQBFWAppFolder::FilePath(QString::fromLatin1(FileName));
}

TQBFWOutcome TCNESConnection::ConectarCNES()
{
    return ConectarCNES(FilePath());
}

TQBFWOutcome TCNESConnection::CriarArquivoSeAusente(const QString &path)
{
    if (QFileInfo::exists(path))
        return TQBFWOutcome::Success();
    const auto falha = [&](const QString &motivo) {
        return TQBFWOutcome::Failure(TituloNaoEncontrado(),
            MensagemNaoEncontrado() + MVEnvironment::NewLine(2) + QStringLiteral("Arquivo: ") + path
                + MVEnvironment::NewLine() + motivo);
    };
    LumoInitDbTemplates();
    QFile modelo(LumoCnesTemplatePath());
    if (!modelo.open(QIODevice::ReadOnly))
        return falha(modelo.errorString());
    const QFileInfo destino(path);
    if (!QDir().mkpath(destino.absolutePath()))
        return falha(QStringLiteral("Não foi possível criar a pasta ") + destino.absolutePath());
    // Written under a temporary name and renamed: a cut-short copy never
    // carries the register's name (every write and the sync are checked, a
    // full disk included), and the rename never replaces a file that another
    // instance made meanwhile.
    try {
        TMVSafeFileWriter copia(destino.absoluteFilePath());
        copia.Write(modelo.readAll());
        copia.Finish();
        QFile::setPermissions(copia.TemporaryFileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        copia.CommitNew();
    } catch (const EMVException &e) {
        return falha(e.message());
    }
    return TQBFWOutcome::Success();
}

TQBFWOutcome TCNESConnection::ConectarCNES(const QString &path)
{
    const QString arquivo = QFileInfo(path).absoluteFilePath();
    const TQBFWOutcome criado = CriarArquivoSeAusente(arquivo);
    if (!criado.Ok)
        return criado;
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    try {
        TMVFWFBEngine::CheckFolder();
        registry.AddConnection(
            QString::fromLatin1(ConnectionName), TQBFWAppDBConnector::Description(arquivo));
        registry.Connect(QString::fromLatin1(ConnectionName));
    } catch (const EMVException &e) {
        return TQBFWOutcome::Failure(QStringLiteral("Atenção"),
            QStringLiteral("Não foi possível conectar o Banco de Dados \"") + arquivo
                + MVEnvironment::NewLine() + e.message());
    }
    // A file made from the template gets its version record here, an older
    // one the column of the manual rows; both steps are harmless when done.
    Tdmdb2().CNESDatabaseUpdate();
    return TQBFWOutcome::Success();
}

QSqlDatabase TCNESConnection::Database()
{
    return TMVFWDBConnection::GetInstance().GetConnection(QString::fromLatin1(ConnectionName));
}

bool TCNESConnection::IsConnected()
{
    return TMVFWDBConnection::GetInstance().IsConnected(QString::fromLatin1(ConnectionName));
}

void TCNESConnection::Desconectar()
{
    TMVFWDBConnection::GetInstance().Disconnect(QString::fromLatin1(ConnectionName));
}
