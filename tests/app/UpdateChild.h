#pragma once

#include <QByteArray>

// The second process of the update fault test: the test binary started
// again with Switch, an application folder and a number of files. It
// prints "comecou", replaces "f0000"… by their staged copies (the update's
// all-or-none replacement) and prints "terminou"; the test kills it in
// between.
namespace UpdateChild
{
inline const QByteArray Switch = "--update-child";
int Run(int argc, char **argv);
} // namespace UpdateChild
