/*
 * Stores each code as the item data behind its visible text, so reading and choosing go by code,
 * whatever the label or position.
 */
#include "TMVComboCodigo.h"

TMVComboCodigo::TMVComboCodigo(QWidget *parent)
    : QComboBox(parent)
{
}

void TMVComboCodigo::AdicionarOpcao(const QString &texto, const QString &codigo)
{
    addItem(texto, codigo);
}

void TMVComboCodigo::SetPermiteVazio(bool value)
{
    // The blank entry is recognised by its empty code at index 0, so repeated calls never add a
    // second one.
    const bool tem = count() > 0 && itemData(0).toString().isEmpty();
    if (value && !tem)
        insertItem(0, QString(), QString());
    else if (!value && tem)
        removeItem(0);
}

QString TMVComboCodigo::Codigo() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void TMVComboCodigo::SetCodigo(const QString &codigo)
{
    // findData gives -1 for a code not in the list, and index -1 clears the choice.
    setCurrentIndex(findData(codigo.trimmed()));
}
