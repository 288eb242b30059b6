/*
 * Runs the generation of the XML files and the steps around it. Gerar() checks the folder, reads
 * the stored options, lets TGerarXMLRPS write the files, collects the messages for the user and
 * finally remembers the folder. Nothing is displayed or started here: refusals, warnings and
 * success come back as TMensagemGeracao values, and the choice of how to run the PTA comes back as
 * a TPTADecisao. The options live in a single row of Opcao, which other processes may be writing
 * too, so saving them is retried.
 */
#include "TGeraEnviaXML.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEnvironment.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TMVQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace
{

constexpr int OpcaoID = 1;
// Length of the PASTAXML column.
constexpr int PastaXMLMaxLength = 255;

QString SimNao(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

TGeraEnviaXML::TGeraEnviaXML(
    const QString &operadoraId, int operadoraCompetenciaId, const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FOperadoraCompetencia_ID(operadoraCompetenciaId)
    , FDb(db)
{
}

// The competence is tested in the join and not in a where clause, which would drop the kinds
// without movements. For such a kind Movimento_ID is null and count() gives 0. Counts of 3, 0 and
// 2 give four lines, the last being TOTAL with 5.
QList<TResumoMovimento> TGeraEnviaXML::Resumo() const
{
    // One statement for the whole summary: every kind of the code table,
    // counted in the competence (0 when it has none).
    TMVQuery query(
        QStringLiteral(
            "select t.TipoMovimento_ID, t.Descricao, count(m.Movimento_ID) as Quantidade "
            "from TipoMovimento t "
            "left join Movimento m on m.TipoMovimento_ID = t.TipoMovimento_ID "
            "and m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
            "group by t.TipoMovimento_ID, t.Descricao "
            "order by t.TipoMovimento_ID"),
        MVData::Resolve(FDb));
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    query.Open();

    QList<TResumoMovimento> resumo;
    int total = 0;
    for (; !query.Eof(); query.Next()) {
        TResumoMovimento linha;
        // The size before the append is the line's own position: 0 for the first kind, 1 for the
        // second.
        linha.Imagem = static_cast<int>(resumo.size());
        linha.TipoMovimento_ID = query.AsString(QStringLiteral("TipoMovimento_ID"));
        linha.Descricao = query.AsString(QStringLiteral("Descricao"));
        linha.Quantidade = query.AsInteger(QStringLiteral("Quantidade"));
        total += linha.Quantidade;
        resumo.append(linha);
    }
    // The total has no kind: its TipoMovimento_ID stays empty and its Imagem keeps the default of
    // the type.
    TResumoMovimento totais;
    totais.Descricao = QStringLiteral("TOTAL");
    totais.Quantidade = total;
    resumo.append(totais);
    return resumo;
}

QString TGeraEnviaXML::FormatarQuantidade(int quantidade)
{
    return MVFormat::FormatFloat(QStringLiteral("###,###,##0"), quantidade);
}

TGeraEnviaXMLOpcoes TGeraEnviaXML::LerOpcoes() const
{
    TMVQuery query(
        QStringLiteral(
            "select PastaXML, AbrirPTA, ValidaXMLGeracao, PastaPTA, GERAR_XML_SEM_VALIDAR "
            "from Opcao where Opcao_ID = :pOpcao_ID"),
        MVData::Resolve(FDb));
    query.ParamByName(QStringLiteral("pOpcao_ID"), OpcaoID);
    query.Open();

    TGeraEnviaXMLOpcoes opcoes;
    // Without an options row the caller gets the defaults of TGeraEnviaXMLOpcoes, not an error.
    if (query.Eof())
        return opcoes;
    opcoes.PastaXML = query.AsString(QStringLiteral("PastaXML"));
    opcoes.AbrirPTA = MVString::ToBoolean(query.AsString(QStringLiteral("AbrirPTA")));
    opcoes.ValidaXMLGeracao
        = MVString::ToBoolean(query.AsString(QStringLiteral("ValidaXMLGeracao")));
    opcoes.PastaPTA = query.AsString(QStringLiteral("PastaPTA"));
    // Only the exact "S" switches the validation off.
    opcoes.GerarSemValidar
        = query.AsString(QStringLiteral("GERAR_XML_SEM_VALIDAR")) == QLatin1String("S");
    return opcoes;
}

namespace
{

// Another process saving the same row at the same moment (two generations
// of one working file side by side): the engine refuses the later writer,
// which succeeds when it writes again in a new transaction.
bool ConflitoPassageiro(const EMVDatabaseError &erro)
{
    // The cases are told apart by the engine's message text. The key violation belongs here
    // because two processes can both find no options row and both insert it; on the next attempt
    // the loser's update finds the row and no insert is needed.
    return erro.message().contains(QStringLiteral("update conflicts with concurrent update"))
        || erro.message().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"));
}

} // namespace

// The loop ends only by success or by an exception. An error that isn't a passing conflict is
// rethrown at once, and so is the fifth conflict in a row.
void TGeraEnviaXML::LembrarOpcoes(
    bool abrirPTA, bool validaXMLGeracao, const QString &pastaXML) const
{
    constexpr int Tentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        try {
            GravarOpcoes(abrirPTA, validaXMLGeracao, pastaXML);
            return;
        } catch (const EMVDatabaseError &erro) {
            if (tentativa == Tentativas || !ConflitoPassageiro(erro))
                throw;
            // The wait grows with each attempt: 50, 100, 150 and 200 ms, so at most half a second
            // in all. It blocks the calling thread.
            QThread::msleep(50 * tentativa);
        }
    }
}

// Tries an update first and inserts the row only when the update touched none.
// GERAR_XML_SEM_VALIDAR is never changed by the update and starts as 'N' in a new row.
void TGeraEnviaXML::GravarOpcoes(
    bool abrirPTA, bool validaXMLGeracao, const QString &pastaXML) const
{
    const QSqlDatabase db = MVData::Resolve(FDb);
    // A path of 255 characters still fits. A longer one is not cut, as a shortened path would name
    // another folder: the update leaves the stored folder as it was, and the insert stores null.
    const bool pastaCabe = pastaXML.size() <= PastaXMLMaxLength;

    TMVQuery update(pastaCabe
            ? QStringLiteral("update Opcao set AbrirPTA = :pAbrirPTA, "
                             "ValidaXMLGeracao = :pValidaXMLGeracao, PastaXML = :pPastaXML "
                             "where Opcao_ID = :pOpcao_ID")
            : QStringLiteral("update Opcao set AbrirPTA = :pAbrirPTA, "
                             "ValidaXMLGeracao = :pValidaXMLGeracao "
                             "where Opcao_ID = :pOpcao_ID"),
        db);
    update.ParamByName(QStringLiteral("pAbrirPTA"), SimNao(abrirPTA));
    update.ParamByName(QStringLiteral("pValidaXMLGeracao"), SimNao(validaXMLGeracao));
    // The shorter statement has no :pPastaXML, so the value is bound only when the path fits.
    if (pastaCabe)
        update.ParamByName(QStringLiteral("pPastaXML"), pastaXML);
    update.ParamByName(QStringLiteral("pOpcao_ID"), OpcaoID);
    update.Execute();
    if (update.RowsAffected() > 0)
        return;

    // No options row yet: it is created as the selection of the operator
    // would have, so that the choices are not lost.
    TMVQuery insert(
        QStringLiteral(
            "insert into Opcao (Opcao_ID, Operadora_ID, OperadoraCompetencia_ID, AbrirPTA, "
            "ValidaXMLGeracao, PastaXML, GERAR_XML_SEM_VALIDAR) "
            "values (:pOpcao_ID, :pOperadora_ID, :pOperadoraCompetencia_ID, :pAbrirPTA, "
            ":pValidaXMLGeracao, :pPastaXML, 'N')"),
        db);
    insert.ParamByName(QStringLiteral("pOpcao_ID"), OpcaoID);
    insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    insert.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    insert.ParamByName(QStringLiteral("pAbrirPTA"), SimNao(abrirPTA));
    insert.ParamByName(QStringLiteral("pValidaXMLGeracao"), SimNao(validaXMLGeracao));
    insert.ParamByName(QStringLiteral("pPastaXML"), pastaCabe ? QVariant(pastaXML) : QVariant());
    insert.Execute();
}

// No value means that the folder can be used. The empty text is tested first because isDir() is
// false for it too, and the user would be told that a folder without a name doesn't exist. A path
// that leads to a file is refused like a missing one.
std::optional<TMensagemGeracao> TGeraEnviaXML::VerificarPasta(const QString &pasta)
{
    if (MVString::Empty(pasta))
        return TMensagemGeracao { QStringLiteral("Atenção"),
            QStringLiteral("Informe a pasta onde deve ser gerado o(s) arquivo(s) XML."),
            TMensagemGeracao::TIcone::Aviso };
    if (!QFileInfo(pasta).isDir())
        return TMensagemGeracao { QStringLiteral("Pasta não encontrada"),
            QStringLiteral("A pasta informada para salvar os arquivos xml gerados não existe.")
                + MVEnvironment::NewLine(2) + QStringLiteral("Pasta: ") + pasta,
            TMensagemGeracao::TIcone::Aviso };
    return std::nullopt;
}

TMensagemGeracao TGeraEnviaXML::AvisoSemValidar()
{
    return { QStringLiteral("Atenção"),
        QStringLiteral(
            "A opção para não validar o XML antes da geração está habilitada. Se houverem erros, "
            "estes serão reportados diretamente pela ANS. Para habilitar a opção novamente, acesse "
            "Ferramentas/Opções"),
        TMensagemGeracao::TIcone::Aviso };
}

// The clock, the observer and the folder must be set before GerarArquivoXML(), which does the
// work. The file names and warnings are read afterwards, while the generator still exists.
// Warnings are added to what the caller's list already holds, and a null pointer means that they
// aren't wanted.
QStringList TGeraEnviaXML::GerarArquivos(const QString &pasta, QStringList *avisos) const
{
    TGerarXMLRPS gerador(FOperadora_ID, FOperadoraCompetencia_ID, FDb);
    if (FRelogio)
        gerador.SetRelogio(FRelogio);
    if (FObserver)
        gerador.AddObserver(FObserver);
    gerador.SetPasta(pasta);
    gerador.GerarArquivoXML();
    QStringList arquivos;
    gerador.GetArquivosGerados(arquivos);
    if (avisos)
        avisos->append(gerador.Avisos());
    return arquivos;
}

std::optional<TMensagemGeracao> TGeraEnviaXML::MensagemSucesso(const QStringList &arquivos)
{
    // With no file there is nothing to announce, so the caller gets no message.
    if (arquivos.isEmpty())
        return std::nullopt;
    return TMensagemGeracao { QStringLiteral("Arquivos Gerados com sucesso"),
        QStringLiteral("Os arquivos foram gerados com sucesso.") + MVEnvironment::NewLine(2)
            + arquivos.join(MVEnvironment::NewLine()),
        TMensagemGeracao::TIcone::Aviso };
}

QString TGeraEnviaXML::CaminhoPTA(const QString &pastaPTA)
{
    return pastaPTA + QStringLiteral("/PTA.exe");
}

// Looks for Java on the PATH; findExecutable() gives an empty text when there is none, which the
// other overload takes as "no Java".
TPTADecisao TGeraEnviaXML::DecidirPTA(const QString &pastaPTA)
{
    return DecidirPTA(pastaPTA, QStandardPaths::findExecutable(QStringLiteral("java")));
}

// Tries PTA.sh, PTA, PTA.jar and PTA.exe in that order, and the first usable one decides. Java
// comes in as a parameter, so this part doesn't search the PATH itself.
TPTADecisao TGeraEnviaXML::DecidirPTA(const QString &pastaPTA, const QString &java)
{
    TPTADecisao decisao;
    decisao.PastaTrabalho = pastaPTA;
    // QDir takes an empty path as the current directory. The root is used instead, which agrees
    // with CaminhoPTA(), where an empty folder gives "/PTA.exe".
    const QDir pasta(pastaPTA.isEmpty() ? QStringLiteral("/") : pastaPTA);

    const QFileInfo script(pasta.filePath(QStringLiteral("PTA.sh")));
    if (script.isFile()) {
        decisao.Acao = TPTADecisao::TAcao::Executar;
        decisao.Caminho = script.filePath();
        // A script without the execute permission can still run when the shell reads it, so
        // /bin/sh becomes the program and the script its argument.
        decisao.Programa = script.isExecutable() ? script.filePath() : QStringLiteral("/bin/sh");
        if (!script.isExecutable())
            decisao.Argumentos = QStringList{script.filePath()};
        return decisao;
    }
    const QFileInfo nativo(pasta.filePath(QStringLiteral("PTA")));
    // Unlike the script, a native program can't run without the execute permission; in that case
    // the search goes on with the jar.
    if (nativo.isFile() && nativo.isExecutable()) {
        decisao.Acao = TPTADecisao::TAcao::Executar;
        decisao.Caminho = decisao.Programa = nativo.filePath();
        return decisao;
    }
    const QFileInfo jar(pasta.filePath(QStringLiteral("PTA.jar")));
    if (jar.isFile()) {
        decisao.Caminho = jar.filePath();
        // A jar without Java ends the search: the message names Java as the missing part, and
        // PTA.exe isn't tried.
        if (java.isEmpty()) {
            decisao.Acao = TPTADecisao::TAcao::NaoEncontrado;
            decisao.Mensagem = { QStringLiteral("Atenção"),
                QStringLiteral("O Aplicativo PTA precisa do Java para ser executado, e o Java não foi "
                               "encontrado neste computador.")
                    + MVEnvironment::NewLine(2) + decisao.Caminho,
                TMensagemGeracao::TIcone::Aviso };
            return decisao;
        }
        decisao.Acao = TPTADecisao::TAcao::Executar;
        // Caminho keeps the jar while Programa is Java: for the folder /opt/pta the command is
        // java -jar /opt/pta/PTA.jar.
        decisao.Programa = java;
        decisao.Argumentos = QStringList{QStringLiteral("-jar"), jar.filePath()};
        return decisao;
    }

    // Set before the test, so that the message below can show the path that was looked for.
    decisao.Caminho = CaminhoPTA(pastaPTA);
    if (QFileInfo(decisao.Caminho).isFile()) {
        // A Windows program: the system's handler for it (an emulator, when
        // the desktop has one) decides how it runs.
        decisao.Acao = TPTADecisao::TAcao::AbrirNoDesktop;
        return decisao;
    }
    decisao.Acao = TPTADecisao::TAcao::NaoEncontrado;
    decisao.Mensagem = { QStringLiteral("Atenção"),
        QStringLiteral("O Aplicativo PTA não foi encontrado.") + MVEnvironment::NewLine(2)
            + decisao.Caminho + MVEnvironment::NewLine()
            + QStringLiteral("Você pode Configurar o caminho em Ferramentas/Opções"),
        TMensagemGeracao::TIcone::Aviso };
    return decisao;
}

TGeracaoResultado TGeraEnviaXML::Gerar(const QString &pasta, TValidacaoGeracao validacao) const
{
    TGeracaoResultado resultado;
    if (const auto problema = VerificarPasta(pasta)) {
        // The message carries no code for its cause, so the folder is tested again to tell the two
        // refusals apart. Neither of them reads the options or writes a file.
        resultado.Situacao = MVString::Empty(pasta)
            ? TGeracaoResultado::TSituacao::PastaNaoInformada
            : TGeracaoResultado::TSituacao::PastaNaoEncontrada;
        resultado.Mensagens.append(*problema);
        return resultado;
    }

    const TGeraEnviaXMLOpcoes opcoes = LerOpcoes();
    // The warning needs both: the caller skipped the validation and the stored option allows it.
    if (validacao == TValidacaoGeracao::Dispensada && opcoes.GerarSemValidar)
        resultado.Mensagens.append(AvisoSemValidar());

    QStringList avisos;
    resultado.Arquivos = GerarArquivos(pasta, &avisos);
    for (const QString &aviso : std::as_const(avisos))
        resultado.Mensagens.append({ QStringLiteral("Atenção"), aviso, TMensagemGeracao::TIcone::Aviso });
    // Success is added last, so the user reads the warnings before it.
    if (const auto sucesso = MensagemSucesso(resultado.Arquivos))
        resultado.Mensagens.append(*sucesso);

    // The folder is remembered only after the generation; if that throws, the stored one stays.
    // The two other options are written back as they were read, because the save covers all three.
    LembrarOpcoes(opcoes.AbrirPTA, opcoes.ValidaXMLGeracao, pasta);
    resultado.Situacao = TGeracaoResultado::TSituacao::Gerado;
    return resultado;
}
