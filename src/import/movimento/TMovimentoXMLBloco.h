#pragma once

#include "TMovimentoXMLPlano.h"
#include "movimento/Tmovimento.h"

#include <QList>
#include <QString>
#include <QStringList>

// The movement being read from one provider block of an RPS file
// (inclusaoPrestador, alteracaoPrestador, exclusaoPrestador or
// vinculacaoPrestadorRede) and the plans the block names.
//
// Values are given by element name (compared trimmed, letter case ignored)
// together with the names of the open elements around it, and converted to
// the movement's fields: identifiers and codes cut to their column sizes,
// the municipality completed with its check digit, dates read as
// day/month/year. A value that does not convert (a municipality that is not
// a number, an impossible date) raises EMVException.
//
// In an alteration the provider is identified under "identificacao" and the
// new data come under "alterarDados". When the new data carry a key (CNPJ/CPF,
// CNES or municipality with text), the alteration changes the provider's key:
// the identification becomes the current key (AlteraChaveAtual "S" and the
// ...Atual fields) and the new key takes its place. Otherwise AlteraChaveAtual
// is "N".
class TMovimentoXMLBloco
{
public:
    // The kind ("I", "A", "E", "V") of a block element; empty for any other name.
    static QString TipoDoElemento(const QString &nome);

    void Iniciar(const QString &tipoMovimento, int linha);
    void Limpar();
    bool Ativo() const { return !FTipo.isEmpty(); }
    QString Tipo() const { return FTipo; }
    int Linha() const { return FLinha; }

    // abertos: names of the open elements, outermost first, lower case.
    void AplicarValor(const QString &nome, const QString &valor, const QStringList &abertos);

    // Completes the record at the end of the block: the remembered GRU number
    // and exemption of the file (not for exclusions, whose files carry none)
    // and the alteration's key.
    void Concluir(const QString &nossoNumero, const QString &isencaoOnus);

    Tmovimento &Movimento() { return FMovimento; }
    const Tmovimento &Movimento() const { return FMovimento; }
    const QList<TMovimentoXMLPlano> &Planos() const { return FPlanos; }

    // razaoSocial: the first 60 characters, then the entity texts a file
    // escaped twice ("&amp;amp;" arrives as "&amp;") replaced once.
    static QString RazaoSocial(const QString &valor);
    // The six-digit IBGE code of the file completed with its check digit.
    static int Municipio(const QString &valor);
    // dd/MM/yyyy.
    static QDate Data(const QString &valor);

private:
    bool AplicarIdentificacao(const QString &campo, const QString &valor, bool dadosNovos);
    void AplicarDados(const QString &campo, const QString &valor);
    void ResolverChaveAlteracao();

    QString FTipo;
    int FLinha = 0;
    Tmovimento FMovimento;
    QList<TMovimentoXMLPlano> FPlanos;

    // The key given under "alterarDados" of an alteration.
    struct TChave {
        bool Informada = false;
        QString CNPJCPF;
        QString CNES;
        int Municipio_ID = 0;
        bool TemCNPJCPF = false;
        bool TemCNES = false;
        bool TemMunicipio = false;
    } FChaveNova;
};
