// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game owns its data folder at a time: an advisory lock (flock) on a lock file
// in the folder, held for the whole run. The kernel lets go of it when the owner ends, however it
// ends, so a copy that was killed never keeps the next one out. The lock file is opened
// close-on-exec: a program the game starts (the photo chooser) does not hold it.
#pragma once

#include <filesystem>

#include "platform/storage/file_descriptor.h"

namespace numbolo {

class DataFolderLock {
  public:
    enum class State {
        owned,          // this copy owns the folder until the lock goes
        heldByAnother,  // another copy runs on this folder
        unavailable,    // no lock can be had here (a read-only folder, something odd at the
                        // lock file's name): the game runs without one
    };
    static constexpr const char* kFileName = "numbolo.lock";

    // Tries once, without waiting; makes the folder when it is not there yet.
    static DataFolderLock take(const std::filesystem::path& folder);

    State state() const { return state_; }
    bool heldByAnother() const { return state_ == State::heldByAnother; }

  private:
    DataFolderLock(State state, FileDescriptor fd) : state_(state), fd_(std::move(fd)) {}
    State state_;
    FileDescriptor fd_;
};

}  // namespace numbolo
