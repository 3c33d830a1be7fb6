// SPDX-License-Identifier: GPL-3.0-or-later
// An auto-saving JSON data store: a tree of tracked values that reports every assignment, and a
// store that writes the tree to one file a short while after it changed.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace numbolo {

// Told of every assignment to a tracked value bound to it.
class ChangeSink {
  public:
    virtual ~ChangeSink() = default;
    virtual void changed() = 0;
};

// A value whose every assignment, even of an equal value, is a change. Reading is not.
// A copy takes the value only; it is bound to no sink until bind() is called.
template <class T>
class Tracked {
  public:
    Tracked() = default;
    explicit Tracked(T value) : value_(std::move(value)) {}
    Tracked(const Tracked& other) : value_(other.value_) {}

    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(T value) {
        value_ = std::move(value);
        if (sink_ != nullptr) sink_->changed();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

    friend bool operator==(const Tracked& a, const T& b) { return a.value_ == b; }

    // Where changes are reported; nullptr reports nowhere.
    void bind(ChangeSink* sink) { sink_ = sink; }

  private:
    T value_{};
    ChangeSink* sink_ = nullptr;
};

// Keeps one JSON file up to date with a tree held by its owner.
// A change (re)starts a 1000 ms timer; the first change after a write also starts a 4000 ms timer
// that later changes leave alone. poll() writes when either is due. Writes are atomic.
class DataStore : public ChangeSink {
  public:
    using NowMs = std::function<double()>;  // milliseconds
    using Encoder = std::function<nlohmann::json()>;

    static constexpr double kQuietMs = 1000.0;
    static constexpr double kLatestMs = 4000.0;
    // The tree is a few kilobytes; anything larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kBackupsKept = 5;

    DataStore(std::filesystem::path file, NowMs nowMs);

    // The file's top-level JSON object, or nothing. A missing file gives nothing. A file that
    // cannot be read (no permission, an I/O error, not a regular file) gives nothing and is never
    // written over: the store then keeps its tree in memory only. A file that reads but is not a
    // JSON object, or is larger than kMaxFileBytes, is moved aside to a new backup first.
    std::optional<nlohmann::json> readFile();
    // Keeps the file as readFile() read it in a new backup, before a mended tree replaces it.
    // When no backup can be made the file is never written over.
    bool keepFileAsRead();

    // False when the file must not be written over; changes then stay in memory.
    bool writable() const { return writable_; }

    // Produces the whole tree to be written.
    void setEncoder(Encoder encoder) { encoder_ = std::move(encoder); }

    void changed() override;
    // Called once per frame: writes when a timer is due.
    void poll();
    // Writes at once if anything is unsaved (quit, app sent to the background). True when
    // nothing is left unsaved.
    bool flush();

    bool hasUnsavedChanges() const { return dirty_; }
    int writeCount() const { return writeCount_; }
    const std::filesystem::path& file() const { return file_; }
    // Backups are "<name>.bad.N", N rising; only the newest kBackupsKept are kept.
    std::filesystem::path backupFile(int number) const;
    std::optional<std::filesystem::path> newestBackup() const;

  private:
    void write();
    std::optional<std::filesystem::path> nextBackup() const;
    void dropOldBackups();

    std::filesystem::path file_;
    std::string bytesRead_;
    bool writable_ = true;
    NowMs nowMs_;
    Encoder encoder_;
    bool dirty_ = false;
    std::optional<double> quietDue_;
    std::optional<double> latestDue_;
    int writeCount_ = 0;
};

}  // namespace numbolo
