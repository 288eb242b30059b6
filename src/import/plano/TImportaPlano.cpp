/*
 * Reads a semicolon-delimited plan file into memory and, when no line was refused, writes the
 * accepted plans to the database in one transaction. Importar runs Reiniciar, Ler and Gravar in
 * that order; Ler hands each line to Linha, which applies the layout checks, VerificarColunas and
 * the business rules before adding a plan to FTbTemp, the list that Gravar later walks. Refusals
 * collect in FErros, progress goes to the observers through FSubjectInfo, and both passes poll
 * Canceled so that the user can stop them.
 */
#include "TImportaPlano.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVEnvironment.h"
#include "MVString.h"
#include "TImportaPlanoGravacao.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVTransacao.h"
#include "plano/TPlanoBLL.h"
#include "prestador/TCamposImportacao.h"
#include "text/TMVDelimitedTextFile.h"

namespace
{

// Zero-based column positions in a line of the file. VerificarColunas and Plano read by these
// numbers while Validate works from FCampos, so a change of column order has to be made in the
// layout as well.
enum TPosicao {
    pTipo,
    pCodigo,
    pNome,
    pHospitalar,
    pAmbulatorial,
    pOdontologico,
    pSemBeneficiario,
    pInativo
};

// A short line gives an empty text for its missing columns instead of an index out of range: with
// five values, pSemBeneficiario (6) yields an empty string.
QString Valor(const QStringList &valores, int posicao)
{
    return posicao < valores.size() ? valores.at(posicao) : QString();
}

QString TextoDosAlertas(const TMVAlertList &alerts)
{
    QStringList textos;
    for (const TMVAlert &alert : alerts.GetAlertList())
        textos.append(alert.Text);
    return textos.join(MVEnvironment::NewLine());
}

} // namespace

TImportaPlano::TImportaPlano()
    : FOperadoraID(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")))
{
    // No file is opened here; the object only combines the model's fields with the import layout,
    // and the resulting definitions are kept for checking each line.
    TMVDelimitedTextFile layout;
    layout.FillTextFieldDef(
        TCamposImportacao::DaLista(TPlanoModel().GetFieldList()), TPlanoBLL::GetLayoutImportacao());
    FCampos = layout.FieldDefs();
}

// Lets one object run several imports. The header setting, FOperadoraID and FCampos are kept,
// since they do not depend on the file read.
void TImportaPlano::Reiniciar()
{
    FErros.Clear();
    FslErro.clear();
    FTbTemp.clear();
    FLinhasPlano = 0;
    FCancelado = false;
    FInseridos = 0;
    FAtualizados = 0;
    FSubjectInfo = TSubjectInfo();
}

bool TImportaPlano::Importar(const QString &nomeArquivo)
{
    Reiniciar();
    if (!Ler(nomeArquivo)) {
        FCancelado = true;
        return false;
    }
    AvancarGlobal();
    // A rejected file returns false with FCancelado still false, which is how the caller tells it
    // from a cancelled run.
    if (FErros.HasError())
        return false;
    if (!Gravar()) {
        FCancelado = true;
        return false;
    }
    AvancarGlobal();
    return true;
}

bool TImportaPlano::Ler(const QString &nomeArquivo)
{
    FSubjectInfo.Max = 100;
    FSubjectInfo.Position = 0;
    // The two overall steps are reading and storing; AvancarGlobal moves on after each.
    FSubjectInfo.GlobalMax = 2;
    FSubjectInfo.GlobalPosition = 0;
    FSubjectInfo.VarText = QStringLiteral("Importando Arquivo");
    NotifyObservers();

    TMVDelimitedTextFile arquivo(nomeArquivo);
    arquivo.SetDelimiter(QLatin1Char(';'));
    arquivo.SetFirstLineIsHeader(FPrimeiraLinhaCabecalho);
    arquivo.SetSkipBlankLines(true);
    if (!arquivo.Open())
        throw EMVFileError(arquivo.ErrorMessage());
    QString linha;
    int lidas = 0;
    while (!arquivo.Eof()) {
        if (Canceled())
            return false;
        arquivo.ReadLine(linha);
        FSubjectInfo.Position = arquivo.GetReadParcent();
        if (++lidas % IntervaloLeitura == 0)
            NotifyObservers();
        // Refused lines count too, so a file whose lines were all rejected reports those errors
        // and not the message for a file without plans.
        ++FLinhasPlano;
        Linha(arquivo, linha);
    }
    arquivo.Close();
    // An empty file (or a header alone) stores nothing; success would tell
    // the user that the plans were imported.
    if (FLinhasPlano == 0 && !Canceled())
        FErros.AddError(MensagemSemPlanos());
    return !Canceled();
}

// Gathers the messages of all columns instead of stopping at the first, so that the user can
// correct a line in one go.
QStringList TImportaPlano::VerificarColunas(const QStringList &valores)
{
    QStringList erros;
    const auto informado = [](const QString &text, const QString &value) { return text + value; };
    const QString tipo = Valor(valores, pTipo);
    const bool rps = tipo == QLatin1String("RPS");
    // A numeric type passes as well as the two acronyms. The acronyms are compared exactly, so
    // "rps" is refused.
    if (!MVString::IsNumeric(tipo) && !rps && tipo != QLatin1String("SCPA"))
        erros << informado(
            QStringLiteral("O campo tipo plano deve conter caracteres apenas caracteres "
                           "alfanuméricos ou as siglas RPS ou SCPA. Informado: "),
            tipo);
    // Only RPS needs a numeric code: "A12" is accepted with SCPA and refused with RPS.
    if (rps && !MVString::IsNumeric(Valor(valores, pCodigo)))
        erros << informado(
            QStringLiteral("O campo campo número/código deve conter apenas caracteres númericos. "
                           "Informado: "),
            Valor(valores, pCodigo));
    struct TTexto {
        int Posicao;
        const char *Mensagem;
    };
    static const TTexto textos[] = {
        { pNome, "O campo campo nome deve conter apenas caracteres alfanúmericos. Informado: " },
        { pHospitalar,
            "O campo hospitalar deve conter apenas caracteres alfanuméricos. Informado: " },
        { pAmbulatorial,
            "O campo Ambulatorial deve conter apenas caracteres alfanuméricos. Informado: " },
        { pOdontologico,
            "O campo Odontológico deve conter apenas caracteres alfanuméricos. Informado: " },
        { pSemBeneficiario,
            "O campo sem beneficiário deve conter apenas caracteres alfanuméricos. Informado: " },
    };
    // These columns are refused when the whole value is a number: the name "123" gives a message,
    // "Plano 123" does not.
    for (const TTexto &texto : textos)
        if (MVString::IsNumeric(Valor(valores, texto.Posicao)))
            erros << informado(QString::fromUtf8(texto.Mensagem), Valor(valores, texto.Posicao));
    const QString inativo = Valor(valores, pInativo);
    // Only the capital letters pass; an empty column or "s" is refused.
    if (inativo != QLatin1String("S") && inativo != QLatin1String("N"))
        erros << informado(
            QStringLiteral("O campo inativo deve conter os valores S ou N. Informado: "), inativo);
    return erros;
}

// The checks run in stages and the first stage that fails ends the line, so a refused line adds
// one entry to FErros with that stage's messages joined.
void TImportaPlano::Linha(TMVDelimitedTextFile &arquivo, const QString &linha)
{
    const int numero = arquivo.GetCurrentLineNumber();
    QStringList &valores = arquivo.Values();
    if (!arquivo.Validate(valores, FCampos)) {
        FErros.AddError(numero, linha, TextoDosAlertas(*arquivo.GetAlertList()));
        return;
    }
    FslErro = VerificarColunas(valores);
    if (!FslErro.isEmpty()) {
        FErros.AddError(numero, linha, FslErro.join(MVEnvironment::NewLine()));
        return;
    }
    const TPlanoModel plano = Plano(valores);
    TPlanoBLL regras;
    if (!regras.IsValid(plano, true)) {
        FErros.AddError(numero, linha, TextoDosAlertas(regras.GetAlertList()));
        return;
    }
    FTbTemp.append(plano);
}

// Expects values that passed VerificarColunas: whatever ToBoolean does not take as true is stored
// as inactive, so an unchecked text would silently switch a plan off.
TPlanoModel TImportaPlano::Plano(const QStringList &valores) const
{
    TPlanoModel plano;
    plano.SetOperadora_ID(FOperadoraID);
    plano.SetTipoPlano_ID(Valor(valores, pTipo));
    plano.SetCodigoPlano(Valor(valores, pCodigo));
    plano.SetNome(Valor(valores, pNome));
    plano.SetHospitalar(Valor(valores, pHospitalar));
    plano.SetAmbulatorial(Valor(valores, pAmbulatorial));
    plano.SetOdontologico(Valor(valores, pOdontologico));
    plano.SetSemBeneficiario(Valor(valores, pSemBeneficiario));
    // The file says whether the plan is active.
    plano.SetInativo(
        MVString::ToBoolean(Valor(valores, pInativo)) ? QStringLiteral("N") : QStringLiteral("S"));
    return plano;
}

// Leaving before Confirmar lets the transaction roll back when it goes out of scope, so a cancel
// at the 500th plan keeps none of the 499 before it.
bool TImportaPlano::Gravar()
{
    FSubjectInfo.VarText = QStringLiteral("Salvado Arquivo");
    FSubjectInfo.Max = static_cast<int>(FTbTemp.size());
    FSubjectInfo.Position = 0;
    NotifyObservers();

    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    TMVTransacao transacao(db);
    TImportaPlanoGravacao gravacao(db, FOperadoraID);
    // Must come before the first Gravar, as it loads the known plans and prepares the statements.
    gravacao.Carregar();
    for (const TPlanoModel &plano : std::as_const(FTbTemp)) {
        if (Canceled())
            return false;
        if (++FSubjectInfo.Position % IntervaloGravacao == 0)
            NotifyObservers();
        gravacao.Gravar(plano);
    }
    // Catches a cancel made while the last plan was being written; after this point the run is
    // committed.
    if (Canceled())
        return false;
    transacao.Confirmar();
    // Copied only after the commit, so a cancelled or failed run leaves both counts at zero.
    FInseridos = gravacao.Inseridos();
    FAtualizados = gravacao.Atualizados();
    return true;
}

void TImportaPlano::AvancarGlobal()
{
    ++FSubjectInfo.GlobalPosition;
    NotifyObservers();
}
