// How the register lists behave with many rows: the provider list with
// 100,000 providers and the CNES register with 650,000 establishments after
// "Carregar Dados", each through its real window (offscreen) on a working
// file made here. For each list it prints:
//   - opening: from show() (or "Carregar Dados") until the first rows are
//     painted, and the longest stretch without an event-loop turn meanwhile;
//   - scrolling: the scroll bar moved from top to bottom in 40 steps, each
//     step painted; the slowest step is what a user dragging the bar feels;
//   - sorting by a column (what a click on its header does) and a LIKE
//     filter on the name, each until the rows are painted again.
// Nothing is asserted: the figures depend on the machine and its load.
//
//   list_bench [--prestadores 100000] [--cnes 650000]
#include "TBenchJanela.h"

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppFolder.h"
#include "TQBFWLib.h"
#include "TQBFWMain.h"
#include "base/MVWindows.h"
#include "cadastro/TfrmPrestadorView.h"
#include "cnes/TCNESConnection.h"
#include "cnes/TFrmCNESAtualizar.h"
#include "cnes/TFrmCNESView.h"
#include "competencia/TCompetenciaAtual.h"
#include "competencia/TNovaCompetencia.h"
#include "lista/TMVListaModel.h"

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

using namespace TBenchJanela;

namespace {

const char *const Sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "LIMA", "COSTA", "RIBEIRO"};
const char *const Tipos[] = {"CLINICA", "HOSPITAL", "LABORATORIO", "CONSULTORIO", "CENTRO MEDICO"};

QString Nome(int i)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(Tipos[i % 5]), QLatin1String(Sobrenomes[(i / 5) % 8]),
             QLatin1String(Sobrenomes[(i / 40) % 8]))
        .arg(i);
}

void InserirPrestadores(const QString &operadora, int quantidade)
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial, CNPJCPF, CNES, Municipio_ID, "
        "Classificacao_ID, RelacaoOperadora_ID, DispServico_ID, UrgenciaEmergencia, DtInicioPrestServico) "
        "values (?, ?, ?, ?, ?, 3550308, '3', 'P', 'T', 'S', ?)"));
    for (int i = 1; i <= quantidade; ++i) {
        insert.bindValue(0, i);
        insert.bindValue(1, operadora);
        insert.bindValue(2, Nome(i));
        insert.bindValue(3, Cnpj(i));
        insert.bindValue(4, QStringLiteral("%1").arg(3000000 + i, 7, 10, QLatin1Char('0')));
        insert.bindValue(5, QDate(2020, 1, 1).addDays(i % 1500));
        if (!insert.exec())
            throw EMVException(insert.lastError().text());
    }
    db.commit();
}

// Turns the event loop (the gap meter's timer with it) until the list's
// reading has arrived and its rows are painted.
void AguardarLista(TMVFrmLista &lista)
{
    while (lista.Model()->Carregando() || !lista.Model()->Carregado())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    lista.Grade()->viewport()->repaint();
    QCoreApplication::processEvents();
}

void Medir(TLoopGap &gap, const char *medida, const std::function<void()> &acao, TMVFrmLista &lista)
{
    gap.Start();
    acao();
    AguardarLista(lista);
    gap.Stop();
    gap.Print(medida);
}

// Moves the scroll bar from top to bottom in steps, painting each; prints
// the slowest step and the whole.
void Rolar(const char *medida, TMVFrmLista &lista)
{
    QScrollBar *barra = lista.Grade()->verticalScrollBar();
    const int passos = 40;
    QElapsedTimer total;
    total.start();
    qint64 maisLento = 0;
    for (int passo = 0; passo <= passos; ++passo) {
        QElapsedTimer relogio;
        relogio.start();
        barra->setValue(int(qint64(barra->maximum()) * passo / passos));
        lista.Grade()->viewport()->repaint();
        QCoreApplication::processEvents();
        maisLento = qMax(maisLento, relogio.nsecsElapsed());
    }
    std::printf("%-34s total %8.2f s   passo mais lento (pintado) %7.1f ms   passos %d\n", medida,
                total.nsecsElapsed() / 1e9, maisLento / 1e6, passos + 1);
    std::fflush(stdout);
}

void Contagens(TMVFrmLista &lista)
{
    std::printf("%-34s %s; %s\n", "", qPrintable(lista.LblTotalRegistros()->text()),
                qPrintable(lista.LblTotalFiltrados()->text()));
}

void MedirLista(TLoopGap &gap, const char *nome, TMVFrmLista &lista, const std::function<void()> &abrir,
                const QString &campoNome)
{
    Medir(gap, qPrintable(QStringLiteral("%1: abrir").arg(QLatin1String(nome))), abrir, lista);
    std::printf("%-34s linhas %d\n", "", lista.Model()->rowCount());
    Rolar(qPrintable(QStringLiteral("%1: rolar até o fim").arg(QLatin1String(nome))), lista);
    const int coluna = 2;
    Medir(gap, qPrintable(QStringLiteral("%1: ordenar pela coluna %2").arg(QLatin1String(nome)).arg(coluna)),
          [&] { lista.Grade()->sortByColumn(coluna, Qt::DescendingOrder); }, lista);
    Rolar(qPrintable(QStringLiteral("%1: rolar (ordenada)").arg(QLatin1String(nome))), lista);
    TMVFiltro filtro;
    filtro.Adicionar(campoNome, TMVFiltro::TOperador::Like, QStringLiteral("silva"));
    Medir(gap, qPrintable(QStringLiteral("%1: filtrar \"silva\"").arg(QLatin1String(nome))),
          [&] { lista.AplicarFiltro(filtro); }, lista);
    Contagens(lista);
    Rolar(qPrintable(QStringLiteral("%1: rolar (filtrada)").arg(QLatin1String(nome))), lista);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int prestadores = Argumento(args, QStringLiteral("--prestadores"), 100000);
    const int linhasCNES = Argumento(args, QStringLiteral("--cnes"), 650000);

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

        InserirPrestadores(registro, prestadores);
        const QString arquivoCNES = QDir(home.path()).filePath(QStringLiteral("cnes.csv"));
        Escrever(arquivoCNES, [linhasCNES](QFile &f) {
            for (int i = 0; i < linhasCNES; ++i)
                f.write(QStringLiteral("%1;%2;FANTASIA;%3;3550308;sp;15/06/2010;x\r\n")
                            .arg(2000000 + i)
                            .arg(Nome(i))
                            .arg(Cnpj(i))
                            .toLatin1());
        });
        if (!TFrmCNESAtualizar::Atualizar(nullptr, arquivoCNES)) {
            std::fprintf(stderr, "A atualização do cadastro CNES falhou.\n");
            return 2;
        }
        std::printf("Prestadores: %d; cadastro CNES: %d linhas\n", prestadores, linhasCNES);

        TLoopGap gap;
        {
            TfrmPrestadorView lista;
            lista.SetFreeOnExit(false);
            lista.resize(1100, 700);
            MedirLista(gap, "prestadores", lista, [&] { lista.show(); }, QStringLiteral("RazaoSocial"));
        }
        {
            TFrmCNESView lista;
            lista.SetFreeOnExit(false);
            lista.resize(1100, 700);
            lista.show();
            QCoreApplication::processEvents();
            MedirLista(gap, "CNES", lista, [&] { lista.BtnCarregarDados()->click(); }, QStringLiteral("RazaoSocial"));
        }
    } catch (const EMVException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    TCNESConnection::Desconectar();
    TMVFWDBConnection::GetInstance().Disconnect();
    return 0;
}
