#pragma once

#include "TFrmImportaCadastro.h"

#include <plano/TImportaPlanoOpcoes.h>

// "Importar Planos": the operator's plans from a ";"-delimited file; a plan
// of the same type and code is updated, any other inserted. The file is
// remembered per operator. A file with a rejected line stores nothing and
// lists the lines.
class TFrmImportaPlano : public TFrmImportaCadastro
{
    Q_OBJECT

public:
    explicit TFrmImportaPlano(QWidget *parent = nullptr);

protected:
    std::optional<TMensagemArquivo> VerificarArquivo(const QString &arquivo) const override;
    bool Executar() override;

private:
    TImportaPlanoOpcoes FOpcoes;
};
