#pragma once

#include <QObject>

class QWidget;
struct TMVAppUpdateResult;

// The update check of the main window. At start-up it runs silently on a
// thread of its own and speaks only when a newer version exists; from the
// command "Verificar por Atualizações..." it waits behind a cancellable
// window and also says when there is none. A newer version of a portable
// install is brought by the update wizard (signed control file, verified
// files, all or none replaced); a program installed by the system's packages,
// or a build without the maker's key, announces it and opens the download
// page instead.
class TMVFrmAppUpdate : public QObject
{
    Q_OBJECT

public:
    TMVFrmAppUpdate() = delete;

    static void ExecutarSilencioso(QWidget *parent);
    static void Executar(QWidget *parent);
    static void Informar(QWidget *parent, const TMVAppUpdateResult &resultado);
    // The wizard for a portable install, else Informar.
    static void Responder(QWidget *parent, const TMVAppUpdateResult &resultado);
};
