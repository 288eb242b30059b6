/*
 * Builds a list's filter out of editable lines, each holding a field, a comparison and a value.
 * FLinhas is the single record of those lines: AdicionarLinha and RemoverLinha change it and then
 * call Reorganizar, which lays the widgets out again from it. Nothing is written back to the
 * filter passed in; Filtro() reads the widgets and builds a new one when asked. The field names
 * and operators travel as item data of the combo boxes, so the captions can change without
 * affecting the result.
 */
#include "TMVFrmFiltro.h"

#include "MVIcons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TMVFrmFiltro::TMVFrmFiltro(const QList<TMVListaColuna> &colunas, const TMVFiltro &filtro, const QString &campoInicial,
                           QWidget *parent)
    : TMVfrmDialog(parent), FColunas(colunas), FCampoInicial(campoInicial)
{
    setWindowTitle(QStringLiteral("Filtrar"));
    setObjectName(QStringLiteral("xTMVFrmFiltro"));

    auto *juncao = new QHBoxLayout;
    juncao->addWidget(new QLabel(QStringLiteral("Mostrar as linhas que atendem a"), this));
    FRbE = new QRadioButton(QStringLiteral("&todas as condições (E)"), this);
    FRbOu = new QRadioButton(QStringLiteral("&qualquer condição (OU)"), this);
    FRbE->setChecked(!filtro.UsarOu());
    FRbOu->setChecked(filtro.UsarOu());
    juncao->addWidget(FRbE);
    juncao->addWidget(FRbOu);
    juncao->addStretch(1);
    ClientLayout()->addLayout(juncao);

    auto *grade = new QWidget(this);
    FGrade = new QGridLayout(grade);
    FGrade->setContentsMargins(0, 6, 0, 6);
    // Only the value column takes up spare width; the combo boxes keep their natural size.
    FGrade->setColumnStretch(2, 1);
    ClientLayout()->addWidget(grade);

    auto *botoes = new QHBoxLayout;
    auto *adicionar = new QPushButton(MVIcons::Icon(QStringLiteral("novo")), QStringLiteral("&Adicionar condição"), this);
    adicionar->setObjectName(QStringLiteral("btnAdicionar"));
    auto *limpar = new QPushButton(QStringLiteral("&Limpar"), this);
    limpar->setObjectName(QStringLiteral("btnLimpar"));
    botoes->addWidget(adicionar);
    botoes->addWidget(limpar);
    botoes->addStretch(1);
    ClientLayout()->addLayout(botoes);
    ClientLayout()->addStretch(1);
    connect(adicionar, &QPushButton::clicked, this, [this] {
        AdicionarLinha();
        // AdicionarLinha appends, so last() is the line just created.
        FLinhas.last().Campo->setFocus();
    });
    connect(limpar, &QPushButton::clicked, this, &TMVFrmFiltro::Limpar);

    for (const TMVFiltro::TCondicao &c : filtro.Condicoes())
        AdicionarLinha(c.Campo, c.Operador, c.Valor);
    // An empty filter still opens with one line to fill in. This also guarantees that
    // FLinhas.first() below has something to return.
    if (FLinhas.isEmpty())
        AdicionarLinha(FCampoInicial);
    setMinimumWidth(620);
    FLinhas.first().Valor->setFocus();
}

void TMVFrmFiltro::AdicionarLinha(const QString &campo, TMVFiltro::TOperador operador, const QString &valor)
{
    TLinha linha;
    linha.Campo = new QComboBox(this);
    // Hidden columns are not offered. A "|" in a title marks a header line break, which a combo
    // box cannot show, so "Valor|Total" is listed as "Valor Total"; the field name goes along as
    // item data for Filtro() to read.
    for (const TMVListaColuna &c : FColunas)
        if (c.Visivel)
            linha.Campo->addItem(QString(c.Titulo).replace(QLatin1Char('|'), QLatin1Char(' ')), c.Campo);
    // MatchFixedString compares without regard to case, so "NOME" finds "Nome". An empty or
    // unlisted field gives -1 and falls back to the first entry.
    const int indice = linha.Campo->findData(campo, Qt::UserRole, Qt::MatchFixedString);
    linha.Campo->setCurrentIndex(indice >= 0 ? indice : 0);
    linha.Operador = new QComboBox(this);
    for (TMVFiltro::TOperador op : TMVFiltro::Operadores())
        linha.Operador->addItem(TMVFiltro::NomeOperador(op), static_cast<int>(op));
    linha.Operador->setCurrentIndex(linha.Operador->findData(static_cast<int>(operador)));
    linha.Valor = new QLineEdit(valor, this);
    linha.Valor->setEnabled(TMVFiltro::UsaValor(operador));
    linha.Remover = new QToolButton(this);
    linha.Remover->setIcon(MVIcons::Icon(QStringLiteral("fechar")));
    linha.Remover->setToolTip(QStringLiteral("Remover a condição"));
    linha.Remover->setFocusPolicy(Qt::NoFocus);
    // The lambdas capture the widget pointers, not `linha`, which is a local that ends with this
    // method.
    QLineEdit *valorEdit = linha.Valor;
    QComboBox *operadorBox = linha.Operador;
    // Connected after the initial operator is selected, so the value box's first enabled state
    // comes from the setEnabled call above; this handler only follows later changes.
    connect(linha.Operador, &QComboBox::currentIndexChanged, this, [valorEdit, operadorBox] {
        valorEdit->setEnabled(
            TMVFiltro::UsaValor(static_cast<TMVFiltro::TOperador>(operadorBox->currentData().toInt())));
    });
    QToolButton *remover = linha.Remover;
    connect(linha.Remover, &QToolButton::clicked, this, [this, remover] {
        for (int i = 0; i < FLinhas.size(); ++i)
            if (FLinhas.at(i).Remover == remover) {
                RemoverLinha(i);
                return;
            }
    });
    FLinhas.append(linha);
    Reorganizar();
}

void TMVFrmFiltro::RemoverLinha(int linha)
{
    if (linha < 0 || linha >= FLinhas.size())
        return;
    const TLinha removida = FLinhas.takeAt(linha);
    for (QWidget *w : {static_cast<QWidget *>(removida.Campo), static_cast<QWidget *>(removida.Operador),
                       static_cast<QWidget *>(removida.Valor), static_cast<QWidget *>(removida.Remover)}) {
        FGrade->removeWidget(w);
        // The removal may be running inside the clicked signal of this very button, so the widgets
        // must outlive the handler; deleteLater destroys them once control is back in the event
        // loop.
        w->deleteLater();
    }
    Reorganizar();
}

// Removes the first line until none is left. Unlike the constructor it adds no blank line, so
// Filtro() then returns a filter without conditions.
void TMVFrmFiltro::Limpar()
{
    while (!FLinhas.isEmpty())
        RemoverLinha(0);
}

void TMVFrmFiltro::Reorganizar()
{
    // The lines in their order, so that Tab walks them from top to bottom.
    QWidget *anterior = FRbOu;
    for (int i = 0; i < FLinhas.size(); ++i) {
        const TLinha &l = FLinhas.at(i);
        // Adding a widget that is already in the grid moves it to the new cell, so the lines below
        // a removed one close the gap.
        FGrade->addWidget(l.Campo, i, 0);
        FGrade->addWidget(l.Operador, i, 1);
        FGrade->addWidget(l.Valor, i, 2);
        FGrade->addWidget(l.Remover, i, 3);
        setTabOrder(anterior, l.Campo);
        setTabOrder(l.Campo, l.Operador);
        setTabOrder(l.Operador, l.Valor);
        // The chain goes on from the value box, since the remove button takes no focus and is no
        // Tab stop.
        anterior = l.Valor;
    }
}

TMVFiltro TMVFrmFiltro::Filtro() const
{
    TMVFiltro filtro;
    filtro.SetUsarOu(FRbOu->isChecked());
    for (const TLinha &l : FLinhas) {
        const auto operador = static_cast<TMVFiltro::TOperador>(l.Operador->currentData().toInt());
        const QString valor = l.Valor->text();
        // A line with nothing typed where a value is expected says nothing.
        if (TMVFiltro::UsaValor(operador) && valor.trimmed().isEmpty())
            continue;
        // The value goes in exactly as typed; trimming above only decides whether it is blank. An
        // operator that takes no value gets an empty string, even if its disabled box still holds
        // text from an earlier choice.
        filtro.Adicionar(l.Campo->currentData().toString(), operador,
                         TMVFiltro::UsaValor(operador) ? valor : QString());
    }
    return filtro;
}
