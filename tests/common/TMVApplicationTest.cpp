/*
 * Exercises the application object shared by the whole process: its identity, its settings, its
 * named variables and the user data read from the command line. The tests that change it go
 * through App() to the same instance, so what one test stores is still there for the next. For
 * that reason the company URL and the help file are saved and put back, and the command line
 * fixture writes known values before each case. The version and operating system user checks call
 * static functions and depend on no stored value.
 */
#include "TMVApplication.h"
#include "EMVException.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

// Returns a reference, so a setter called through it changes the shared instance.
TMVApplication &App()
{
    return TMVApplication::GetInstance();
}

TEST(TMVApplication, IsOneInstance)
{
    EXPECT_EQ(&TMVApplication::GetInstance(), &TMVApplication::GetInstance());
}

TEST(TMVApplication, CompanyProductAndVersion)
{
    EXPECT_EQ(App().CompanyName(), QStringLiteral("MERIDOV"));
    EXPECT_FALSE(App().CompanyURL().isEmpty());
    EXPECT_EQ(App().ProductURL(), App().CompanyURL());
    EXPECT_EQ(App().ProductVersion(), QStringLiteral("1.6.9.0"));
    EXPECT_TRUE(App().HelpFile().endsWith(QStringLiteral(".chm")))
        << App().HelpFile().toStdString();
}

TEST(TMVApplication, CompanyURLSettingCarriesToProductURL)
{
    // The old value is put back at the end. EXPECT checks do not leave the test when they fail, so
    // the last line is reached even then.
    const QString saved = App().CompanyURL();
    App().SetCompanyURL(QStringLiteral("https://exemplo.test"));
    EXPECT_EQ(App().CompanyURL(), QStringLiteral("https://exemplo.test"));
    EXPECT_EQ(App().ProductURL(), QStringLiteral("https://exemplo.test"));
    App().SetCompanyURL(saved);
}

TEST(TMVApplicationVars, NamesCompareTrimmedAndIgnoringCase)
{
    App().SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("123455"));
    EXPECT_EQ(App().GetVar(QStringLiteral("operadora_id")).toString(), QStringLiteral("123455"));
    EXPECT_EQ(App().GetVarText(QStringLiteral(" Operadora_ID ")), QStringLiteral("123455"));
    EXPECT_TRUE(App().HasVar(QStringLiteral("OPERADORA_ID")));
}

TEST(TMVApplicationVars, SettingAgainOverwritesAndTakesTheNewCase)
{
    App().SetVar(QStringLiteral("Competencia"), QStringLiteral("201307"));
    // Counted after the first SetVar, so the test holds whatever variables other tests have left
    // in the instance.
    const qsizetype count = App().Variables().size();
    App().SetVar(QStringLiteral("COMPETENCIA"), QStringLiteral("201308"));
    EXPECT_EQ(App().Variables().size(), count);
    EXPECT_EQ(App().GetVarText(QStringLiteral("competencia")), QStringLiteral("201308"));
    bool found = false;
    // The entry is looked for without regard to case and then compared exactly, which shows that
    // the stored name took the later spelling. The flag makes the test fail if the loop matches
    // nothing.
    for (const TVariable &variable : App().Variables()) {
        if (variable.varName.compare(QStringLiteral("competencia"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(variable.varName, QStringLiteral("COMPETENCIA"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(TMVApplicationVars, ReadingANameNeverSetRaisesTheMessage)
{
    try {
        App().GetVar(QStringLiteral("nunca_definida"));
        // FAIL leaves the test at once, so the HasVar check below runs only after the exception
        // was caught. It shows that a failed read does not create the variable.
        FAIL() << "no error";
    } catch (const EMVException &e) {
        EXPECT_EQ(
            e.message(), QStringLiteral("A variável de Aplicativo 'nunca_definida' não existe."));
    }
    EXPECT_FALSE(App().HasVar(QStringLiteral("nunca_definida")));
}

TEST(TMVApplicationProduct, KeyIsLowerCase)
{
    App().SetProductKey(QStringLiteral("LuMo"));
    EXPECT_EQ(App().ProductKey(), QStringLiteral("lumo"));
}

TEST(TMVApplicationProduct, NameGetsTheCompanyInFrontUnlessItHasIt)
{
    // The company counts as present only at the start of the name, ignoring case and leading
    // blanks, so a name that ends with it still gets it in front. When nothing is added the text
    // is stored as given, outer blanks included. An empty name becomes the company followed by one
    // blank.
    const struct {
        const char *given;
        const char *stored;
    } cases[] = { { "LUMO", "MERIDOV LUMO" }, { "MERIDOV LUMO", "MERIDOV LUMO" },
        { "meridov lumo", "meridov lumo" }, { "  Meridov LUMO ", "  Meridov LUMO " },
        { "LUMO MERIDOV", "MERIDOV LUMO MERIDOV" }, { "", "MERIDOV " } };
    for (const auto &c : cases) {
        App().SetProductName(QString::fromUtf8(c.given));
        EXPECT_EQ(App().ProductName(), QString::fromUtf8(c.stored)) << c.given;
    }
    // The last case stored a name without a product, so a complete one is put back in the shared
    // instance.
    App().SetProductName(QStringLiteral("LUMO"));
}

TEST(TMVApplicationProduct, HelpFileIsStored)
{
    const QString saved = App().HelpFile();
    App().SetHelpFile(QStringLiteral("/opt/lumo/lumo.chm"));
    EXPECT_EQ(App().HelpFile(), QStringLiteral("/opt/lumo/lumo.chm"));
    App().SetHelpFile(saved);
}

struct CommandLineCase {
    QStringList arguments;
    // Expected values after the call; "antes" and "antiga" mean that the arguments left the value
    // from SetUp alone.
    const char *login;
    const char *password;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
protected:
    // Resets the values through the parser under test, because the instance would otherwise still
    // hold the user of the preceding case.
    void SetUp() override
    {
        // Known starting values, so that "left alone" can be told apart.
        App().GetLineParameters({ QStringLiteral("lumo"), QStringLiteral("/usuario"),
            QStringLiteral("antes"), QStringLiteral("/senha"), QStringLiteral("antiga") });
    }
};

TEST_P(CommandLineTest, ReadsUserAndPasswordSwitches)
{
    const CommandLineCase &c = GetParam();
    App().GetLineParameters(c.arguments);
    EXPECT_EQ(App().UserLogin(), QString::fromUtf8(c.login));
    EXPECT_EQ(App().UserPassword(), QString::fromUtf8(c.password));
}

// A value is the argument after its switch. Blanks around both are trimmed and the case of the
// switch is ignored, so " /USUARIO " followed by "  maria " gives "maria". The two switches may
// come in either order, and an empty list is accepted.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase { { QStringLiteral("/opt/lumo/lumo"), QStringLiteral("/dados/base.rpsd"),
                              QStringLiteral("/usuario"), QStringLiteral("maria") },
            "maria", "antiga" },
        CommandLineCase { { QStringLiteral("lumo"), QStringLiteral("base.rpsd"),
                              QStringLiteral(" /USUARIO "), QStringLiteral("  maria ") },
            "maria", "antiga" },
        CommandLineCase {
            { QStringLiteral("lumo"), QStringLiteral("/senha"), QStringLiteral(" s3gredo "),
                QStringLiteral("/usuario"), QStringLiteral("joao") },
            "joao", "s3gredo" },
        // A switch with nothing after it is not examined.
        CommandLineCase {
            { QStringLiteral("lumo"), QStringLiteral("/usuario") }, "antes", "antiga" },
        CommandLineCase { { QStringLiteral("lumo") }, "antes", "antiga" },
        CommandLineCase { {}, "antes", "antiga" },
        // The switch is found inside a longer parameter, as typed by hand.
        CommandLineCase {
            { QStringLiteral("lumo"), QStringLiteral("-/usuario="), QStringLiteral("ana") }, "ana",
            "antiga" }));

TEST(TMVApplicationVersion, FourPartsFromTheCompiledVersion)
{
    const struct {
        const char *compiled;
        const char *expected;
    } cases[] = { { "2.3.0.17", "2.3.0.17" }, { "1.6.9.0", "1.6.9.0" }, { "1.6", "1.6.0.0" },
        { "", "0.0.0.0" }, { "1.x.0.0", "0.0.0.0" }, { "1.2.3.4.5", "0.0.0.0" },
        { "70000.0.0.0", "0.0.0.0" }, { "1..2.3", "0.0.0.0" } };
    for (const auto &c : cases)
        EXPECT_EQ(TMVApplication::FormatProductVersion(QString::fromUtf8(c.compiled)),
            QString::fromUtf8(c.expected))
            << c.compiled;
}

TEST(TMVApplicationUser, LoginDefaultsToTheOperatingSystemUser)
{
    // The name depends on the account running the tests, so only its presence can be checked.
    EXPECT_FALSE(TMVApplication::OperatingSystemUser().isEmpty());
}

} // namespace
