/*
 * Turns a class name into the form class registered for it, from a table that is filled on the
 * first lookup and only read after that.
 */
#include "TLumoScreens.h"

#include <cadastro/TfrmOperadoraView.h>
#include <cadastro/TfrmPlanoView.h>
#include <movimento/TfrmMovimentoView.h>
#include <cadastro/TfrmPrestadorView.h>
#include <cnes/TFrmCNESView.h>
#include <historico/TfrmRemessaView.h>

#include <QHash>

namespace {

// Register here each screen class a navigation node names, e.g.
//   {QStringLiteral("TfrmPrestadorView"), TMVFormClass::Of<TfrmPrestadorView>()},
QHash<QString, TMVFormClass> Registry()
{
    // The keys must match the requested name exactly, case included: both "TFrm" and "Tfrm" occur,
    // so "TfrmCNESView" would not find "TFrmCNESView".
    return {
        {QStringLiteral("TfrmOperadoraView"), TMVFormClass::Of<TfrmOperadoraView>()},
        {QStringLiteral("TfrmPlanoView"), TMVFormClass::Of<TfrmPlanoView>()},
        {QStringLiteral("TFrmMovimentoInclusaoView"), TMVFormClass::Of<TFrmMovimentoInclusaoView>()},
        {QStringLiteral("TfrmMovimentoAlteracaoView"), TMVFormClass::Of<TfrmMovimentoAlteracaoView>()},
        {QStringLiteral("TFrmMovimentoExclusaoView"), TMVFormClass::Of<TFrmMovimentoExclusaoView>()},
        {QStringLiteral("TFrmMovimentoVinculacaoView"), TMVFormClass::Of<TFrmMovimentoVinculacaoView>()},
        {QStringLiteral("TfrmPrestadorView"), TMVFormClass::Of<TfrmPrestadorView>()},
        {QStringLiteral("TFrmCNESView"), TMVFormClass::Of<TFrmCNESView>()},
        {QStringLiteral("TfrmRemessaView"), TMVFormClass::Of<TfrmRemessaView>()},
    };
}

} // namespace

TMVFormClass TLumoScreens::Find(const QString &className)
{
    // A local static is built once, on the first call, so later lookups do not build the table
    // again.
    static const QHash<QString, TMVFormClass> registry = Registry();
    // For an unregistered name, value() gives a default-constructed TMVFormClass.
    return registry.value(className);
}
