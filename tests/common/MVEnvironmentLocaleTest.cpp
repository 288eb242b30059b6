/*
 * Checks MVEnvironment::EnsureUtf8FileNames() against the real environment and locale of the test
 * process. Each case clears the listed variables, sets its own, resets the character type to "C",
 * makes the call and compares the return value, the variables and the resulting locale. Because
 * this state is shared by the whole process, a guard object saves it first and puts it back when
 * the test ends.
 */
#include "MVEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// The character type the process and its children take from the environment
// becomes UTF-8 when it is not, and nothing else of the locale changes.
namespace {

// A variable that a case touches must be listed here: the guard restores only these names, and
// only these are cleared between cases.
const char *const Variables[] = { "LC_ALL", "LC_CTYPE", "LANG", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC" };

// Keeps the environment and the process locale of the test binary.
class LocaleGuard
{
public:
    // With a null locale setlocale() only asks for the current name. The text it returns may be
    // overwritten by a later setlocale(), so it is copied into the QByteArray.
    LocaleGuard() : FLocale(std::setlocale(LC_CTYPE, nullptr))
    {
        for (const char *name : Variables) {
            const char *value = std::getenv(name);
            FSaved.append({ name, value ? QByteArray(value) : QByteArray() });
            // An unset variable and one set to an empty text are both saved as an empty
            // QByteArray; this flag tells them apart when restoring.
            FWasSet.append(value != nullptr);
        }
    }
    ~LocaleGuard()
    {
        for (int i = 0; i < FSaved.size(); ++i) {
            if (FWasSet.at(i))
                ::setenv(FSaved.at(i).first, FSaved.at(i).second.constData(), 1);
            else
                ::unsetenv(FSaved.at(i).first);
        }
        std::setlocale(LC_CTYPE, FLocale.constData());
    }

private:
    QByteArray FLocale;
    QList<QPair<const char *, QByteArray>> FSaved;
    QList<bool> FWasSet;
};

QByteArray Env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray("<unset>");
}

} // namespace

TEST(MVEnvironmentLocale, NonUtf8CharacterTypeBecomesCUtf8AndTheRestStays)
{
    const LocaleGuard guard;
    struct TCase
    {
        const char *Name;
        QList<QPair<const char *, const char *>> Before; // nullptr: unset
        bool Changed;
        QList<QPair<const char *, const char *>> After;
    };
    // LC_ALL outranks LC_CTYPE, which outranks LANG. In the first case LC_ALL=C therefore has to
    // go before LC_CTYPE=C.UTF-8 can take effect, and its value C moves to LC_MESSAGES and LC_TIME
    // so that they don't fall back to pt_BR.UTF-8. In "already UTF-8" the LC_CTYPE of C is hidden
    // by LC_ALL, so nothing changes.
    const TCase cases[] = {
        { "LC_ALL=C (cron)", { { "LC_ALL", "C" }, { "LC_CTYPE", nullptr }, { "LANG", "pt_BR.UTF-8" } }, true,
          { { "LC_ALL", "<unset>" }, { "LC_CTYPE", "C.UTF-8" }, { "LC_MESSAGES", "C" }, { "LC_TIME", "C" },
            { "LANG", "pt_BR.UTF-8" } } },
        { "LANG=C only", { { "LC_ALL", nullptr }, { "LC_CTYPE", nullptr }, { "LANG", "C" } }, true,
          { { "LC_ALL", "<unset>" }, { "LC_CTYPE", "C.UTF-8" }, { "LANG", "C" } } },
        { "nothing set", { { "LC_ALL", nullptr }, { "LC_CTYPE", nullptr }, { "LANG", nullptr } }, true,
          { { "LC_CTYPE", "C.UTF-8" }, { "LANG", "<unset>" } } },
        { "POSIX character type", { { "LC_ALL", nullptr }, { "LC_CTYPE", "POSIX" }, { "LANG", "C.UTF-8" } }, true,
          { { "LC_CTYPE", "C.UTF-8" }, { "LANG", "C.UTF-8" } } },
        { "already UTF-8", { { "LC_ALL", "C.UTF-8" }, { "LC_CTYPE", "C" } }, false,
          { { "LC_ALL", "C.UTF-8" }, { "LC_CTYPE", "C" } } },
        { "UTF-8 language", { { "LC_ALL", nullptr }, { "LC_CTYPE", nullptr }, { "LANG", "C.utf8" } }, false,
          { { "LC_CTYPE", "<unset>" }, { "LANG", "C.utf8" } } },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char *name : Variables)
            ::unsetenv(name);
        for (const auto &[name, value] : c.Before)
            if (value)
                ::setenv(name, value, 1);
        // Starting from "C" makes sure that a C.UTF-8 found below was set by the call and not left
        // by the case before.
        std::setlocale(LC_CTYPE, "C");
        EXPECT_EQ(MVEnvironment::EnsureUtf8FileNames(), c.Changed);
        for (const auto &[name, value] : c.After)
            EXPECT_EQ(Env(name), QByteArray(value)) << name;
        if (c.Changed)
            EXPECT_EQ(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C.UTF-8"));
    }
}
