/*
 * Checks the text helpers of TLUMOLib, whose results here depend on the argument alone, so no
 * fixture or database is needed. Each test walks a table of inputs and expected texts and prints
 * the input of a failing case. Both sides are compared as UTF-8, which keeps the accented messages
 * exact.
 */
#include "lib/TLUMOLib.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char *input;
    const char *expected;
};

TEST(LUMOLibFormat, CNPJCPFFormatadoByLength)
{
    // Lengths 11 and 14 choose the two formats; a text of another length, such as 12 digits, comes
    // back unchanged instead of failing.
    const TextCase cases[] = {
        {"52998224725", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"},
        {"123456789012", "123456789012"},
        {"", ""},
        {"1234", "1234"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(TLUMOLib::getCNPJCPFformatado(QString::fromUtf8(c.input)).toStdString(), c.expected)
            << c.input;
}

TEST(LUMOLibFormat, MaskIdentificadorFromDigits)
{
    // Separators and blanks do not count: "529.982.247-25" has 14 characters but 11 digits, so it
    // gets the CPF mask and not the CNPJ one. 12 digits give no mask, while 15 still give the CNPJ
    // mask.
    const TextCase cases[] = {
        {"529.982.247-25", "###.###.###-##;0; "},      // typed with separators, 14 characters
        {"52998224725", "###.###.###-##;0; "},
        {"  52998224725  ", "###.###.###-##;0; "},
        {"11222333000181", "##.###.###/####-##;0; "},
        {"11.222.333/0001-81", "##.###.###/####-##;0; "},
        {"112223330001812", "##.###.###/####-##;0; "}, // 14 or more
        {"1234", ""},
        {"", ""},
        {"123456789012", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(TLUMOLib::GetMaskIdentificador(QString::fromUtf8(c.input)).toStdString(), c.expected)
            << c.input;
}

TEST(LUMOLibFormat, PrimaryCheckOfCNPJCPF)
{
    // An empty result means accepted. Blank input is accepted too, so this check does not make the
    // field mandatory.
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"52998224725", ""},
        {"11222333000181", ""},
        {"12345", "CNPJ/CPF inválido, deve conter 11 ou 14 dígitos."},
        {"5299822472A", "CNPJ/CPF inválido, deveria conter somente caracteres numéricos:5299822472A"},
        // Not numeric and of a wrong length: the length message replaces the first one.
        {"5299.82", "CNPJ/CPF inválido, deve conter 11 ou 14 dígitos."},
        // Typed with its separators a CPF has 14 characters: only the digits message.
        {"529.982.247-25", "CNPJ/CPF inválido, deveria conter somente caracteres numéricos:529.982.247-25"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(TLUMOLib::ValidarTipoPrimarioCNPJCPF(QString::fromUtf8(c.input)).toStdString(), c.expected)
            << c.input;
}

TEST(LUMOLibFormat, DescricaoMovimento)
{
    // An unknown letter gives an empty description, not an exception.
    const TextCase cases[] = {
        {"I", "Inclusão"}, {"A", "Alteração"}, {"E", "Exclusão"}, {"V", "Vinculação"}, {"X", ""}, {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(TLUMOLib::GetDescricaoMovimento(QString::fromUtf8(c.input)).toStdString(), c.expected)
            << c.input;
}

} // namespace
