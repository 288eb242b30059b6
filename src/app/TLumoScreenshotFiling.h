#pragma once

#include <QString>

#include <memory>

class QWidget;

// The windows of the monthly filing that the screenshots may picture
// ("importar-movimento", "importar-movimento-opcoes",
// "importar-movimento-concluir", "importar-prestador", "importar-plano",
// "erros-importacao", "importar-movimento-erro", "visualizar-arquivo",
// "validar-movimento", "gerar-xml", "validar-xml", "cnes-conflito"), made on
// the open file; the lists show a few sample rows so that their columns
// can be seen. Nothing is written to the file.
class TLumoScreenshotFiling
{
public:
    static std::unique_ptr<QWidget> MakeWindow(const QString &name, QWidget *parent);
};
