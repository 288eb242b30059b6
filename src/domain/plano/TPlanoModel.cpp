/*
 * Registers the plan's columns in the field list: the integer key first, then the text columns
 * from one local table that holds name, size, label and display width.
 */
#include "TPlanoModel.h"

void TPlanoModel::DefineFields()
{
    struct TDefinicao {
        const char *Nome;
        quint32 Tamanho;
        const char *Rotulo;
        int Largura;
    };
    static const TDefinicao definicoes[] = {
        { "Operadora_ID", 6, "OperadoraID", 11 },
        { "TipoPlano_ID", 4, "TipoPlano", 9 },
        { "CodigoPlano", 20, "CodigoPlano", 20 },
        { "Nome", 60, "Nome", 60 },
        { "SemBeneficiario", 1, "SegmentacaoID", 13 },
        { "Hospitalar", 1, "Hospitalar", 10 },
        { "Ambulatorial", 1, "Ambulatorial", 12 },
        { "Odontologico", 1, "Odontologico", 12 },
        { "Inativo", 1, "Inativo", 7 },
    };
    FFieldList.AddField(QStringLiteral("Plano_ID"), {}, 0, 0, TMVFieldType::ftInteger)
        .Label(QStringLiteral("PlanoID"))
        .Width(10);
    // The flags are text too, with size 1. fromLatin1 is enough because these names and labels are
    // plain ASCII; an accented label in a UTF-8 source would come out garbled.
    for (const TDefinicao &definicao : definicoes)
        FFieldList
            .AddField(QString::fromLatin1(definicao.Nome), {}, 0, definicao.Tamanho,
                TMVFieldType::ftString)
            .Label(QString::fromLatin1(definicao.Rotulo))
            .Width(definicao.Largura);
}
