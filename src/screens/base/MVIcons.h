#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The product's own icon set (resources/icons, compiled in). Every window,
// action and navigation node asks for its icon by name here, so a missing
// glyph shows up as one place to fix.
class MVIcons
{
public:
    // ":/icons/<name>.svg"
    static QString Path(const QString &name);
    static bool Exists(const QString &name);
    static QIcon Icon(const QString &name);
    static QPixmap Pixmap(const QString &name, int size);
};
