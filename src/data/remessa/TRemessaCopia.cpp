/*
 * Packs a remessa's movements into a compact byte array and reads them back. Adicionar writes each
 * movement as text into FPendente; whenever a chunk is full it goes to FEmCompressao and is
 * deflated on another thread, while Concluir adds the closing record and ends the stream. The zlib
 * stream and FArmazenada are shared by those steps, so Aguardar must come before each new
 * compression. Ler goes the opposite way: signature, inflating, records, fields, and last the
 * check against the closing record.
 */
#include "TRemessaCopia.h"

#include "EMVException.h"

#include <QByteArrayView>

#include <zlib.h>

#include <utility>

namespace {

// "LUMOREM" and the format's version, then the deflated records, UTF-8 text:
// one record per movement (Escrever below), its fields separated by US and
// the record ended by RS, then a closing record, "FIM" and the number of
// movements, so that a copy cut short is told from a whole one. Text is
// smaller than a binary stream of the same values and deflates better.
const QByteArray Assinatura = QByteArrayLiteral("LUMOREM2");
constexpr int TamanhoDoPedaco = 256 * 1024;
constexpr char Campo = '\x1f';  // US: between fields
constexpr char Registro = '\x1e';  // RS: after a record
constexpr char Par = '\x1d';  // GS: between a plan's type and code
constexpr char Escape = '\x1b';  // ESC: the next byte is one of these four, + 0x40
// Fields 0 to 18 are read by position and plans start at 19, so a change to the order or number in
// Escrever must be matched in LerMovimento and here.
constexpr int CamposFixos = 19;

QString Erro()
{
    return QStringLiteral("A cópia dos movimentos desta remessa está danificada e não pôde ser lida.");
}

bool Separador(char c)
{
    return c == Campo || c == Registro || c == Par || c == Escape;
}

void Texto(QByteArray &out, QByteArrayView utf8)
{
    // Adding 0x40 leaves no separator byte in the output: US (0x1f) becomes ESC and "_" (0x5f).
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they never look like a
    // separator.
    for (const char c : utf8) {
        if (Separador(c)) {
            out.append(Escape);
            out.append(char(c + 0x40));
        } else {
            out.append(c);
        }
    }
}

void Texto(QByteArray &out, const QString &texto)
{
    // Most values are plain ASCII: written as they are, without a UTF-8
    // copy of each one.
    for (const QChar c : texto)
        if (c.unicode() >= 0x80)
            return Texto(out, QByteArrayView(texto.toUtf8()));
    for (const QChar c : texto) {
        const char ascii = char(c.unicode());
        if (Separador(ascii)) {
            out.append(Escape);
            out.append(char(ascii + 0x40));
        } else {
            out.append(ascii);
        }
    }
}

QString Texto(QByteArrayView campo)
{
    if (!campo.contains(Escape))
        return QString::fromUtf8(campo);
    QByteArray bytes;
    // Undoes the escape: ESC and "_" give 0x1f again. An ESC with nothing after it is kept as it
    // is. This must run after the record is split, or restored separators would cut fields apart.
    for (qsizetype i = 0; i < campo.size(); ++i)
        bytes.append(campo[i] == Escape && i + 1 < campo.size() ? char(campo[++i] - 0x40) : campo[i]);
    return QString::fromUtf8(bytes);
}

void Inteiro(QByteArray &out, qint64 valor, bool nulo)
{
    // Null is an empty field and zero is "0", which is how LerInteiro tells them apart.
    if (!nulo)
        out.append(QByteArray::number(valor));
}

void Data(QByteArray &out, const QDate &data)
{
    // Stored as a Julian day number; an invalid date leaves the field empty and comes back as a
    // null QDate.
    if (data.isValid())
        out.append(QByteArray::number(data.toJulianDay()));
}

void Escrever(QByteArray &out, const TRemessaMovimentoCopia &m)
{
    const auto campo = [&out] { out.append(Campo); };
    Texto(out, m.TipoMovimento_ID);
    campo();
    Inteiro(out, m.Movimento_ID, false);
    campo();
    Inteiro(out, m.Prestador_ID, m.Prestador_IDNulo);
    campo();
    Texto(out, m.CNPJCPF);
    campo();
    Texto(out, m.CNES);
    campo();
    Inteiro(out, m.Municipio_ID, m.Municipio_IDNulo);
    for (const QString *texto : {&m.Classificacao_ID, &m.RazaoSocial, &m.RelacaoOperadora_ID,
                                 &m.TipoContratualizacao_ID, &m.RegistroANSIntermediaria}) {
        campo();
        Texto(out, *texto);
    }
    campo();
    Data(out, m.DtContratualizacao);
    campo();
    Data(out, m.DtInicioPrestServico);
    for (const QString *texto : {&m.DispServico_ID, &m.UrgenciaEmergencia, &m.AlteraChaveAtual, &m.CNPJCPFAtual,
                                 &m.CNESAtual}) {
        campo();
        Texto(out, *texto);
    }
    campo();
    Inteiro(out, m.Municipio_IDAtual, m.Municipio_IDAtualNulo);
    // Plans have no count of their own: each is one more field after the fixed ones, up to the end
    // of the record.
    for (const auto &[tipo, codigo] : m.Planos) {
        campo();
        Texto(out, tipo);
        out.append(Par);
        Texto(out, codigo);
    }
    out.append(Registro);
}

qint64 LerInteiro(QByteArrayView campo, bool &nulo)
{
    nulo = campo.isEmpty();
    if (nulo)
        return 0;
    bool ok = false;
    const qint64 valor = campo.toLongLong(&ok);
    if (!ok)
        throw EMVException(Erro());
    return valor;
}

QDate LerData(QByteArrayView campo)
{
    bool nulo = false;
    const qint64 dia = LerInteiro(campo, nulo);
    return nulo ? QDate() : QDate::fromJulianDay(dia);
}

TRemessaMovimentoCopia LerMovimento(const QList<QByteArrayView> &campos)
{
    if (campos.size() < CamposFixos)
        throw EMVException(Erro());
    TRemessaMovimentoCopia m;
    bool nulo = false;
    m.TipoMovimento_ID = Texto(campos[0]);
    m.Movimento_ID = int(LerInteiro(campos[1], nulo));
    m.Prestador_ID = int(LerInteiro(campos[2], m.Prestador_IDNulo));
    m.CNPJCPF = Texto(campos[3]);
    m.CNES = Texto(campos[4]);
    m.Municipio_ID = LerInteiro(campos[5], m.Municipio_IDNulo);
    m.Classificacao_ID = Texto(campos[6]);
    m.RazaoSocial = Texto(campos[7]);
    m.RelacaoOperadora_ID = Texto(campos[8]);
    m.TipoContratualizacao_ID = Texto(campos[9]);
    m.RegistroANSIntermediaria = Texto(campos[10]);
    m.DtContratualizacao = LerData(campos[11]);
    m.DtInicioPrestServico = LerData(campos[12]);
    m.DispServico_ID = Texto(campos[13]);
    m.UrgenciaEmergencia = Texto(campos[14]);
    m.AlteraChaveAtual = Texto(campos[15]);
    m.CNPJCPFAtual = Texto(campos[16]);
    m.CNESAtual = Texto(campos[17]);
    m.Municipio_IDAtual = LerInteiro(campos[18], m.Municipio_IDAtualNulo);
    for (qsizetype i = CamposFixos; i < campos.size(); ++i) {
        const qsizetype par = campos[i].indexOf(Par);
        if (par < 0)
            throw EMVException(Erro());
        m.Planos.append({Texto(campos[i].first(par)), Texto(campos[i].sliced(par + 1))});
    }
    return m;
}

// A record's fields; an escaped separator stays inside its field.
QList<QByteArrayView> Campos(QByteArrayView registro)
{
    QList<QByteArrayView> campos;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < registro.size(); ++i) {
        if (registro[i] == Escape)
            ++i;
        else if (registro[i] == Campo) {
            campos.append(registro.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    // The last field has no separator after it, so even an empty record yields one field. The
    // views point into the caller's buffer, which must outlive them.
    campos.append(registro.sliced(inicio));
    return campos;
}

QByteArray Inflar(const QByteArray &deflados)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw EMVException(Erro());
    QByteArray saida;
    QByteArray bloco(TamanhoDoPedaco, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflados.constData()));
    stream.avail_in = uInt(deflados.size());
    int resultado = Z_OK;
    // Each pass adds what inflate produced, the block's size less the room left. Input that is cut
    // short ends the loop with Z_BUF_ERROR and corrupt input with another error; only Z_STREAM_END
    // proves the stream complete.
    while (resultado == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(bloco.data());
        stream.avail_out = uInt(bloco.size());
        resultado = inflate(&stream, Z_NO_FLUSH);
        saida.append(bloco.constData(), bloco.size() - qsizetype(stream.avail_out));
    }
    // Released before the result is tested, so the throw doesn't leak zlib's state.
    inflateEnd(&stream);
    if (resultado != Z_STREAM_END)
        throw EMVException(Erro());
    return saida;
}

} // namespace

struct TRemessaCopia::TDeflate {
    // Zeroed, so zlib finds null allocator pointers and uses its own. Its internal state points
    // back to this struct, which must therefore stay at one address until deflateEnd.
    z_stream Stream{};
};

TRemessaCopia::TRemessaCopia() : FDeflate(std::make_unique<TDeflate>())
{
    // Level 1: most of the gain at a fraction of the time, on the filing path.
    if (deflateInit(&FDeflate->Stream, 1) != Z_OK)
        throw EMVException(QStringLiteral("Não foi possível preparar a cópia dos movimentos da remessa."));
    // The signature stays outside the deflated data, so Ler can refuse a foreign array before
    // inflating anything.
    FArmazenada = Assinatura;
}

TRemessaCopia::~TRemessaCopia()
{
    // The running task uses this object's stream and buffers, so it has to end before they are
    // freed.
    Aguardar();
    deflateEnd(&FDeflate->Stream);
}

void TRemessaCopia::Adicionar(const TRemessaMovimentoCopia &movimento)
{
    Escrever(FPendente, movimento);
    ++FQuantidade;
    if (FPendente.size() >= TamanhoDoPedaco) {
        // The chunk is deflated on another thread while the next one is
        // written: the generation reads and writes on this one.
        Aguardar();
        // Moved only after the wait above, because the previous task reads and then clears this
        // same buffer. Chunks end on a whole record and so may slightly exceed the limit.
        FEmCompressao = std::move(FPendente);
        FPendente.clear();
        FCompressao = std::async(std::launch::async, [this] { Compactar(FEmCompressao, false); });
    }
}

void TRemessaCopia::Aguardar()
{
    // The future is valid only between the start of a task and its get, so calling this with
    // nothing running does nothing. An exception thrown in the task comes out here.
    if (FCompressao.valid())
        FCompressao.get();
}

void TRemessaCopia::Compactar(QByteArray &dados, bool fim)
{
    z_stream &stream = FDeflate->Stream;
    stream.next_in = reinterpret_cast<Bytef *>(dados.data());
    stream.avail_in = uInt(dados.size());
    QByteArray bloco(TamanhoDoPedaco, Qt::Uninitialized);
    int resultado = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(bloco.data());
        stream.avail_out = uInt(bloco.size());
        resultado = deflate(&stream, fim ? Z_FINISH : Z_NO_FLUSH);
        FArmazenada.append(bloco.constData(), bloco.size() - qsizetype(stream.avail_out));
    } while (fim ? resultado == Z_OK : stream.avail_out == 0);
    dados.clear();
}

QByteArray TRemessaCopia::Concluir()
{
    // The stream can be finished only once; later calls return the same bytes. With no movement
    // added, the closing record alone is stored, with a count of 0.
    if (!FConcluida) {
        FPendente.append("FIM");
        FPendente.append(Campo);
        FPendente.append(QByteArray::number(FQuantidade));
        FPendente.append(Registro);
        Aguardar();
        Compactar(FPendente, true);
        FConcluida = true;
    }
    return FArmazenada;
}

QList<TRemessaMovimentoCopia> TRemessaCopia::Ler(const QByteArray &armazenada)
{
    if (!armazenada.startsWith(Assinatura))
        throw EMVException(Erro());
    const QByteArray registros = Inflar(armazenada.mid(Assinatura.size()));
    QList<TRemessaMovimentoCopia> movimentos;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        // Steps over the escaped byte as well, so only a real RS ends a record.
        if (registros[i] == Escape) {
            ++i;
            continue;
        }
        if (registros[i] != Registro)
            continue;
        const QList<QByteArrayView> campos = Campos(QByteArrayView(registros).sliced(inicio, i - inicio));
        inicio = i + 1;
        // A movement has at least 19 fields, so one whose first field is "FIM" can't be taken for
        // the closing record.
        if (campos.size() == 2 && campos[0] == "FIM") {
            bool nulo = false;
            // The closing record must be the last thing in the data and its count must equal the
            // movements read.
            if (inicio != registros.size() || LerInteiro(campos[1], nulo) != movimentos.size())
                throw EMVException(Erro());
            return movimentos;
        }
        movimentos.append(LerMovimento(campos));
    }
    // Reached when the records run out with no closing one.
    throw EMVException(Erro());
}
