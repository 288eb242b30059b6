#pragma once

#include <QString>

#include <exception>

// The common failures of the database engine, the disk and the compressor
// in words a user can act on. The technical text (the engine's English
// message, the operating system's, the compressor's) stays below the
// explanation as the detail; a statement the text carries is left out of it.
//
// Every place that shows a failure to the user (the command line's error
// lines, the main window's message boxes, backup and restore, maintenance,
// the opening of a working file) goes through here.
class TMVExplicacaoFalha
{
public:
    TMVExplicacaoFalha() = delete;

    struct TExplicacao
    {
        // What happened, in Portuguese; empty when the text is already the
        // system's own message and names no known failure.
        QString Causa;
        // The text given, without statements.
        QString Detalhe;
    };

    static TExplicacao Explicar(const QString &texto);
    // The cause (when there is one), an empty line and the detail.
    static QString Mensagem(const QString &texto);
    static QString Mensagem(const std::exception &erro);

    // The cause of a known failure named in the text; empty when none is.
    static QString CausaConhecida(const QString &texto);
    // The text without the statements appended to it: from the first line
    // (after the first) that begins with an SQL command word on. Only words
    // that are not Portuguese count ("Execute" alone is both).
    static QString SemComandos(const QString &texto);
    // The text reads as the engine's or a tool's own (English) message.
    static bool Tecnico(const QString &texto);

    static QString CausaGenerica();

    // An editor's save refused because another user saved the same row
    // (changed or deleted it) after the editor read it.
    static QString RegistroAlterado();
    static QString RegistroExcluido();
};
