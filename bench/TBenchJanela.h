#pragma once
// What the window benchmarks share: the measure of how long the event loop
// went without turning, and small helpers to make their data.
#include "EMVException.h"
#include "TMVApplication.h"
#include "TQBFWAppFolder.h"
#include "TQBFWLib.h"
#include "TQBFWMain.h"
#include "base/TMVFrmProgress.h"
#include "competencia/TCompetenciaAtual.h"
#include "competencia/TNovaCompetencia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace TBenchJanela {

// The longest stretch without an event-loop turn while it runs.
class TLoopGap
{
public:
    TLoopGap()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const qint64 agora = FRelogio.nsecsElapsed();
            if (FDetalhar && agora - FUltimo > 250 * 1000000LL)
                std::printf("    intervalo de %.0f ms terminado em %.2f s: %s\n", (agora - FUltimo) / 1e6, agora / 1e9,
                            qPrintable(Estado()));
            FMaior = qMax(FMaior, agora - FUltimo);
            FUltimo = agora;
            ++FVoltas;
        });
    }
    void Start()
    {
        FRelogio.start();
        FUltimo = 0;
        FMaior = 0;
        FVoltas = 0;
        FTimer.start();
    }
    void Stop()
    {
        FTimer.stop();
        FTotal = FRelogio.nsecsElapsed();
        FMaior = qMax(FMaior, FTotal - FUltimo);
    }
    void Print(const char *medida) const
    {
        std::printf("%-34s total %8.2f s   maior intervalo sem laço de eventos %7.1f ms   voltas %d\n", medida,
                    FTotal / 1e9, FMaior / 1e6, FVoltas);
        std::fflush(stdout);
    }

    // With LUMO_BENCH_DETALHAR set, every stretch over 250 ms is printed
    // with the progress window's state at its end.
    static QString Estado()
    {
        QStringList partes;
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *p = qobject_cast<TMVFrmProgress *>(w)) {
                if (p->isVisible())
                    partes << p->VarTextLabel()->text() + QStringLiteral(" ")
                                  + QString::number(p->ProgressBar()->value()) + QLatin1Char('/')
                                  + QString::number(p->ProgressBar()->maximum());
            }
        }
        return partes.join(QStringLiteral("; "));
    }

private:
    bool FDetalhar = !qEnvironmentVariableIsEmpty("LUMO_BENCH_DETALHAR");
    QTimer FTimer;
    QElapsedTimer FRelogio;
    qint64 FUltimo = 0;
    qint64 FMaior = 0;
    qint64 FTotal = 0;
    int FVoltas = 0;
};

inline QString Cnpj(int semente)
{
    QString numero = QStringLiteral("%1").arg(11000000 + semente, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    for (const QList<int> &pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                    QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
        int soma = 0;
        for (int i = 0; i < pesos.size(); ++i)
            soma += numero.at(i).digitValue() * pesos.at(i);
        numero += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    }
    return numero;
}

inline void Escrever(const QString &path, const std::function<void(QFile &)> &conteudo)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMVException(QStringLiteral("Não foi possível escrever ") + path);
    conteudo(file);
}

// Closes every message box shown for real with its OK button, so that the
// runs go on unattended.
inline void FecharMensagens(QTimer &timer)
{
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
        }
    });
    timer.start();
}

inline int Argumento(const QStringList &args, const QString &nome, int padrao)
{
    const int i = args.indexOf(nome);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : padrao;
}

// The application object named and its folder set to `pasta`, with no
// operator chosen yet.
inline void PrepararAplicacao(const QString &pasta)
{
    qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(pasta));
    TMVApplication &lumo = TMVApplication::GetInstance();
    lumo.SetProductKey(QStringLiteral("lumo"));
    lumo.SetProductName(QStringLiteral("LUMO"));
    lumo.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
    lumo.SetVar(QStringLiteral("Operadora_ID"), QString());
}

// A working file made from the template in the application folder, with
// one operator and its competence 2024/01 chosen. Returns the operator's
// registration; empty when the file or the competence could not be made.
inline QString CriarOperadoraDeMedida(TQBFWMain &main)
{
    if (!main.CriarBancoDados(main.GetNomeBancoPadrao()).Ok || !main.Iniciar({}).Outcome.Ok)
        return QString();
    QString registro;
    for (int n = 100000; registro.isEmpty(); ++n)
        if (TQBFWLib::RegistroANSValidar(QString::number(n)))
            registro = QString::number(n);
    TNovaCompetencia nova;
    nova.Dados().Operadora_ID = registro;
    nova.Dados().CNPJ = QStringLiteral("11222333000181");
    nova.Dados().Nome = QStringLiteral("OPERADORA DE MEDIDA");
    nova.Dados().Competencia = QStringLiteral("2024/01");
    nova.Dados().Lote = QStringLiteral("01");
    if (!nova.IsValid())
        return QString();
    TCompetenciaAtual().Selecionar(nova.Salvar());
    TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), registro);
    return registro;
}

} // namespace TBenchJanela
