/*
 * Checks the main window's commands against a fixed table: captions, shortcuts, categories, hints,
 * visibility and icons. Further tests cover the lookup by category, the product name put into
 * captions, and the presence of each icon the action table names. Every test that needs actions
 * builds its own set under a local owner, so changes made by one do not reach another.
 */
#include <base/MVIcons.h>
#include <TViewMainActions.h>

#include <QAction>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// One expected row. The texts are UTF-8 because captions, categories and hints carry accents; Name
// and Shortcut are plain ASCII and are read as Latin-1.
struct ExpectedAction
{
    const char *Name;
    const char *Caption;
    const char *Shortcut;
    const char *Category;
    const char *ToolTip;
    bool Visible;
};

// Rows are found by name, so their order is free, but their number is compared with the real set:
// a new command needs a row here. The captions of alAjuda and alSobre hold the placeholder in
// angle brackets, as they stand before ApplyProductName.
const ExpectedAction Commands[] = {
    {"alNovo", "&Novo...", "Ctrl+N", "Arquivo", "Novo", true},
    {"alAbrir", "&Abrir...", "Ctrl+A", "Arquivo", "Abrir", true},
    {"alAbrirServidor", "Abrir do Ser&vidor...", "", "Arquivo", "Abrir do Servidor", true},
    {"alFechar", "&Fechar", "", "Arquivo", "Fechar", true},
    {"alSalvarComo", "Salvar Como...", "", "Arquivo", "Salvar Como", true},
    {"alSair", "Sai&r", "Alt+F4", "Arquivo", "Sair", true},
    {"alSelecionarOperadora", "Selecionar Operadora e Competência...", "", "Ferramentas",
     "Selecionar Operadora e Competência", true},
    {"alValidarDados", "Validar o Movimento...", "", "Ferramentas", "Validar o Movimento", true},
    {"alGerarArquivoXML", "Gerar o arquivo XML...", "", "Ferramentas", "Gerar o arquivo XML", true},
    {"alImportarMovimento", "Importar Movimento...", "", "Dados", "Importar Movimento", true},
    {"alImportarPrestador", "Importar Prestadores...", "", "Dados", "Importar Prestadores", true},
    {"alImportarPlano", "Importar Planos...", "", "Dados", "Importar Planos", true},
    {"alProporMovimentos", "Propor Movimentos da Rede...", "", "Dados", "Propor Movimentos da Rede", true},
    {"alMovimentoExcluir", "Excluir Movimento...", "", "Ferramentas", "Excluir Movimento", true},
    {"alRelMovimentoPeriodo", "Movimento...", "", "Relatórios", "Movimento Período", true},
    {"alRelPrestadorServico", "Prestadores...", "", "Relatórios", "Prestadores", true},
    {"alRelPlanos", "Planos...", "", "Relatórios", "Planos...", true},
    {"alBackup", "Backup", "", "Ferramentas", "Backup", true},
    {"alBackupFazer", "Fazer Backup...", "", "Ferramentas", "Fazer Backup...", true},
    {"alBackupRestaurar", "Restaurar Backup...", "", "Ferramentas", "Restaurar Backup...", true},
    {"alBackupConfigurar", "Configurar Backup...", "", "Ferramentas", "Configurar Backup...", true},
    {"alBDManutencao", "Manutenção do Banco de Dados...", "", "Ferramentas", "Manutenção do Banco de Dados", true},
    {"alCalculadora", "Calculadora", "", "Ferramentas", "Calculadora", true},
    {"alOpcao", "Opções...", "", "Ferramentas", "Opções", true},
    {"alAjuda", "Aj&uda do <NomeAplicativo>", "F1", "Ajuda", "Ajuda do <NomeAplicativo>", true},
    {"alFaleConosco", "Fa&le Conosco", "", "Ajuda", "Fale Conosco", true},
    {"alSuporteRemoto", "Suporte &Remoto...", "", "Ajuda", "Suporte Remoto", true},
    {"alVerificarAtualizacao", "Verificar por Atualizações...", "", "Ajuda", "Verificar por Atualizações...",
     false},
    {"alSobre", "&Sobre o <Aplicativo>", "", "Ajuda", "Sobre o <Aplicativo>", true},
};

} // namespace

TEST(MainWindowActions, EveryCommandHasItsCaptionShortcutCategoryHintAndIcon)
{
    QObject owner;
    TViewMainActions actions(&owner);
    // Equal sizes catch a command that has no row, which the loop below could not notice because
    // it only walks the expected ones.
    ASSERT_EQ(actions.All().size(), std::size(Commands));
    for (const ExpectedAction &expected : Commands) {
        // Adds the command's name to any failure inside the loop, where otherwise all rows would
        // report the same source lines.
        SCOPED_TRACE(expected.Name);
        QAction *action = actions.Action(QString::fromLatin1(expected.Name));
        // An assertion rather than an expectation, since the following lines dereference the
        // action.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(expected.Caption));
        // An empty text gives an empty key sequence, so rows without a shortcut also prove that
        // the action has none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(expected.Shortcut)));
        EXPECT_EQ(TViewMainActions::Category(action), QString::fromUtf8(expected.Category));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(expected.ToolTip));
        EXPECT_EQ(action->isVisible(), expected.Visible);
        EXPECT_FALSE(action->icon().isNull());
    }
}

TEST(MainWindowActions, CategoriesCompareIgnoringCaseAndBlanks)
{
    QObject owner;
    TViewMainActions actions(&owner);
    // Blanks at both ends and letter case are ignored; the four are the three imports and
    // alProporMovimentos.
    EXPECT_EQ(actions.OfCategory(QStringLiteral("  dados ")).size(), 4);
    // The accented capital has to fold as well, or this lookup would miss "Relatórios".
    EXPECT_EQ(actions.OfCategory(QStringLiteral("RELATÓRIOS")).size(), 3);
    EXPECT_EQ(actions.OfCategory(QStringLiteral("Arquivo")).size(), 6);
    // Five includes alVerificarAtualizacao, which is hidden: the lookup by category does not
    // filter on visibility.
    EXPECT_EQ(actions.OfCategory(QStringLiteral("Ajuda")).size(), 5);
}

TEST(MainWindowActions, ProductNameGoesIntoTheHelpAndAboutCaptions)
{
    QObject owner;
    TViewMainActions actions(&owner);
    actions.ApplyProductName(QStringLiteral("MERIDOV LUMO"));
    actions.ApplyProductName(QStringLiteral("MERIDOV LUMO")); // twice changes nothing more
    // Only the placeholder is replaced, so the ampersand that marks the accelerator stays in the
    // caption; the hint checked next has none.
    EXPECT_EQ(actions.Action(QStringLiteral("alAjuda"))->text(), QStringLiteral("Aj&uda do MERIDOV LUMO"));
    EXPECT_EQ(actions.Action(QStringLiteral("alAjuda"))->toolTip(), QStringLiteral("Ajuda do MERIDOV LUMO"));
    EXPECT_EQ(actions.Action(QStringLiteral("alSobre"))->text(), QStringLiteral("&Sobre o MERIDOV LUMO"));
    // A caption without a placeholder must come through unchanged.
    EXPECT_EQ(actions.Action(QStringLiteral("alNovo"))->text(), QStringLiteral("&Novo..."));
}

TEST(MainWindowActions, EveryIconNamedInTheProductExists)
{
    // Walks the definitions instead of built actions, so the message can print the icon name that
    // is missing.
    for (const TActionDef &def : TViewMainActions::Table())
        EXPECT_TRUE(MVIcons::Exists(QString::fromLatin1(def.Icon))) << def.Icon;
    // These names are listed by hand, so an icon used outside the action table is covered only if
    // it is added here.
    for (const char *name : {"usuario", "banco-dados", "logo", "aplicativo", "erro", "aviso", "informacao", "parar",
                             "imprimir", "recarregar"})
        EXPECT_TRUE(MVIcons::Exists(QString::fromLatin1(name))) << name;
    // Shows that Exists can answer no; if it accepted any name, both loops above would pass
    // without proving anything.
    EXPECT_FALSE(MVIcons::Exists(QStringLiteral("nao-existe")));
}
