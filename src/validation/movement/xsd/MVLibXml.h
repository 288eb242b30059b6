#pragma once

#include <QString>
#include <QStringList>

class TMVXSDSource;

// Process-wide set-up of libxml2 and libcurl for the schema check, done once
// whatever thread asks first. It installs an external-entity loader that,
// while a TMVXMLLoadScope is active on the calling thread, loads nothing but
// the schema documents its source allows: a checked file never makes the
// parser open a file, a URL or a DTD. Outside a scope (code that is not a
// schema check) libxml2's own loader answers as before.
class MVLibXml
{
public:
    static void Initialize();
};

// What the entity loader may load on this thread while the scope lives:
// with a source, the schema documents it resolves; without one, nothing.
// Scopes nest; each thread has its own.
class TMVXMLLoadScope
{
public:
    TMVXMLLoadScope();
    explicit TMVXMLLoadScope(TMVXSDSource *source);
    ~TMVXMLLoadScope();
    TMVXMLLoadScope(const TMVXMLLoadScope &) = delete;
    TMVXMLLoadScope &operator=(const TMVXMLLoadScope &) = delete;

    static TMVXMLLoadScope *Current();

    TMVXSDSource *Source() const { return FSource; }
    // Addresses asked for and not loaded while the scope was active.
    const QStringList &Refused() const { return FRefused; }
    // The first reason the source gave for not loading a document.
    const QString &LoadError() const { return FLoadError; }

    void NoteRefused(const QString &address, const QString &reason);

private:
    TMVXMLLoadScope *FPrevious = nullptr;
    TMVXSDSource *FSource = nullptr;
    QStringList FRefused;
    QString FLoadError;
};
