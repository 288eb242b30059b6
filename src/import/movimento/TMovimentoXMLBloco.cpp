/*
 * Builds one movement from the elements of a provider block. Iniciar resets the state and sets the
 * kind, AplicarValor takes the text of each element together with the elements open around it, and
 * Concluir adds the request number and fee exemption and settles the key of an alteration. The new
 * key of an alteration waits in FChaveNova until then, so it does not matter whether it comes
 * before or after the current one. A municipality or date that does not convert raises
 * EMVException.
 */
#include "TMovimentoXMLBloco.h"

#include "EMVException.h"
#include "MVFormat.h"
#include "TQBFWLib.h"

namespace {

bool Igual(const QString &nome, const char *esperado)
{
    return nome.compare(QLatin1String(esperado), Qt::CaseInsensitive) == 0;
}

bool DentroDe(const QStringList &abertos, const char *elemento)
{
    // The whole stack is searched, so an element counts as inside at any depth. Ignoring case is
    // needed because the open elements are kept in lower case while the names here are not.
    for (const QString &aberto : abertos)
        if (Igual(aberto, elemento))
            return true;
    return false;
}

} // namespace

QString TMovimentoXMLBloco::TipoDoElemento(const QString &nome)
{
    const QString limpo = nome.trimmed();
    if (Igual(limpo, "inclusaoPrestador"))
        return QStringLiteral("I");
    if (Igual(limpo, "alteracaoPrestador"))
        return QStringLiteral("A");
    if (Igual(limpo, "exclusaoPrestador"))
        return QStringLiteral("E");
    if (Igual(limpo, "vinculacaoPrestadorRede"))
        return QStringLiteral("V");
    // An empty text tells the caller that the element does not open a provider block.
    return QString();
}

void TMovimentoXMLBloco::Iniciar(const QString &tipoMovimento, int linha)
{
    // Everything is cleared before the kind is set, including FChaveNova; a key left from the
    // previous block would make the next alteration look like a change of key.
    Limpar();
    FTipo = tipoMovimento;
    FLinha = linha;
    FMovimento.SetTipoMovimento_ID(tipoMovimento);
}

void TMovimentoXMLBloco::Limpar()
{
    FTipo.clear();
    FLinha = 0;
    FMovimento.Clear();
    FPlanos.clear();
    FChaveNova = TChave();
}

void TMovimentoXMLBloco::AplicarValor(const QString &nome, const QString &valor, const QStringList &abertos)
{
    const QString campo = nome.trimmed();
    if (Igual(campo, "numeroRegistroPlanoVinculacao")) {
        // Each occurrence adds an entry, so a block may list several plans, in file order and with
        // repetitions kept.
        FPlanos.append({QStringLiteral("RPS"), valor});
        return;
    }
    if (Igual(campo, "codigoPlanoOperadoraVinculacao")) {
        FPlanos.append({QStringLiteral("SCPA"), valor});
        return;
    }
    // The current and the new identification use the same element names; only being inside
    // alterarDados tells them apart, and only in an alteration.
    const bool dadosNovos = FTipo == QLatin1String("A") && DentroDe(abertos, "alterarDados");
    if (AplicarIdentificacao(campo, valor, dadosNovos))
        return;
    // Exclusions and links take nothing beyond identification and plans, so any other element in
    // them is ignored.
    if (FTipo == QLatin1String("I") || FTipo == QLatin1String("A"))
        AplicarDados(campo, valor);
}

bool TMovimentoXMLBloco::AplicarIdentificacao(const QString &campo, const QString &valor, bool dadosNovos)
{
    if (Igual(campo, "cnpjCpf")) {
        if (dadosNovos) {
            FChaveNova.CNPJCPF = valor.left(14);
            // The flag records that the element was present, even with an empty value, so an empty
            // text still replaces the old one while a missing element leaves it alone.
            FChaveNova.TemCNPJCPF = FChaveNova.Informada = true;
        } else {
            FMovimento.SetCNPJCPF(valor.left(14));
        }
        return true;
    }
    if (Igual(campo, "cnes")) {
        if (dadosNovos) {
            FChaveNova.CNES = valor.left(7);
            FChaveNova.TemCNES = FChaveNova.Informada = true;
        } else {
            FMovimento.SetCNES(valor.left(7));
        }
        return true;
    }
    if (Igual(campo, "codigoMunicipioIBGE")) {
        if (dadosNovos) {
            FChaveNova.Municipio_ID = Municipio(valor);
            FChaveNova.TemMunicipio = FChaveNova.Informada = true;
        } else {
            FMovimento.SetMunicipio_ID(Municipio(valor));
        }
        return true;
    }
    return false;
}

void TMovimentoXMLBloco::AplicarDados(const QString &campo, const QString &valor)
{
    // Text is cut to the length its field holds, and an element name not listed here leaves the
    // movement unchanged.
    if (Igual(campo, "classificacao"))
        FMovimento.SetClassificacao_ID(valor.left(1));
    else if (Igual(campo, "razaoSocial"))
        FMovimento.SetRazaoSocial(RazaoSocial(valor));
    else if (Igual(campo, "relacaoOperadora"))
        FMovimento.SetRelacaoOperadora_ID(valor.left(1));
    else if (Igual(campo, "tipoContratualizacao"))
        FMovimento.SetTipoContratualizacao_ID(valor.left(1));
    else if (Igual(campo, "registroANSOperadoraIntermediaria"))
        FMovimento.SetRegistroANSIntermediaria(valor.left(6));
    else if (Igual(campo, "dataContratualizacao"))
        FMovimento.SetDtContratualizacao(Data(valor));
    else if (Igual(campo, "dataInicioPrestacaoServico"))
        FMovimento.SetDtInicioPrestServico(Data(valor));
    else if (Igual(campo, "disponibilidadeServico"))
        FMovimento.SetDispServico_ID(valor.left(1));
    else if (Igual(campo, "urgenciaEmergencia"))
        FMovimento.SetUrgenciaEmergencia(valor.left(1));
}

void TMovimentoXMLBloco::Concluir(const QString &nossoNumero, const QString &isencaoOnus)
{
    if (FTipo != QLatin1String("E")) {
        FMovimento.SetNossoNumero(nossoNumero);
        FMovimento.SetIsencaoOnus(isencaoOnus);
    }
    // This must wait until all values of the block are applied and run once per block: a second
    // run would copy the new key over the current one.
    if (FTipo == QLatin1String("A"))
        ResolverChaveAlteracao();
}

void TMovimentoXMLBloco::ResolverChaveAlteracao()
{
    if (!FChaveNova.Informada) {
        FMovimento.SetAlteraChaveAtual(QStringLiteral("N"));
        return;
    }
    FMovimento.SetAlteraChaveAtual(QStringLiteral("S"));
    // The current key has to be saved before the new values overwrite it. With CNES "1111111" and
    // a new "2222222", CNESAtual becomes "1111111" and CNES "2222222"; a part that was not
    // informed ends up equal in both keys.
    FMovimento.SetCNPJCPFAtual(FMovimento.CNPJCPF());
    FMovimento.SetCNESAtual(FMovimento.CNES());
    FMovimento.SetMunicipio_IDAtual(FMovimento.Municipio_ID());
    if (FChaveNova.TemCNPJCPF)
        FMovimento.SetCNPJCPF(FChaveNova.CNPJCPF);
    if (FChaveNova.TemCNES)
        FMovimento.SetCNES(FChaveNova.CNES);
    if (FChaveNova.TemMunicipio)
        FMovimento.SetMunicipio_ID(FChaveNova.Municipio_ID);
}

QString TMovimentoXMLBloco::RazaoSocial(const QString &valor)
{
    // The limit of 60 applies to the text as received. Each replacement below only shortens it, so
    // the result still fits.
    QString texto = valor.left(60);
    texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    texto.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    texto.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    texto.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return texto;
}

int TMovimentoXMLBloco::Municipio(const QString &valor)
{
    bool ok = false;
    // Empty text also fails this conversion, so an empty municipality element raises here, unlike
    // the optional CSV column, which becomes 0.
    const int codigo = valor.trimmed().toInt(&ok);
    if (!ok)
        throw EMVException(QLatin1Char('\'') + valor + QStringLiteral("' não é um valor inteiro válido"));
    return TQBFWLib::GetMunicipioDigitoVerificador(codigo);
}

QDate TMovimentoXMLBloco::Data(const QString &valor)
{
    const QDate data = MVFormat::ParseDate(valor);
    // The message quotes the value as it came, so the user can find it in the file. The block
    // stays partly filled until Iniciar or Limpar resets it.
    if (!data.isValid())
        throw EMVException(QLatin1Char('\'') + valor + QStringLiteral("' não é uma data válida"));
    return data;
}
