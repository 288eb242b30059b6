/*
 * Turns a fixed table of commands into QAction objects and supplies the name lists that arrange
 * them in menus and on the tool bar. The names tie it together: the constructor indexes each
 * action by its name, and the lists refer to commands by the same strings. Each action also
 * carries its category and its original caption as properties, so the category can be read from
 * the action alone and the product name can be filled in from the untouched caption later.
 */
#include "TViewMainActions.h"

#include <base/MVIcons.h>

#include <QAction>

namespace {
const char *const CategoryProperty = "category";
const char *const CaptionTemplateProperty = "captionTemplate";
} // namespace

const QList<TActionDef> &TViewMainActions::Table()
{
    // Built on the first call and shared afterwards. Optional texts are given as "" and not as
    // null, because the constructor reads their first character to tell whether they are present.
    static const QList<TActionDef> table = {
        {"alNovo", "&Novo...", "Ctrl+N", "Novo", "Arquivo", "novo", true},
        {"alAbrir", "&Abrir...", "Ctrl+A", "Abrir", "Arquivo", "abrir", true},
        {"alAbrirServidor", "Abrir do Ser&vidor...", "", "Abrir do Servidor", "Arquivo", "abrir", true},
        {"alFechar", "&Fechar", "", "Fechar", "Arquivo", "fechar", true},
        {"alSalvarComo", "Salvar Como...", "", "Salvar Como", "Arquivo", "salvar-como", true},
        {"alSair", "Sai&r", "Alt+F4", "Sair", "Arquivo", "sair", true},
        {"alSelecionarOperadora", "Selecionar Operadora e Competência...", "",
         "Selecionar Operadora e Competência", "Ferramentas", "selecionar-operadora", true},
        {"alValidarDados", "Validar o Movimento...", "", "Validar o Movimento", "Ferramentas", "validar", true},
        {"alGerarArquivoXML", "Gerar o arquivo XML...", "", "Gerar o arquivo XML", "Ferramentas", "gerar-xml", true},
        {"alImportarMovimento", "Importar Movimento...", "", "Importar Movimento", "Dados", "importar-movimento", true},
        {"alImportarPrestador", "Importar Prestadores...", "", "Importar Prestadores", "Dados", "importar-prestador",
         true},
        {"alImportarPlano", "Importar Planos...", "", "Importar Planos", "Dados", "importar-plano", true},
        {"alProporMovimentos", "Propor Movimentos da Rede...", "", "Propor Movimentos da Rede", "Dados",
         "importar-prestador", true},
        {"alMovimentoExcluir", "Excluir Movimento...", "", "Excluir Movimento", "Ferramentas", "excluir-movimento",
         true},
        {"alRelMovimentoPeriodo", "Movimento...", "", "Movimento Período", "Relatórios", "rel-movimento", true},
        {"alRelPrestadorServico", "Prestadores...", "", "Prestadores", "Relatórios", "rel-prestador", true},
        {"alRelPlanos", "Planos...", "", "", "Relatórios", "rel-planos", true},
        {"alBackup", "Backup", "", "", "Ferramentas", "backup", true},
        {"alBackupFazer", "Fazer Backup...", "", "", "Ferramentas", "backup-fazer", true},
        {"alBackupRestaurar", "Restaurar Backup...", "", "", "Ferramentas", "backup-restaurar", true},
        {"alBackupConfigurar", "Configurar Backup...", "", "", "Ferramentas", "backup-configurar", true},
        {"alBDManutencao", "Manutenção do Banco de Dados...", "", "Manutenção do Banco de Dados", "Ferramentas",
         "bd-manutencao", true},
        {"alCalculadora", "Calculadora", "", "", "Ferramentas", "calculadora", true},
        {"alOpcao", "Opções...", "", "Opções", "Ferramentas", "opcoes", true},
        {"alAjuda", "Aj&uda do <NomeAplicativo>", "F1", "Ajuda do <NomeAplicativo>", "Ajuda", "ajuda", true},
        {"alFaleConosco", "Fa&le Conosco", "", "", "Ajuda", "fale-conosco", true},
        {"alSuporteRemoto", "Suporte &Remoto...", "", "Suporte Remoto", "Ajuda", "suporte-remoto", true},
        {"alVerificarAtualizacao", "Verificar por Atualizações...", "", "", "Ajuda", "atualizacao", false},
        {"alSobre", "&Sobre o <Aplicativo>", "", "", "Ajuda", "sobre", true},
    };
    return table;
}

QList<QPair<QString, QStringList>> TViewMainActions::MenuLayout()
{
    // The grouping here is independent of the category: alMovimentoExcluir sits in the Dados menu
    // but has the category Ferramentas. Moving a command to another menu therefore does not change
    // what OfCategory returns. The "&" marks the letter that opens the menu with Alt.
    return {
        {QStringLiteral("&Arquivo"),
         {"alNovo", "alAbrir", "alAbrirServidor", "alFechar", "|", "alSalvarComo", "|", "alSair"}},
        {QStringLiteral("M&ovimento"), {"alSelecionarOperadora", "|", "alValidarDados", "|", "alGerarArquivoXML"}},
        {QStringLiteral("&Dados"),
         {"alImportarMovimento", "alImportarPrestador", "alImportarPlano", "|", "alProporMovimentos", "|",
          "alMovimentoExcluir"}},
        {QStringLiteral("&Relatórios"), {"alRelMovimentoPeriodo", "alRelPrestadorServico", "alRelPlanos"}},
        {QStringLiteral("Ferra&mentas"), {"alBackup", "|", "alBDManutencao", "|", "alCalculadora", "|", "alOpcao"}},
        {QStringLiteral("Aj&uda"),
         {"alAjuda", "|", "alFaleConosco", "|", "alSuporteRemoto", "|", "alVerificarAtualizacao", "|", "alSobre"}},
    };
}

QStringList TViewMainActions::BackupMenuLayout()
{
    // These go into the sub-menu that takes the place of alBackup in the menu layout.
    return {"alBackupFazer", "alBackupRestaurar", "|", "alBackupConfigurar"};
}

QStringList TViewMainActions::ToolBarLayout()
{
    return {"alNovo", "alAbrir", "alFechar", "|", "alSelecionarOperadora", "alValidarDados", "alGerarArquivoXML", "|",
            "alImportarMovimento", "alMovimentoExcluir", "|", "alCalculadora", "|", "alSuporteRemoto", "alAjuda", "|",
            "alSair"};
}

TViewMainActions::TViewMainActions(QObject *owner)
{
    for (const TActionDef &def : Table()) {
        // Captions hold accented letters and are read as UTF-8, while names and icons are plain
        // ASCII. The owner becomes the parent, so the actions live as long as it does and not as
        // long as this object.
        auto *action = new QAction(MVIcons::Icon(QString::fromLatin1(def.Icon)), QString::fromUtf8(def.Caption), owner);
        const QString name = QString::fromLatin1(def.Name);
        action->setObjectName(name);
        // Keeps the caption with its placeholders, since setText later overwrites the visible one.
        action->setProperty(CaptionTemplateProperty, QString::fromUtf8(def.Caption));
        action->setProperty(CategoryProperty, QString::fromUtf8(def.Category));
        // Portable text keeps key names such as "Ctrl" in English whatever the user's language.
        if (*def.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut), QKeySequence::PortableText));
        // Without a hint the caption serves, less its "&": "Fa&le Conosco" shows as "Fale
        // Conosco". Removing the mark matters because a tool tip would print it.
        action->setToolTip(QString::fromUtf8(*def.Hint ? def.Hint : def.Caption).remove(QLatin1Char('&')));
        // Stays empty when there is no hint, which ApplyProductName uses to choose the tool tip.
        action->setStatusTip(QString::fromUtf8(def.Hint));
        action->setVisible(def.Visible);
        action->setShortcutVisibleInContextMenu(true);
        FActions << action;
        FByName.insert(name, action);
    }
}

QAction *TViewMainActions::Action(const QString &name) const
{
    // A name that is not in the table gives null, so callers that use the result directly must
    // pass a known one.
    return FByName.value(name);
}

QString TViewMainActions::Category(const QAction *action)
{
    return action->property(CategoryProperty).toString();
}

QList<QAction *> TViewMainActions::OfCategory(const QString &category) const
{
    QList<QAction *> result;
    const QString wanted = category.trimmed();
    for (QAction *action : FActions) {
        // Case and outer spaces are ignored: " dados " matches "Dados" and gives its four
        // commands, in table order. A category that nothing uses gives an empty list.
        if (Category(action).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            result << action;
    }
    return result;
}

void TViewMainActions::ApplyProductName(const QString &productName)
{
    for (QAction *action : std::as_const(FActions)) {
        const QString captionTemplate = action->property(CaptionTemplateProperty).toString();
        // Only captions with a placeholder go on, which in the table are alAjuda and alSobre. The
        // others keep their texts as the constructor set them.
        if (!captionTemplate.contains(QLatin1Char('<')))
            continue;
        // Starting from the stored template means a later call with another name still finds the
        // placeholder in the caption.
        QString caption = captionTemplate;
        caption.replace(QStringLiteral("<NomeAplicativo>"), productName);
        caption.replace(QStringLiteral("<Aplicativo>"), productName);
        action->setText(caption);
        QString tip = action->statusTip();
        tip.replace(QStringLiteral("<NomeAplicativo>"), productName);
        action->setStatusTip(tip);
        // With the product name "X", alAjuda has a hint and shows "Ajuda do X", while alSobre has
        // none and shows its caption without the mark, "Sobre o X". The copy is there because
        // remove changes the string it is called on.
        action->setToolTip(tip.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : tip);
    }
}
