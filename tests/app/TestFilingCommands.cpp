// The main window's filing and report commands open their windows.
#include "TestFilingFixture.h"

#include <geracao/TfrmGeraEnviaXML.h>
#include <importacao/TFrmImportaMovimento.h>
#include <importacao/TFrmImportaPlano.h>
#include <importacao/TFrmImportaPrestador.h>
#include <relatorio/TFrmRelMovimento.h>
#include <relatorio/TFrmRelPlano.h>
#include <relatorio/TFrmRelPrestador.h>
#include <validacao/TfrmValidaDados.h>

#include <QAction>

// Triggers eight actions of the main window and checks that each opens its own modal window, known
// by its class and its title. Each entry of the table pairs an action with the title and with a
// function that sets up the handler for that class. The handler notes the title and closes the
// window, which lets trigger() return.
class FilingCommands : public FilingScreens
{
};

TEST_F(FilingCommands, EachCommandOpensItsWindow)
{
    MainWindow main;
    main.Activate();
    struct TCaso {
        const char *Acao;
        QString Titulo;
        // A function, because the window's class is a template argument of WhenModal and differs
        // in each entry.
        std::function<void()> Esperar;
    };
    QString visto;
    auto fechar = [&visto](QWidget *janela) {
        visto = janela->windowTitle();
        janela->close();
    };
    // Titles are compared exactly, down to the space that ends "Importar Prestadores ".
    const QList<TCaso> casos{
        {"alValidarDados", QStringLiteral("Validar o Movimento"),
         [&] { WhenModal<TfrmValidaDados>([&](TfrmValidaDados *w) { fechar(w); }); }},
        {"alGerarArquivoXML", QStringLiteral("Gerar o Arquivo XML"),
         [&] { WhenModal<TfrmGeraEnviaXML>([&](TfrmGeraEnviaXML *w) { fechar(w); }); }},
        {"alImportarMovimento", QStringLiteral("Importar Movimento"),
         [&] { WhenModal<TFrmImportaMovimento>([&](TFrmImportaMovimento *w) { fechar(w); }); }},
        {"alImportarPrestador", QStringLiteral("Importar Prestadores "),
         [&] { WhenModal<TFrmImportaPrestador>([&](TFrmImportaPrestador *w) { fechar(w); }); }},
        {"alImportarPlano", QStringLiteral("Importar Planos"),
         [&] { WhenModal<TFrmImportaPlano>([&](TFrmImportaPlano *w) { fechar(w); }); }},
        {"alRelMovimentoPeriodo", QStringLiteral("Relatório de Movimento"),
         [&] { WhenModal<TFrmRelMovimento>([&](TFrmRelMovimento *w) { fechar(w); }); }},
        {"alRelPrestadorServico", QStringLiteral("Relatório de Prestadores"),
         [&] { WhenModal<TFrmRelPrestador>([&](TFrmRelPrestador *w) { fechar(w); }); }},
        {"alRelPlanos", QStringLiteral("Relatório de Planos"),
         [&] { WhenModal<TFrmRelPlano>([&](TFrmRelPlano *w) { fechar(w); }); }},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Acao);
        // Without this, a window that never opened would leave the title of the case before.
        visto.clear();
        QAction *acao = main.Action(caso.Acao);
        // trigger() does nothing on a disabled action.
        ASSERT_TRUE(acao->isEnabled());
        // Must come before trigger(), which is held up while the modal window is open.
        caso.Esperar();
        acao->trigger();
        EXPECT_EQ(visto, caso.Titulo);
    }
}
