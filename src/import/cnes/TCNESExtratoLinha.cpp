/*
 * Splits one line in a single pass from left to right, storing for each field a view and whether
 * it holds doubled quotes. Separar must succeed before the fields are read; after a failure only
 * those before the broken one are present. Texto copies a field and undoes the doubling, while
 * Bruto gives the bare view.
 */
#include "TCNESExtratoLinha.h"

namespace
{

constexpr QChar Aspas = QLatin1Char('"');
constexpr QChar Separador = QLatin1Char(';');

} // namespace

bool TCNESExtratoLinha::Separar(const QString &linha, QString &erro)
{
    FCampos.clear();
    const QStringView texto(linha);
    const qsizetype fim = texto.size();
    qsizetype pos = 0;
    while (true) {
        TCampo campo;
        if (pos < fim && texto[pos] == Aspas) {
            const qsizetype inicio = ++pos;
            bool fechou = false;
            while (pos < fim) {
                if (texto[pos] != Aspas) {
                    ++pos;
                    continue;
                }
                // Two quotes together are one quote of the text, so the field goes on; a single
                // one closes it.
                if (pos + 1 < fim && texto[pos + 1] == Aspas) {
                    campo.AspasDobradas = true;
                    pos += 2;
                    continue;
                }
                fechou = true;
                break;
            }
            if (!fechou) {
                erro = QStringLiteral("Aspas abertas e não fechadas no campo %1.")
                           .arg(FCampos.size() + 1);
                return false;
            }
            campo.Valor = texto.mid(inicio, pos - inicio);
            ++pos; // the closing quote
            if (pos < fim && texto[pos] != Separador) {
                erro = QStringLiteral("Texto após as aspas de fechamento no campo %1.")
                           .arg(FCampos.size() + 1);
                return false;
            }
        } else {
            const qsizetype inicio = pos;
            while (pos < fim && texto[pos] != Separador)
                ++pos;
            campo.Valor = texto.mid(inicio, pos - inicio);
            if (campo.Valor.contains(Aspas)) {
                erro = QStringLiteral("Aspas no meio do campo %1.").arg(FCampos.size() + 1);
                return false;
            }
        }
        FCampos.push_back(campo);
        // Tested after storing the field, so "a;" gives two fields, the second empty, and an empty
        // line gives one empty field.
        if (pos >= fim)
            return true;
        ++pos; // the separator
    }
}

QString TCNESExtratoLinha::Texto(int indice) const
{
    const TCampo &campo = FCampos[static_cast<size_t>(indice)];
    if (!campo.AspasDobradas)
        return campo.Valor.toString();
    QString valor = campo.Valor.toString();
    // Only fields marked by Separar get here: A ""B"" becomes A "B".
    valor.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return valor;
}
