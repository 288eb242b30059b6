// How alive the filing windows stay during their long runs. Each run is
// started through its real window (offscreen) on a working file made here,
// while a timer of 5 ms notes the longest time the event loop went without
// turning (the window could not repaint nor see a click) and how many turns
// it made. Runs of the replacing movement import are cancelled at given
// points of their progress, and the time from the press of "&Cancelar" to
// the end of the run (rollback included) is noted. Nothing is asserted: the
// figures are printed.
//
//   window_gap_bench [--linhas 100000] [--cnes 650000] [--xml-blocos 100000] [--cancelar-em 0,+300,50,gravando]
//
// The figures depend on the machine and its load; compare them with the
// time each run took (printed beside them).
#include "EMVException.h"
#include "TBenchJanela.h"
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

using namespace TBenchJanela;

namespace {

// cancelarEm: the reading's progress (0-100) at which "&Cancelar" is
// pressed, "gravando" for half-way through the writing of the rows, or "+N"
// for N ms after the progress window appeared (a replacing import is then
// deleting the competence's movements, one statement); empty runs to the end.
bool ImportarMovimento(const QString &arquivo, const QString &cancelarEm, double *esperaCancelamento)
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
    const bool gravando = cancelarEm == QLatin1String("gravando");
    const bool aposTempo = cancelarEm.startsWith(QLatin1Char('+'));
    QElapsedTimer desdeProgresso;
    if (!cancelarEm.isEmpty()) {
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            TMVFrmProgress *progresso = wizard.Progresso();
            if (!progresso)
                return;
            if (!desdeProgresso.isValid())
                desdeProgresso.start();
            const QProgressBar *barra = progresso->ProgressBar();
            const bool salvando = progresso->VarTextLabel()->text().startsWith(QLatin1String("Salvando Movimento"));
            if (aposTempo ? desdeProgresso.elapsed() < cancelarEm.mid(1).toInt()
                : gravando ? !salvando || barra->value() < barra->maximum() / 2
                           : salvando || barra->value() < cancelarEm.toInt())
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
    if (!cancelarEm.isEmpty() && esperaCancelamento)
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
    const int iCancelar = args.indexOf(QStringLiteral("--cancelar-em"));
    const QStringList pontosCancelamento = (iCancelar >= 0 && iCancelar + 1 < args.size() ? args.at(iCancelar + 1)
                                                                                           : QStringLiteral("0,+300,50,gravando"))
                                               .split(QLatin1Char(','), Qt::SkipEmptyParts);

    QTemporaryDir home;
    PrepararAplicacao(home.path());
    QTimer fechaMensagens;
    FecharMensagens(fechaMensagens);

    try {
        TQBFWMain main;
        const QString registro = CriarOperadoraDeMedida(main);
        if (registro.isEmpty()) {
            std::fprintf(stderr, "Não foi possível criar o arquivo de trabalho.\n");
            return 2;
        }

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
        const bool primeira = ImportarMovimento(csv, QString(), nullptr);
        gap.Stop();
        gap.Print(primeira ? "importar movimento (vazio)" : "importar movimento (RECUSADO)");

        // Again, replacing the movements just imported: the deletion and
        // the new rows in one transaction.
        gap.Start();
        const bool segunda = ImportarMovimento(csv, QString(), nullptr);
        gap.Stop();
        gap.Print(segunda ? "importar movimento (substituindo)" : "importar movimento (RECUSADO)");

        // Cancelled replacing imports: at the start, during the deletion of
        // the competence's movements, half-way through the lines, and while
        // the rows are written.
        for (const QString &ponto : pontosCancelamento) {
            double espera = -1;
            gap.Start();
            ImportarMovimento(csv, ponto, &espera);
            gap.Stop();
            gap.Print(qPrintable(QStringLiteral("importar movimento (cancelado: %1)").arg(ponto)));
            std::printf("%-34s do clique em Cancelar ao fim da execução: %.1f ms\n", "", espera);
        }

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
