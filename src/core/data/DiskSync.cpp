/*
 * Opens a path and calls fsync on it, pushing a file's bytes or a folder's entries to disk on
 * POSIX systems. On Windows every call returns false without syncing.
 */
#include "DiskSync.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace DiskSync {

namespace {

bool syncPath(const QString& path, int flags)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(flags);
    return false;
#else
    // O_CLOEXEC keeps the descriptor out of child processes, and the descriptor is closed whether
    // or not fsync succeeded.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

}

bool available()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

bool folder(const QString& path)
{
#ifdef Q_OS_WIN
    return syncPath(path, 0);
#else
    // O_DIRECTORY makes the open fail unless the path is a folder.
    return syncPath(path, O_RDONLY | O_DIRECTORY);
#endif
}

bool file(const QString& path)
{
#ifdef Q_OS_WIN
    return syncPath(path, 0);
#else
    return syncPath(path, O_RDONLY);
#endif
}

}
