// Times one update of a CNES register from a file, the way the command line
// runs it, and prints the seconds on stdout.
//
//   cnes_bench REGISTRO.FDB ARQUIVO.csv
//
// The register's version check is skipped (forced), the manual rows kept.
#include "EMVException.h"
#include "cnes/TCNESConnection.h"
#include "cnes/TCNESServico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "uso: cnes_bench REGISTRO.FDB ARQUIVO.csv\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const TCNESResultadoAtualizacao resultado
        = TCNESServico::Atualizar(args.at(1), args.at(2), TCNESDecisaoConflito::Manter, true);
    const double seconds = timer.nsecsElapsed() / 1e9;
    TCNESConnection::Desconectar();
    if (!resultado.Sucesso) {
        err << resultado.Mensagem << '\n';
        return 1;
    }
    out << QString::number(seconds, 'f', 3) << ' ' << resultado.RegistrosGravados << '\n';
    return 0;
}
