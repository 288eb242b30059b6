#pragma once

#include "base/TMVFrmProgress.h"

#include <QString>

#include <atomic>

// "Atualizando CNES": refreshes the CNES register from an update file, on a
// thread of its own with its own connection to the register, while showing
// "Registros Atualizados:" and the count. When the file brings codes
// the user typed in, "Atualização CNES" asks what to keep. The update is
// one transaction: a cancel, a refused file or a failure leaves the
// register as it was. The window closes itself at the end; the outcome is
// then told under "Atualização CNES". A national extract older than the
// register's month is refused first and the user asked whether to apply it
// anyway.
class TFrmCNESAtualizar : public TMVFrmProgress
{
    Q_OBJECT

public:
    TFrmCNESAtualizar(const QString &arquivo, QWidget *parent = nullptr);
    // Apply the file even when the register holds a later (or the last) update.
    void SetForcar(bool forcar) { FForcar = forcar; }
    bool ExtratoAnterior() const { return FExtratoAnterior; }

    // The update command: asks for the file, runs the update and tells how
    // it went. True when the register was updated.
    static bool Atualizar(QWidget *parent);
    // The same with the file already chosen.
    static bool Atualizar(QWidget *parent, const QString &arquivo);

    bool Sucesso() const { return FSucesso; }
    QString Mensagem() const { return FMensagem; }
    int RegistrosGravados() const { return FRegistrosGravados; }

    bool UserCanceled() const override { return FCancelar.load() || TMVFrmProgress::UserCanceled(); }
    // "&Cancelar": asks, then stops the update at its next step.
    void Cancelar();

    static QString Titulo() { return QStringLiteral("Atualização CNES"); }
    static QString PerguntaForcar() { return QStringLiteral("Deseja aplicar este extrato mesmo assim?"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Executar();
    // Tells how the run went; true when the register was updated.
    static bool Informar(QWidget *parent, const TFrmCNESAtualizar &janela);

    QString FArquivo;
    bool FIniciado = false;
    std::atomic<bool> FCancelar{false};
    bool FSucesso = false;
    bool FFalhou = false;
    bool FForcar = false;
    bool FExtratoAnterior = false;
    QString FMensagem;
    int FRegistrosGravados = 0;
};
