#pragma once

#include <QByteArray>
#include <QString>

// Looks at the bytes of an XML document before the parser gets them and
// refuses, early and in time linear in the file, a shape no RPS file has and
// that makes the parser's own checks slow: an element with more than
// MaxAttributes attributes (namespace declarations included). The parser
// compares every attribute of an element with all the others, so a single
// element with 200,000 of them costs minutes; the regulator's schemas allow
// no attribute on these elements at all.
//
// The guard follows only what it needs of the syntax (start tags, quoted
// values, comments, processing instructions, CDATA sections and
// declarations) and is fed the document in pieces of any size:
//
//     TMVXMLShapeGuard guard;
//     while (...) if (!guard.Feed(data, size)) ... guard.Reason() ...
class TMVXMLShapeGuard
{
public:
    static constexpr int MaxAttributes = 64;

    // False once the document is refused; every later call is false too.
    bool Feed(const char *data, qint64 size);
    bool Refused() const { return !FReason.isEmpty(); }
    // Why, in Portuguese, with the element and its line.
    QString Reason() const { return FReason; }

private:
    enum class TState { Text, TagOpen, Bang, Name, StartTag, Quoted, EndTag, Comment, Instruction, CData, Declaration };

    void Refuse(const char *data, qint64 position);
    void StartBang();

    TState FState = TState::Text;
    char FQuote = 0;
    int FAttributes = 0;
    QByteArray FName;
    QByteArray FBang;    // what follows "<!" until its kind is known
    int FDashes = 0;     // consecutive "-" (comments) or "]" (CDATA) seen
    bool FQuestion = false;
    int FBrackets = 0;   // "[" open in a declaration
    qint64 FLinesBefore = 0;
    qint64 FTagLines = 0; // line breaks inside the current start tag
    QString FReason;
};
