// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file that may not be what its name promises: whatever stands at the name (a FIFO, a
// device, a folder, a file of gigabytes), opening never waits and only a regular file of bounded
// size is read. Every file the game reads, shipped or saved, goes through here.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/file_descriptor.h"

namespace numbolo {

// Far above any shipped file (the largest are sheet pictures of a few megabytes).
inline constexpr std::size_t kMaxResourceBytes = 64u << 20;

enum class ReadOutcome { missing, unreadable, tooLarge, whole };

// Opens `file` for reading without waiting (a FIFO's open would wait for a writer). Invalid
// unless it is a regular file of at most `cap` bytes. Links are followed: an install may link
// its files to where the system keeps them.
FileDescriptor openRegularFile(const std::filesystem::path& file,
                               std::size_t cap = kMaxResourceBytes, ReadOutcome* outcome = nullptr);

// Reads a whole regular file of at most `cap` bytes into `bytes`.
ReadOutcome readRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& bytes);
// The whole file, or nothing when it is missing, not a regular file or larger than `cap`.
std::optional<std::string> readResourceFile(const std::filesystem::path& file,
                                            std::size_t cap = kMaxResourceBytes);

// The same checked file as an SDL stream for the decoders that read as they go (fonts, sounds);
// null when openRegularFile refuses it. The stream owns the file and closes it.
SDL_RWops* openResourceStream(const std::filesystem::path& file,
                              std::size_t cap = kMaxResourceBytes);

}  // namespace numbolo
