/*
 * Gives the whole application one fixed set of colours, whatever the desktop's theme, and installs
 * the translator for Qt's own texts. The two functions share no state; only the second can report
 * failure, and the program can then go on with Qt's untranslated texts.
 */
#include "TLumoLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

void TLumoLook::Apply(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    const QColor window(0xf3, 0xf5, 0xf8);
    const QColor base(0xff, 0xff, 0xff);
    const QColor text(0x26, 0x32, 0x3f);
    const QColor accent(0x2f, 0x6f, 0xb0);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0xe9, 0xee, 0xf4));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0xf7, 0xf8, 0xfa));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, base);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfd, 0xe8));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Mid, QColor(0xc5, 0xcc, 0xd6));
    palette.setColor(QPalette::Midlight, QColor(0xe1, 0xe6, 0xed));
    // Setting a colour without a group sets it for every group, so the disabled greys must come
    // after the general text colours or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa3, 0xae));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa3, 0xae));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0xa3, 0xae));
    app.setPalette(palette);
}

bool TLumoLook::LoadQtTranslations(QApplication &app)
{
    // Installing does not hand over ownership, so the application is made the parent and keeps the
    // translator alive after this function returns.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}
