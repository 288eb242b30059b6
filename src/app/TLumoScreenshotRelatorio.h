#pragma once

#include <QString>

#include <memory>

class QWidget;

// The report windows the screenshots may picture: the listing dialogs
// ("relatorio-planos", "relatorio-prestadores", "relatorio-movimento") and
// the preview of each listing of the open file ("visualizar-planos",
// "visualizar-prestadores", "visualizar-movimento").
class TLumoScreenshotRelatorio
{
public:
    static std::unique_ptr<QWidget> MakeWindow(const QString &name, QWidget *parent);
};
