#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// One line of the national establishment extract split into its fields.
// Every field stands in double quotes ("" inside one is a quote) and fields
// are separated by ";". Unquoted fields are taken as they are, so that a hand-
// edited file still reads; a quote that opens and never closes, or text after
// a closing quote, makes the line unreadable.
//
// The fields are views into the line (nothing is copied per field); the line
// given to Separar must outlive them.
class TCNESExtratoLinha
{
public:
    // False, with the reason in erro, when the quotes are broken.
    bool Separar(const QString &linha, QString &erro);

    int Quantidade() const { return static_cast<int>(FCampos.size()); }
    // The field's text with its quotes removed and "" read as one quote.
    QString Texto(int indice) const;
    // The field as it stands in the line, without its quotes; "" stays doubled.
    QStringView Bruto(int indice) const { return FCampos[static_cast<size_t>(indice)].Valor; }

private:
    struct TCampo {
        QStringView Valor;
        bool AspasDobradas = false;
    };

    std::vector<TCampo> FCampos;
};
