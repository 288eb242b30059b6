#pragma once

#include <base/TMVfrmForm.h>

#include <remessa/TRemessa.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

// "Histórico de Remessas": every filing the operator generated, newest
// first (optionally of one competence), with its files, its movements and
// their result, and its status history. The buttons take a filing through
// its steps ("Marcar Enviada...", "Marcar Processada...", "Aceitar
// Pendentes", "Recusar Movimento..."), open its folder and apply it to the
// provider register after a preview. A refused step shows its message and
// changes nothing.
class TfrmRemessaView : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TfrmRemessaView(QWidget *parent = nullptr);

    void Recarregar(int remessaId = 0);
    int RemessaAtual() const;
    void SelecionarRemessa(int remessaId);

    QTableWidget *Remessas() const { return FRemessas; }
    QTableWidget *Arquivos() const { return FArquivos; }
    QTableWidget *Movimentos() const { return FMovimentos; }
    QTableWidget *Historico() const { return FHistorico; }
    QComboBox *Competencias() const { return FCompetencias; }
    QPushButton *Botao(const QString &texto) const;

    void MarcarEnviada();
    void MarcarProcessada();
    void AceitarPendentes();
    void AceitarMovimento();
    void RecusarMovimento();
    void Aplicar();
    void AbrirPasta();

private:
    void Carregar(int remessaId);
    QPushButton *NovoBotao(const QString &texto, void (TfrmRemessaView::*acao)());
    void MostrarDetalhe();
    void AtualizarBotoes();
    // Runs a step; a refusal is shown and the list read again.
    bool Executar(const std::function<void()> &passo);

    QString FOperadoraID;
    QList<TRemessaResumo> FLista;
    std::optional<TRemessaDetalhe> FDetalhe;
    QComboBox *FCompetencias = nullptr;
    QTableWidget *FRemessas = nullptr;
    QTabWidget *FAbas = nullptr;
    QTableWidget *FArquivos = nullptr;
    QTableWidget *FMovimentos = nullptr;
    QTableWidget *FHistorico = nullptr;
    QLabel *FResumo = nullptr;
    QList<QPushButton *> FBotoes;
};
