#pragma once

// The display masks of MVString::FormatMask. A value holds only the characters
// without the mask's literals: "#" (and "L" for licence plates) takes one
// character of the value, every other mask character is inserted as it stands.
enum class TFormatMask {
    fmRegistroANS, // "#####-#"             123456 -> 12345-6
    fmCNPJ, // "##.###.###/####-##"
    fmCPF, // "###.###.###-##"
    fmCEP, // "#####-###"
    fmTelefone, // "(##) ####-####"
    fmTrimestre, // "####/##"             202401 -> 2024/01 (also competences)
    fmHora, // "##:##:##"
    fmHoraCurta, // "##:##"
    fmPlaca // "LLL-####"            abc1234 -> ABC-1234 (letters upper case)
};
