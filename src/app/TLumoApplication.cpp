/*
 * Catches exceptions at the point where Qt delivers events, turns them into a text and shows it;
 * the event then counts as not handled.
 */
#include "TLumoApplication.h"

#include <base/TMVFrmGlobalError.h>
#include <TMVExplicacaoFalha.h>

#include <exception>

TLumoApplication::TLumoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TLumoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &erro) {
        MostrarErro(TextoDoErro(&erro));
    } catch (...) {
        MostrarErro(TextoDoErro(nullptr));
    }
    return false;
}

QString TLumoApplication::TextoDoErro(const std::exception *erro)
{
    if (!erro)
        return QStringLiteral("Ocorreu um erro inesperado, sem descrição.");
    return TMVExplicacaoFalha::Mensagem(*erro);
}

void TLumoApplication::MostrarErro(const QString &texto)
{
    // An error raised while the window itself is up is not shown again.
    if (FMostrando)
        return;
    FMostrando = true;
    // Failing to show the window is swallowed, so nothing escapes from notify's own handlers and
    // the flag is reset on this path too.
    try {
        TMVFrmGlobalError::Mostrar(texto, activeWindow());
    } catch (...) {
    }
    FMostrando = false;
}
