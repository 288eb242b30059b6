// The CNES register updated from a file through its progress window and the
// question "Atualização CNES" about codes the user typed in.
#include "TestFilingFixture.h"

#include <cnes/TCNESConnection.h>
#include <cnes/TCNESPaginaDatasus.h>
#include <cnes/TFrmCNESAtualizar.h>
#include <cnes/TfrmCNESImportarView.h>
#include <lib/TLUMOEnderecos.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Returns one line of eight fields parted by semicolons: Linha(1000001, "X") gives
// "1000001;X;FANTASIA;11222333000181;3550308;sp;15/06/2010;x". Code and name vary; the rest is
// fixed. The name goes in with the last arg call, so a percent marker inside it would stay as it
// is.
QString Linha(int codigo, const QString &razao)
{
    return QStringLiteral("%1;%2;FANTASIA;11222333000181;3550308;sp;15/06/2010;x").arg(codigo).arg(razao);
}

} // namespace

class CNESUpdateScreen : public FilingScreens
{
protected:
    // The base SetUp has to run first. If the register does not connect, the ASSERT ends SetUp
    // with a fatal failure and GoogleTest skips the test body, so no test runs against a missing
    // table.
    void SetUp() override
    {
        FilingScreens::SetUp();
        ASSERT_TRUE(TCNESConnection::ConectarCNES().Ok);
        // Two rows typed in by hand and one of an earlier file.
        Registro().Exec("insert into CNES (CNES, RAZAOSOCIAL, CNPJ, INCLUSAO_MANUAL) values ('1000001', "
                        "'DIGITADO UM', '52998224725', 'S')");
        // No file used in these tests has the code 1000009, so this row shows what happens to a
        // typed row that has no counterpart.
        Registro().Exec("insert into CNES (CNES, RAZAOSOCIAL, CNPJ, INCLUSAO_MANUAL) values ('1000009', "
                        "'DIGITADO NOVE', '52998224725', 'S')");
        // With INCLUSAO_MANUAL 'N' this row belongs to an earlier load. A completed update drops
        // it when the new file lacks its code, while typed rows ('S') stay.
        Registro().Exec("insert into CNES (CNES, RAZAOSOCIAL, CNPJ, INCLUSAO_MANUAL) values ('2000000', "
                        "'ANTIGO', '11222333000181', 'N')");
    }

    static TTestSql Registro() { return TTestSql(TCNESConnection::Database()); }
    // Reads code, name and manual flag, ordered by code, so that two calls can be compared as
    // whole lists. Tests that expect no change call it before and after the update.
    static QList<QVariantList> Linhas()
    {
        return Registro().Rows("select CNES, RAZAOSOCIAL, INCLUSAO_MANUAL from CNES order by CNES");
    }
};

TEST_F(CNESUpdateScreen, AConflictIsAskedAndSubstituirTakesTheFilesRow)
{
    // 1000001 collides with a typed row and 1000002 is new, so one file covers both the replaced
    // and the added case.
    const QString arquivo = Arquivo(QStringLiteral("cnes.csv"), {Linha(1000001, QStringLiteral("DO ARQUIVO UM")),
                                                                 Linha(1000002, QStringLiteral("DO ARQUIVO DOIS"))});
    QStringList tipos;
    // The handler has to be in place before Atualizar is called, because the question is modal and
    // Atualizar does not return until it has been answered.
    WhenModal<TfrmCNESImportarView>([&tipos](TfrmCNESImportarView *pergunta) {
        EXPECT_EQ(pergunta->windowTitle(), QStringLiteral("Atualização CNES"));
        // Column 1 holds the code and column 0 the origin of the row, so each entry reads like
        // "1000001 Digitado".
        for (int row = 0; row < pergunta->Grid()->rowCount(); ++row)
            tipos << pergunta->Grid()->item(row, 1)->text() + QLatin1Char(' ') + pergunta->Grid()->item(row, 0)->text();
        pergunta->BtnSubstituir()->click();
    });
    // Atualizar is called without a path below and asks for a file; this is the name it gets.
    MVWindows::setNextFileName(arquivo);
    EXPECT_TRUE(TFrmCNESAtualizar::Atualizar(nullptr));
    // Both typed rows come first, even 1000009, which the file does not contain. Then comes the
    // file's row for the disputed code. 1000002 is not listed, since nobody typed that code in.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("1000001 Digitado"), QStringLiteral("1000009 Digitado"),
                                  QStringLiteral("1000001 Arquivo de atualização")}));
    EXPECT_EQ(MensagemMostrada(QStringLiteral("Atualização CNES")), QStringLiteral("Atualização concluída com sucesso"));
    // 1000001 now has the file's name and flag 'N', 1000002 was added, 1000009 is still 'S', and
    // 2000000 from the earlier file is gone.
    EXPECT_EQ(Linhas(), (QList<QVariantList>{{QStringLiteral("1000001"), QStringLiteral("DO ARQUIVO UM"), QStringLiteral("N")},
                                             {QStringLiteral("1000002"), QStringLiteral("DO ARQUIVO DOIS"), QStringLiteral("N")},
                                             {QStringLiteral("1000009"), QStringLiteral("DIGITADO NOVE"), QStringLiteral("S")}}));
}

TEST_F(CNESUpdateScreen, ClosingTheQuestionAbandonsTheUpdate)
{
    const auto antes = Linhas();
    const QString arquivo = Arquivo(QStringLiteral("cnes.csv"), {Linha(1000001, QStringLiteral("DO ARQUIVO UM"))});
    // Closing the window without pressing one of its buttons counts as giving up the whole update,
    // not just the disputed row.
    WhenModal<TfrmCNESImportarView>([](TfrmCNESImportarView *pergunta) { pergunta->close(); });
    EXPECT_FALSE(TFrmCNESAtualizar::Atualizar(nullptr, arquivo));
    EXPECT_EQ(MensagemMostrada(QStringLiteral("Atualização CNES")),
              QStringLiteral("Atualização da CNES cancelada. O cadastro não foi alterado."));
    EXPECT_EQ(Linhas(), antes);
}

TEST_F(CNESUpdateScreen, ARefusedFileChangesNothing)
{
    const auto antes = Linhas();
    // The line has the same form as in the accepted files; the extension .dat is what gets it
    // refused.
    const QString arquivo = Arquivo(QStringLiteral("cnes.dat"), {Linha(1000001, QStringLiteral("X"))});
    EXPECT_FALSE(TFrmCNESAtualizar::Atualizar(nullptr, arquivo));
    EXPECT_TRUE(MensagemMostrada(QStringLiteral("Atualização CNES"))
                    .startsWith(QStringLiteral("O Arquivo informado não contém uma extensão válida.")));
    EXPECT_EQ(Linhas(), antes);
    // No file chosen: nothing at all.
    MVWindows::ClearShownMessages();
    // An empty name stands for a file dialog that was cancelled. The messages were cleared just
    // before, because the refusal above left one with the same title and the last check expects
    // none.
    MVWindows::setNextFileName(QString());
    EXPECT_FALSE(TFrmCNESAtualizar::Atualizar(nullptr));
    EXPECT_TRUE(MensagemMostrada(QStringLiteral("Atualização CNES")).isEmpty());
}

TEST_F(CNESUpdateScreen, CancelInTheMiddleLeavesTheRegisterAsItWas)
{
    const auto antes = Linhas();
    QStringList linhas;
    // Enough rows for the progress window to be caught while it works. The codes 3000000 to
    // 3059999 match no typed row, so the question about conflicts does not open and get in the
    // way.
    for (int i = 0; i < 60000; ++i)
        linhas << Linha(3000000 + i, QStringLiteral("ESTABELECIMENTO %1").arg(i));
    const QString arquivo = Arquivo(QStringLiteral("grande.txt"), linhas);
    QString contagem;
    // Atualizar blocks until its window closes, so the click has to be arranged beforehand: the
    // first function is the condition, the second runs once it holds.
    WhenTrue(
        [] {
            auto *janela = qobject_cast<TFrmCNESAtualizar *>(QApplication::activeModalWidget());
            // A value above zero means that the load has begun, so the cancel comes in the middle
            // and not before the first row. qobject_cast gives null while no modal window or a
            // different one is active.
            return janela && janela->ProgressBar()->value() > 0;
        },
        [&contagem] {
            auto *janela = qobject_cast<TFrmCNESAtualizar *>(QApplication::activeModalWidget());
            contagem = janela->VarTextLabel()->text();
            // The cancel button asks for confirmation inside click(), so the answer has to be
            // queued before it.
            MVWindows::setNextAnswer(QMessageBox::Yes);
            janela->BtnCancelar()->click();
        });
    EXPECT_FALSE(TFrmCNESAtualizar::Atualizar(nullptr, arquivo));
    EXPECT_FALSE(contagem.isEmpty());
    EXPECT_EQ(MensagemMostrada(QStringLiteral("Atualização CNES")),
              QStringLiteral("Atualização da CNES cancelada. O cadastro não foi alterado."));
    EXPECT_EQ(Linhas(), antes);
}

TEST_F(CNESUpdateScreen, TheConsultationPageCarriesTheCode)
{
    EXPECT_EQ(TLUMOEnderecos::PaginaCNES(QStringLiteral(" 1234567 ")),
              QStringLiteral("https://cnes.datasus.gov.br/pages/estabelecimentos/consulta.jsp?search=1234567"));
    // The deployment's own address, and a code that cannot change it.
    QFile ini(TLUMOEnderecos::ArquivoIni());
    // Append keeps the settings already in the file, and the leading line break makes the section
    // header start on a line of its own. The file is closed before the next call so that the text
    // is on disk when it is read.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\n[OPTIONS]\nCNESURL=https://consulta.example/cnes?codigo=%1\n");
    ini.close();
    // The code is percent-encoded before it replaces %1: "&" becomes %26 and "=" becomes %3D, so
    // "12&x=1" stays one value and adds no parameter.
    EXPECT_EQ(TLUMOEnderecos::PaginaCNES(QStringLiteral("12&x=1")),
              QStringLiteral("https://consulta.example/cnes?codigo=12%26x%3D1"));
    // Without a code the user is asked for one; no page opens.
    EXPECT_FALSE(TCNESPaginaDatasus::Abrir(nullptr, QStringLiteral("  ")));
    EXPECT_EQ(ShownText(QStringLiteral("Atenção")), QStringLiteral("Informe o CNES do estabelecimento a ser consultado."));
}

// The national extract through the same command: loaded, then an older month
// refused and applied when the user says so.
TEST_F(CNESUpdateScreen, TheNationalExtractIsLoadedAndAnOlderOneAppliedOnlyWhenConfirmed)
{
    const QByteArray cabecalho = "\"CO_UNIDADE\";\"CO_CNES\";\"NU_CNPJ_MANTENEDORA\";\"TP_PFPJ\";\"NO_RAZAO_SOCIAL\";"
                                 "\"NO_FANTASIA\";\"NU_CPF\";\"NU_CNPJ\";\"CO_ESTADO_GESTOR\";\"CO_MUNICIPIO_GESTOR\";"
                                 "\"TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')\";\"TP_ESTAB_SEMPRE_ABERTO\"\r\n";
    // The names are Latin-1 bytes: \xC3 is Ã and \xC9 is É, and the check below expects them
    // decoded. "O" is not a hex digit, so the escape in "S\xC3O" ends where it should.
    const QByteArray marco = cabecalho
        + "\"3550302077485\";\"2077485\";\"\";\"3\";\"HOSPITAL S\xC3O JOS\xC9\";\"\";\"\";\"60742616000160\";\"35\";\"355030\";\"15/03/2019\";\"S\"\r\n"
          "\"4106902000008\";\"2000008\";\"76417005000186\";\"3\";\"UBS CENTRO\";\"UBS\";\"\";\"\";\"41\";\"410690\";\"\";\"N\"\r\n";
    // The rows say nothing of March 2026; the month comes from the 202603 in the file name. No
    // code matches a typed row, so no conflict has to be answered.
    EXPECT_TRUE(TFrmCNESAtualizar::Atualizar(nullptr, ArquivoBytes(QStringLiteral("tbEstabelecimento202603.csv"), marco)));
    EXPECT_EQ(MensagemMostrada(QStringLiteral("Atualização CNES")), QStringLiteral("Atualização concluída com sucesso"));
    // UBS CENTRO has no CNPJ of its own and takes that of its maintainer; the hospital has no
    // maintainer, which is stored as null. The six-digit municipalities become seven-digit ones:
    // 410690 is stored as 4106902 and 355030 as 3550308.
    EXPECT_EQ(Registro().Rows("select CNES, RAZAOSOCIAL, CNPJ, CNPJ_MANTENEDORA, MUNICIPIO_ID from CNES "
                              "where INCLUSAO_MANUAL = 'N' order by CNES"),
              (QList<QVariantList>{{QStringLiteral("2000008"), QStringLiteral("UBS CENTRO"), QStringLiteral("76417005000186"),
                                    QStringLiteral("76417005000186"), 4106902},
                                   {QStringLiteral("2077485"), QStringLiteral("HOSPITAL SÃO JOSÉ"),
                                    QStringLiteral("60742616000160"), QVariant(QMetaType::fromType<QString>()), 3550308}}));

    const auto antes = Linhas();
    const QString fevereiro = ArquivoBytes(QStringLiteral("tbEstabelecimento202602.csv"), cabecalho
        + "\"4106902000008\";\"2000008\";\"76417005000186\";\"3\";\"UBS VELHA\";\"UBS\";\"\";\"\";\"41\";\"410690\";\"\";\"N\"\r\n");
    // "No" has to come first: it leaves March in place, so the February file is still the older
    // one when "Yes" is tried. After a "Yes" the register itself would be at February.
    for (const int resposta : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
        MVWindows::ClearShownMessages();
        MVWindows::setNextAnswer(resposta);
        EXPECT_EQ(TFrmCNESAtualizar::Atualizar(nullptr, fevereiro), resposta == QMessageBox::Yes);
        QString pergunta;
        // The question and the closing message share a title, so the question is picked out by the
        // text of PerguntaForcar. The list is cleared in each pass, so a question from the first
        // cannot satisfy the second.
        for (const TMVShownMessage &m : MVWindows::ShownMessages())
            if (m.Title == QStringLiteral("Atualização CNES") && m.Text.contains(TFrmCNESAtualizar::PerguntaForcar()))
                pergunta = m.Text;
        EXPECT_TRUE(pergunta.startsWith(QStringLiteral("O extrato da CNES informado é de 02/2026, anterior à "
                                                       "atualização já aplicada ao cadastro (03/2026).")))
            << pergunta.toStdString();
        if (resposta == QMessageBox::No)
            EXPECT_EQ(Linhas(), antes);
    }
    // The older extract replaces the loaded rows as a whole: the hospital, which February lacks,
    // is gone and 2000008 has its February name.
    EXPECT_EQ(Registro().Rows("select RAZAOSOCIAL from CNES where INCLUSAO_MANUAL = 'N'"),
              (QList<QVariantList>{{QStringLiteral("UBS VELHA")}}));
    // The month is kept as its first day, so 02/2026 becomes 2026-02-01. The date moves back along
    // with the data.
    EXPECT_EQ(Registro().Rows("select DTULTIMAATUALIZACAO from VERSAO"), (QList<QVariantList>{{QDate(2026, 2, 1)}}));
}
