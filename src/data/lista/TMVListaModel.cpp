/*
 * Serves a select to Qt views in two stages: Abrir builds the count and key queries and hands them
 * to a TMVListaCarga, and FinalizarCarga swaps the finished keys in under a model reset. From then
 * on a cell request goes from data through Valor, Registro and Pagina to LerPagina, which queries
 * a page of rows by key when the cache lacks it. Sorting and filtering only change the state Abrir
 * reads and call it again. Row numbers are positions in FChaves, so cached pages are valid only
 * for the keys they were read with.
 */
#include "TMVListaModel.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TMVFWDBConnection.h"
#include "TMVListaCarga.h"
#include "TMVQuery.h"

#include <QDate>
#include <QSet>
#include <QThread>

#include <algorithm>

TMVListaModel::TMVListaModel(const TMVListaConsulta &consulta, const QSqlDatabase &db, QObject *parent)
    : QAbstractTableModel(parent), FConsulta(consulta), FDb(db)
{
    FProgresso.setInterval(100);
    // The percentage is polled here, so views get the signal from the model's timer. A tick can
    // find no reading in course, hence the test.
    connect(&FProgresso, &QTimer::timeout, this, [this] {
        if (FCarga)
            emit ProgressoCarga(FCarga->Percentual());
    });
}

// Defined here because the unique_ptr needs the complete TMVListaCarga to delete it, and the
// header only declares that class.
TMVListaModel::~TMVListaModel() = default;

QSqlDatabase TMVListaModel::Conexao() const
{
    return FDb.isValid() ? FDb : TMVFWDBConnection::GetInstance().GetConnection();
}

void TMVListaModel::SetConsulta(const TMVListaConsulta &consulta)
{
    FConsulta = consulta;
}

QString TMVListaModel::CampoSql(const QString &campo) const
{
    // A field name can't be a bound parameter: it is joined into the SQL text, so it must pass
    // this check first. Abrir, LerPagina and Localizar call this inside their try blocks, which
    // turn an EMVException into ErroCarga.
    MVData::CheckIdentifier(campo);
    return QStringLiteral("T.") + campo;
}

QString TMVListaModel::SqlDerivada() const
{
    // The select becomes a derived table, so a count, filter or order can be put around it without
    // parsing its text. The alias T is the one CampoSql and the filter's SQL refer to.
    return QStringLiteral("(") + FConsulta.Sql + QStringLiteral(") T");
}

void TMVListaModel::Abrir()
{
    FCarga.reset(); // a reading still in course is abandoned
    FFalhou = false;
    TMVListaCarga::TPedido pedido;
    try {
        const QString chave = CampoSql(FConsulta.CampoChave);
        pedido.ContagemTotal = {QStringLiteral("select count(*) from ") + SqlDerivada(), FConsulta.Parametros};
        // The filter works on a copy of the parameters, so the unfiltered count above and
        // FConsulta itself keep only the select's own.
        QList<QPair<QString, QVariant>> parametros = FConsulta.Parametros;
        const QString filtro = FFiltro.Sql(QStringLiteral("T"), parametros);
        const QString where = filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
        // Without a filter this request stays empty, as the total count already gives the number
        // of rows shown.
        if (!filtro.isEmpty())
            pedido.ContagemFiltrada = {QStringLiteral("select count(*) from ") + SqlDerivada() + where, parametros};
        QString ordem;
        // The key follows the chosen column as a tie-breaker, so rows with equal values keep the
        // same order from one reading to the next. With FColunaOrdem at -1 no outer order is added
        // and the select's own stands.
        if (FColunaOrdem >= 0 && FColunaOrdem < FConsulta.Colunas.size())
            ordem = QStringLiteral(" order by ") + CampoSql(FConsulta.Colunas.at(FColunaOrdem).Campo)
                    + (FOrdem == Qt::AscendingOrder ? QStringLiteral(" asc, ") : QStringLiteral(" desc, ")) + chave;
        pedido.Chaves = {QStringLiteral("select ") + chave + QStringLiteral(" from ") + SqlDerivada() + where + ordem,
                         parametros};
    } catch (const EMVException &e) {
        Falha(e.message());
        return;
    }
    const QSqlDatabase db = Conexao();
    if (!db.isOpen()) {
        Falha(QStringLiteral("O banco de dados não está aberto."));
        return;
    }
    FCarga = std::make_unique<TMVListaCarga>(db, std::move(pedido));
    connect(FCarga->Thread(), &QThread::finished, this, &TMVListaModel::FinalizarCarga);
    FProgresso.start();
    emit CargaIniciada();
    emit ProgressoCarga(0);
}

void TMVListaModel::AguardarCarga()
{
    if (!FCarga)
        return;
    FCarga->Aguardar();
    // Called directly rather than waiting for the event loop to deliver the thread's signal; when
    // that signal does arrive, FCarga is already empty and it is ignored.
    FinalizarCarga();
}

void TMVListaModel::FinalizarCarga()
{
    // The signal of a reading already taken (or abandoned) arrives late.
    if (!FCarga || !FCarga->Terminada())
        return;
    // Taken out of FCarga before any signal is emitted, so Carregando is already false for the
    // receivers and one that calls Abrir can't destroy the state still in use here.
    std::unique_ptr<TMVListaCarga> carga = std::move(FCarga);
    FProgresso.stop();
    TMVListaCarga::TEstado &estado = *carga->Estado();
    // On failure the old keys, pages and total are left alone, so the views go on showing the
    // previous list.
    if (!estado.Erro.isEmpty()) {
        Falha(estado.Erro);
        return;
    }
    beginResetModel();
    FChaves = std::move(estado.Chaves);
    FTotalRegistros = estado.TotalRegistros;
    // Pages are filed by position, and a position may now stand for another key.
    FPaginas.clear();
    FCarregado = true;
    endResetModel();
    emit ProgressoCarga(100);
    emit CargaConcluida();
}

void TMVListaModel::Falha(const QString &mensagem) const
{
    // Keeps a view from sending the same failing query at every repaint: Pagina reads no new page
    // while this is set, though cached ones are still served. Abrir clears it. The method is
    // const, and the flag mutable, because pages are read from within const calls such as data.
    FFalhou = true;
    emit const_cast<TMVListaModel *>(this)->ErroCarga(mensagem);
}

void TMVListaModel::SetFiltro(const TMVFiltro &filtro)
{
    // An unchanged filter costs no reading, unless nothing has been loaded yet; then the list is
    // opened anyway.
    if (filtro == FFiltro && FCarregado)
        return;
    FFiltro = filtro;
    Abrir();
}

QHash<QString, QString> TMVListaModel::TitulosPorCampo() const
{
    QHash<QString, QString> titulos;
    for (const TMVListaColuna &c : FConsulta.Colunas)
        titulos.insert(c.Campo.toUpper(), c.Titulo);
    return titulos;
}

void TMVListaModel::sort(int column, Qt::SortOrder order)
{
    if (column >= FConsulta.Colunas.size())
        return;
    // Every negative column means the select's own order, so they are made one value for the
    // comparison below.
    if (column < 0)
        column = -1;
    // A repeated request is dropped when its order is already loaded or being loaded.
    if (column == FColunaOrdem && order == FOrdem && (FCarregado || FCarga))
        return;
    FColunaOrdem = column;
    FOrdem = order;
    Abrir();
}

// --- Rows ------------------------------------------------------------------

const TMVListaModel::TPagina *TMVListaModel::Pagina(int numero) const
{
    auto it = FPaginas.find(numero);
    if (it == FPaginas.end()) {
        if (FFalhou)
            return nullptr;
        LerPagina(numero);
        it = FPaginas.find(numero);
        if (it == FPaginas.end())
            return nullptr;
    }
    // A growing counter serves as the time of last use; the smallest value marks the page to drop.
    // The pointer returned leads into the hash, so it must not be kept across another page read,
    // which may insert or erase.
    it->Uso = ++FUso;
    return &*it;
}

void TMVListaModel::LerPagina(int numero) const
{
    const int primeira = numero * TamanhoPagina;
    // The last page may be short: with 250 keys, page 2 covers rows 200 to 249.
    const int ultima = std::min(primeira + TamanhoPagina, FChaves.Quantidade());
    if (primeira >= ultima)
        return;
    if (FPaginas.size() >= PaginasEmCache) {
        // The page least recently used makes room.
        auto antiga = std::min_element(FPaginas.begin(), FPaginas.end(),
                                       [](const TPagina &a, const TPagina &b) { return a.Uso < b.Uso; });
        FPaginas.erase(antiga);
    }
    try {
        const QString chave = CampoSql(FConsulta.CampoChave);
        QStringList marcas;
        // Placeholders are numbered within the page, from :pChave0 up to :pChave99 at most.
        for (int i = primeira; i < ultima; ++i)
            marcas << QStringLiteral(":pChave%1").arg(i - primeira);
        TMVQuery query(QStringLiteral("select T.* from ") + SqlDerivada() + QStringLiteral(" where ") + chave
                           + QStringLiteral(" in (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                       Conexao());
        for (const auto &[name, value] : FConsulta.Parametros)
            query.ParamByName(name, value);
        for (int i = primeira; i < ultima; ++i)
            query.ParamByName(marcas.at(i - primeira), FChaves.Chave(i));
        query.Open();
        // An "in" condition returns rows in no set order, so they are gathered by key text here
        // and laid out below in the order of FChaves.
        QHash<QString, QSqlRecord> porChave;
        while (!query.Eof()) {
            const QSqlRecord registro = query.Record();
            porChave.insert(registro.value(FConsulta.CampoChave).toString(), registro);
            query.Next();
        }
        TPagina pagina;
        pagina.Linhas.reserve(ultima - primeira);
        // A row deleted since the keys were read shows empty until the next reading.
        for (int i = primeira; i < ultima; ++i)
            pagina.Linhas.append(porChave.value(FChaves.Chave(i).toString()));
        FPaginas.insert(numero, pagina);
    } catch (const EMVException &e) {
        Falha(e.message());
    }
}

QSqlRecord TMVListaModel::Registro(int linha) const
{
    if (linha < 0 || linha >= FChaves.Quantidade())
        return QSqlRecord();
    const TPagina *pagina = Pagina(linha / TamanhoPagina);
    if (!pagina)
        return QSqlRecord();
    // Row 250 is entry 50 of page 2. The record is returned by value, so it outlives the page's
    // removal from the cache.
    return pagina->Linhas.value(linha % TamanhoPagina);
}

QVariant TMVListaModel::Valor(int linha, const QString &campo) const
{
    const QSqlRecord registro = Registro(linha);
    // An empty record has no fields, so a missing row and an unknown field both end as an invalid
    // value.
    const int indice = registro.indexOf(campo);
    return indice < 0 ? QVariant() : registro.value(indice);
}

int TMVListaModel::Localizar(const QString &campo, const QString &texto, bool campoInteiro,
                             bool diferenciarMaiusculas)
{
    if (FChaves.Quantidade() == 0)
        return -1;
    try {
        QList<QPair<QString, QVariant>> parametros = FConsulta.Parametros;
        const QString filtro = FFiltro.Sql(QStringLiteral("T"), parametros);
        const QString valor = QStringLiteral("cast(%1 as varchar(255))").arg(CampoSql(campo));
        // Unlike "like", "starting with" gives % and _ in the text no special meaning.
        const QString operador = campoInteiro ? QStringLiteral(" = ") : QStringLiteral(" starting with ");
        QString condicao = diferenciarMaiusculas ? valor + operador + QStringLiteral(":pLocalizar")
                                                  : QStringLiteral("upper(") + valor + QLatin1Char(')') + operador
                                                        + QStringLiteral("upper(:pLocalizar)");
        if (!filtro.isEmpty())
            condicao = filtro + QStringLiteral(" and ") + condicao;
        TMVQuery query(QStringLiteral("select ") + CampoSql(FConsulta.CampoChave) + QStringLiteral(" from ")
                           + SqlDerivada() + QStringLiteral(" where ") + condicao,
                       Conexao());
        for (const auto &[name, value] : parametros)
            query.ParamByName(name, value);
        query.ParamByName(QStringLiteral("pLocalizar"), texto);
        query.Open();
        // The query has no order, so it only tells which keys match; walking FChaves then finds
        // the first of them as the list is sorted now.
        QSet<QString> encontradas;
        while (!query.Eof()) {
            encontradas.insert(query.Record().value(0).toString());
            query.Next();
        }
        if (encontradas.isEmpty())
            return -1;
        for (int i = 0; i < FChaves.Quantidade(); ++i)
            if (encontradas.contains(FChaves.Chave(i).toString()))
                return i;
    } catch (const EMVException &e) {
        Falha(e.message());
    }
    return -1;
}

// --- Presentation ------------------------------------------------------------

namespace {

QString AplicarMascara(const QString &valor, const QString &mascara)
{
    // Only the part before the first ";" is the pattern. A value whose length differs from the
    // number of "#" is shown unmasked: "###-##" turns "12345" into "123-45" but leaves "1234" as
    // it is.
    const QString modelo = mascara.section(QLatin1Char(';'), 0, 0);
    if (valor.isEmpty() || modelo.count(QLatin1Char('#')) != valor.size())
        return valor;
    QString resultado;
    int i = 0;
    for (const QChar c : modelo)
        resultado += c == QLatin1Char('#') ? valor.at(i++) : c;
    return resultado;
}

} // namespace

QString TMVListaModel::Formatar(const TMVListaColuna &coluna, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.metaType().id() == QMetaType::QDate)
        return MVFormat::FormatDate(valor.toDate());
    if (valor.metaType().id() == QMetaType::QDateTime)
        return MVFormat::FormatDate(valor.toDateTime().date());
    // Trimmed before the sizes are tested, since padding from a fixed-width field would make a CPF
    // or CNPJ miss the 11 or 14 characters expected.
    const QString texto = MVString::TrimTrailingSpaces(valor.toString());
    switch (coluna.Tipo) {
    // No text, because the value is shown as a tick through CheckStateRole.
    case TMVListaColuna::TTipo::Marcador: return QString();
    case TMVListaColuna::TTipo::CNPJCPF:
        if (texto.size() == 11)
            return MVString::FormatMask(texto, TFormatMask::fmCPF);
        if (texto.size() == 14)
            return MVString::FormatMask(texto, TFormatMask::fmCNPJ);
        return texto;
    case TMVListaColuna::TTipo::Mascara: return AplicarMascara(texto, coluna.Mascara);
    case TMVListaColuna::TTipo::Texto: break;
    }
    return texto;
}

int TMVListaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FChaves.Quantidade();
}

int TMVListaModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FConsulta.Colunas.size());
}

QVariant TMVListaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const TMVListaColuna &coluna = FConsulta.Colunas.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Formatar(coluna, Valor(index.row(), coluna.Campo));
    case ValorRole:
        return Valor(index.row(), coluna.Campo);
    case Qt::CheckStateRole:
        // An invalid value means no box at all, whereas Unchecked would draw an empty one in every
        // text column.
        if (coluna.Tipo != TMVListaColuna::TTipo::Marcador)
            return QVariant();
        return MVString::ToBoolean(Valor(index.row(), coluna.Campo).toString()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (coluna.Tipo == TMVListaColuna::TTipo::Marcador)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TMVListaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        QString titulo = FConsulta.Colunas.at(section).Titulo;
        return titulo.replace(QLatin1Char('|'), QLatin1Char('\n'));
    }
    return QVariant();
}

Qt::ItemFlags TMVListaModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsUserCheckable is left out, so the user can't toggle the tick boxes.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
