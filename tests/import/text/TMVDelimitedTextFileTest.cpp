/*
 * Checks how a delimited line becomes a list of values, first through the static SplitLine on bare
 * strings, then through files in a temporary folder. In the file tests a reader is set up, opened
 * and read line by line, and Values() is compared before the next ReadLine, which replaces it. A
 * round trip then shows that what WriteLine quotes, ReadLine restores. The last test opens no file
 * and only copies field definitions by name into the reader's own list.
 */
#include "EMVException.h"
#include "text/TMVDelimitedTextFile.h"
#include "TextFileFixture.h"

namespace {

struct SplitCase
{
    const char *Name;
    QString Line;
    // A positive count lets trailing empty values be dropped until that many remain: "a;b;;;;" has
    // six values, and 3 leaves a, b and one empty. It never pads, so "a;b;;" with 19 stays at four
    // values. With 0 there is no trimming and "a;;b;" keeps its last empty value.
    int FieldsCount;
    QStringList Values;
};

class DelimitedSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(DelimitedSplit, SplitsAsTheFileLayoutSays)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(TMVDelimitedTextFile::SplitLine(c.Line, QLatin1Char(';'), c.FieldsCount), c.Values) << c.Name;
}

// A quote opens a quoted field only at the field's start, so a"b stays as text. A line wrapped
// whole in quotes is unwrapped and then split, but "a";"b" also starts and ends with a quote and
// must be split field by field. Delimiters with nothing but spaces between them give no values,
// while spaces without a delimiter are one value. QString() compares equal to any empty string, so
// the rows do not tell null from empty.
const SplitCase SplitCases[] = {
    {"plain", QStringLiteral("E;123;4567890"), 0, {QStringLiteral("E"), QStringLiteral("123"), QStringLiteral("4567890")}},
    {"spaces_are_values", QStringLiteral(" I ; a "), 0, {QStringLiteral(" I "), QStringLiteral(" a ")}},
    {"empty_fields_kept", QStringLiteral("a;;b;"), 0, {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
    {"trailing_empties_dropped_down_to_count", QStringLiteral("a;b;;;;"), 3, {QStringLiteral("a"), QStringLiteral("b"), QString()}},
    {"trailing_empties_kept_within_count", QStringLiteral("a;b;;"), 19, {QStringLiteral("a"), QStringLiteral("b"), QString(), QString()}},
    {"values_after_empties_stay", QStringLiteral("a;;;b"), 2, {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}},
    {"quoted_field_with_delimiter", QStringLiteral("I;\"Silva; Souza\";x"), 0,
     {QStringLiteral("I"), QStringLiteral("Silva; Souza"), QStringLiteral("x")}},
    {"doubled_quote_is_one", QStringLiteral("a;\"diz \"\"oi\"\"\";b"), 0, {QStringLiteral("a"), QStringLiteral("diz \"oi\""), QStringLiteral("b")}},
    {"whole_line_quoted_is_unwrapped", QStringLiteral("\"E;1;2\""), 0, {QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("2")}},
    {"whole_line_with_inner_quotes_unchanged", QStringLiteral("\"a\";\"b\""), 0, {QStringLiteral("a"), QStringLiteral("b")}},
    {"text_after_closing_quote_kept", QStringLiteral("\"ab\"c;d"), 0, {QStringLiteral("abc"), QStringLiteral("d")}},
    {"unclosed_quote_runs_to_end", QStringLiteral("a;\"b;c;d"), 0, {QStringLiteral("a"), QStringLiteral("b;c;d")}},
    {"lone_quote", QStringLiteral("\""), 0, {QString()}},
    {"quote_in_middle_is_text", QStringLiteral("a\"b;c"), 0, {QStringLiteral("a\"b"), QStringLiteral("c")}},
    {"only_delimiters", QStringLiteral(";;;;"), 19, {}},
    {"only_delimiters_and_spaces", QStringLiteral(" ; ;  ;"), 0, {}},
    {"empty_line", QString(), 0, {}},
    {"blank_line_without_delimiter", QStringLiteral("   "), 0, {QStringLiteral("   ")}},
    {"single_value", QStringLiteral("x"), 0, {QStringLiteral("x")}},
};

// The row name becomes part of the test name, so it must be unique and hold only ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DelimitedSplit, ::testing::ValuesIn(SplitCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DelimitedSplit, OtherDelimiters)
{
    // With a comma as delimiter the semicolon is plain text. The field count is left at its
    // default.
    EXPECT_EQ(TMVDelimitedTextFile::SplitLine(QStringLiteral("a,b;c"), QLatin1Char(',')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b;c")}));
    EXPECT_EQ(TMVDelimitedTextFile::SplitLine(QStringLiteral("a\tb"), QLatin1Char('\t')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

class DelimitedFile : public TextFileFixture
{
};

TEST_F(DelimitedFile, ReadLineFillsValuesAndEmptiesDelimiterOnlyLines)
{
    TMVDelimitedTextFile file(WriteFile("I;1;S\r\n;;;;;\r\nE;2\r\n"));
    // The rows have two or three values, so the count of 19 also shows that reading does not pad
    // them.
    file.SetFieldsCount(19);
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    EXPECT_EQ(file.Values(), (QStringList{QStringLiteral("I"), QStringLiteral("1"), QStringLiteral("S")}));
    file.ReadLine(line);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(file.Values().isEmpty());
    EXPECT_EQ(file.GetCurrentLineNumber(), 2);
    file.ReadLine(line);
    EXPECT_EQ(file.Values(), (QStringList{QStringLiteral("E"), QStringLiteral("2")}));
    EXPECT_TRUE(file.Eof());
}

TEST_F(DelimitedFile, AFileOfOnlyDelimitersGivesOnlyEmptyLines)
{
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += ";;;;;;;;;;;;;;;;;;;;\r\n";
    TMVDelimitedTextFile file(WriteFile(bytes));
    ASSERT_TRUE(file.Open());
    QString line;
    int lines = 0;
    // Eof() must stay false while such rows remain: they are emptied, not skipped, so the loop
    // runs once for each of the 100.
    while (!file.Eof()) {
        file.ReadLine(line);
        EXPECT_TRUE(line.isEmpty());
        EXPECT_TRUE(file.Values().isEmpty());
        ++lines;
    }
    EXPECT_EQ(lines, 100);
}

TEST_F(DelimitedFile, WithoutAutomaticFillValuesStayUntilFilled)
{
    TMVDelimitedTextFile file(WriteFile("a;b\r\n"));
    // With the automatic fill off, ReadLine only delivers the text, and the caller decides when to
    // pass it to FillFields.
    file.SetAutomaticFillFields(false);
    ASSERT_TRUE(file.Open());
    QString line;
    file.ReadLine(line);
    EXPECT_TRUE(file.Values().isEmpty());
    file.FillFields(line);
    EXPECT_EQ(file.Values(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(DelimitedFile, WrittenValuesReadBackAsWritten)
{
    const QString path = PathOf(QStringLiteral("saida.csv"));
    // These values hold the delimiter, quotes, nothing at all and accented letters, so each would
    // be damaged by a writer that did not quote or encode it.
    const QStringList values{QStringLiteral("I"), QStringLiteral("Silva; Souza"), QStringLiteral("diz \"oi\""),
                             QString(), QStringLiteral("ação")};
    {
        // The inner block destroys the writer before the same path is opened for reading, so the
        // reader does not depend on data the writer still holds.
        TMVDelimitedTextFile out(path, TMVTextFile::tfmWrite);
        ASSERT_TRUE(out.Open());
        out.WriteLine(values);
        out.WriteLine(QStringList{QStringLiteral("duas\r\nlinhas"), QStringLiteral("x")});
    }
    TMVDelimitedTextFile in(path);
    ASSERT_TRUE(in.Open());
    QString line;
    in.ReadLine(line);
    EXPECT_EQ(in.Values(), values);
    in.ReadLine(line);
    // A line break inside a value would split the record in two. CR and LF are each written as one
    // space, hence the two spaces here.
    EXPECT_EQ(in.Values(), (QStringList{QStringLiteral("duas  linhas"), QStringLiteral("x")}));
    EXPECT_TRUE(in.Eof());
}

TEST(DelimitedFieldDefs, FillTextFieldDefTakesTheNamedDefinitionsInOrder)
{
    TTextFieldDef list;
    list.Add(TTextField(QStringLiteral("CNPJCPF"), tftText, 14, true));
    list.Add(TTextField(QStringLiteral("CNES"), tftText, 7, true));
    list.Add(TTextField(QStringLiteral("MunicipioID"), tftInteger, 0, false, true));
    TMVDelimitedTextFile file;
    // Names match without regard to case, and the result follows the order of the names, not of
    // the source list. CNES is not asked for and stays out.
    file.FillTextFieldDef(list, {QStringLiteral("municipioid"), QStringLiteral("cnpjcpf")});
    ASSERT_EQ(file.FieldDefs().Count(), 2);
    EXPECT_EQ(file.FieldDefs().at(0).FieldName, QStringLiteral("MunicipioID"));
    EXPECT_EQ(file.FieldDefs().at(0).FieldType, tftInteger);
    EXPECT_EQ(file.FieldDefs().at(1).FieldName, QStringLiteral("CNPJCPF"));
    // An unknown name raises an error instead of being passed over, which would shift the later
    // definitions against their values.
    EXPECT_THROW(file.FillTextFieldDef(list, {QStringLiteral("Inexistente")}), EMVException);
}

} // namespace
