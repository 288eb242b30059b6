/*
 * Turns a search request into a list query, reading each column text by the position of its parts.
 */
#include "TPesquisaRequisicao.h"

QList<TMVListaColuna> TPesquisaRequisicao::ColunasDe(const QStringList &descricoes)
{
    QList<TMVListaColuna> colunas;
    for (const QString &descricao : descricoes) {
        const QStringList partes = descricao.split(QLatin1Char(';'));
        // value() gives an empty text for a part that is not there, so "Nome" alone is a valid
        // column.
        const QString campo = partes.value(0).trimmed();
        if (campo.isEmpty())
            continue;
        TMVListaColuna coluna = TMVListaColuna::Texto(campo, partes.value(1));
        if (!partes.value(2).isEmpty()) {
            coluna.Tipo = TMVListaColuna::TTipo::Mascara;
            coluna.Mascara = QStringLiteral("##.###.###/####-##;0; ");
        }
        bool numero = false;
        // "CNPJ;Documento;x;18" gets the CNPJ mask and width 18; a width of "abc", "0" or "-5"
        // leaves the column's default.
        const int largura = partes.value(3).trimmed().toInt(&numero);
        if (numero && largura > 0)
            coluna.Largura = largura;
        colunas.append(coluna);
    }
    return colunas;
}

TMVListaConsulta TPesquisaRequisicao::Consulta() const
{
    TMVListaConsulta consulta;
    consulta.Sql = Sql;
    consulta.CampoChave = CampoChave;
    consulta.Colunas = ColunasDe(Colunas);
    return consulta;
}
