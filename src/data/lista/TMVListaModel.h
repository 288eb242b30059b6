#pragma once

#include "TMVFiltro.h"
#include "TMVListaChaves.h"
#include "TMVListaConsulta.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTimer>

#include <memory>

class TMVListaCarga;

// A list of the working file (or of any connection) as a Qt table model.
//
// Opening reads, on a thread of its own (TMVListaCarga), the number of rows
// and the keys of the rows in the list's order; the rows themselves are read
// a page of 100 at a time when a view asks for them, through the key, and
// kept in a small cache. So a list of 100,000 providers or of the 650,000
// establishments of the CNES register opens and scrolls without the window
// waiting for all of them, sorting by a column or filtering reads the keys
// again once, and nothing is re-read while the user only looks.
//
// The rows shown stay until the new ones have arrived; CargaConcluida()
// tells the views that the list changed. Failures of the database never
// leave the model: they come as ErroCarga() with the engine's message.
class TMVListaModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int TamanhoPagina = 100;
    static constexpr int PaginasEmCache = 60;
    // The raw value of a cell (data() gives the formatted text).
    static constexpr int ValorRole = Qt::UserRole + 1;

    // `db` invalid: the registry's default connection.
    explicit TMVListaModel(const TMVListaConsulta &consulta, const QSqlDatabase &db = QSqlDatabase(),
                           QObject *parent = nullptr);
    ~TMVListaModel() override;

    const TMVListaConsulta &Consulta() const { return FConsulta; }
    // Another select or parameters (another operator); takes effect at the next Abrir.
    void SetConsulta(const TMVListaConsulta &consulta);

    // Reads the list again with its order and filter.
    void Abrir();
    bool Carregando() const { return FCarga != nullptr; }
    // True once a reading has finished (even when it gave no row).
    bool Carregado() const { return FCarregado; }
    // Blocks until the reading in course has arrived (tests, tools).
    void AguardarCarga();

    // Rows without the filter; rowCount() gives the rows shown.
    int TotalRegistros() const { return FTotalRegistros; }
    int TotalFiltrados() const { return FChaves.Quantidade(); }

    const TMVFiltro &Filtro() const { return FFiltro; }
    // Applies the filter (reading the list again when it changed).
    void SetFiltro(const TMVFiltro &filtro);
    QHash<QString, QString> TitulosPorCampo() const;

    int ColunaOrdem() const { return FColunaOrdem; }
    Qt::SortOrder Ordem() const { return FOrdem; }
    // Column -1: the select's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QVariant Chave(int linha) const { return FChaves.Chave(linha); }
    int LinhaDaChave(const QVariant &chave) const { return FChaves.Linha(chave); }
    // The row's value of any field of the select (invalid when absent).
    QVariant Valor(int linha, const QString &campo) const;
    QSqlRecord Registro(int linha) const;

    // The first row, in the list's order, whose field begins with the text
    // (or equals it, with campoInteiro), letter case ignored unless asked.
    // -1 when there is none. Only rows the filter lets through are searched.
    int Localizar(const QString &campo, const QString &texto, bool campoInteiro, bool diferenciarMaiusculas);

    // The text a cell shows for a value of a column.
    static QString Formatar(const TMVListaColuna &coluna, const QVariant &valor);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void CargaIniciada();
    void ProgressoCarga(int percentual);
    void CargaConcluida();
    void ErroCarga(const QString &mensagem);

private:
    struct TPagina
    {
        QList<QSqlRecord> Linhas;
        qint64 Uso = 0;
    };

    QSqlDatabase Conexao() const;
    QString SqlDerivada() const;
    QString CampoSql(const QString &campo) const;
    void FinalizarCarga();
    const TPagina *Pagina(int numero) const;
    void LerPagina(int numero) const;
    void Falha(const QString &mensagem) const;

    TMVListaConsulta FConsulta;
    QSqlDatabase FDb;
    TMVFiltro FFiltro;
    int FColunaOrdem = -1;
    Qt::SortOrder FOrdem = Qt::AscendingOrder;

    TMVListaChaves FChaves;
    int FTotalRegistros = 0;
    bool FCarregado = false;
    std::unique_ptr<TMVListaCarga> FCarga;
    QTimer FProgresso;

    mutable QHash<int, TPagina> FPaginas;
    mutable qint64 FUso = 0;
    mutable bool FFalhou = false;
};
