#pragma once

#include <QString>

// What the system needs to know about the machine it runs on.
class MVEnvironment
{
public:
    MVEnvironment() = delete;

    // Carriage return and line feed: every line break inside the messages of
    // this system is this pair.
    static QString NewLine();
    static QString NewLine(int count);

    // The executable's folder, with the trailing "/" when lastSlash is true.
    static QString GetAppDirectory(bool lastSlash);
    // "64-bit" or "32-bit": the word size this executable was built for.
    static QString GetTargetPlatform();
};
