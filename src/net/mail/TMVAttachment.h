#pragma once

#include <QString>

// An attachment: a file (FileName a path, Content empty) or bytes given as
// Base64 text (Content) under the name FileName.
struct TMVAttachment
{
    QString FileName;
    QString Content;
};
