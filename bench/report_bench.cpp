// The provider listing exported to PDF at two sizes, to see that the cost
// grows with the rows and that memory stays bounded (no page is kept as a
// picture):
//
//   report_bench [--pequeno 10000] [--grande 100000] [--rodadas 3] [--pasta DIR]
//
// Each size runs in a process of its own (this program again, with
// --linhas N), so that each peak of memory (VmHWM) is its own. The rows are
// made in memory in the provider listing's shape (code, CNPJ/CPF, company
// name, CNES, municipality; zebra rows), not read from a working file: what
// is measured is the layout and the PDF export. Prints, for each size, the
// pages, the time of the export (wall and CPU), the resident memory before
// the export (the rows) and at its peak, then the ratio of the times. The
// sizes run alternately, --rodadas times each; the best time of each size
// is kept (the machine may be busy with other work).
#include "TMVRelatorio.h"
#include "TMVReportLib.h"
#include "TMVReportRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// "VmRSS" or "VmHWM" of this process, in KiB.
long MemoriaKiB(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefixo = QByteArray(campo) + ':';
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double CpuSegundos()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

TMVRelatorio Prestadores(int linhas)
{
    using A = TMVRelatorio::TAlinhamento;
    TMVRelatorio relatorio;
    relatorio.Titulo = QStringLiteral("PRESTADOR DE SERVIÇO");
    relatorio.NomeRelatorio = QStringLiteral("Visualizar - Prestador de Servço");
    relatorio.Cabecalho.NomeAplicativo = QStringLiteral("LUMO");
    relatorio.Cabecalho.VersaoAplicativo = QStringLiteral(LUMO_VERSION);
    relatorio.Cabecalho.nomeOperadora = QStringLiteral("OPERADORA EXEMPLO SAUDE");
    relatorio.Cabecalho.registroANS = QStringLiteral("123455");
    relatorio.Cabecalho.CNPJ = QStringLiteral("11.222.333/0001-81");
    relatorio.Cabecalho.periodo = QStringLiteral("2024/01 Lote: 01");
    relatorio.Cabecalho.DataHoraImpressao = QDateTime::currentDateTime();
    relatorio.Zebrado = true;
    relatorio.AdicionarColuna(QStringLiteral("Código"), 1.0, A::Direita);
    relatorio.AdicionarColuna(QStringLiteral("CNPJ/CPF"), 2.0);
    relatorio.AdicionarColuna(QStringLiteral("Nome/RazãoSocial"), 5.0);
    relatorio.AdicionarColuna(QStringLiteral("CNES"), 1.1, A::Centro);
    relatorio.AdicionarColuna(QStringLiteral("Município"), 1.1, A::Centro);
    relatorio.Reservar(linhas);
    for (int i = 1; i <= linhas; ++i) {
        relatorio.AdicionarLinha({QString::number(i),
                                  i % 3 ? QStringLiteral("11.222.333/%1-81").arg(i % 10000, 4, 10, QLatin1Char('0'))
                                        : QStringLiteral("529.982.%1-25").arg(i % 1000, 3, 10, QLatin1Char('0')),
                                  QStringLiteral("CLINICA MEDICA E ODONTOLOGICA NUMERO %1 LTDA").arg(i),
                                  QStringLiteral("%1").arg(1000000 + i % 9000000, 7, 10, QLatin1Char('0')),
                                  QString::number(3550308 + (i % 50) * 7)});
    }
    return relatorio;
}

// One size, in this process: prints "linhas paginas parede cpu rssDados picoKiB bytes".
int Medir(int linhas, const QString &arquivo)
{
    const TMVRelatorio relatorio = Prestadores(linhas);
    const long rssDados = MemoriaKiB("VmRSS");
    const int paginas = TMVReportRenderer(relatorio).QuantidadePaginas();
    const double cpu = CpuSegundos();
    QElapsedTimer relogio;
    relogio.start();
    TMVReportLib::SaveToFile(relatorio, arquivo, QStringLiteral("PDF"));
    const double parede = relogio.nsecsElapsed() / 1e9;
    QTextStream(stdout) << linhas << ' ' << paginas << ' ' << parede << ' ' << (CpuSegundos() - cpu) << ' '
                        << rssDados << ' ' << MemoriaKiB("VmHWM") << ' ' << QFileInfo(arquivo).size() << '\n';
    return 0;
}

QStringList Filho(const QString &programa, int linhas, const QString &arquivo)
{
    QProcess processo;
    processo.start(programa, {QStringLiteral("--linhas"), QString::number(linhas), QStringLiteral("--saida"), arquivo});
    processo.waitForFinished(-1);
    if (processo.exitCode() != 0)
        QTextStream(stderr) << processo.readAllStandardError();
    return QString::fromUtf8(processo.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

QString Valor(const QStringList &argumentos, const QString &opcao, const QString &padrao)
{
    const qsizetype i = argumentos.indexOf(opcao);
    return i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1) : padrao;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.contains(QStringLiteral("--linhas")))
        return Medir(Valor(argumentos, QStringLiteral("--linhas"), QStringLiteral("0")).toInt(),
                     Valor(argumentos, QStringLiteral("--saida"), QString()));

    QTemporaryDir temporaria;
    const QString pasta = Valor(argumentos, QStringLiteral("--pasta"), temporaria.path());
    const int pequeno = Valor(argumentos, QStringLiteral("--pequeno"), QStringLiteral("10000")).toInt();
    const int grande = Valor(argumentos, QStringLiteral("--grande"), QStringLiteral("100000")).toInt();
    QTextStream out(stdout);
    out << "linhas  paginas  parede(s)  cpu(s)  rss-linhas(MiB)  pico(MiB)  pdf(MiB)\n";
    const int rodadas = qMax(1, Valor(argumentos, QStringLiteral("--rodadas"), QStringLiteral("3")).toInt());
    QList<QStringList> resultados = {{}, {}};
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        for (int i = 0; i < 2; ++i) {
            const int linhas = i == 0 ? pequeno : grande;
            const QStringList r = Filho(app.applicationFilePath(), linhas,
                                        QDir(pasta).filePath(QStringLiteral("prestadores-%1.pdf").arg(linhas)));
            if (r.size() < 7) {
                out << "falhou com " << linhas << " linhas\n";
                return 1;
            }
            if (resultados[i].isEmpty() || r[2].toDouble() < resultados[i][2].toDouble())
                resultados[i] = r;
        }
    }
    for (const QStringList &r : resultados) {
        out << qSetFieldWidth(7) << r[0] << qSetFieldWidth(0) << "  " << qSetFieldWidth(7) << r[1] << qSetFieldWidth(0)
            << "  " << QString::number(r[2].toDouble(), 'f', 2).rightJustified(9) << "  "
            << QString::number(r[3].toDouble(), 'f', 2).rightJustified(6) << "  "
            << QString::number(r[4].toDouble() / 1024, 'f', 1).rightJustified(15) << "  "
            << QString::number(r[5].toDouble() / 1024, 'f', 1).rightJustified(9) << "  "
            << QString::number(r[6].toDouble() / 1048576, 'f', 1).rightJustified(8) << '\n';
    }
    const double razaoParede = resultados[1][2].toDouble() / resultados[0][2].toDouble();
    const double razaoCpu = resultados[1][3].toDouble() / resultados[0][3].toDouble();
    const double razaoLinhas = double(grande) / pequeno;
    out << "razão de tempo " << grande << "/" << pequeno << ": parede " << QString::number(razaoParede, 'f', 2)
        << "x, cpu " << QString::number(razaoCpu, 'f', 2) << "x (linhas " << QString::number(razaoLinhas, 'f', 0)
        << "x; limite aceito 12x)\n";
    out << "pico de memória menos as linhas: " << QString::number((resultados[0][5].toDouble() - resultados[0][4].toDouble()) / 1024, 'f', 1)
        << " MiB e " << QString::number((resultados[1][5].toDouble() - resultados[1][4].toDouble()) / 1024, 'f', 1)
        << " MiB\n";
    return 0;
}
