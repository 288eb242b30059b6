#include "TQBFWAppFolder.h"
#include "TQBFWAppLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Where the program looks for its engine folder and where it keeps its
// application folder, for the self-contained layout (build tree) and the
// installed one (<prefix>/bin with <prefix>/lib/lumo/firebird), both made
// in a scratch folder. The executable's folder is writable in every case
// (as a root-run installed program's is).
namespace {

struct TLayoutCase
{
    const char *Name;
    QStringList EngineFolders; // relative to the scratch root; each gets a firebird.conf
    QStringList BareFolders;   // made without one
    bool Installed;
    const char *Engine;        // expected engine folder, relative to the scratch root
    bool AppFolderIsExecutableFolder;
};

class TQBFWAppLayoutTest : public ::testing::TestWithParam<TLayoutCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        FSavedHome = qgetenv(TQBFWAppFolder::HomeVariable);
        FSavedData = qgetenv("XDG_DATA_HOME");
        qunsetenv(TQBFWAppFolder::HomeVariable);
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path("home/.local/share")));
        ASSERT_TRUE(QDir().mkpath(Path("usr/bin")));
    }
    void TearDown() override
    {
        Restore(TQBFWAppFolder::HomeVariable, FSavedHome);
        Restore("XDG_DATA_HOME", FSavedData);
    }
    static void Restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString Path(const QString &relative) const { return QDir::cleanPath(FRoot.filePath(relative)); }
    void MakeEngine(const QString &relative) const
    {
        ASSERT_TRUE(QDir().mkpath(Path(relative)));
        QFile conf(QDir(Path(relative)).filePath(QStringLiteral("firebird.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("ServerMode = SuperClassic\n");
    }

    QTemporaryDir FRoot;
    QByteArray FSavedHome;
    QByteArray FSavedData;
};

} // namespace

TEST_P(TQBFWAppLayoutTest, FindsTheEngineAndChoosesTheApplicationFolder)
{
    const TLayoutCase &c = GetParam();
    for (const QString &folder : c.EngineFolders)
        MakeEngine(folder);
    for (const QString &folder : c.BareFolders)
        ASSERT_TRUE(QDir().mkpath(Path(folder)));
    const TQBFWAppLayout layout(Path("usr/bin"));

    EXPECT_EQ(layout.IsInstalled(), c.Installed);
    EXPECT_EQ(layout.EngineFolder(), Path(QString::fromLatin1(c.Engine)));
    EXPECT_EQ(layout.DataFolder(), Path("usr/share/lumo"));
    EXPECT_EQ(TQBFWAppFolder::Choose(layout),
              c.AppFolderIsExecutableFolder ? Path("usr/bin") : Path("home/.local/share/lumo"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TQBFWAppLayoutTest,
    ::testing::Values(
        TLayoutCase{"self_contained", {"usr/bin/firebird"}, {}, false, "usr/bin/firebird", true},
        TLayoutCase{"installed", {"usr/lib/lumo/firebird"}, {}, true, "usr/lib/lumo/firebird", false},
        // A folder copied as a whole next to an installation keeps to itself.
        TLayoutCase{"self_contained_wins", {"usr/bin/firebird", "usr/lib/lumo/firebird"}, {}, false,
                    "usr/bin/firebird", true},
        // No engine anywhere: the error names the folder next to the executable.
        TLayoutCase{"no_engine", {}, {}, false, "usr/bin/firebird", true},
        // A folder without its firebird.conf is no engine folder.
        TLayoutCase{"installed_folder_without_conf", {}, {"usr/lib/lumo/firebird"}, false, "usr/bin/firebird", true}),
    [](const ::testing::TestParamInfo<TLayoutCase> &info) { return std::string(info.param.Name); });

TEST_F(TQBFWAppLayoutTest, AnInstalledProgramStillHonoursLumoHome)
{
    MakeEngine(QStringLiteral("usr/lib/lumo/firebird"));
    qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(Path("chosen")));
    EXPECT_EQ(TQBFWAppFolder::Choose(TQBFWAppLayout(Path("usr/bin"))), Path("chosen"));
}

TEST_F(TQBFWAppLayoutTest, TheUserDataFolderFollowsXdgDataHomeOnlyWhenAbsolute)
{
    EXPECT_EQ(TQBFWAppFolder::UserDataFolder(), Path("home/.local/share/lumo"));
    qputenv("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(TQBFWAppFolder::UserDataFolder(), QDir::home().filePath(QStringLiteral(".local/share/lumo")));
}
