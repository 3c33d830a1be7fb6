// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace numbolo {

FileDescriptor openRegularFile(const std::filesystem::path& file, std::size_t cap,
                               ReadOutcome* outcome) {
    ReadOutcome ignored;
    ReadOutcome& result = outcome ? *outcome : ignored;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        // errno is read before any other call can change it. Only ENOENT counts as missing,
        // because DataStore feels free to write a new file in that case but never over an
        // unreadable one.
        result = errno == ENOENT ? ReadOutcome::missing : ReadOutcome::unreadable;
        return {};
    }
    struct stat info {};
    // Checking the open descriptor, not the name, means the file examined is the one that gets
    // read, even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result = ReadOutcome::unreadable;
        return {};
    }
    // A file of exactly `cap` bytes still passes.
    if (static_cast<std::uintmax_t>(info.st_size) > cap) {
        result = ReadOutcome::tooLarge;
        return {};
    }
    result = ReadOutcome::whole;
    return fd;
}

ReadOutcome readRegularFile(const std::filesystem::path& file, std::size_t cap,
                            std::string& bytes) {
    ReadOutcome outcome = ReadOutcome::unreadable;
    const FileDescriptor fd = openRegularFile(file, cap, &outcome);
    if (!fd.valid()) return outcome;
    // When the open is refused, `bytes` keeps its old content; after a later failure it may hold
    // part of the file. Only `whole` makes it usable.
    bytes.clear();
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadOutcome::unreadable;
        }
        if (n == 0) return ReadOutcome::whole;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block, so at most one buffer beyond the cap is ever held.
        if (bytes.size() > cap) return ReadOutcome::tooLarge;  // it grew while being read
    }
}

std::optional<std::string> readResourceFile(const std::filesystem::path& file, std::size_t cap) {
    std::string bytes;
    if (readRegularFile(file, cap, bytes) != ReadOutcome::whole) return std::nullopt;
    return bytes;
}

SDL_RWops* openResourceStream(const std::filesystem::path& file, std::size_t cap) {
    FileDescriptor fd = openRegularFile(file, cap);
    if (!fd.valid()) return nullptr;
    // Reads of a regular file never wait, so the descriptor may block from here on.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    FILE* stream = ::fdopen(fd.get(), "rb");
    // The descriptor is still owned by fd here, so returning closes it.
    if (stream == nullptr) return nullptr;
    // Released only once fdopen has succeeded; keeping it would close the same descriptor twice.
    fd.release();  // the stream owns it now
    // SDL_TRUE makes closing the SDL stream close the FILE too. When SDL gives no stream, nobody
    // has taken the FILE over, so it is closed here.
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (rw == nullptr) std::fclose(stream);
    return rw;
}

}  // namespace numbolo
