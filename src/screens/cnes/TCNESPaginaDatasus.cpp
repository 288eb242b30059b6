/*
 * Checks a CNES code, builds its consultation address and hands it to the desktop's browser. A
 * blank code, an invalid address and a refused launch each end in a notice to the user and false.
 */
#include "TCNESPaginaDatasus.h"

#include "base/MVWindows.h"

#include <lib/TLUMOEnderecos.h>

#include <QDesktopServices>
#include <QUrl>

bool TCNESPaginaDatasus::Abrir(QWidget *parent, const QString &cnes)
{
    if (cnes.trimmed().isEmpty()) {
        MVWindows::Aviso(parent, QStringLiteral("Informe o CNES do estabelecimento a ser consultado."));
        return false;
    }
    const QUrl pagina(TLUMOEnderecos::PaginaCNES(cnes));
    if (!pagina.isValid() || !QDesktopServices::openUrl(pagina)) {
        MVWindows::Aviso(parent, QStringLiteral("Não foi possível abrir a página de consulta do CNES.")
                                     + QStringLiteral("\r\n\r\n") + pagina.toString());
        return false;
    }
    return true;
}
