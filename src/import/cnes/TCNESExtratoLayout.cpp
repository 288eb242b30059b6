/*
 * Reads the national extract by column name and converts its lines. LerCabecalho must succeed
 * first: it stores the position of each needed column and the column count, and Converter and
 * DataAtualizacao then use those positions on every later line. Converter refuses a line only for
 * a wrong field count or a bad CNES code; other unusable values are left out, some of them with a
 * warning. The static helpers parse dates, identifiers and the month in the file name without
 * needing a header.
 */
#include "TCNESExtratoLayout.h"

#include "TCNESEstados.h"
#include "TCNESExtratoLinha.h"
#include "TQBFWLib.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace
{

constexpr int TamanhoNome = 60;

bool SoDigitos(QStringView valor)
{
    for (const QChar c : valor)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !valor.isEmpty();
}

// Does no checking: the text must already have passed SoDigitos and be short enough for an int.
// The callers here pass at most seven digits.
int Numero(QStringView digitos)
{
    int valor = 0;
    for (const QChar c : digitos)
        valor = valor * 10 + (c.unicode() - '0');
    return valor;
}

int MesAbreviado(QStringView nome)
{
    static const char *const Meses[]
        = { "jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez" };
    for (int i = 0; i < 12; ++i)
        if (nome.compare(QLatin1String(Meses[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

} // namespace

QString TCNESExtratoLayout::NomeColuna(const QString &cabecalho)
{
    // Date columns are named after the query that made the file:
    // TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY').
    QString nome = cabecalho.trimmed().toUpper();
    // The prefix is eight characters long, so mid(8) starts at the column name and the cut at the
    // first comma drops the format: DT_ATUALIZACAO is left.
    if (nome.startsWith(QLatin1String("TO_CHAR(")))
        nome = nome.mid(8).section(QLatin1Char(','), 0, 0).trimmed();
    return nome;
}

bool TCNESExtratoLayout::Reconhece(const QString &primeiraLinha)
{
    TCNESExtratoLinha campos;
    QString erro;
    // A line whose quotes are broken counts as another kind of file, not as an error, and the
    // reason in erro is dropped.
    if (!campos.Separar(primeiraLinha, erro))
        return false;
    bool temUnidade = false;
    bool temCNES = false;
    for (int i = 0; i < campos.Quantidade(); ++i) {
        const QString nome = NomeColuna(campos.Texto(i));
        temUnidade = temUnidade || nome == QLatin1String("CO_UNIDADE");
        temCNES = temCNES || nome == QLatin1String("CO_CNES");
    }
    return temUnidade && temCNES;
}

bool TCNESExtratoLayout::LerCabecalho(const QString &linha, QString &erro)
{
    TCNESExtratoLinha campos;
    if (!campos.Separar(linha, erro)) {
        erro = QStringLiteral("O cabeçalho do extrato da CNES não pôde ser lido: ") + erro;
        return false;
    }
    FQuantidadeColunas = campos.Quantidade();
    struct TColuna {
        const char *Nome;
        int *Indice;
        bool Obrigatoria;
    };
    // Ties each column name to the member that receives its position, so the search, the reset and
    // the check for missing columns all run over this one table. Adding a column means adding a
    // member and a row here.
    const TColuna colunas[] = {
        { "CO_CNES", &FCNES, true },
        { "NO_RAZAO_SOCIAL", &FRazaoSocial, true },
        { "NO_FANTASIA", &FFantasia, true },
        { "TP_PFPJ", &FTipoPessoa, true },
        { "NU_CPF", &FCPF, true },
        { "NU_CNPJ", &FCNPJ, true },
        { "NU_CNPJ_MANTENEDORA", &FMantenedora, true },
        { "CO_ESTADO_GESTOR", &FEstado, true },
        { "CO_MUNICIPIO_GESTOR", &FMunicipio, true },
        { "DT_ATUALIZACAO_ORIGEM", &FDataOrigem, true },
        { "TP_ESTAB_SEMPRE_ABERTO", &FSempreAberto, true },
        { "DT_ATUALIZACAO", &FDataAtualizacao, false },
    };
    // Forgets the positions of an earlier header, since the search below fills only those still
    // negative.
    for (const TColuna &coluna : colunas)
        *coluna.Indice = -1;
    for (int i = 0; i < campos.Quantidade(); ++i) {
        const QString nome = NomeColuna(campos.Texto(i));
        // Names are compared whole, so DT_ATUALIZACAO does not take the place of
        // DT_ATUALIZACAO_ORIGEM. If a name appears twice, the first column wins.
        for (const TColuna &coluna : colunas)
            if (*coluna.Indice < 0 && nome == QLatin1String(coluna.Nome))
                *coluna.Indice = i;
    }
    QStringList faltando;
    // Collects all missing names before failing, so the user sees them in one message.
    // DT_ATUALIZACAO may be absent and then keeps -1, which DataAtualizacao checks.
    for (const TColuna &coluna : colunas)
        if (coluna.Obrigatoria && *coluna.Indice < 0)
            faltando << QString::fromLatin1(coluna.Nome);
    if (faltando.isEmpty())
        return true;
    erro = QStringLiteral("O extrato da CNES não contém a(s) coluna(s): ")
        + faltando.join(QStringLiteral(", ")) + QLatin1Char('.');
    return false;
}

QString TCNESExtratoLayout::Texto(const TCNESExtratoLinha &campos, int coluna) const
{
    return campos.Texto(coluna).trimmed();
}

bool TCNESExtratoLayout::Converter(const TCNESExtratoLinha &campos, int numeroLinha,
    TCNESRegistro &registro, QString &erro, QString &aviso) const
{
    aviso.clear();
    // Also protects the reads below: Texto and Bruto of the line do not check their index, and the
    // stored positions are valid only for a line as wide as the header.
    if (campos.Quantidade() != FQuantidadeColunas) {
        erro = QStringLiteral("A linha %1 tem %2 campo(s); o cabeçalho do extrato tem %3.")
                   .arg(numeroLinha)
                   .arg(campos.Quantidade())
                   .arg(FQuantidadeColunas);
        return false;
    }
    // Starts from an empty row because the municipality and CNPJ fields below are set only on some
    // paths; a reused registro would otherwise carry over the previous line's values.
    registro = TCNESRegistro();
    registro.CNES = Texto(campos, FCNES);
    if (registro.CNES.size() != 7 || !SoDigitos(registro.CNES)) {
        erro = QStringLiteral("Código CNES inválido na linha %1: \"%2\" (deve ter 7 dígitos).")
                   .arg(numeroLinha)
                   .arg(registro.CNES);
        return false;
    }
    QStringList avisos;
    registro.RazaoSocial = Texto(campos, FRazaoSocial).left(TamanhoNome);
    registro.NomeFantasia = Texto(campos, FFantasia).left(TamanhoNome);

    // Read before the establishment's own number because it serves as the fallback below.
    registro.CNPJMantenedora = Identificador(campos.Bruto(FMantenedora).trimmed(), 14);
    const QStringView tipo = campos.Bruto(FTipoPessoa).trimmed();
    if (tipo == QLatin1String("1"))
        registro.CNPJ = Identificador(campos.Bruto(FCPF).trimmed(), 11);
    else if (tipo == QLatin1String("3"))
        registro.CNPJ = Identificador(campos.Bruto(FCNPJ).trimmed(), 14);
    // Reached with an empty CNPJ when the type is neither 1 nor 3, or when the chosen number is
    // empty, too long or not all digits.
    if (registro.CNPJ.isEmpty())
        registro.CNPJ = registro.CNPJMantenedora;

    const QStringView municipio = campos.Bruto(FMunicipio).trimmed();
    // The length test also keeps Numero within an int. Six digits lack the check digit and get it
    // from TQBFWLib; seven are taken as complete.
    if (SoDigitos(municipio) && (municipio.size() == 6 || municipio.size() == 7)) {
        registro.TemMunicipio = true;
        registro.Municipio_ID = municipio.size() == 6
            ? TQBFWLib::GetMunicipioDigitoVerificador(Numero(municipio))
            : Numero(municipio);
    } else if (!municipio.isEmpty()) {
        avisos << QStringLiteral("o município \"%1\" não é um código IBGE").arg(municipio);
    }

    const QStringView estado = campos.Bruto(FEstado).trimmed();
    registro.UF = TCNESEstados::Sigla(estado);
    if (registro.UF.isEmpty() && !estado.isEmpty())
        avisos << QStringLiteral("o estado \"%1\" não é um código IBGE de UF").arg(estado);
    // The first two of the seven digits are the state: 3550308 / 100000 = 35, which gives "SP".
    if (registro.UF.isEmpty() && registro.TemMunicipio)
        registro.UF = TCNESEstados::Sigla(registro.Municipio_ID / 100000);

    const QStringView data = campos.Bruto(FDataOrigem).trimmed();
    registro.DtInclusao = ConverterData(data);
    if (!registro.DtInclusao.isValid() && !data.isEmpty())
        avisos << QStringLiteral("a data \"%1\" não é uma data válida").arg(data);

    registro.Urgencia24H = campos.Bruto(FSempreAberto).trimmed().compare(QLatin1String("S"),
                               Qt::CaseInsensitive) == 0
        ? QStringLiteral("S")
        : QStringLiteral("N");
    registro.InclusaoManual = QStringLiteral("N");
    if (!avisos.isEmpty())
        aviso = QStringLiteral("O estabelecimento %1 foi gravado sem o valor: ").arg(registro.CNES)
            + avisos.join(QStringLiteral("; ")) + QLatin1Char('.');
    return true;
}

QDate TCNESExtratoLayout::DataAtualizacao(const TCNESExtratoLinha &campos) const
{
    // The column is optional, and this method may get a line that Converter has not measured, so
    // both ends of the range are tested.
    if (FDataAtualizacao < 0 || FDataAtualizacao >= campos.Quantidade())
        return {};
    return ConverterData(campos.Bruto(FDataAtualizacao).trimmed());
}

QDate TCNESExtratoLayout::MesDoNomeArquivo(const QString &nomeArquivo)
{
    // The word boundary demands that the six digits end there: "tbEstabelecimento202603.csv"
    // matches, but a seventh digit or an underscore right after them does not. A month such as 13
    // matches and then gives an invalid QDate.
    static const QRegularExpression Nome(QStringLiteral("^tbEstabelecimento(\\d{4})(\\d{2})\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch achado = Nome.match(QFileInfo(nomeArquivo).fileName());
    if (!achado.hasMatch())
        return {};
    return QDate(achado.captured(1).toInt(), achado.captured(2).toInt(), 1);
}

QDate TCNESExtratoLayout::ConverterData(QStringView valor)
{
    // The size test comes first so that the indexing stays inside the text. Outer blanks are not
    // removed here; the callers trim.
    if (valor.size() == 10 && valor[2] == QLatin1Char('/') && valor[5] == QLatin1Char('/')
        && SoDigitos(valor.mid(0, 2)) && SoDigitos(valor.mid(3, 2)) && SoDigitos(valor.mid(6, 4)))
        return QDate(Numero(valor.mid(6, 4)), Numero(valor.mid(3, 2)), Numero(valor.mid(0, 2)));
    // 28-set-2017 00:00:00
    const QStringView dia = valor.left(11);
    // Only the first 11 characters count, so a time after them is ignored. In the example,
    // positions 3 to 5 hold "set", month 9, and the result is 28/09/2017.
    if (dia.size() == 11 && dia[2] == QLatin1Char('-') && dia[6] == QLatin1Char('-')
        && SoDigitos(dia.mid(0, 2)) && SoDigitos(dia.mid(7, 4))) {
        const int mes = MesAbreviado(dia.mid(3, 3));
        if (mes > 0)
            return QDate(Numero(dia.mid(7, 4)), mes, Numero(dia.mid(0, 2)));
    }
    return {};
}

QString TCNESExtratoLayout::Identificador(QStringView valor, int tamanho)
{
    // A number that is too long is refused rather than cut, since a cut one would be a different
    // identifier. With tamanho 11, "191" becomes "00000000191".
    if (!SoDigitos(valor) || valor.size() > tamanho)
        return {};
    return valor.toString().rightJustified(tamanho, QLatin1Char('0'));
}
