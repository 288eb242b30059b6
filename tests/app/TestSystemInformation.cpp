// "&Inf. do Sistema..." of the About window: the facts support asks for.
#include "TestLumoHome.h"

#include <inicio/TFrmSobre.h>

#include <libxml/xmlversion.h>

TEST_F(TestLumoHome, SystemInformationNamesTheLibrariesTheFileAndTheFolder)
{
    // The working file must be open first, as its path is one of the facts checked below.
    WithDatabase();
    const QString info = TFrmSobre::SystemInformation();
    const QStringList lines = info.split(QStringLiteral("\r\n"));
    // Returns what follows the label on the first line that starts with it, or an empty string, so
    // a missing line fails its comparison.
    auto line = [&lines](const QString &label) {
        for (const QString &l : lines) {
            if (l.startsWith(label))
                return l.mid(label.size());
        }
        return QString();
    };
    EXPECT_EQ(line(QStringLiteral("Qt: ")), QString::fromLatin1(qVersion()));
    EXPECT_TRUE(line(QStringLiteral("Firebird (cliente): ")).contains(QStringLiteral("Firebird"))) << info.toStdString();
    // This version comes from the headers the test was built with, while qVersion() above reports
    // the Qt library in use at run time.
    EXPECT_EQ(line(QStringLiteral("libxml2: ")), QStringLiteral(LIBXML_DOTTED_VERSION));
    EXPECT_EQ(line(QStringLiteral("Arquivo de trabalho: ")), Home(QStringLiteral("lumo.rpsd")));
    EXPECT_EQ(line(QStringLiteral("Pasta do aplicativo: ")), FHome.path());
}
