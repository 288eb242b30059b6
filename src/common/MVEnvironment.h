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

    // Makes file names travel as UTF-8 whatever the locale the process was
    // started with (cron and services often give "C"). Qt always encodes file
    // names in UTF-8, but the database engine converts them from the
    // character type the environment names, and under "C" it refuses every
    // accented path. When the environment's character type is not UTF-8, it
    // becomes "C.UTF-8" for this process and the tools it starts; every other
    // category (messages, formats) keeps the value it had. Returns true when
    // something was changed. Call before the first database is opened, while
    // the process has a single thread.
    static bool EnsureUtf8FileNames();
};
