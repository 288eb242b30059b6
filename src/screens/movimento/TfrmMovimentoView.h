#pragma once

#include <base/TMVFrmLista.h>
#include <lib/TTipoMovimento.h>

// "Movimento": the movements of one kind in the current competence, by
// name. "Novo" and "Editar" (Enter, double click) open the kind's editor and
// the list is read again when it stored the movement; "Excluir" asks and
// deletes the movement with its plan links; "Localizar" finds a movement by
// the beginning of its CNPJ/CPF, name or CNES. The status bar shows the
// current row "n de total".
class TfrmMovimentoView : public TMVFrmLista
{
    Q_OBJECT

public:
    TTipoMovimento Tipo() const { return FTipo; }

protected:
    TfrmMovimentoView(TTipoMovimento tipo, QWidget *parent);

    void Novo() override;
    void Editar() override;
    void Excluir() override;
    void Localizar() override;

private:
    void AbrirEditor(bool novo, int Movimento_ID);

    TTipoMovimento FTipo;
};

// The list of each kind, as the navigation opens them.
class TFrmMovimentoInclusaoView : public TfrmMovimentoView
{
    Q_OBJECT

public:
    explicit TFrmMovimentoInclusaoView(QWidget *parent = nullptr)
        : TfrmMovimentoView(TTipoMovimento::mvInclusao, parent)
    {
    }
};

class TfrmMovimentoAlteracaoView : public TfrmMovimentoView
{
    Q_OBJECT

public:
    explicit TfrmMovimentoAlteracaoView(QWidget *parent = nullptr)
        : TfrmMovimentoView(TTipoMovimento::mvAlteracao, parent)
    {
    }
};

class TFrmMovimentoExclusaoView : public TfrmMovimentoView
{
    Q_OBJECT

public:
    explicit TFrmMovimentoExclusaoView(QWidget *parent = nullptr)
        : TfrmMovimentoView(TTipoMovimento::mvExclusao, parent)
    {
    }
};

class TFrmMovimentoVinculacaoView : public TfrmMovimentoView
{
    Q_OBJECT

public:
    explicit TFrmMovimentoVinculacaoView(QWidget *parent = nullptr)
        : TfrmMovimentoView(TTipoMovimento::mvVinculacao, parent)
    {
    }
};
