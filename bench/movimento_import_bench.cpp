// Imports movement files into a competence the way the command line would,
// for filing_bench.py while lumo-cli has no "importar movimento" command:
//
//   movimento_import_bench BANCO.rpsd COMPETENCIA_ID ARQUIVO...
//
// Opens the working file with the application's start-up (belonging test and
// upgrade), selects the competence, and imports each file in turn without
// deleting the competence's movements: a ".csv"/".txt" file with the
// delimited import (no header line), any other with the RPS XML import.
// Prints the movements and links stored; exit 1 when a file is refused.
#include "EMVException.h"
#include "MVFormat.h"
#include "TMVApplication.h"
#include "TQBFWAppInfo.h"
#include "TQBFWMain.h"
#include "competencia/TCompetenciaAtual.h"
#include "movimento/TImportaMovimentoCSV.h"
#include "movimento/TImportaMovimentoXML.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int Refused(QTextStream &err, const QString &file, int errors)
{
    err << file << ": recusado com " << errors << " erro(s)\n";
    return 1;
}

int ImportCSV(const QString &file, QTextStream &out, QTextStream &err)
{
    TImportaMovimentoCSV importa;
    importa.SetPrimeiraLinhaCabecalho(false);
    importa.SetExcluirDados(false);
    if (!importa.ImportarArquivo(file)) {
        if (!importa.ArquivoAberto())
            err << importa.MensagemErro() << '\n';
        for (const TQBFWImportaErroLinha &linha : importa.Erros().GetDataset().mid(0, 5))
            err << "Linha " << linha.LinhaNumero << ": " << linha.Mensagem << '\n';
        return Refused(err, file, importa.Erros().GetErrorsCount());
    }
    out << importa.QuantidadeImportada() << ' ' << importa.QuantidadeVinculos() << '\n';
    return 0;
}

int ImportXML(const QString &file, QTextStream &out, QTextStream &err)
{
    TImportaMovimentoXML importa;
    importa.SetExcluirDados(false);
    if (!importa.ImportarArquivo(file))
        return Refused(err, file, importa.Erros().Count());
    out << importa.QuantidadeMovimentos() << ' ' << importa.QuantidadeVinculos() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        err << "uso: movimento_import_bench BANCO.rpsd COMPETENCIA_ID ARQUIVO...\n";
        return 2;
    }
    MVFormat::SetDefaultFormatDate();
    const TQBFWAppInfo info;
    TMVApplication::GetInstance().SetProductKey(info.AppKeySTR());
    TMVApplication::GetInstance().SetProductName(info.AppName());
    try {
        TQBFWMain main;
        const TQBFWMain::TStartUp startUp = main.Iniciar({QFileInfo(args.at(1)).absoluteFilePath()});
        if (!startUp.Outcome.Ok) {
            err << startUp.Outcome.Message << '\n';
            return 2;
        }
        if (TCompetenciaAtual().Carregar(args.at(2).toInt()) != TCompetenciaAtual::TCarga::Carregada) {
            err << "competência " << args.at(2) << " não encontrada\n";
            return 2;
        }
        for (const QString &file : args.mid(3)) {
            const QString suffix = QFileInfo(file).suffix().toLower();
            const int code = (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
                ? ImportCSV(file, out, err)
                : ImportXML(file, out, err);
            if (code != 0)
                return code;
        }
    } catch (const EMVException &e) {
        err << e.message() << '\n';
        return 2;
    }
    return 0;
}
