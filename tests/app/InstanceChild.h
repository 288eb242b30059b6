#pragma once

#include <QByteArray>

// The second process of the single-instance tests: the test binary started
// again with Switch, a folder and a mode.
//   reload: exits 0 when no other instance holds the folder, 10 when one
//           does and came to the front when asked, 11 when it could not be reached;
//           an optional fifth argument is a file the running one is asked to open.
//   hold:   takes the folder, prints "ready", prints "raised" for every
//           request of a later instance, and ends when its input closes.
namespace InstanceChild {
inline const QByteArray Switch = "--instance-child";
int Run(int argc, char **argv);
} // namespace InstanceChild
