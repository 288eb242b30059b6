/*
 * Tests a server login by attaching on a detached thread while the caller waits on a condition
 * variable. The constructor packs the login into the engine's parameter block; Sondar hands it
 * with the database name to Anexar, which attaches, detaches and publishes the outcome in a shared
 * TTentativa. An empty error text there means success.
 */
#include "TMVFWDBServerProbe.h"

#include "EMVException.h"
#include "TMVFWDBLocation.h"
#include "TMVFWDBServerLogin.h"

#include <ibase.h>

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the attaching thread and the waiting one share; the last of the two
// to let go frees it.
struct TTentativa
{
    std::mutex Trava;
    std::condition_variable Fim;
    bool Terminou = false;
    QString Erro;
};

// Each item is a tag, one length byte and the value, so a value is cut at 255 bytes to keep the
// length true: "abc" becomes tag, 3, a, b, c.
void Acrescentar(QByteArray &parameters, char tag, const QByteArray &value)
{
    parameters.append(tag);
    parameters.append(static_cast<char>(std::min<qsizetype>(value.size(), 255)));
    parameters.append(value.left(255));
}

QString MensagemDoMotor(const ISC_STATUS *status)
{
    QStringList linhas;
    const ISC_STATUS *vetor = status;
    char texto[1024];
    // Each call yields one message and advances vetor, until 0 ends the chain.
    while (fb_interpret(texto, sizeof texto, &vetor) > 0)
        linhas << QString::fromLocal8Bit(texto);
    return linhas.join(QLatin1Char('\n'));
}

void Anexar(const QByteArray &name, QByteArray parameters, const std::shared_ptr<TTentativa> &tentativa)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    QString erro;
    if (isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &handle,
                            static_cast<short>(parameters.size()), parameters.constData())) {
        erro = MensagemDoMotor(status);
        // Without a text the failure would read as success to Sondar's caller.
        if (erro.isEmpty())
            erro = QStringLiteral("Unable to complete network request to host.");
    } else {
        isc_detach_database(status, &handle);
    }
    parameters.fill('\0'); // the password goes no further
    const std::lock_guard<std::mutex> trava(tentativa->Trava);
    tentativa->Erro = erro;
    tentativa->Terminou = true;
    tentativa->Fim.notify_all();
}

} // namespace

TMVFWDBServerProbe::TMVFWDBServerProbe(const QString &location, int timeoutSeconds)
    : FName(TMVFWDBLocation::Parse(location).Text().toUtf8())
{
    FParameters.append(static_cast<char>(isc_dpb_version1));
    Acrescentar(FParameters, isc_dpb_user_name, TMVFWDBServerLogin::UserName().toUtf8());
    Acrescentar(FParameters, isc_dpb_password, TMVFWDBServerLogin::Password().toUtf8());
    Acrescentar(FParameters, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    if (timeoutSeconds > 0) {
        // Four bytes, least significant first, as the engine reads numbers.
        QByteArray segundos(4, '\0');
        // For example, 300 becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            segundos[i] = static_cast<char>((timeoutSeconds >> (8 * i)) & 0xff);
        Acrescentar(FParameters, isc_dpb_connect_timeout, segundos);
    }
}

TMVFWDBServerProbe::~TMVFWDBServerProbe()
{
    FParameters.fill('\0');
}

QString TMVFWDBServerProbe::Sondar(const std::atomic_bool &cancelar) const
{
    auto tentativa = std::make_shared<TTentativa>();
    // The thread gets its own arguments and a share of tentativa, so it can outlive this call and
    // the probe.
    std::thread(Anexar, FName, FParameters, tentativa).detach();
    std::unique_lock<std::mutex> trava(tentativa->Trava);
    while (!tentativa->Terminou) {
        if (cancelar)
            throw EMVCanceled(QStringLiteral("A conexão com o servidor de banco de dados foi cancelada."));
        // Lets go of the lock while waiting so that Anexar can publish; the loop rechecks Terminou
        // after every wake and notices a cancel within about 50 ms.
        tentativa->Fim.wait_for(trava, std::chrono::milliseconds(50));
    }
    return tentativa->Erro;
}
