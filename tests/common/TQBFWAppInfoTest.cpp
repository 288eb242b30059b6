/*
 * Checks the fixed description of the product and the file dialog filters built from its extension
 * lists. The filters are made as text with a bar between description and pattern, and a static
 * function turns that text into the form Qt dialogs take. The tests with several extensions change
 * the lists of their own object, so they do not affect the others.
 */
#include "TQBFWAppInfo.h"
#include "EMVException.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

TEST(TQBFWAppInfo, DescribesThisProduct)
{
    const TQBFWAppInfo info;
    EXPECT_EQ(info.AppKeySTR(), QStringLiteral("lumo"));
    EXPECT_EQ(info.AppName(), QStringLiteral("LUMO"));
    EXPECT_EQ(info.CompetenciaTexto(), QStringLiteral("Competência"));
    EXPECT_EQ(info.DBInfo().DBDefaultExtension, QStringLiteral("rpsd"));
    EXPECT_EQ(info.DBInfo().BKDefaultExtension, QStringLiteral("rpsk"));
    EXPECT_EQ(info.DBInfo().DBExtensionList, QStringList { QStringLiteral("rpsd") });
    EXPECT_EQ(info.DBInfo().BKExtensionList, QStringList { QStringLiteral("rpsk") });
}

TEST(TQBFWAppInfo, ProductCodeIgnoresCaseAndRejectsOthers)
{
    EXPECT_EQ(TQBFWAppInfo(QStringLiteral("LUMO")).AppName(), QStringLiteral("LUMO"));
    // An unknown code is refused in the constructor, so no object for another product can come
    // into being.
    EXPECT_THROW(TQBFWAppInfo(QStringLiteral("outro")), EMVException);
}

TEST(TQBFWAppInfoFilters, ThisProductsFilters)
{
    const TQBFWAppInfo info;
    EXPECT_EQ(info.GetFilterDBDialog(), QStringLiteral("LUMO (*.rpsd)|*.rpsd"));
    EXPECT_EQ(info.GetFilterDBDefault(), QStringLiteral("LUMO (*.rpsd)|*.rpsd"));
    EXPECT_EQ(info.GetFilterBKDefault(), QStringLiteral("LUMO (*.rpsk)|*.rpsk"));
    // The backup dialog filter names the bare extension, where the default filter shows the
    // pattern in parentheses.
    EXPECT_EQ(info.GetFilterBKDialog(), QStringLiteral("LUMO rpsk|*.rpsk"));
    EXPECT_EQ(info.GetFilterBK(), QStringLiteral("rpsk"));
}

TEST(TQBFWAppInfoFilters, SeveralExtensionsAndAllFiles)
{
    TQBFWAppInfo info;
    // DBInfo gives access to the object's own lists, so the filters built afterwards follow the
    // change. The extension "*" becomes the entry for all files with the pattern *.*.
    info.DBInfo().DBExtensionList
        = { QStringLiteral("rpsd"), QStringLiteral("fdb"), QStringLiteral("*") };
    info.DBInfo().BKExtensionList = { QStringLiteral("bak"), QStringLiteral("rpsk") };
    EXPECT_EQ(info.GetFilterDBDialog(),
        QStringLiteral("LUMO (*.rpsd)|*.rpsd|LUMO (*.fdb)|*.fdb|Todos os arquivos (*.*)|*.*"));
    EXPECT_EQ(info.GetFilterBKDialog(), QStringLiteral("LUMO bak|*.bak|LUMO rpsk|*.rpsk"));
    // Only one of the two extensions comes back, here the second. With the list cleared the result
    // is empty, although BKDefaultExtension was not touched.
    EXPECT_EQ(info.GetFilterBK(), QStringLiteral("rpsk"));
    info.DBInfo().BKExtensionList.clear();
    EXPECT_EQ(info.GetFilterBK(), QString());
    EXPECT_EQ(info.GetFilterBKDialog(), QString());
}

TEST(TQBFWAppInfoFilters, QtNameFilters)
{
    // Entries are joined with two semicolons. A description that already shows its pattern is
    // kept, and otherwise the pattern is added in parentheses.
    EXPECT_EQ(TQBFWAppInfo::ToQtNameFilters(
                  QStringLiteral("LUMO (*.rpsd)|*.rpsd|Todos os arquivos (*.*)|*.*")),
        QStringLiteral("LUMO (*.rpsd);;Todos os arquivos (*.*)"));
    EXPECT_EQ(TQBFWAppInfo::ToQtNameFilters(QStringLiteral("LUMO rpsk|*.rpsk")),
        QStringLiteral("LUMO rpsk (*.rpsk)"));
    EXPECT_EQ(TQBFWAppInfo::ToQtNameFilters(QString()), QString());
}

} // namespace
