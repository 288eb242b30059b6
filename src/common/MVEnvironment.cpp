#include "MVEnvironment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace {

// The categories LC_ALL stands for besides the character type.
const char *const OtherCategories[] = { "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME",
                                        "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
                                        "LC_IDENTIFICATION" };

QByteArray Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

// The locale exists on this machine and its character type is UTF-8.
bool IsUtf8Locale(const QByteArray &name)
{
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, name.constData(), static_cast<locale_t>(nullptr));
    if (!locale)
        return false;
    const char *codeset = ::nl_langinfo_l(CODESET, locale);
    const bool utf8 = codeset && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
    ::freelocale(locale);
    return utf8;
}

} // namespace

QString MVEnvironment::NewLine()
{
    return QStringLiteral("\r\n");
}

QString MVEnvironment::NewLine(int count)
{
    return count > 0 ? NewLine().repeated(count) : QString();
}

QString MVEnvironment::GetAppDirectory(bool lastSlash)
{
    // Without an application object (a library used early) the kernel still
    // knows where the executable is.
    QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QFileInfo(QStringLiteral("/proc/self/exe"))
                                                        .canonicalFilePath()
                                                        .section(QLatin1Char('/'), 0, -2);
    folder = QDir::cleanPath(folder);
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return lastSlash ? folder + QLatin1Char('/') : folder;
}

QString MVEnvironment::GetTargetPlatform()
{
    return sizeof(void *) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit");
}

bool MVEnvironment::EnsureUtf8FileNames()
{
    // The character type the C library takes from the environment.
    const QByteArray all = Variable("LC_ALL");
    QByteArray characterType = !all.isEmpty() ? all : Variable("LC_CTYPE");
    if (characterType.isEmpty())
        characterType = Variable("LANG");
    if (characterType.isEmpty())
        characterType = "C";
    if (IsUtf8Locale(characterType))
        return false;
    QByteArray utf8;
    for (const char *candidate : { "C.UTF-8", "C.utf8" }) {
        if (IsUtf8Locale(candidate)) {
            utf8 = candidate;
            break;
        }
    }
    if (utf8.isEmpty())
        return false;
    if (!all.isEmpty()) {
        // LC_ALL would override LC_CTYPE: it is spelled out category by
        // category instead, so that only the character type changes.
        for (const char *category : OtherCategories)
            ::setenv(category, all.constData(), 1);
        ::unsetenv("LC_ALL");
    }
    ::setenv("LC_CTYPE", utf8.constData(), 1);
    std::setlocale(LC_CTYPE, utf8.constData());
    return true;
}
