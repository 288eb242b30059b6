#pragma once

#include "TMovimentoXMLEvento.h"
#include "xsd/TMVXMLShapeGuard.h"

#include <QFile>
#include <QList>
#include <QString>

#include <memory>

struct _xmlParserCtxt;

// Streaming reader of an RPS file on libxml2's push parser: the file is fed
// in chunks and its elements come out one event at a time, so memory does
// not grow with the file.
//
// The file is decoded as UTF-8 whatever its declaration says. Nothing it
// refers to is ever loaded: a document type declaration (where entities and
// external references are declared) refuses the file before its content is
// parsed, no network access is allowed and entities are never substituted.
// The predefined entities and character references of text are decoded.
//
// Every piece passes a shape guard (TMVXMLShapeGuard) before the parser gets
// it: an element with an unreasonable number of attributes refuses the file
// at once instead of keeping the parser busy for minutes.
//
// Failures raise EMVFileError: the file cannot be opened or read, it is not
// well-formed XML, it carries a document type declaration, or the guard
// refused its shape.
class TMovimentoXMLLeitor
{
public:
    explicit TMovimentoXMLLeitor(const QString &nomeArquivo);
    ~TMovimentoXMLLeitor();
    TMovimentoXMLLeitor(const TMovimentoXMLLeitor &) = delete;
    TMovimentoXMLLeitor &operator=(const TMovimentoXMLLeitor &) = delete;

    // The next event; false once the document has ended.
    bool Proximo(TMovimentoXMLEvento &evento);

    qint64 Tamanho() const { return FTamanho; }
    // Bytes handed to the parser so far: the approximate position.
    qint64 Posicao() const { return FPosicao; }

    // Longest text kept of a value element; the rest is dropped (every value
    // of the file is much shorter).
    static constexpr int MaxTexto = 4096;
    static constexpr qint64 TamanhoBloco = 64 * 1024;

    // Called by the parser's callbacks (never raise from them).
    void InicioElemento(const QString &nome, QList<QPair<QString, QString>> &&atributos, int linha);
    void FimElemento(const QString &nome, int linha);
    void Caracteres(const char *texto, int tamanho);
    void DeclaracaoTipoDocumento();
    void ErroParser(const QString &mensagem, int linha);

private:
    void Alimentar();
    [[noreturn]] void Falhar() const;

    QFile FArquivo;
    qint64 FTamanho = 0;
    qint64 FPosicao = 0;
    bool FFimArquivo = false;
    _xmlParserCtxt *FContexto = nullptr;
    QList<TMovimentoXMLEvento> FEventos;
    qsizetype FProximoEvento = 0;

    // Whether the innermost open element has had a child element, and its text.
    QList<bool> FTemFilho;
    QByteArray FTexto;

    TMVXMLShapeGuard FGuarda;
    bool FFalhou = false;
    bool FRecusado = false;
    QString FErro;
    int FLinhaErro = 0;
};
