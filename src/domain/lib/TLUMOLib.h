#pragma once

#include <QString>

// Class operations of the product shared by screens, rules and imports:
// identifier masks and primary checks, movement descriptions.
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

    static constexpr const char *MaskCPF = "###.###.###-##;0; ";
    static constexpr const char *MaskCNPJ = "##.###.###/####-##;0; ";
};
