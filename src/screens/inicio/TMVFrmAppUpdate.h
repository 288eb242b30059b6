#pragma once

#include <QObject>

class QWidget;
struct TMVAppUpdateResult;

// The update check of the main window. At start-up it runs silently on a
// thread of its own and speaks only when a newer version exists; from the
// command "Verificar por Atualizações..." it waits behind a cancellable
// window and also says when there is none. A newer version is announced
// and its download page opened: this program never replaces itself with
// files it has not verified (see TMVAppUpdateCheck).
class TMVFrmAppUpdate : public QObject
{
    Q_OBJECT

public:
    TMVFrmAppUpdate() = delete;

    static void ExecutarSilencioso(QWidget *parent);
    static void Executar(QWidget *parent);
    static void Informar(QWidget *parent, const TMVAppUpdateResult &resultado);
};
