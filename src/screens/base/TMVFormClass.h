#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class TMVfrmForm;

// A "screen class": what a navigation node or a command opens. It names the
// class (windows shown with it are found again by that name) and knows how to
// create one. A default-constructed value is "no screen".
struct TMVFormClass
{
    QString ClassName;
    std::function<TMVfrmForm *(QWidget *parent)> Create;

    bool IsNull() const { return !Create; }

    template <class TForm>
    static TMVFormClass Of()
    {
        return TMVFormClass{QString::fromLatin1(TForm::staticMetaObject.className()),
                            [](QWidget *parent) -> TMVfrmForm * { return new TForm(parent); }};
    }
};
