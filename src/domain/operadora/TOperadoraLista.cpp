/*
 * Describes the list of one operator without running it: the filter on the key leaves at most one
 * row.
 */
#include "TOperadoraLista.h"

TMVListaConsulta TOperadoraLista::Operadora(const QString &operadoraId)
{
    TMVListaConsulta consulta;
    consulta.Sql = QStringLiteral("select * from Operadora where Operadora_ID = :pOperadora_ID");
    consulta.Parametro(QStringLiteral("pOperadora_ID"), operadoraId);
    consulta.CampoChave = QStringLiteral("Operadora_ID");
    // The key mask puts a dash before the sixth digit, so 001234 shows as 00123-4; the stored
    // value has no dash.
    consulta.Colunas = {
        TMVListaColuna::ComMascara(QStringLiteral("Operadora_ID"), QStringLiteral("Registro ANS"),
                                   QStringLiteral("#####-#;0; "), 12),
        TMVListaColuna::ComMascara(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"),
                                   QStringLiteral("##.###.###/####-##;0; "), 20),
        TMVListaColuna::Texto(QStringLiteral("Nome"), QStringLiteral("Nome"), 60),
    };
    return consulta;
}
