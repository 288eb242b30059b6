/*
 * Imports a provider file in two passes inside one transaction. PrimeiraPassagem checks each line
 * and stages providers ("P") and their plan links ("V") in temporary tables; SegundaPassagem reads
 * the staged rows back and hands each provider with its plans to TImportaPrestadorGravacao.
 * Importar loads the operator's plans into FPlanos before the first pass, because link lines are
 * resolved against them, and goes on only when FErros holds no error. When FLeitor is set, it runs
 * in place of the second pass and nothing is committed.
 */
#include "TImportaPrestador.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEnvironment.h"
#include "MVString.h"
#include "TCamposImportacao.h"
#include "TImportaPrestadorConsultas.h"
#include "TImportaPrestadorGravacao.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "TPrestadorTmp.h"
#include "TPrestadorVinculoTmp.h"
#include "prestador/TPrestadorDAL.h"
#include "text/TMVDelimitedTextFile.h"

namespace
{

enum TPosicaoPrestador {
    pTipoRegistro,
    pCNPJCPF,
    pCNES,
    pMunicipioID,
    pClassificacaoID,
    pRazaoSocial,
    pRelacaoOperadoraID,
    pTipoContratualizacaoID,
    pRegistroANSIntermediaria,
    pDtContratualizacao,
    pDtInicioPrestServico,
    pDispServicoID,
    pUrgenciaEmergencia
};

// Positions 0 to 3 agree with those of a provider line, which lets PrimeiraPassagem read the
// record type and CNPJ/CPF before it knows which kind of line it has.
enum TPosicaoVinculo { vTipoRegistro, vCNPJCPF, vCNES, vMunicipioID, vTipoPlano, vCodigoPlano };

QString TextoDosAlertas(const TMVAlertList &alerts)
{
    QStringList textos;
    for (const TMVAlert &alert : alerts.GetAlertList())
        textos.append(alert.Text);
    return textos.join(MVEnvironment::NewLine());
}


} // namespace

TImportaPrestador::TImportaPrestador()
    : FOperadoraID(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    TMVDelimitedTextFile layout;
    TMVFieldList camposPrestador = TPrestadorTmpModel().GetFieldList();
    // The record type is a column of the file but is not a value set on the model, so its
    // definition is added by hand for the layout.
    camposPrestador.AddField(QStringLiteral("TipoRegistro"), {}, 0, 1, TMVFieldType::ftString);
    layout.FillTextFieldDef(TCamposImportacao::DaLista(camposPrestador),
        TPrestadorTmpBLL::GetLayoutImportacaoPrestador());
    FCamposPrestador = layout.FieldDefs();
    // The same object serves the second layout, so the provider definitions have to be taken out
    // before this call.
    layout.FillTextFieldDef(
        TCamposImportacao::DaLista(TPrestadorVinculoTmpBLL::GetFieldListImportacao()),
        TPrestadorVinculoTmpBLL::GetLayoutImportacaoVinculo());
    FCamposVinculo = layout.FieldDefs();
}

TImportaPrestador::~TImportaPrestador() = default;

// Columns missing at the end of a short line read as empty.
QString TImportaPrestador::Valor(const QStringList &valores, int posicao)
{
    return posicao < valores.size() ? valores.at(posicao) : QString();
}

// The separator stops different pairs from meeting: "1" with "23" and "12" with "3" stay two keys.
// CarregarPlanos and LinhaVinculo must both build their keys here.
QString TImportaPrestador::ChavePlano(const QString &tipo, const QString &codigo)
{
    return tipo + QChar(0x1F) + codigo;
}

// FExcluirPrestadores and FLeitor are left as they are, because Importar still reads them after
// this call.
void TImportaPrestador::Reiniciar()
{
    FErros.Clear();
    FslErros.clear();
    FPlanos.clear();
    FQtdImportado = 0;
    FLinhasPrestador = 0;
    FCommitPrestadorTMP = false;
    FGravado = false;
    FLido = false;
    FCancelado = false;
    FInseridos = 0;
    FAtualizados = 0;
    FVinculosInseridos = 0;
    FSubjectInfo = TSubjectInfo();
}

// A true result says only that the run was not cancelled: a refused file and a read-only run
// return true as well. FErros, FLido and FGravado tell these outcomes apart.
bool TImportaPrestador::Importar(const QString &NomeArquivo, bool PrimeiraLinhaCabecalho)
{
    Reiniciar();
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    // Opened before the first deletion, so that each early return below, or an exception, also
    // undoes the removal of providers and the staging.
    TMVTransacao transacao(db);

    Progresso(QStringLiteral("Importando Arquivo"), 100);
    FSubjectInfo.GlobalMax = 2;
    NotifyObservers();
    // Skipped when a reader is set, so that it finds the operator's registered providers still in
    // place.
    if (FExcluirPrestadores && !FLeitor)
        TPrestadorDAL().Excluir(FOperadoraID);
    CarregarPlanos(db);

    if (!PrimeiraPassagem(NomeArquivo, PrimeiraLinhaCabecalho)) {
        FCancelado = true;
        return false; // the transaction rolls back
    }
    AvancarGlobal();
    if (FErros.HasError())
        return true; // refused: nothing of the run stays
    // The reader runs while the transaction is open, on the connection that holds the staged rows;
    // after the rollback they are gone.
    if (FLeitor) {
        FLeitor(db);
        FLido = true;
        AvancarGlobal();
        return true; // read only: the transaction rolls back
    }

    if (!SegundaPassagem(db)) {
        FCancelado = true;
        return false;
    }
    AvancarGlobal();
    // Cancelling has no effect from here on. FGravado is set after the commit, so a commit that
    // throws leaves it false.
    transacao.Confirmar();
    FGravado = true;
    return true;
}

void TImportaPrestador::CarregarPlanos(const QSqlDatabase &db)
{
    TMVQuery query(QStringLiteral("Select Plano_ID,TipoPlano_ID, CodigoPlano from plano "
                                  "where Operadora_ID = :pOperadora_ID"),
        db);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadoraID);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString key = ChavePlano(query.AsString(QStringLiteral("TipoPlano_ID")),
            query.AsString(QStringLiteral("CodigoPlano")));
        // When plans share type and code, the first row read is the one that links will point to.
        if (!FPlanos.contains(key))
            FPlanos.insert(key, query.AsInteger(QStringLiteral("Plano_ID")));
    }
}

// Read once per run; the lines then count on from these values in memory, which spares a query for
// each staged row.
void TImportaPrestador::ProximosIds(const QSqlDatabase &db)
{
    FPrestadorTMPID
        = MVData::GetNextId(QStringLiteral("PrestadorTMP"), QStringLiteral("PrestadorTMPID"), db);
    FPrestadorTMPVinculoID = MVData::GetNextId(
        QStringLiteral("PrestadorTMPVinculo"), QStringLiteral("PrestadorTMPVinculoID"), db);
}

bool TImportaPrestador::PrimeiraPassagem(const QString &NomeArquivo, bool PrimeiraLinhaCabecalho)
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    TImportaPrestadorConsultas consultas;
    consultas.Carregar(db);
    TPrestadorTmp prestadorTmp(FOperadoraID);
    prestadorTmp.BLL.SetConsultas(&consultas);
    TPrestadorVinculoTmp vinculoTmp;
    // Clears what an earlier run may have staged for this operator, since SegundaPassagem reads
    // back by operator and would otherwise take in old rows.
    prestadorTmp.DAL.ExcluirOperadora(FOperadoraID);
    FQtdImportado = 0;

    TMVDelimitedTextFile arquivo(NomeArquivo);
    arquivo.SetDelimiter(QLatin1Char(';'));
    arquivo.SetFirstLineIsHeader(PrimeiraLinhaCabecalho);
    arquivo.SetSkipBlankLines(true);
    if (!arquivo.Open())
        throw EMVFileError(arquivo.ErrorMessage());
    ProximosIds(db);
    Progresso(QStringLiteral("Importando Arquivo"), 100);

    QString linha;
    int lidas = 0;
    while (!arquivo.Eof()) {
        if (Canceled())
            return false;
        arquivo.ReadLine(linha);
        // The position is refreshed on the lines that notify, while a cancel is looked for on each
        // line.
        if (++lidas % IntervaloNotificacao == 0) {
            FSubjectInfo.Position = arquivo.GetReadParcent();
            NotifyObservers();
        }
        // Messages belong to one line; without this, ErrosDaLinha would repeat those of earlier
        // lines.
        FslErros.clear();
        // Serves both kinds of line, as the column has the same position in each. The message goes
        // first in the list that ErrosDaLinha joins.
        const QString cnpjcpf = Valor(arquivo.Values(), pCNPJCPF);
        if (!MVString::Empty(cnpjcpf) && !MVString::IsNumeric(cnpjcpf.trimmed()))
            FslErros.append(
                QStringLiteral("CNPJ/CPF inválido, deveria conter somente caracteres numéricos:")
                + cnpjcpf);
        // Lines of any other type are passed over without an error. Only "P" lines are counted, so
        // a file with links alone ends up refused below.
        const QString tipo = Valor(arquivo.Values(), pTipoRegistro);
        if (tipo == QLatin1String("P")) {
            ++FLinhasPrestador;
            LinhaPrestador(arquivo, linha, prestadorTmp);
        }
        else if (tipo == QLatin1String("V"))
            LinhaVinculo(arquivo, linha, prestadorTmp, vinculoTmp);
    }
    // Catches a cancel made during the last line, before the staged rows are written out.
    if (Canceled())
        return false;
    arquivo.Close();
    // A file without a single provider line (empty, a header alone, another
    // kind of file) is not the file the user meant: replacing the register
    // with it would delete every provider.
    if (FLinhasPrestador == 0)
        FErros.AddError(MensagemSemPrestadores());
    // Providers first: the staged links refer to them.
    prestadorTmp.DAL.Gravar();
    vinculoTmp.DAL.Gravar();
    return true;
}

// Checks a provider line and stages it. A failed layout check does not end the line, because it
// may have brought only warnings; the business rules still run and can add their own messages.
void TImportaPrestador::LinhaPrestador(
    TMVDelimitedTextFile &arquivo, const QString &linha, TPrestadorTmp &prestadorTmp)
{
    const int numero = arquivo.GetCurrentLineNumber();
    QStringList &valores = arquivo.Values();
    if (!arquivo.Validate(valores, FCamposPrestador)) {
        const TMVAlertList &alertas = *arquivo.GetAlertList();
        const QString texto = TextoDosAlertas(alertas);
        for (const TMVAlert &alerta : alertas.GetAlertList()) {
            if (alerta.isError())
                FErros.AddError(numero, linha, texto);
            else
                FErros.AddAlert(numero, linha, texto);
        }
    }

    TPrestadorTmpModel &m = prestadorTmp.Model;
    // One model object is reused for all lines, so it is emptied first to keep values of the line
    // before from showing through.
    TPrestadorTmpBLL::Clear(m);
    // The key is used up even when the line is then refused, so staged keys can have gaps.
    m.SetPrestadorTMPID(FPrestadorTMPID++);
    m.SetOperadoraID(FOperadoraID);
    m.SetCNPJCPF(Valor(valores, pCNPJCPF).trimmed());
    m.SetCNES(Valor(valores, pCNES).trimmed());
    const QString municipio = Valor(valores, pMunicipioID).trimmed();
    bool municipioCabe = false;
    // A number above 2147483647, such as 99999999999, fails to convert and gives 0, which is why
    // the flag is kept for the test below.
    m.SetMunicipioID(municipio.toInt(&municipioCabe));
    m.SetClassificacaoID(Valor(valores, pClassificacaoID));
    // Longer names are cut, not refused: of 75 characters the first 60 are stored.
    m.SetRazaoSocial(Valor(valores, pRazaoSocial).left(60));
    m.SetRelacaoOperadoraID(Valor(valores, pRelacaoOperadoraID));
    m.SetTipoContratualizacaoID(Valor(valores, pTipoContratualizacaoID));
    m.SetRegistroANSIntermediaria(Valor(valores, pRegistroANSIntermediaria).trimmed());
    m.SetDTContratualizacao(MVString::ToDate(Valor(valores, pDtContratualizacao)));
    m.SetDTInicioPrestServico(MVString::ToDate(Valor(valores, pDtInicioPrestServico)));
    m.SetDispServicoID(Valor(valores, pDispServicoID));
    m.SetUrgenciaEmergencia(Valor(valores, pUrgenciaEmergencia));

    // Digits that do not fit the column would otherwise become municipality
    // 0, the register's "not informed": refused as the rules refuse an
    // unknown code.
    if (!municipioCabe && MVString::IsNumeric(municipio)) {
        FslErros.append(QStringLiteral("Código Município inválido. Informado: ") + municipio);
        FErros.AddError(numero, linha, ErrosDaLinha());
        return;
    }
    if (prestadorTmp.BLL.IsValid(m)) {
        // The result is kept because LinhaVinculo passes it on when it stages a link.
        FCommitPrestadorTMP = prestadorTmp.DAL.InsertCache(m);
        ++FQtdImportado;
        return;
    }
    FslErros.append(TextoDosAlertas(prestadorTmp.BLL.GetAlertList()));
    FErros.AddError(numero, linha, ErrosDaLinha());
}

// Stages one link between a provider and a plan. The provider is looked up among the staged ones,
// so its "P" line has to come before its "V" lines.
void TImportaPrestador::LinhaVinculo(TMVDelimitedTextFile &arquivo, const QString &linha,
    TPrestadorTmp &prestadorTmp, TPrestadorVinculoTmp &vinculoTmp)
{
    const int numero = arquivo.GetCurrentLineNumber();
    QStringList &valores = arquivo.Values();
    if (!arquivo.Validate(valores, FCamposVinculo)) {
        FErros.AddError(numero, linha, TextoDosAlertas(*arquivo.GetAlertList()));
        return;
    }
    const QString cnpjcpf = Valor(valores, vCNPJCPF).trimmed();
    // A link line has no company name: by CNES alone when it has no CNPJ/CPF.
    const int prestadorTmpId = cnpjcpf.isEmpty()
        ? prestadorTmp.DAL.GetIDPrestador(Valor(valores, vCNES).trimmed(), QString())
        : prestadorTmp.DAL.GetIDPrestador(cnpjcpf);
    // A lookup result of -1 means no staged provider matches; the line ends here, since a link
    // cannot be staged without its provider's key.
    if (prestadorTmpId == -1) {
        FErros.AddError(numero, linha, MensagemPrestadorNaoEncontrado(valores));
        return;
    }

    const QString tipoPlano = Valor(valores, vTipoPlano);
    const QString codigoPlano = Valor(valores, vCodigoPlano);
    TPrestadorVinculoTmpModel &v = vinculoTmp.Model;
    TPrestadorVinculoTmpBLL::Clear(v);
    // Taken before the plan is looked up, so a link to an unknown plan also uses up a key.
    v.SetPrestadorTMPVinculoID(FPrestadorTMPVinculoID++);
    v.SetPrestadorTMPID(prestadorTmpId);
    v.SetTipoPlanoID(tipoPlano);
    v.SetCodigoPlano(codigoPlano);
    v.SetOperadoraID(FOperadoraID);

    // Type and code have to match a plan the operator already has; the import of providers creates
    // no plans.
    const auto plano = FPlanos.constFind(ChavePlano(tipoPlano, codigoPlano));
    if (plano != FPlanos.constEnd()) {
        v.SetPlanoID(plano.value());
        vinculoTmp.DAL.InsertCache(v, FCommitPrestadorTMP);
        return;
    }
    FslErros.append(
        QStringLiteral(
            "O plano informado não está cadastrado nessa operadora. Informado Tipo Plano: ")
        + tipoPlano + QStringLiteral(" código: ") + codigoPlano);
    FErros.AddError(numero, linha, ErrosDaLinha());
}

QString TImportaPrestador::MensagemPrestadorNaoEncontrado(const QStringList &valores) const
{
    const QString nl = MVEnvironment::NewLine();
    const QString cnpjcpf = Valor(valores, vCNPJCPF);
    // Fourteen characters are shown as a CNPJ, any other length with the CPF mask.
    const QString formatado = MVString::FormatMask(
        cnpjcpf, cnpjcpf.size() == 14 ? TFormatMask::fmCNPJ : TFormatMask::fmCPF);
    return QStringLiteral("Não existe Prestador cadastrado para o plano que deseja vincular:") + nl
        + QStringLiteral("CNPJ/CPF: ") + formatado + nl + QStringLiteral("CNES: ")
        + Valor(valores, vCNES) + nl + QStringLiteral("Município: ") + Valor(valores, vMunicipioID)
        + nl + nl + QStringLiteral("Plano: ") + Valor(valores, vCodigoPlano)
        + QStringLiteral("       Tipo: ") + Valor(valores, vTipoPlano);
}

QString TImportaPrestador::ErrosDaLinha() const
{
    return FslErros.join(MVEnvironment::NewLine());
}

// Moves the staged rows into the register, only after a first pass without errors. It leaves the
// commit to Importar, so returning false on a cancel undoes what was already written.
bool TImportaPrestador::SegundaPassagem(const QSqlDatabase &db)
{
    Progresso(QStringLiteral("Salvando Prestadores"), FQtdImportado);
    NotifyObservers();
    TPrestadorTmpDAL prestadorTmpDAL;
    TPrestadorVinculoTmpDAL vinculoTmpDAL;
    const QList<TPrestadorTmpModel> staged = prestadorTmpDAL.ListarOperadora(FOperadoraID);
    // Plans are fetched for the whole operator at once and grouped by the staged provider's key,
    // which avoids a query per provider.
    const QHash<int, QList<int>> planos = vinculoTmpDAL.ListarPlanosOperadora(FOperadoraID);

    TImportaPrestadorGravacao gravacao(db, FOperadoraID);
    gravacao.Carregar();
    for (const TPrestadorTmpModel &row : staged) {
        if (Canceled())
            return false;
        if (++FSubjectInfo.Position % IntervaloNotificacao == 0)
            NotifyObservers();
        // A provider without links is missing from the hash and is passed on with an empty list.
        gravacao.Gravar(row, planos.value(row.PrestadorTMPID()));
    }
    if (Canceled())
        return false;
    // The totals are taken only when all rows went through, so a cancelled pass leaves them at
    // zero.
    FInseridos = gravacao.Inseridos();
    FAtualizados = gravacao.Atualizados();
    FVinculosInseridos = gravacao.VinculosInseridos();
    return true;
}

// Starts a new progress bar at zero but does not notify; callers do so once the other values are
// set.
void TImportaPrestador::Progresso(const QString &texto, int maximo)
{
    FSubjectInfo.VarText = texto;
    FSubjectInfo.Max = maximo;
    FSubjectInfo.Position = 0;
}

// Called after each pass, so the overall position goes from 0 to 1 and then to the maximum of 2.
void TImportaPrestador::AvancarGlobal()
{
    ++FSubjectInfo.GlobalPosition;
    NotifyObservers();
}
