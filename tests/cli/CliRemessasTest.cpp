/*
 * Generates filings, reads their record back through the listar and mostrar commands, and holds
 * that record against the files in FPasta. The base class supplies the runner, the paths and the
 * Ok and Run calls; CliRemessas adds a competence, a plan and as many inclusions as a test asks
 * for, with Remessas and ArquivosConferem as its readers. One test takes a filing through its
 * states in order, one kills generations partway, and one has two processes read the same new
 * filing at once. The tests address columns by position, so a change in the tab-separated output
 * must be matched here.
 */
#include "TCliTrabalho.h"
#include "TTestDocumentos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

// The filing history from the command line: what gerar records, the status
// steps and the apply with their exit codes, and a generation killed at any
// moment, which never leaves a recorded filing without its files. Real
// processes on real files.
namespace {

// A valid CPF made of the nine digits of 100000000 + `base`.
QByteArray Cpf(int base)
{
    // Base 0 gives 100000000 and base 2999 gives 100002999: starting that high keeps nine digits
    // without padding, and different bases give different numbers.
    return TTestDocumentos::Cpf(QString::number(100000000 + base)).toLatin1();
}

class CliRemessas : public TCliTrabalho
{
protected:
    void SetUp() override
    {
        Criar(QStringLiteral("2024/01"), QStringLiteral("3"));
        // A fatal failure in a called method returns from that method only. Without this check the
        // plan would be saved into a database that was not set up.
        if (HasFatalFailure())
            return;
        // The code that every inclusion below links to; without this plan the import would be
        // refused.
        SalvarPlano(QStringLiteral("467891234"), QStringLiteral("Plano Ouro"));
    }

    // `quantidade` inclusions with distinct CPFs, linked to the plan.
    void ImportarInclusoes(int quantidade) const
    {
        QByteArray documento = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>123455</registroANS>"
                               "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao><nossoNumero>321"
                               "</nossoNumero><isencaoOnus>N</isencaoOnus>";
        // The index goes into both the CPF and the name, so no two providers share a key and each
        // can be told apart in a listing.
        for (int i = 0; i < quantidade; ++i)
            documento += "<inclusaoPrestador><classificacao>1</classificacao><cnpjCpf>"
                         + Cpf(i)
                         + "</cnpjCpf><cnes></cnes><uf>SP</uf><codigoMunicipioIBGE>355030</codigoMunicipioIBGE>"
                           "<razaoSocial>PRESTADOR "
                         + QByteArray::number(i)
                         + "</razaoSocial><relacaoOperadora>C</relacaoOperadora><tipoContratualizacao>D"
                           "</tipoContratualizacao><registroANSOperadoraIntermediaria>"
                           "</registroANSOperadoraIntermediaria><dataContratualizacao>10/02/2020"
                           "</dataContratualizacao><dataInicioPrestacaoServico>01/03/2020"
                           "</dataInicioPrestacaoServico><disponibilidadeServico>T</disponibilidadeServico>"
                           "<urgenciaEmergencia>S</urgenciaEmergencia><vinculacao><numeroRegistroPlanoVinculacao>"
                           "467891234</numeroRegistroPlanoVinculacao><codigoPlanoOperadoraVinculacao>"
                           "</codigoPlanoOperadoraVinculacao></vinculacao></inclusaoPrestador>";
        documento += "</solicitacao></operadora>";
        const QString path = FCli.FilePath(QStringLiteral("entrada.RPI"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(documento);
        // Closed before the import, so that the other process finds the whole document on disk.
        file.close();
        Ok({QStringLiteral("importar"), QStringLiteral("movimento"), path});
    }

    // Rows of "remessas listar" without its header, split at tabs.
    QList<QStringList> Remessas() const
    {
        QList<QStringList> linhas;
        // Skipping empty parts drops the piece after the last line end, which would otherwise
        // count as a row.
        const QStringList saida = Ok({QStringLiteral("remessas"), QStringLiteral("listar")})
                                      .Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line is the header; if there is no output at all, mid(1) is still just an
        // empty list. The split at tabs keeps empty fields, so a column has the same index even
        // when one before it is blank.
        for (const QString &linha : saida.mid(1))
            linhas.append(linha.split(QLatin1Char('\t')));
        return linhas;
    }

    // Every file the filing lists is in the folder with the size and hash recorded.
    void ArquivosConferem(const QString &remessa) const
    {
        const QString saida = Ok({QStringLiteral("remessas"), QStringLiteral("mostrar"), remessa}).Out;
        // Takes what follows the heading up to the next blank line, leaving out the other blocks
        // of the output.
        const QString arquivos = saida.section(QStringLiteral("Arquivos:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        const QStringList linhas = arquivos.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Without the heading the list would be empty and the loop would check nothing, so that
        // must count as a failure.
        EXPECT_FALSE(linhas.isEmpty()) << saida.toStdString();
        for (const QString &linha : linhas) {
            const QStringList campos = linha.split(QLatin1Char('\t'));
            // Fatal, because the lines below index up to column 4: the name is in column 0, the
            // size in bytes in column 3 and the SHA-256 in column 4.
            ASSERT_EQ(campos.size(), 5) << linha.toStdString();
            QFile arquivo(FPasta + QLatin1Char('/') + campos[0]);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << "recorded file missing: " << campos[0].toStdString();
            const QByteArray bytes = arquivo.readAll();
            EXPECT_EQ(QString::number(bytes.size()), campos[3]) << campos[0].toStdString();
            // toHex writes lower-case digits, so the recorded hash has to be in lower case too.
            EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()), campos[4])
                << campos[0].toStdString();
        }
    }

};

} // namespace

TEST_F(CliRemessas, AFilingGoesFromGeneratedToAppliedAndEveryRefusalHasItsExitCode)
{
    ImportarInclusoes(2);
    // The imported movements are not in the register yet.
    Ok({QStringLiteral("gerar"), QStringLiteral("--pasta"), FPasta, QStringLiteral("--sem-validar")});
    const auto remessas = Remessas();
    ASSERT_EQ(remessas.size(), 1);
    // Columns 1 and 2 are the competence and lot given in SetUp. Further on, column 4 is the
    // status and column 7 the number of movements, here the two imported.
    EXPECT_EQ(remessas[0].mid(1, 2), QStringList({QStringLiteral("2024/01"), QStringLiteral("3")}));
    EXPECT_EQ(remessas[0][4], QStringLiteral("Gerada"));
    EXPECT_EQ(remessas[0][7], QStringLiteral("2"));
    const QString id = remessas[0][0];
    ArquivosConferem(id);

    const struct {
        QStringList Argumentos;
        int Codigo;
        const char *Mensagem;
    } passos[] = {
        {{QStringLiteral("marcar"), id, QStringLiteral("processada")}, 1, "só uma remessa Enviada"},
        {{QStringLiteral("aplicar"), id}, 1, "só uma remessa Processada"},
        {{QStringLiteral("marcar"), id, QStringLiteral("enviada")}, 1, "Informe o número do protocolo"},
        {{QStringLiteral("marcar"), id, QStringLiteral("enviada"), QStringLiteral("--protocolo"), QStringLiteral("77"),
          QStringLiteral("--data"), QStringLiteral("31/02/2024")},
         2, "Data inválida"},
        {{QStringLiteral("marcar"), id, QStringLiteral("enviada"), QStringLiteral("--protocolo"),
          QStringLiteral("2024-77")},
         0, ""},
        {{QStringLiteral("marcar"), id, QStringLiteral("enviada"), QStringLiteral("--protocolo"), QStringLiteral("78")},
         1, "já está Enviada"},
        {{QStringLiteral("marcar"), id, QStringLiteral("processada"), QStringLiteral("--aceitar-todos")}, 0, ""},
        {{QStringLiteral("marcar"), id, QStringLiteral("voltar")}, 2, "Uso: lumo-cli remessas marcar"},
        {{QStringLiteral("aplicar"), QStringLiteral("abc")}, 2, "Uso: lumo-cli remessas aplicar"},
        {{QStringLiteral("mostrar"), QStringLiteral("999")}, 1, "Remessa 999 não encontrada."},
    };
    for (const auto &passo : passos) {
        QStringList argumentos = passo.Argumentos;
        argumentos.prepend(QStringLiteral("remessas"));
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        const auto result = Run(argumentos);
        EXPECT_EQ(result.ExitCode, passo.Codigo) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(QString::fromUtf8(passo.Mensagem))) << result.Err.toStdString();
    }

    // The preview needs the Processada state reached by the steps above. With two providers, each
    // linked to the plan, both sentences must appear twice.
    const auto previa = Ok({QStringLiteral("remessas"), QStringLiteral("aplicar"), id, QStringLiteral("--previa")});
    EXPECT_EQ(previa.Out.count(QStringLiteral("Incluir o prestador no cadastro.")), 2) << previa.Out.toStdString();
    EXPECT_EQ(previa.Out.count(QStringLiteral("Vincular ao plano RPS 467891234.")), 2) << previa.Out.toStdString();
    const auto aplicada = Ok({QStringLiteral("remessas"), QStringLiteral("aplicar"), id});
    // The real run prints the same text as the preview. That it succeeds at all shows that the
    // preview did not mark the filing as applied.
    EXPECT_EQ(aplicada.Out, previa.Out);
    const auto denovo = Run({QStringLiteral("remessas"), QStringLiteral("aplicar"), id});
    EXPECT_EQ(denovo.ExitCode, 1);
    EXPECT_TRUE(denovo.Err.contains(QStringLiteral("já foi aplicada"))) << denovo.Err.toStdString();
    // Column 10 is filled once the filing has been applied.
    EXPECT_FALSE(Remessas()[0][10].isEmpty());
}

// A generation killed with SIGKILL at moments spread over its run: each
// filing the history has, from the runs that finished before the kill or
// between the record and its commit, has every file with its hash.
TEST_F(CliRemessas, AGenerationKilledAtAnyMomentNeverLeavesARecordedFilingWithoutItsFiles)
{
    // Enough movements to make a generation last long enough to be interrupted partway.
    ImportarInclusoes(3000);
    const QStringList argumentos = {QStringLiteral("--db"), FDb, QStringLiteral("gerar"), QStringLiteral("--pasta"),
                                    FPasta, QStringLiteral("--sem-validar")};
    // How long a whole run takes here, to spread the kills over it.
    QElapsedTimer relogio;
    relogio.start();
    // The first two arguments are dropped because Ok is given commands without the database
    // option. This run is left to finish, so the history holds at least one filing whatever
    // happens to the others.
    Ok(argumentos.mid(2));
    // The floor of 200 ms keeps the kills at least about 28 ms apart on a fast machine.
    const qint64 duracao = std::max<qint64>(relogio.elapsed(), 200);
    int mortos = 0;
    for (int i = 1; i <= 6; ++i) {
        auto processo = FCli.Start(argumentos);
        ASSERT_TRUE(processo->waitForStarted());
        // Sevenths of the measured time, from one to six: with 1400 ms the waits are 200, 400 and
        // so on up to 1200 ms, never at the very start or the full length.
        QThread::msleep(static_cast<unsigned long>(duracao * i / 7));
        if (processo->state() == QProcess::Running) {
            ::kill(static_cast<pid_t>(processo->processId()), SIGKILL);
            ++mortos;
        }
        // The process must be gone before the next round starts another on the same database and
        // folder.
        processo->waitForFinished(60000);
    }
    // If no signal was sent, the test would have shown nothing about interrupted runs.
    EXPECT_GT(mortos, 0);
    const auto remessas = Remessas();
    ASSERT_GE(remessas.size(), 1);
    // A killed run may or may not have left a record; those that did are held to the same check as
    // the complete ones. All runs share one folder, so the check also covers earlier files after
    // later runs.
    for (const QStringList &remessa : remessas) {
        SCOPED_TRACE(remessa.join(' ').toStdString());
        ArquivosConferem(remessa[0]);
    }
}

TEST_F(CliRemessas, TwoProcessesMakingAFilingsRowsAtOnceLeaveOneSetOfThem)
{
    // The generation keeps its movements in a compact copy; the first
    // reader to need the rows makes them. Two at once must not make two sets.
    constexpr int Movimentos = 3000;
    ImportarInclusoes(Movimentos);
    Ok({QStringLiteral("gerar"), QStringLiteral("--pasta"), FPasta, QStringLiteral("--sem-validar")});
    // value gives an empty string when there is no row, so the check below reports a missing
    // filing where direct indexing would go out of range.
    const QString id = Remessas().value(0).value(0);
    ASSERT_FALSE(id.isEmpty());

    const QStringList mostrar{QStringLiteral("--db"), FDb, QStringLiteral("remessas"), QStringLiteral("mostrar"), id};
    // Both are started before either is waited for, so that they can overlap. Nothing has shown
    // this filing yet, so its rows are still to be made.
    auto primeiro = FCli.Start(mostrar);
    auto segundo = FCli.Start(mostrar);
    // Both must succeed: losing the race is no reason for an error. The loop only borrows the
    // pointers, which primeiro and segundo go on owning.
    for (QProcess *processo : {primeiro.get(), segundo.get()}) {
        const auto resultado = TCliRunner::Wait(*processo);
        EXPECT_EQ(resultado.ExitCode, 0) << resultado.Err.toStdString();
    }

    const QString saida = Ok({QStringLiteral("remessas"), QStringLiteral("mostrar"), id}).Out;
    const QStringList linhas = saida.section(QStringLiteral("Movimentos:\n"), 1)
                                   .section(QStringLiteral("\n\n"), 0, 0)
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A second set would give 6000 lines here.
    EXPECT_EQ(linhas.size(), Movimentos);
    // Counts the distinct values of the first column, since 3000 lines could also come from some
    // movements repeated and others missing.
    QSet<QString> chaves;
    for (const QString &linha : linhas)
        chaves.insert(linha.section(QLatin1Char('\t'), 0, 0));
    EXPECT_EQ(chaves.size(), Movimentos);
    // The count in the listing must agree with the rows as well.
    EXPECT_EQ(Remessas().value(0).value(7), QString::number(Movimentos));
}
