#pragma once

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;

// The window shown while a call waits on the network (a cloud look-up, a
// test mail, a download): a line saying what is happening and "&Cancelar".
// The work runs on a thread of its own, so the window repaints and the
// button answers; "&Cancelar" (or Escape, or closing the window) sets the
// flag the transfer reads, and the transfer stops at once (EMVCanceled).
// The work must not touch the database: read what it needs before.
class TMVFrmAguarde : public QDialog
{
    Q_OBJECT

public:
    using TTrabalho = std::function<void(const std::atomic_bool &cancelar)>;

    // Shows the window over `parent` while the work runs; returns when it
    // has ended. An exception of the work is thrown again here.
    static void Executar(QWidget *parent, const QString &texto, const TTrabalho &trabalho);

    // The window on screen while a work runs (the tests press its button).
    static TMVFrmAguarde *Atual();
    QPushButton *BtnCancelar() const { return FBtnCancelar; }

protected:
    void reject() override;

private:
    TMVFrmAguarde(QWidget *parent, const QString &texto);

    QLabel *FTexto = nullptr;
    QPushButton *FBtnCancelar = nullptr;
    std::atomic_bool FCancelar{false};
    bool FTerminado = false;
};
