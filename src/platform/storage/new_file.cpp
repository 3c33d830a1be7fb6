// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/storage/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace numbolo {

namespace {

void syncFolder(const std::filesystem::path& folder) {
    const FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

NewFile::NewFile(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code ec;
    if (const auto folder = target_.parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);
    temp_ = target_;
    temp_ += ".tmp";
    // unlink removes a file, FIFO or link in the way (never what a link points to) and refuses
    // a folder, which then makes the exclusive create fail.
    ::unlink(temp_.c_str());
    fd_ = FileDescriptor(
        ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
}

NewFile::~NewFile() {
    if (fd_.valid()) {
        fd_.close();
        ::unlink(temp_.c_str());  // ours: made exclusively and not yet renamed
    }
}

bool NewFile::write(const std::string& bytes) {
    if (!fd_.valid() || failed_) return false;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_.get(), data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::commit() {
    if (!fd_.valid() || failed_ || ::fsync(fd_.get()) != 0) return false;
    const bool closed = fd_.close();
    if (!closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return false;
    }
    syncFolder(target_.parent_path());
    return true;
}

bool replaceFile(const std::filesystem::path& target, const std::string& bytes) {
    NewFile file(target);
    return file.write(bytes) && file.commit();
}

}  // namespace numbolo
