/*
 * Takes over http addresses from the desktop while a catcher exists; other schemes, https
 * included, are left alone.
 */
#include "TestUrlCatcher.h"

#include <QDesktopServices>

TestUrlCatcher::TestUrlCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
}

TestUrlCatcher::~TestUrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}
