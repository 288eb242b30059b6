/*
 * Checks the validation that compares each value of a line with the field definition at the same
 * position. Validate may rewrite the values it is given, reports each problem in the reader's
 * alert list and returns whether the line passed. The table tries one field at a time with its
 * exact message, and the next tests cover several fields and short lines. The last two call
 * Validate() without arguments after ReadLine, where the state of the line just read also counts.
 */
#include "text/TMVDelimitedTextFile.h"
#include "TextFileFixture.h"

namespace {

struct ValidateCase
{
    const char *Name;
    TTextField Field;
    QString Value;
    // The expected return value. It is false for a warning too, as when a long text is cut.
    bool Valid;
    // Integers and decimals are trimmed in place even when refused: " 35A " is stored as "35A". An
    // optional integer that is blank is skipped and keeps its spaces.
    QString StoredValue;  // the value after the check
    QString Message;      // the one alert expected, empty for none
    bool Warning = false;
};

// After the name and type come the length, the digits-only flag, the required flag and the cut
// flag. These constants must stay above the table, which copies them at start-up in the order of
// definition.
const TTextField Integer(QStringLiteral("MunicipioID"), tftInteger);
const TTextField RequiredInteger(QStringLiteral("MunicipioID"), tftInteger, 0, false, true);
const TTextField Decimal(QStringLiteral("Valor"), tftDecimal);
const TTextField Date(QStringLiteral("DtContratualizacao"), tftDate);
const TTextField RequiredDate(QStringLiteral("DtContratualizacao"), tftDate, 0, false, true);
const TTextField Digits(QStringLiteral("CNES"), tftText, 7, true);
const TTextField RequiredDigits(QStringLiteral("CNES"), tftText, 7, true, true);
const TTextField Cut(QStringLiteral("RazaoSocial"), tftText, 5, false, true, true);
// Without the cut flag the length is not enforced on this text: eleven characters pass against a
// length of 5.
const TTextField Uncut(QStringLiteral("RazaoSocial"), tftText, 5);

// Decimals are stored with a comma: "1234.5" becomes "1234,5", and in "1.234,50" the point is a
// thousands mark and goes. Dates are day first, from 1900 on, and keep their short form.
// Digits-only text is not trimmed, so a leading space refuses it. An empty required integer or
// digits-only text fails, but an empty required date passes.
const ValidateCase ValidateCases[] = {
    {"integer_trimmed_and_stored", Integer, QStringLiteral(" 3550308 "), true, QStringLiteral("3550308"), {}},
    {"integer_with_letter", Integer, QStringLiteral(" 35A "), false, QStringLiteral("35A"),
     QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9.\r\nValor informado: 35A")},
    {"integer_negative", Integer, QStringLiteral("-1"), false, QStringLiteral("-1"),
     QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9.\r\nValor informado: -1")},
    {"integer_empty_not_required_skipped", Integer, QStringLiteral("  "), true, QStringLiteral("  "), {}},
    {"integer_empty_required", RequiredInteger, QStringLiteral(" "), false, QString(),
     QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9.\r\nValor informado: ")},
    {"decimal_point_normalised", Decimal, QStringLiteral("1234.5"), true, QStringLiteral("1234,5"), {}},
    {"decimal_thousands_dropped", Decimal, QStringLiteral("1.234,50"), true, QStringLiteral("1234,50"), {}},
    {"decimal_signed", Decimal, QStringLiteral(" -12,5 "), true, QStringLiteral("-12,5"), {}},
    {"decimal_integer", Decimal, QStringLiteral("7"), true, QStringLiteral("7"), {}},
    {"decimal_text", Decimal, QStringLiteral("12a"), false, QStringLiteral("12a"),
     QStringLiteral("O campo  Valor deve conter somente números de 0 a 9\r\nValor informado:  12a")},
    {"decimal_sign_inside", Decimal, QStringLiteral("1-2"), false, QStringLiteral("1-2"),
     QStringLiteral("O campo  Valor deve conter somente números de 0 a 9\r\nValor informado:  1-2")},
    {"decimal_separators_only", Decimal, QStringLiteral(",."), false, QStringLiteral(",."),
     QStringLiteral("O campo  Valor deve conter somente números de 0 a 9\r\nValor informado:  ,.")},
    {"date_valid", Date, QStringLiteral("05/03/2021"), true, QStringLiteral("05/03/2021"), {}},
    {"date_short_digits", Date, QStringLiteral("5/3/2021"), true, QStringLiteral("5/3/2021"), {}},
    {"date_31_february", Date, QStringLiteral("31/02/2024"), false, QStringLiteral("31/02/2024"),
     QStringLiteral("O campo  DtContratualizacao não contém uma data válida.\r\nValor informado: 31/02/2024")},
    {"date_before_1900", Date, QStringLiteral("01/01/1899"), false, QStringLiteral("01/01/1899"),
     QStringLiteral("O campo  DtContratualizacao não contém uma data válida.\r\nValor informado: 01/01/1899")},
    {"date_iso_is_not_the_user_format", Date, QStringLiteral("2021-03-05"), false, QStringLiteral("2021-03-05"),
     QStringLiteral("O campo  DtContratualizacao não contém uma data válida.\r\nValor informado: 2021-03-05")},
    {"date_empty_required_passes", RequiredDate, QString(), true, QString(), {}},
    {"digits_only_text", Digits, QStringLiteral("1234567"), true, QStringLiteral("1234567"), {}},
    {"digits_only_with_blank", Digits, QStringLiteral(" 1234567"), false, QStringLiteral(" 1234567"),
     QStringLiteral("O campo  CNES deve conter apenas caracteres alfanuméricos.\r\nInformado:  1234567")},
    {"digits_only_empty_required", RequiredDigits, QString(), false, QString(),
     QStringLiteral("O campo  CNES deve conter apenas caracteres alfanuméricos.\r\nInformado: ")},
    {"long_text_cut_with_warning", Cut, QStringLiteral("Clínica Boa"), false, QStringLiteral("Clíni"),
     QStringLiteral("O valor informado para o campo  RazaoSocial contém um tamanho maior que o permitido. Portanto "
                    "será considerado somente até o tamanho máximo permitido.\r\nInformado: Clínica Boa    "
                    "considerado: Clíni"),
     true},
    {"long_text_not_cut_passes", Uncut, QStringLiteral("Clínica Boa"), true, QStringLiteral("Clínica Boa"), {}},
    {"text_at_length_passes", Cut, QStringLiteral("12345"), true, QStringLiteral("12345"), {}},
};

class TextFileValidate : public ::testing::TestWithParam<ValidateCase>
{
};

TEST_P(TextFileValidate, ChecksOneFieldWithItsMessage)
{
    const ValidateCase &c = GetParam();
    TTextFieldDef defs;
    defs.Add(c.Field);
    QStringList values{c.Value};
    TMVTextFile file;
    EXPECT_EQ(file.Validate(values, defs), c.Valid);
    // Validate has changed the list in place, so this must come after the call.
    EXPECT_EQ(values.at(0), c.StoredValue);
    const TMVAlertList *alerts = file.GetAlertList();
    if (c.Message.isEmpty()) {
        EXPECT_EQ(alerts->Count(), 0);
        // A row without a message expects no alert, so there is no first alert to look at below.
        return;
    }
    // An assertion that stops the test, since at(0) needs an alert to exist.
    ASSERT_EQ(alerts->Count(), 1);
    EXPECT_EQ(alerts->at(0).Text, c.Message);
    EXPECT_EQ(alerts->at(0).isError(), !c.Warning);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFileValidate, ::testing::ValuesIn(ValidateCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(TextFileValidateLine, EveryFieldIsCheckedAndTheListStartsEmpty)
{
    TTextFieldDef defs;
    defs.Add(Integer);
    defs.Add(Digits);
    defs.Add(Date);
    QStringList values{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    TMVTextFile file;
    // All three values are wrong and all three are reported: the check does not stop at the first
    // failure.
    EXPECT_FALSE(file.Validate(values, defs));
    EXPECT_EQ(file.GetAlertList()->Count(), 3);
    QStringList good{QStringLiteral("1"), QStringLiteral("2"), QString()};
    // The same reader is used again, so a count of 0 shows that each call clears the earlier
    // alerts. "2" also shows that a digits-only text may be shorter than its length of 7, and the
    // empty date is optional.
    EXPECT_TRUE(file.Validate(good, defs));
    EXPECT_EQ(file.GetAlertList()->Count(), 0);
}

// A line shorter than its definitions: the missing values count as empty,
// so a required one fails and nothing reads past the values.
TEST(TextFileValidateLine, MissingValuesCountAsEmpty)
{
    TTextFieldDef defs;
    defs.Add(Integer);
    defs.Add(RequiredInteger);
    defs.Add(Cut);
    QStringList values{QStringLiteral("1")};
    TMVTextFile file;
    EXPECT_FALSE(file.Validate(values, defs));
    // The one alert comes from RequiredInteger. Cut is marked required as well, but a missing
    // plain text raises none.
    ASSERT_EQ(file.GetAlertList()->Count(), 1);
    // The missing values are only treated as empty; the caller's list is not filled up to three.
    EXPECT_EQ(values.size(), 1);
}

class TextFileValidateFile : public TextFileFixture
{
};

TEST_F(TextFileValidateFile, ACutLineFailsTheCheck)
{
    TMVDelimitedTextFile file(WriteFile(QByteArray(300, 'a') + "\r\nb\r\n"));
    file.SetMaxLineLength(100);
    // An optional text field without a length accepts any content, so the failure below can come
    // only from the cut line.
    file.FieldDefs().Add(TTextField(QStringLiteral("Nome"), tftText));
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    EXPECT_FALSE(file.Validate());
    ASSERT_EQ(file.GetAlertList()->Count(), 1);
    // Compare this before the next ReadLine: the message describes the last line read and is empty
    // when that line was not cut.
    EXPECT_EQ(file.GetAlertList()->at(0).Text, file.LineTooLongMessage());
    file.ReadLine(line);
    // The flag belongs to one line, so the short line after the cut one passes.
    EXPECT_TRUE(file.Validate());
}

TEST_F(TextFileValidateFile, ALineThatIsNotUtf8FailsTheCheck)
{
    // The leading mark makes this a UTF-8 file, where E3 must be followed by continuation bytes
    // and not by "o". Without the mark the same byte would be a Windows-1252 letter and the line
    // would pass. A hex escape takes in every hex digit after it, so text starting with A to F
    // would need a split literal.
    TMVDelimitedTextFile file(WriteFile("\xEF\xBB\xBFPlano S\xE3o Jo\xE3o\r\nPlano Bom\r\n"));
    file.FieldDefs().Add(TTextField(QStringLiteral("Nome"), tftText));
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    EXPECT_FALSE(file.Validate());
    ASSERT_EQ(file.GetAlertList()->Count(), 1);
    EXPECT_EQ(file.GetAlertList()->at(0).Text, file.InvalidTextMessage());
    // The message names the line by its number in the file, counted from 1.
    EXPECT_TRUE(file.InvalidTextMessage().startsWith(QStringLiteral("A linha 1 contém bytes")));
    file.ReadLine(line);
    EXPECT_TRUE(file.Validate());
}

} // namespace
