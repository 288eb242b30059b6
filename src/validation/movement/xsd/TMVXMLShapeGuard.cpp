/*
 * Scans the document's bytes with a state machine that may be cut at any byte: what it must
 * remember between two calls sits in fields, not in pointers into the piece. Feed moves from state
 * to state, StartBang settles what a "<!" opens, and Refuse composes the text that marks the
 * document as refused. Content outside start tags is only skipped, since nothing but the
 * attributes of an element is counted.
 */
#include "TMVXMLShapeGuard.h"

#include <algorithm>
#include <cstring>

namespace {

const QByteArray CommentStart("--");
const QByteArray CDataStart("[CDATA[");

bool EndsName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

// The next byte that matters inside a start tag.
const char *NextInTag(const char *p, const char *end)
{
    while (p < end && *p != '>' && *p != '=' && *p != '"' && *p != '\'')
        ++p;
    return p;
}

// Gives end, not null, when the byte is missing, so a state simply carries on with the next piece.
const char *Find(const char *p, const char *end, char c)
{
    const void *found = std::memchr(p, c, static_cast<size_t>(end - p));
    return found ? static_cast<const char *>(found) : end;
}

} // namespace

bool TMVXMLShapeGuard::Feed(const char *data, qint64 size)
{
    if (Refused())
        return false;
    const char *const end = data + size;
    const char *p = data;
    while (p < end) {
        switch (FState) {
        case TState::Text:
            p = Find(p, end, '<');
            if (p < end) {
                ++p;
                FState = TState::TagOpen;
            }
            break;
        case TState::TagOpen:
            if (*p == '/') {
                FState = TState::EndTag;
                ++p;
            } else if (*p == '?') {
                FState = TState::Instruction;
                FQuestion = false;
                ++p;
            } else if (*p == '!') {
                FState = TState::Bang;
                FBang.clear();
                ++p;
            } else {
                FState = TState::Name;
                FName.clear();
                FAttributes = 0;
                FTagLines = 0;
            }
            break;
        case TState::Name:
            // The ending byte is left for StartTag, which must see a ">" or count a line break.
            if (EndsName(*p)) {
                FState = TState::StartTag;
            } else {
                // The name serves the message only, so a longer one is cut at 64 bytes.
                if (FName.size() < 64)
                    FName.append(*p);
                ++p;
            }
            break;
        case TState::StartTag: {
            const char *from = p;
            p = NextInTag(p, end);
            FTagLines += std::count(from, p, '\n');
            if (p == end)
                break;
            if (*p == '>') {
                FState = TState::Text;
            } else if (*p == '=') {
                // Outside quotes each "=" stands for one attribute: the 64th passes, the 65th
                // refuses.
                if (++FAttributes > MaxAttributes) {
                    Refuse(data, p - data);
                    return false;
                }
            } else {
                // A value is skipped up to the same quote, so a="x>y=z" counts one attribute and
                // does not end the tag.
                FQuote = *p;
                FState = TState::Quoted;
            }
            ++p;
            break;
        }
        case TState::Quoted: {
            const char *from = p;
            p = Find(p, end, FQuote);
            FTagLines += std::count(from, p, '\n');
            if (p < end) {
                ++p;
                FState = TState::StartTag;
            }
            break;
        }
        case TState::EndTag:
            p = Find(p, end, '>');
            if (p < end) {
                ++p;
                FState = TState::Text;
            }
            break;
        case TState::Instruction:
            for (; p < end; ++p) {
                // FQuestion tells whether the byte before was "?", also when that byte ended the
                // previous piece. The "?" of "<?" does not count, so "<?>" stays open.
                if (FQuestion && *p == '>') {
                    ++p;
                    FState = TState::Text;
                    break;
                }
                FQuestion = *p == '?';
            }
            break;
        case TState::Bang:
            // One byte per round, because the opening may be split between pieces.
            FBang.append(*p++);
            StartBang();
            break;
        case TState::Comment:
        case TState::CData: {
            // "-->" or "]]>"
            const char repeated = FState == TState::Comment ? '-' : ']';
            for (; p < end; ++p) {
                // Tested before the count changes, and with ">=", so "]]]>" closes a CDATA section
                // as well as "]]>".
                if (*p == '>' && FDashes >= 2) {
                    ++p;
                    FState = TState::Text;
                    break;
                }
                FDashes = *p == repeated ? FDashes + 1 : 0;
            }
            break;
        }
        case TState::Declaration:
            for (; p < end; ++p) {
                // In a DOCTYPE with an internal subset, the ">" of an inner declaration is met
                // with FBrackets at 1 and passed over; the one after the "]" finds 0 and ends the
                // declaration.
                if (*p == '[') {
                    ++FBrackets;
                } else if (*p == ']') {
                    FBrackets = std::max(0, FBrackets - 1);
                } else if (*p == '>' && FBrackets == 0) {
                    ++p;
                    FState = TState::Text;
                    break;
                }
            }
            break;
        }
    }
    FLinesBefore += std::count(data, end, '\n');
    return true;
}

// Decides what "<!" opens once enough of it is known: a comment, a CDATA
// section, or any other declaration (read to its ">", brackets counted).
void TMVXMLShapeGuard::StartBang()
{
    if (CommentStart.startsWith(FBang)) {
        if (FBang == CommentStart) {
            FState = TState::Comment;
            FDashes = 0;
        }
        return;
    }
    if (CDataStart.startsWith(FBang)) {
        if (FBang == CDataStart) {
            FState = TState::CData;
            FDashes = 0;
        }
        return;
    }
    FState = TState::Declaration;
    FBrackets = 0;
    // The bytes held back count too: after "<![X" the buffer is "[X", so the declaration starts
    // with one bracket open.
    for (const char c : std::as_const(FBang)) {
        if (c == '[')
            ++FBrackets;
        else if (c == ']')
            FBrackets = std::max(0, FBrackets - 1);
        else if (c == '>' && FBrackets == 0)
            FState = TState::Text;
    }
}

void TMVXMLShapeGuard::Refuse(const char *data, qint64 position)
{
    // The line where the element starts.
    const qint64 line = FLinesBefore + std::count(data, data + position, '\n') + 1 - FTagLines;
    FReason = QStringLiteral("O elemento <%1> da linha %2 tem mais de %3 atributos. Os elementos de um arquivo RPS "
                             "não têm atributos; o arquivo foi recusado.")
                  .arg(QString::fromUtf8(FName))
                  .arg(line)
                  .arg(MaxAttributes);
}
