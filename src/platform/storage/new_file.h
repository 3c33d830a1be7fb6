// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, whatever stands at its names. The content goes to a
// temporary beside the target that is always a new regular file of our own: a stale one is
// removed first (a link is removed, never followed; a folder is left alone and the write fails),
// and it is created exclusively, so a FIFO, a link or a file of someone else's is never opened.
// Only a flushed temporary is renamed over the target; a rename replaces a link or a FIFO at the
// target by the file itself and fails on a folder, so nothing outside the folder changes and the
// old content stays when the new cannot be put in place.
#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/file_descriptor.h"

namespace numbolo {

class NewFile {
  public:
    // The temporary for `target`: "<target>.tmp".
    explicit NewFile(std::filesystem::path target);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();  // a temporary never put in place is removed

    // Open for writing; false when the temporary could not be made.
    bool ready() const { return fd_.valid(); }
    int fd() const { return fd_.get(); }
    bool write(const std::string& bytes);
    // Flushes the temporary to disk and renames it over the target; false leaves the target as
    // it was.
    bool commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    FileDescriptor fd_;
    bool failed_ = false;
};

// The whole of `bytes` in `target`, or the target as it was. Makes missing folders.
bool replaceFile(const std::filesystem::path& target, const std::string& bytes);

}  // namespace numbolo
