#include "MVIcons.h"

#include <QFile>

// The resource file lives in a static library: its registration must be
// pulled in explicitly, once, before the first look-up.
static void EnsureIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

QString MVIcons::Path(const QString &name)
{
    EnsureIconResources();
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

bool MVIcons::Exists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(Path(name));
}

QIcon MVIcons::Icon(const QString &name)
{
    if (!Exists(name))
        return QIcon();
    return QIcon(Path(name));
}

QPixmap MVIcons::Pixmap(const QString &name, int size)
{
    return Icon(name).pixmap(size, size);
}
