/*
 * Turns the eight text fields of one update-file line into a register row. Converter first runs
 * the checks that can refuse the line (field count, code, municipality), then fills the row,
 * handing the harder fields to the other static methods. No state is kept between lines: results
 * go out through registro, erro and aviso. A bad municipality refuses the whole line, while a bad
 * date only costs the row its date.
 */
#include "TCNESConversorLinha.h"

#include "MVString.h"
#include "MVValid.h"

namespace
{

bool SoDigitos(QStringView valor)
{
    if (valor.isEmpty())
        return false;
    for (const QChar c : valor)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int Digito(QChar c)
{
    return c.unicode() - '0';
}

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The usual shape of the file's dates, "dd/mm/yyyy", read without the
// general parser; every other shape goes through MVString::ToDate.
bool DataCurta(QStringView texto, QDate &data)
{
    if (texto.size() != 10 || texto[2] != QLatin1Char('/') || texto[5] != QLatin1Char('/'))
        return false;
    for (const int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        if (!EhDigito(texto[i]))
            return false;
    const int dia = Digito(texto[0]) * 10 + Digito(texto[1]);
    const int mes = Digito(texto[3]) * 10 + Digito(texto[4]);
    const int ano = Digito(texto[6]) * 1000 + Digito(texto[7]) * 100 + Digito(texto[8]) * 10
        + Digito(texto[9]);
    // A text of this shape ends here even when the day does not exist: 31/02/2020 gives an invalid
    // QDate and true, so ConverterData returns no date instead of trying MVString::ToDate.
    data = QDate(ano, mes, dia);
    return true;
}

} // namespace

bool TCNESConversorLinha::Converter(
    const QStringList &campos, int numeroLinha, TCNESRegistro &registro, QString &erro, QString *aviso)
{
    if (campos.size() != QuantidadeCampos) {
        erro = QStringLiteral(
            "Layout do arquivo para linha %1 está incorreto. Deveria ter %2 campos, contém %3")
                   .arg(numeroLinha)
                   .arg(QuantidadeCampos)
                   .arg(campos.size());
        return false;
    }
    if (MVString::Empty(campos.at(0))) {
        erro = QStringLiteral("Código CNES não informado na linha %1.").arg(numeroLinha);
        return false;
    }
    // Last of the checks that can fail, and it writes to registro only on success, so a refused
    // line leaves the caller's row as it was.
    if (!ConverterMunicipio(campos.at(4), registro)) {
        erro = QStringLiteral(
            "Código do município inválido na linha %1, deve conter somente números de 0 a 9. "
            "Informado: %2")
                   .arg(numeroLinha)
                   .arg(campos.at(4));
        return false;
    }
    registro.CNES = campos.at(0).left(7);
    registro.RazaoSocial = campos.at(1).left(60);
    registro.NomeFantasia = campos.at(2).left(60);
    registro.CNPJ = ConverterCNPJ(campos.at(3));
    registro.UF = campos.at(5).left(2).toUpper();
    registro.DtInclusao = ConverterData(campos.at(6));
    if (aviso) {
        // Clearing first keeps the previous line's warning from sticking to this one; an empty
        // field is a normal missing date and brings no warning.
        aviso->clear();
        if (!registro.DtInclusao.isValid() && !MVString::Empty(campos.at(6)))
            *aviso = QStringLiteral("A data de inclusão \"%1\" não é uma data válida; o estabelecimento "
                                    "%2 foi gravado sem a data.")
                         .arg(campos.at(6).trimmed(), registro.CNES);
    }
    registro.Urgencia24H = ConverterUrgencia(campos.at(7));
    registro.InclusaoManual = QStringLiteral("N");
    return true;
}

QString TCNESConversorLinha::ConverterCNPJ(const QString &valor)
{
    const QString numero = MVString::Trim(valor.left(14));
    if (!SoDigitos(numero))
        return QStringLiteral("00000000000000");
    if (numero.size() > 11)
        return MVString::StrZero(numero, 14);
    // Eleven digits or fewer can be a CPF or a CNPJ that lost its leading zeros, so the CPF check
    // decides between the 11- and the 14-digit form.
    const QString cpf = MVString::StrZero(numero, 11);
    if (MVValid::ValidCPF(cpf, true))
        return cpf;
    return MVString::StrZero(numero, 14);
}

bool TCNESConversorLinha::ConverterMunicipio(const QString &valor, TCNESRegistro &registro)
{
    const QStringView texto = QStringView(valor).trimmed();
    if (texto.isEmpty()) {
        registro.TemMunicipio = false;
        registro.Municipio_ID = 0;
        return true;
    }
    // toInt alone would also take a sign, as in "-5"; this test stops that, and ok below then
    // catches numbers too large for an int, such as 9999999999.
    if (!SoDigitos(texto))
        return false;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok)
        return false;
    registro.TemMunicipio = true;
    registro.Municipio_ID = codigo;
    return true;
}

QDate TCNESConversorLinha::ConverterData(const QString &valor)
{
    QDate data;
    if (DataCurta(QStringView(valor).trimmed(), data))
        return data;
    return MVString::ToDate(valor);
}

QString TCNESConversorLinha::ConverterUrgencia(const QString &valor)
{
    const QStringView texto = QStringView(valor).trimmed();
    return texto.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 ? QStringLiteral("S")
                                                                       : QStringLiteral("N");
}
