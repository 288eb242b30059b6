#pragma once

#include "IObserver.h"
#include "TSubject.h"

#include <QString>
#include <QStringList>

// Follows an engine and asks it to stop at the first notification whose
// progress text is the one given (any text when empty).
class TCancelaObserver : public IObserver
{
public:
    explicit TCancelaObserver(const QString &texto = QString())
        : FTexto(texto)
    {
    }

    void Update(const TSubject &subject) override
    {
        FTextos.append(subject.SubjectInfo().VarText);
        if (FTexto.isEmpty() || subject.SubjectInfo().VarText == FTexto)
            FCancelar = true;
    }
    bool UserCanceled() const override { return FCancelar; }
    const QStringList &Textos() const { return FTextos; }

private:
    QString FTexto;
    bool FCancelar = false;
    QStringList FTextos;
};
