// How alive the filing windows stay during their long runs. Each run is
// started through its real window (offscreen) on a working file made here,
// while a timer of 5 ms notes the longest time the event loop went without
// turning (the window could not repaint nor see a click) and how many turns
// it made. One run of the movement import is cancelled half-way, and the
// time from the press of "&Cancelar" to the end of the run (rollback
// included) is noted. Nothing is asserted: the figures are printed.
//
//   window_gap_bench [--linhas 100000] [--cnes 650000] [--xml-blocos 100000]
//
// The figures depend on the machine and its load; compare them with the
// time each run took (printed beside them).
#include "EMVException.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppFolder.h"
#include "TQBFWLib.h"
#include "TQBFWMain.h"
#include "base/MVWindows.h"
#include "base/TMVFrmProgress.h"
#include "cnes/TCNESConnection.h"
#include "cnes/TFrmCNESAtualizar.h"
#include "competencia/TCompetenciaAtual.h"
#include "competencia/TNovaCompetencia.h"
#include "importacao/TFrmImportaMovimento.h"
#include "TGeraEnviaXML.h"
#include "validacao/TQBFWFrmValidaXML.h"
#include "validacao/TfrmValidaDados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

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

QString Cnpj(int semente)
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

void Escrever(const QString &path, const std::function<void(QFile &)> &conteudo)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMVException(QStringLiteral("Não foi possível escrever ") + path);
    conteudo(file);
}

// Closes every message box shown for real with its OK button, so that the
// runs go on unattended.
void FecharMensagens(QTimer &timer)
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

int Argumento(const QStringList &args, const QString &nome, int padrao)
{
    const int i = args.indexOf(nome);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : padrao;
}

bool ImportarMovimento(const QString &arquivo, bool cancelarNaMetade, double *esperaCancelamento)
{
    TFrmImportaMovimento wizard;
    wizard.SetFreeOnExit(false);
    wizard.show();
    wizard.Proximo();
    wizard.EdArquivo()->setText(arquivo);
    wizard.Proximo();
    wizard.Proximo();
    QElapsedTimer desdeCancelar;
    QTimer vigia;
    if (cancelarNaMetade) {
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            TMVFrmProgress *progresso = wizard.Progresso();
            if (!progresso || progresso->ProgressBar()->value() < 50)
                return;
            vigia.stop();
            MVWindows::setNextAnswer(QMessageBox::Yes);
            MVWindows::setNextAnswer(QMessageBox::Ok);
            std::printf("%-34s Cancelar pressionado em: %s %d/%d\n", "", qPrintable(progresso->VarTextLabel()->text()),
                        progresso->ProgressBar()->value(), progresso->ProgressBar()->maximum());
            desdeCancelar.start();
            progresso->BtnCancelar()->click();
        });
        vigia.start();
    }
    const bool ok = wizard.Concluir();
    if (cancelarNaMetade && esperaCancelamento)
        *esperaCancelamento = desdeCancelar.isValid() ? desdeCancelar.nsecsElapsed() / 1e6 : -1;
    MVWindows::clearTestAnswers();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int linhas = Argumento(args, QStringLiteral("--linhas"), 100000);
    const int linhasCNES = Argumento(args, QStringLiteral("--cnes"), 650000);
    const int blocosXML = Argumento(args, QStringLiteral("--xml-blocos"), 100000);

    QTemporaryDir home;
    qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(home.path()));
    TMVApplication &lumo = TMVApplication::GetInstance();
    lumo.SetProductKey(QStringLiteral("lumo"));
    lumo.SetProductName(QStringLiteral("LUMO"));
    lumo.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
    lumo.SetVar(QStringLiteral("Operadora_ID"), QString());
    QTimer fechaMensagens;
    FecharMensagens(fechaMensagens);

    try {
        TQBFWMain main;
        const QString banco = main.GetNomeBancoPadrao();
        if (!main.CriarBancoDados(banco).Ok || !main.Iniciar({}).Outcome.Ok) {
            std::fprintf(stderr, "Não foi possível criar o arquivo de trabalho.\n");
            return 2;
        }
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
            return 2;
        TCompetenciaAtual().Selecionar(nova.Salvar());
        lumo.SetVar(QStringLiteral("Operadora_ID"), registro);

        const QString csv = QDir(home.path()).filePath(QStringLiteral("movimento.csv"));
        Escrever(csv, [linhas](QFile &f) {
            for (int i = 0; i < linhas; ++i)
                f.write(QStringLiteral("I;;N;%1;%2;3550308;2;CLINICA BOA SAUDE LTDA;C;D;;01/02/2010;01/01/2024;T;S\r\n")
                            .arg(Cnpj(i))
                            .arg(1000000 + i)
                            .toLatin1());
        });
        std::printf("Arquivo de movimento: %d linhas; cadastro CNES: %d linhas; XML: %d prestadores\n", linhas,
                    linhasCNES, blocosXML);

        TLoopGap gap;
        gap.Start();
        const bool primeira = ImportarMovimento(csv, false, nullptr);
        gap.Stop();
        gap.Print(primeira ? "importar movimento (vazio)" : "importar movimento (RECUSADO)");

        // Again, replacing the movements just imported: the deletion and
        // the new rows in one transaction.
        gap.Start();
        const bool segunda = ImportarMovimento(csv, false, nullptr);
        gap.Stop();
        gap.Print(segunda ? "importar movimento (substituindo)" : "importar movimento (RECUSADO)");

        double espera = -1;
        gap.Start();
        ImportarMovimento(csv, true, &espera);
        gap.Stop();
        gap.Print("importar movimento (cancelado)");
        std::printf("%-34s do clique em Cancelar ao fim da execução: %.1f ms\n", "", espera);

        {
            TfrmValidaDados validacao;
            validacao.SetFreeOnExit(false);
            validacao.show();
            gap.Start();
            validacao.Validar();
            gap.Stop();
            gap.Print("validar o movimento");
            std::printf("%-34s movimentos %d, erros %d, avisos %d\n", "", validacao.Relatorio().TotalMovimentos,
                        validacao.Erros(), validacao.Avisos());
        }

        const QString rps = QDir(home.path()).filePath(QStringLiteral("rps"));
        QDir().mkpath(rps);
        const QStringList gerados = TGeraEnviaXML().GerarArquivos(rps);
        if (!gerados.isEmpty()) {
            // One file of many providers: the generated one's block repeated.
            QFile origem(gerados.first());
            origem.open(QIODevice::ReadOnly);
            const QByteArray conteudo = origem.readAll();
            const qsizetype inicio = conteudo.indexOf("<inclusaoPrestador>");
            const qsizetype fim = conteudo.indexOf("</inclusaoPrestador>") + qstrlen("</inclusaoPrestador>");
            const QString grande = QDir(home.path()).filePath(QStringLiteral("grande.RPI"));
            Escrever(grande, [&](QFile &f) {
                f.write(conteudo.left(inicio));
                for (int i = 0; i < blocosXML; ++i)
                    f.write(conteudo.mid(inicio, fim - inicio));
                f.write(conteudo.mid(fim));
            });
            for (const bool todos : {false, true}) {
                TQBFWFrmValidaXML dialogo;
                dialogo.SetFreeOnExit(false);
                dialogo.AddArquivo(grande);
                dialogo.AddRPSSchemas(QString());
                dialogo.show();
                dialogo.CbInterromper()->setChecked(!todos);
                MVWindows::setNextAnswer(MVWindows::mrOK);
                gap.Start();
                dialogo.Validar();
                gap.Stop();
                gap.Print(todos ? "validar XML (todos os erros)" : "validar XML (primeiro erro)");
                MVWindows::clearTestAnswers();
            }
        }

        const QString arquivoCNES = QDir(home.path()).filePath(QStringLiteral("cnes.csv"));
        Escrever(arquivoCNES, [linhasCNES](QFile &f) {
            for (int i = 0; i < linhasCNES; ++i)
                f.write(QStringLiteral("%1;ESTABELECIMENTO %2;FANTASIA;%3;3550308;sp;15/06/2010;x\r\n")
                            .arg(2000000 + i)
                            .arg(i)
                            .arg(Cnpj(i))
                            .toLatin1());
        });
        gap.Start();
        const bool atualizou = TFrmCNESAtualizar::Atualizar(nullptr, arquivoCNES);
        gap.Stop();
        gap.Print(atualizou ? "atualizar CNES" : "atualizar CNES (RECUSADO)");
    } catch (const EMVException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    TCNESConnection::Desconectar();
    TMVFWDBConnection::GetInstance().Disconnect();
    return 0;
}
