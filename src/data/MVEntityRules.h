#pragma once

class TMVAlertList;
class TMVEntityModel;

// The business rules every entity gets from its field list, property by
// property in declaration order, for text properties:
// - required and empty (blanks only count as empty):
//     O campo "<label>" deve ser preenchido.
// - longer than the field's length (when it has one):
//     O tamanho máximo para o campo "<label>" deve ser <length> caracteres.
// The label is the field's ColumnLabel. Properties without a field in the
// list have no generated rule.
class MVEntityRules
{
public:
    static void Check(const TMVEntityModel &model, TMVAlertList &alerts);
};
