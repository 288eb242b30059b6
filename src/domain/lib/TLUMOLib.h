#pragma once

#include <QString>

class TMVMemTable;
class Tmovimento;

// Class operations of the product shared by screens, rules and imports:
// identifier masks and primary checks, movement descriptions, look-ups of a
// movement in an import's in-memory table, the imports' link writer and the
// competence's exemption flags.
class TLUMOLib
{
public:
    TLUMOLib() = delete;

    // 11 characters with "###.###.###-##", 14 with "##.###.###/####-##";
    // any other length comes back unchanged.
    static QString getCNPJCPFformatado(const QString &cnpjcpf);

    // Edit mask for a CNPJ/CPF field, judged from its digits once the
    // separators are removed: the CPF mask for 11, the CNPJ mask for 14 or
    // more, no mask (empty) otherwise.
    static QString GetMaskIdentificador(const QString &Identificador);

    // Empty when the value is empty or a plausible CNPJ/CPF (11 or 14 digits);
    // otherwise the message that tells what is wrong.
    static QString ValidarTipoPrimarioCNPJCPF(const QString &cnpjcpf);

    // "Inclusão", "Alteração", "Exclusão", "Vinculação"; empty for any other letter.
    static QString GetDescricaoMovimento(const QString &TipoMovimento_ID);

    // Applies a mask whose '#' takes the next character of the value and whose
    // other characters are written as they stand. The part from the first ';'
    // on (the edit-mask options) is ignored.
    static QString ApplyMask(const QString &value, const QString &mask);

    // Edit mask of a movement's protocol number: an optional letter, then
    // groups of 5, 6, 6, 4 and 1 digits; the separators are not stored.
    static QString GetFormatMaskProtocolo() { return QStringLiteral("l#####.######.######.####-#;0; "); }

    // The first row of the table whose CNPJCPF, CNES and MUNICIPIO_ID equal
    // the movement's (exact comparison) gives its integer column fieldName;
    // -1 when no row matches. Finds a repeated line of the same import file.
    static int JaExisteCNPJCPF_CNES_Municipio(const Tmovimento &Movimento, const TMVMemTable &Dataset,
                                              const QString &fieldName = QStringLiteral("NumeroLinha"));
    // The same look-up giving the row's Movimento_ID; 0 when no row matches.
    static int GetMovimentoID(const Tmovimento &Movimento, const TMVMemTable &Dataset);

    // One movement-plan link per row of a table with the columns Movimento_ID
    // and Plano_ID, on the default connection, in one transaction: on failure
    // nothing is written and the error (EMVDatabaseError) propagates.
    static void SalvarVinculo(const TMVMemTable &Dataset);
    // The same inserts inside a transaction the caller (an import) opened.
    static void SalvarVinculoNaTransacao(const TMVMemTable &Dataset);

    // Whether the current competence declares the fee exemption for the
    // kind: "I", "A" and "V" read their own flag; "E" and any other letter
    // are never exempt.
    static bool GetMarcouIsencaoOnus(const QString &TipoMovimento_ID);
    static bool GetMarcouIsencaoOnus(const QString &TipoMovimento_ID, int OperadoraCompetencia_ID);


    static constexpr const char *MaskCPF = "###.###.###-##;0; ";
    static constexpr const char *MaskCNPJ = "##.###.###/####-##;0; ";
};
