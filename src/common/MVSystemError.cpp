/*
 * Maps errno values to sentences: Text asks DiskFull first, then looks the number up in a switch,
 * and falls back on strerror for the rest. Nothing here reads errno itself, so a caller has to
 * save it right after the failed call, before another call changes it.
 */
#include "MVSystemError.h"

#include <cerrno>
#include <cstring>

bool MVSystemError::DiskFull(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT;
}

QString MVSystemError::Text(int errorNumber)
{
    // Tested ahead of the switch so that DiskFull alone defines a full disk; its two codes
    // therefore have no case below.
    if (DiskFull(errorNumber))
        return QStringLiteral("O disco está cheio: não há espaço livre para gravar o arquivo. "
                              "Libere espaço no disco ou escolha outra pasta.");
    switch (errorNumber) {
    case EROFS:
        return QStringLiteral("O disco ou a pasta permite somente leitura.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Permissão negada: o usuário não tem acesso a este arquivo ou pasta.");
    case ENOENT:
        return QStringLiteral("O arquivo ou a pasta não existe.");
    case ENOTDIR:
        return QStringLiteral("Uma parte do caminho informado não é uma pasta.");
    case EISDIR:
        return QStringLiteral("O caminho informado é uma pasta, não um arquivo.");
    case EEXIST:
        return QStringLiteral("Já existe um arquivo com este nome.");
    case EIO:
        return QStringLiteral("Erro de leitura ou gravação no disco (o disco pode estar com defeito ou "
                              "ter sido desconectado).");
    case EFBIG:
        return QStringLiteral("O arquivo ultrapassou o tamanho máximo permitido.");
    case ENAMETOOLONG:
        return QStringLiteral("O nome do arquivo ou da pasta é longo demais.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Há arquivos abertos demais no sistema.");
    case ENOMEM:
        return QStringLiteral("Memória insuficiente.");
    default:
        break;
    }
    // The number goes in first because it cannot contain a "%" marker that the second arg() would
    // replace. The system text is copied into a QString at once, since strerror may reuse its
    // buffer.
    return QStringLiteral("Erro do sistema operacional (%1): %2")
        .arg(errorNumber)
        .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
}
