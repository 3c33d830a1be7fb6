// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace numbolo {

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Never follows a link and never waits on a FIFO; an existing lock file is opened as it is
    // and nothing is written into it.
    FileDescriptor fd(::open((folder / kFileName).c_str(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             0644));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {State::unavailable, {}};
    int rc;
    do {
        rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return {State::owned, std::move(fd)};
    return {errno == EWOULDBLOCK ? State::heldByAnother : State::unavailable, {}};
}

}  // namespace numbolo
