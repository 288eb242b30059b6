#pragma once

#include <base/TMVFormClass.h>

#include <QString>

// The screens the navigation nodes open, found by class name. A name not
// (yet) registered gives "no screen", and the node shows the start page.
class TLumoScreens
{
public:
    static TMVFormClass Find(const QString &className);
};
