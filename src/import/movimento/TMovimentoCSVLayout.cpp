/*
 * Maps the columns of a movement line onto the properties of a Tmovimento and converts their text.
 * Each kind has a table of column definitions in which the position is the column's index in the
 * line and the name is the property to set. VerificarFormato gathers every format message and
 * changes nothing, while Preencher writes to the movement and stops at the first column that does
 * not convert. The only state is the set of tables, built once, so calls do not depend on each
 * other.
 */
#include "TMovimentoCSVLayout.h"

#include "MVFormat.h"
#include "MVString.h"
#include "lib/TLUMOLib.h"
#include "movimento/Tmovimento.h"

#include <limits>

namespace {

TTextField Texto(const char *nome, int tamanho)
{
    return TTextField(QString::fromLatin1(nome), tftText, tamanho);
}

TTextField Data(const char *nome)
{
    return TTextField(QString::fromLatin1(nome), tftDate);
}

// Required: an empty code does not stand for "not informed".
TTextField Municipio(const char *nome, bool obrigatorio)
{
    // The required flag comes back as IsRequired in PreencherCampo, where an empty optional code
    // becomes 0 and an empty required one gives the message.
    return TTextField(QString::fromLatin1(nome), tftInteger, 0, true, obrigatorio);
}

// An alteration starts with the same 15 columns as an inclusion, so both share this list. The
// order must not change: VerificarFormato reads columns 1, 2 and 3 by number.
TTextFieldDef CamposInclusao(bool alteracao)
{
    TTextFieldDef campos;
    campos.Add(Texto("TipoMovimento_ID", 1));
    campos.Add(Texto("NossoNumero", 17));
    campos.Add(Texto("IsencaoOnus", 1));
    campos.Add(Texto("CNPJCPF", 14));
    campos.Add(Texto("CNES", 7));
    campos.Add(Municipio("Municipio_ID", false));
    campos.Add(Texto("Classificacao_ID", 1));
    campos.Add(Texto("RazaoSocial", 60));
    campos.Add(Texto("RelacaoOperadora_ID", 1));
    campos.Add(Texto("TipoContratualizacao_ID", 1));
    campos.Add(Texto("RegistroANSIntermediaria", 6));
    campos.Add(Data("DtContratualizacao"));
    campos.Add(Data("DtInicioPrestServico"));
    campos.Add(Texto("DispServico_ID", 1));
    campos.Add(Texto("UrgenciaEmergencia", 1));
    if (alteracao) {
        // This is index 15, the value of CampoAlteraChave. A column inserted above it would shift
        // the flag and the current key that Preencher reads.
        campos.Add(Texto("AlteraChaveAtual", 1));
        campos.Add(Texto("CNPJCPFAtual", 14));
        campos.Add(Texto("CNESAtual", 7));
        campos.Add(Municipio("Municipio_IDAtual", false));
    }
    return campos;
}

TTextFieldDef CamposExclusao()
{
    TTextFieldDef campos;
    campos.Add(Texto("TipoMovimento_ID", 1));
    campos.Add(Texto("CNPJCPF", 14));
    campos.Add(Texto("CNES", 7));
    campos.Add(Municipio("Municipio_ID", true));
    return campos;
}

// TipoPlano and CodigoPlano must stay at indexes 6 and 7, which CampoTipoPlano and
// CampoCodigoPlano give as constants.
TTextFieldDef CamposVinculacao()
{
    TTextFieldDef campos;
    campos.Add(Texto("TipoMovimento_ID", 1));
    campos.Add(Texto("NossoNumero", 17));
    campos.Add(Texto("IsencaoOnus", 1));
    campos.Add(Texto("CNPJCPF", 14));
    campos.Add(Texto("CNES", 7));
    campos.Add(Municipio("Municipio_ID", true));
    campos.Add(Texto("TipoPlano", 10));
    campos.Add(Texto("CodigoPlano", 20));
    return campos;
}

bool Alteracao(const QString &tipo)
{
    return tipo == QLatin1String("A");
}

// Converts one column into the movement's field of the same name.
QString PreencherCampo(const TTextField &campo, const QString &valor, Tmovimento &movimento)
{
    // An empty return means the column was accepted. When a message is returned, the movement's
    // field keeps the value it had.
    switch (campo.FieldType) {
    case tftDate: {
        // An empty date is not an error; the field is simply left as it was.
        if (MVString::Empty(valor))
            return QString();
        const QDate data = MVFormat::ParseDate(valor);
        if (!data.isValid())
            return QStringLiteral("Data inválida: ") + valor;
        movimento.SetPropertyValue(campo.FieldName, data);
        return QString();
    }
    case tftInteger: {
        int municipio = 0;
        // An optional municipality left empty is written as 0, so a reused movement does not keep
        // an older code.
        if (MVString::Empty(valor) && !campo.IsRequired) {
            movimento.SetPropertyValue(campo.FieldName, 0);
            return QString();
        }
        if (!TMovimentoCSVLayout::ConverterMunicipio(valor, municipio))
            return QStringLiteral("Código Município inválido, deve conter somente números. Informado: ") + valor;
        movimento.SetPropertyValue(campo.FieldName, municipio);
        return QString();
    }
    default:
        movimento.SetPropertyValue(campo.FieldName, valor);
        return QString();
    }
}

} // namespace

bool TMovimentoCSVLayout::QuantidadeValida(int quantidade)
{
    // Only the number is judged here, not whether it suits the kind: an inclusion with 8 columns
    // passes, although CamposNecessarios asks 15 for it.
    return quantidade == 4 || quantidade == 8 || quantidade == 15 || quantidade == 19;
}

QString TMovimentoCSVLayout::MensagemQuantidade(int linha, int quantidade)
{
    return QStringLiteral("Layout do arquivo para linha %1 está incorreto. Deveria ter 15, 19, 8 ou 4 campos, "
                          "contém %2")
        .arg(linha)
        .arg(quantidade);
}

bool TMovimentoCSVLayout::TipoConhecido(const QString &tipo)
{
    return tipo == QLatin1String("I") || tipo == QLatin1String("A") || tipo == QLatin1String("E")
        || tipo == QLatin1String("V");
}

int TMovimentoCSVLayout::CamposNecessarios(const QString &tipo)
{
    // The unknown kind has to be caught before Campos, which would answer with the 15 inclusion
    // columns. Four columns are enough for VerificarFormato to reach the CNPJ/CPF at index 3.
    return TipoConhecido(tipo) ? Campos(tipo).Count() : 4;
}

QString TMovimentoCSVLayout::MensagemCurta(int linha, const QString &tipo, int quantidade)
{
    return QStringLiteral("Layout do arquivo para linha %1 está incorreto. Uma linha de %2 deveria ter %3 campos, "
                          "contém %4")
        .arg(linha)
        .arg(TLUMOLib::GetDescricaoMovimento(tipo))
        .arg(CamposNecessarios(tipo))
        .arg(quantidade);
}

const TTextFieldDef &TMovimentoCSVLayout::Campos(const QString &tipo)
{
    // Each table is built on the first call and lives until the program ends, so the returned
    // reference stays valid and a caller may keep it.
    static const TTextFieldDef inclusao = CamposInclusao(false);
    static const TTextFieldDef alteracao = CamposInclusao(true);
    static const TTextFieldDef exclusao = CamposExclusao();
    static const TTextFieldDef vinculacao = CamposVinculacao();
    if (tipo == QLatin1String("A"))
        return alteracao;
    if (tipo == QLatin1String("E"))
        return exclusao;
    if (tipo == QLatin1String("V"))
        return vinculacao;
    // Inclusion is also the answer for a kind that is not known; TipoConhecido tells the two cases
    // apart.
    return inclusao;
}

QStringList TMovimentoCSVLayout::VerificarFormato(const QString &tipo, const QStringList &valores)
{
    QStringList mensagens;
    // An exclusion line has no GRU number or fee exemption, and its CNPJ/CPF is column 1 instead
    // of 3. Without this distinction its CNES and municipality would be checked as if they were
    // other columns.
    const bool exclusao = tipo == QLatin1String("E");
    if (!exclusao) {
        const QString isencao = valores.value(2);
        if (!MVString::Empty(isencao) && MVString::IsNumeric(isencao))
            mensagens << QStringLiteral("Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. "
                                        "Informado: ")
                    + isencao;
    }
    // QStringList::value gives an empty text for an index beyond the end, so a short line reaches
    // the validation without an out-of-range access.
    const QString cnpjcpf = TLUMOLib::ValidarTipoPrimarioCNPJCPF(valores.value(exclusao ? 1 : 3));
    if (!cnpjcpf.isEmpty())
        mensagens << cnpjcpf;
    if (!exclusao) {
        const QString gru = valores.value(1);
        if (!MVString::Empty(gru) && !MVString::IsNumeric(gru))
            mensagens << QStringLiteral("Número GRU inválido, deveria conter somente caracteres numéricos:") + gru;
    }
    if (!TipoConhecido(tipo))
        mensagens << QStringLiteral("O tipo de movimento informado é inválido: ") + tipo;
    return mensagens;
}

QString TMovimentoCSVLayout::Preencher(const QString &tipo, const QStringList &valores, Tmovimento &movimento)
{
    // The kind comes from the argument and not from column 0, which is why the loop below starts
    // at 1.
    movimento.SetTipoMovimento_ID(tipo);
    const TTextFieldDef &campos = Campos(tipo);
    // The current key of an alteration is read only when the line says so.
    // The flag is read as the RPS writer reads it ("S", "SIM", "TRUE" in any
    // case) and stored as "S": what is imported is what will be written.
    const bool leChaveAtual = Alteracao(tipo) && MVString::ToBoolean(valores.value(CampoAlteraChave).trimmed());
    // The limit is exclusive. Without the current key it is 16, so columns 1 to 15 are read, the
    // flag included; with it the limit is 19 and columns 16 to 18 are read too. A line that ends
    // earlier stops the loop and leaves the remaining fields untouched.
    const int ultimo = Alteracao(tipo) && !leChaveAtual ? CampoAlteraChave + 1 : campos.Count();
    for (int i = 1; i < ultimo && i < valores.size(); ++i) {
        const TTextField &campo = campos.at(i);
        // An invalid variant means the movement has no property of that name; such a column is
        // skipped, not reported.
        if (movimento.GetPropertyValue(campo.FieldName).isValid()) {
            const QString erro = PreencherCampo(campo, valores.at(i), movimento);
            if (!erro.isEmpty())
                return erro;
        }
    }
    // The loop has stored the flag as it was typed, so this must come after it: "sim" is replaced
    // by "S" and an empty flag becomes "N".
    if (leChaveAtual)
        movimento.SetAlteraChaveAtual(QStringLiteral("S"));
    else if (Alteracao(tipo) && MVString::Empty(movimento.AlteraChaveAtual()))
        movimento.SetAlteraChaveAtual(QStringLiteral("N"));
    return QString();
}

bool TMovimentoCSVLayout::ConverterMunicipio(const QString &valor, int &municipio)
{
    const QString numero = valor.trimmed();
    if (!MVString::IsNumeric(numero))
        return false;
    bool ok = false;
    // The text is converted in 64 bits and then compared with the int limit, so "3000000000" is
    // refused instead of wrapping round. On every refusal the caller's municipio is left
    // unchanged; " 3550308 " gives 3550308.
    const qlonglong convertido = numero.toLongLong(&ok);
    if (!ok || convertido > std::numeric_limits<int>::max())
        return false;
    municipio = static_cast<int>(convertido);
    return true;
}
