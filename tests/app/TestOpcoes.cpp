// The options screen on a real working file: the rows it creates, its
// pages, its rules and the looks.
#include "TestLumoHome.h"

#include <base/TMVEditDigitos.h>
#include <base/TMVEditMunicipio.h>
#include <base/TMVTemaVisual.h>
#include <opcao/TMVTema.h>
#include <opcoes/TFrmOpcao.h>
#include <opcoes/TQBFWFrmOpcaoProxy.h>
#include <opcoes/TQBFWFrmOpcaoSMTP.h>
#include <opcoes/TQBFWFrmOpcaoValida.h>
#include <opcoes/TQBFWFrmTema.h>
#include <opcoes/TfrmOpcaoGeral.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Exercises the options screen from its pages down to the rows it stores, each test starting from
// an empty settings table and the default look. Fixture variables name the current operator and
// competence, which the screen copies into the row it creates. Tests confirm or cancel, then
// compare the database and the application palette with what was there before. The look belongs to
// the whole process, so it is put back both before and after each test.
class Opcoes : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        // The competence must exist first, because its key goes into the application variables set
        // below.
        FCompetencia = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA OPCOES SAUDE"), QStringLiteral("2024/05"));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(FCompetencia));
        app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA OPCOES SAUDE"));
        // With the table emptied, a count of 0 later proves that nothing was stored, and a count
        // of 1 that the screen made the row.
        Exec(QStringLiteral("delete from Opcao"));
        TMVTemaVisual::Aplicar(TMVTema::Padrao());
    }

    void TearDown() override
    {
        // A test may end with another look in effect, even when it fails half way, and the palette
        // would then leak into the next test.
        TMVTemaVisual::Aplicar(TMVTema::Padrao());
        TestLumoHome::TearDown();
    }

    // A failed ASSERT returns from this helper only and the calling test goes on, though it is
    // still marked as failed. ASSERT also needs a function that returns void.
    static void Exec(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    QString FRegistro;
    int FCompetencia = 0;
};

} // namespace

TEST_F(Opcoes, WithoutSettingsRowTheScreenCreatesRowOneWithTheCurrentOperator)
{
    TFrmOpcao opcoes;
    EXPECT_EQ(opcoes.windowTitle(), QStringLiteral("Opções do ") + QApplication::applicationDisplayName());
    EXPECT_EQ(opcoes.PaginaAtual(), QStringLiteral("Geral"));
    EXPECT_FALSE(opcoes.PaginaValidacao()->CkGerarSemValidar()->isChecked());
    // value(0) gives an empty message when none was shown, so building the failure text cannot
    // index past the end of the list.
    ASSERT_TRUE(opcoes.Confirmar()) << MVWindows::ShownMessages().value(0).Text.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Opcao")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Opcao_ID from Opcao")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID from Opcao")), FRegistro);
    EXPECT_EQ(Valor(QStringLiteral("select OperadoraCompetencia_ID from Opcao")), QString::number(FCompetencia));
    EXPECT_EQ(Valor(QStringLiteral("select GERAR_XML_SEM_VALIDAR from Opcao")), QStringLiteral("N"));
    // Confirming writes to two tables: the general row in Opcao and one for the operator in
    // OperadoraOpcao.
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID from OperadoraOpcao")), FRegistro);
}

TEST_F(Opcoes, NavigationShowsEachPage)
{
    TFrmOpcao opcoes;
    QStringList itens;
    for (int i = 0; i < opcoes.Navegacao()->count(); ++i)
        itens << opcoes.Navegacao()->item(i)->text();
    // The empty fourth entry divides the list in two. It must not be selectable, since no page
    // stands behind it.
    EXPECT_EQ(itens, QStringList({"Geral", "Validação", "Tema Visual", "", "Servidor Proxy", "Servidor SMTP"}));
    EXPECT_FALSE(opcoes.Navegacao()->item(3)->flags() & Qt::ItemIsSelectable);
    // The page names come in other letter cases on purpose. "VALIDAÇÃO" also shows that accented
    // capitals are matched, not just plain letters.
    for (const char *pagina : {"tema visual", "VALIDAÇÃO", "Servidor SMTP", "Servidor Proxy"}) {
        SCOPED_TRACE(pagina);
        ASSERT_TRUE(opcoes.MostrarPagina(QString::fromUtf8(pagina)));
        const QWidget *atual = opcoes.findChild<QStackedWidget *>()->currentWidget();
        // The stack's visible widget is compared with the page looked up by name, so a page that
        // is found but not brought to the front fails here.
        EXPECT_EQ(atual, opcoes.Pagina(QString::fromUtf8(pagina)));
    }
    EXPECT_EQ(opcoes.Pagina(QStringLiteral("Servidor Proxy")), opcoes.PaginaProxy());
    EXPECT_EQ(opcoes.Pagina(QStringLiteral("Servidor SMTP")), opcoes.PaginaSMTP());
    // The notice comes from a text with a placeholder. One check looks for the name put in its
    // place, the other makes sure the raw marker is gone.
    EXPECT_TRUE(opcoes.PaginaValidacao()->LblAviso()->text().contains(QStringLiteral("<b>MERIDOV</b>")));
    EXPECT_FALSE(opcoes.PaginaValidacao()->LblAviso()->text().contains(QStringLiteral("%COMPANYNAME%")));
}

TEST_F(Opcoes, BlackThenCancelPutsBackTheFormerLookOKKeepsIt)
{
    // Taken before any screen exists, so the check after Cancel compares with the true former
    // colour.
    const QColor antes = QApplication::palette().color(QPalette::Window);
    {
        // The inner block destroys the screen before the checks, so they also cover anything its
        // destruction does to the look.
        TFrmOpcao opcoes;
        opcoes.SetFreeOnExit(false);
        opcoes.show();
        ASSERT_EQ(opcoes.PaginaTema()->Lista()->currentItem()->text(), QStringLiteral("Azul Escuro"));
        ASSERT_TRUE(opcoes.PaginaTema()->Escolher(QStringLiteral("Preto")));
        EXPECT_EQ(TMVTemaVisual::Atual(), QStringLiteral("Office2010Black"));
        // Lightness runs from 0 to 255. The palette changes as soon as a theme is chosen, before
        // OK, and that is why Cancel has something to undo.
        EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100); // dark at once
        opcoes.BtnCancelar()->click();
    }
    EXPECT_EQ(TMVTemaVisual::Atual(), QStringLiteral("Office2010blue"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), antes);
    // Neither opening the screen nor trying out a theme may write a row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Opcao")), QStringLiteral("0"));

    {
        TFrmOpcao opcoes;
        opcoes.SetFreeOnExit(false);
        opcoes.show();
        // The lower-case name still finds "Marrom". The look in effect and the stored column both
        // use the internal name, Coffee.
        ASSERT_TRUE(opcoes.PaginaTema()->Escolher(QStringLiteral("marrom")));
        opcoes.BtnOK()->click();
        EXPECT_FALSE(opcoes.isVisible());
    }
    EXPECT_EQ(TMVTemaVisual::Atual(), QStringLiteral("Coffee"));
    EXPECT_EQ(Valor(QStringLiteral("select Tema from Opcao")), QStringLiteral("Coffee"));
    // The next showing starts on the look in effect.
    TFrmOpcao outra;
    EXPECT_EQ(outra.PaginaTema()->Lista()->currentItem()->text(), QStringLiteral("Marrom"));
}

TEST_F(Opcoes, EveryThemeNameMapsToItsOwnLookAndBack)
{
    // A set keeps equal colours once, so two looks with the same window colour would bring its
    // size below seven.
    QSet<QRgb> janelas;
    for (const auto &[exibido, interno] : TMVTema::Lista()) {
        SCOPED_TRACE(exibido.toStdString());
        // Spaces around the name and its letter case must not matter on the way in, and letter
        // case must not matter on the way back.
        EXPECT_EQ(TMVTema::NomeInterno(QStringLiteral("  ") + exibido.toUpper()), interno);
        EXPECT_EQ(TMVTema::NomeExibido(interno.toLower()), exibido);
        // The palette is asked for by name without applying the look, so the loop leaves the
        // application's appearance alone.
        const QPalette paleta = TMVTemaVisual::Paleta(interno);
        janelas.insert(paleta.color(QPalette::Window).rgb());
        // Text stays readable on its background in every look.
        const int contraste = std::abs(paleta.color(QPalette::Text).lightness() - paleta.color(QPalette::Base).lightness());
        // Black on white gives a difference of 255; a pair such as 200 on 60 gives 140 and fails.
        EXPECT_GT(contraste, 150);
    }
    EXPECT_EQ(janelas.size(), 7);
    // An unknown internal name gives an empty string and not some default theme.
    EXPECT_EQ(TMVTema::NomeExibido(QStringLiteral("Caramel")), QString());
    EXPECT_TRUE(TMVTemaVisual::Escuro(QStringLiteral("Office2010Black")));
}

TEST_F(Opcoes, RefusedOptionsShowTheRulesAndStoreNothing)
{
    TFrmOpcao opcoes;
    // Both paths are wrong at once, so the single message has to report both, each with the value
    // that was typed.
    opcoes.PaginaGeral()->EdPastaPTA()->setText(QStringLiteral("/pasta/que/nao/existe"));
    opcoes.PaginaGeral()->EdPastaXML()->setText(QStringLiteral("/outra/que/nao/existe"));
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    EXPECT_FALSE(opcoes.Confirmar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    // The title is the operator's name that SetUp put in the application variables.
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("OPERADORA OPCOES SAUDE"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(
        QStringLiteral("O caminho do aplicativo PTA não existe\r\nInformado: /pasta/que/nao/existe")));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(
        QStringLiteral("A pasta informada para o armazenamento do XML gerado não existe\r\nInformado: "
                       "/outra/que/nao/existe")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Opcao")), QStringLiteral("0"));
}

TEST_F(Opcoes, GeneralPageTypedWithTheKeyboardAndTheFolderChooserAreStored)
{
    const QString pasta = Home(QStringLiteral("xml"));
    // The folder has to exist, because the screen refuses an XML folder that does not.
    QDir().mkpath(pasta);
    TFrmOpcao opcoes;
    opcoes.SetFreeOnExit(false);
    opcoes.show();
    opcoes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opcoes));
    TfrmOpcaoGeral *geral = opcoes.PaginaGeral();
    geral->EdMunicipio()->EdCodigo()->setFocus();
    QTest::keyClicks(geral->EdMunicipio()->EdCodigo(), QStringLiteral("3304557"));
    QTest::keyClick(geral->EdMunicipio()->EdCodigo(), Qt::Key_Return); // Enter moves on, the name comes in
    EXPECT_EQ(geral->EdMunicipio()->Nome(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(QApplication::focusWidget(), geral->EdPastaXML());
    // The file name is queued before the click, as the chooser takes it instead of opening and
    // waiting for a user.
    MVWindows::setNextFileName(pasta);
    geral->BtnPastaXML()->click();
    EXPECT_EQ(geral->EdPastaXML()->text(), pasta);
    EXPECT_EQ(MVWindows::ShownMessages().last().Title, QStringLiteral("Pasta armazenamento XML"));
    MVWindows::setNextFileName(QString()); // a cancelled chooser leaves the field alone
    geral->BtnPastaPTA()->click();
    EXPECT_EQ(geral->EdPastaPTA()->text(), QString());
    // The shortcut below is meant to be pressed from a text field, so the focus must have come
    // back there after the chooser.
    ASSERT_EQ(QApplication::focusWidget(), geral->EdPastaPTA());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); // "&OK" from a text field
    // The window may close a little after the key event, so its visibility is polled for up to two
    // seconds before the rows are read.
    EXPECT_TRUE(QTest::qWaitFor([&opcoes] { return !opcoes.isVisible(); }, 2000));
    EXPECT_EQ(Valor(QStringLiteral("select Municipio_ID from OperadoraOpcao")), QStringLiteral("3304557"));
    EXPECT_EQ(Valor(QStringLiteral("select PastaXML from Opcao")), pasta);
}
