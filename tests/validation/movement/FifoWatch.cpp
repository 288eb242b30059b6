/*
 * Creates a named pipe and polls it from a background thread, setting FOpened once some reader has
 * it open.
 */
#include "XsdTestSupport.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoWatch::FifoWatch(const QString &path) : FPath(path.toLocal8Bit())
{
    EXPECT_EQ(::mkfifo(FPath.constData(), 0600), 0);
    FThread = std::thread([this] {
        while (!FStop) {
            // Without a reader, a non-blocking write-only open fails at once, so success proves
            // one.
            const int fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                FOpened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

FifoWatch::~FifoWatch()
{
    FStop = true;
    FThread.join();
}
