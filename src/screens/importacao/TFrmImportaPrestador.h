#pragma once

#include "TFrmImportaCadastro.h"

#include <prestador/TImportaPrestadorOpcoes.h>

// "Importar Prestadores ": the operator's provider network from a
// ";"-delimited file (provider lines and their plan links). The file and the
// header choice are remembered per operator. A file with errors stores
// nothing and lists them; warnings are listed too and the wizard stays open.
class TFrmImportaPrestador : public TFrmImportaCadastro
{
    Q_OBJECT

public:
    explicit TFrmImportaPrestador(QWidget *parent = nullptr);

protected:
    std::optional<TMensagemArquivo> VerificarArquivo(const QString &arquivo) const override;
    QString AvisoExclusao(bool naoExcluir) const override;
    bool Executar() override;

private:
    TImportaPrestadorOpcoes FOpcoes;
};
