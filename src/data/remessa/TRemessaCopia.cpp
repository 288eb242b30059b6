#include "TRemessaCopia.h"

#include "EMVException.h"

#include <QDataStream>
#include <QIODevice>

#include <zlib.h>

namespace {

// "LUMOREM" and the format's version, then the deflated records: each
// movement (Escrever below), beginning with its kind, and a closing record,
// the text "FIM" and the number of movements, so that a copy cut short is
// told from a whole one.
const QByteArray Assinatura = QByteArrayLiteral("LUMOREM1");
constexpr int TamanhoDoPedaco = 256 * 1024;
constexpr QDataStream::Version VersaoDoFluxo = QDataStream::Qt_6_0;

QString Erro()
{
    return QStringLiteral("A cópia dos movimentos desta remessa está danificada e não pôde ser lida.");
}

void Escrever(QDataStream &out, const QString &texto)
{
    out << texto.toUtf8();
}

QString LerTexto(QDataStream &in)
{
    QByteArray bytes;
    in >> bytes;
    return QString::fromUtf8(bytes);
}

void Escrever(QDataStream &out, const TRemessaMovimentoCopia &m)
{
    Escrever(out, m.TipoMovimento_ID);
    out << qint32(m.Movimento_ID) << m.Prestador_IDNulo << qint32(m.Prestador_ID);
    Escrever(out, m.CNPJCPF);
    Escrever(out, m.CNES);
    out << m.Municipio_IDNulo << m.Municipio_ID;
    for (const QString *texto : {&m.Classificacao_ID, &m.RazaoSocial, &m.RelacaoOperadora_ID,
                                 &m.TipoContratualizacao_ID, &m.RegistroANSIntermediaria})
        Escrever(out, *texto);
    out << m.DtContratualizacao << m.DtInicioPrestServico;
    for (const QString *texto : {&m.DispServico_ID, &m.UrgenciaEmergencia, &m.AlteraChaveAtual, &m.CNPJCPFAtual,
                                 &m.CNESAtual})
        Escrever(out, *texto);
    out << m.Municipio_IDAtualNulo << m.Municipio_IDAtual;
    out << quint32(m.Planos.size());
    for (const auto &[tipo, codigo] : m.Planos) {
        Escrever(out, tipo);
        Escrever(out, codigo);
    }
}

// The rest of a movement's record, after its kind.
TRemessaMovimentoCopia LerMovimento(QDataStream &in, const QByteArray &tipo)
{
    TRemessaMovimentoCopia m;
    qint32 inteiro = 0;
    m.TipoMovimento_ID = QString::fromUtf8(tipo);
    in >> inteiro;
    m.Movimento_ID = inteiro;
    in >> m.Prestador_IDNulo >> inteiro;
    m.Prestador_ID = inteiro;
    m.CNPJCPF = LerTexto(in);
    m.CNES = LerTexto(in);
    in >> m.Municipio_IDNulo >> m.Municipio_ID;
    for (QString *texto : {&m.Classificacao_ID, &m.RazaoSocial, &m.RelacaoOperadora_ID, &m.TipoContratualizacao_ID,
                           &m.RegistroANSIntermediaria})
        *texto = LerTexto(in);
    in >> m.DtContratualizacao >> m.DtInicioPrestServico;
    for (QString *texto : {&m.DispServico_ID, &m.UrgenciaEmergencia, &m.AlteraChaveAtual, &m.CNPJCPFAtual,
                           &m.CNESAtual})
        *texto = LerTexto(in);
    in >> m.Municipio_IDAtualNulo >> m.Municipio_IDAtual;
    quint32 planos = 0;
    in >> planos;
    for (quint32 i = 0; i < planos && in.status() == QDataStream::Ok; ++i) {
        const QString tipo = LerTexto(in);
        m.Planos.append({tipo, LerTexto(in)});
    }
    return m;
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
    while (resultado == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(bloco.data());
        stream.avail_out = uInt(bloco.size());
        resultado = inflate(&stream, Z_NO_FLUSH);
        saida.append(bloco.constData(), bloco.size() - qsizetype(stream.avail_out));
    }
    inflateEnd(&stream);
    if (resultado != Z_STREAM_END)
        throw EMVException(Erro());
    return saida;
}

} // namespace

struct TRemessaCopia::TDeflate {
    z_stream Stream{};
};

TRemessaCopia::TRemessaCopia() : FDeflate(std::make_unique<TDeflate>())
{
    // Level 1: most of the gain at a fraction of the time, on the filing path.
    if (deflateInit(&FDeflate->Stream, 1) != Z_OK)
        throw EMVException(QStringLiteral("Não foi possível preparar a cópia dos movimentos da remessa."));
    FArmazenada = Assinatura;
}

TRemessaCopia::~TRemessaCopia()
{
    deflateEnd(&FDeflate->Stream);
}

void TRemessaCopia::Adicionar(const TRemessaMovimentoCopia &movimento)
{
    QDataStream out(&FPendente, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(VersaoDoFluxo);
    Escrever(out, movimento);
    ++FQuantidade;
    if (FPendente.size() >= TamanhoDoPedaco)
        Compactar(false);
}

void TRemessaCopia::Compactar(bool fim)
{
    z_stream &stream = FDeflate->Stream;
    stream.next_in = reinterpret_cast<Bytef *>(FPendente.data());
    stream.avail_in = uInt(FPendente.size());
    QByteArray bloco(TamanhoDoPedaco, Qt::Uninitialized);
    int resultado = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(bloco.data());
        stream.avail_out = uInt(bloco.size());
        resultado = deflate(&stream, fim ? Z_FINISH : Z_NO_FLUSH);
        FArmazenada.append(bloco.constData(), bloco.size() - qsizetype(stream.avail_out));
    } while (fim ? resultado == Z_OK : stream.avail_out == 0);
    FPendente.clear();
}

QByteArray TRemessaCopia::Concluir()
{
    if (!FConcluida) {
        QDataStream out(&FPendente, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(VersaoDoFluxo);
        out << QByteArrayLiteral("FIM") << qint32(FQuantidade);
        Compactar(true);
        FConcluida = true;
    }
    return FArmazenada;
}

QList<TRemessaMovimentoCopia> TRemessaCopia::Ler(const QByteArray &armazenada)
{
    if (!armazenada.startsWith(Assinatura))
        throw EMVException(Erro());
    const QByteArray registros = Inflar(armazenada.mid(Assinatura.size()));
    QDataStream in(registros);
    in.setVersion(VersaoDoFluxo);
    QList<TRemessaMovimentoCopia> movimentos;
    while (in.status() == QDataStream::Ok && !in.atEnd()) {
        QByteArray tipo;
        in >> tipo;
        if (tipo == QByteArrayLiteral("FIM")) {
            qint32 quantidade = -1;
            in >> quantidade;
            if (in.status() != QDataStream::Ok || !in.atEnd() || quantidade != movimentos.size())
                throw EMVException(Erro());
            return movimentos;
        }
        movimentos.append(LerMovimento(in, tipo));
    }
    throw EMVException(Erro());
}
