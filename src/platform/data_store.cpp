/*
 * Loads one JSON object from a file and writes it back some time after it changes, so that a burst
 * of changes costs few writes. readFile hands out the parsed tree and moves a file it cannot use
 * aside to a numbered backup. After that, changed sets two deadlines, poll writes once either has
 * passed, and flush writes without waiting. New content reaches the disk through
 * replaceAtomically. When the file could not be read or kept aside, writable_ is cleared, and
 * write then leaves the file as it is.
 */
#include "platform/data_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace numbolo {

namespace {

namespace fs = std::filesystem;

// Owns the descriptor, so each early return of readRegularFile closes it. Copying is deleted
// because two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// readFile treats these differently: missing leaves the store writable, unreadable stops writing,
// and tooLarge is kept aside like text that does not parse.
enum class ReadOutcome { missing, unreadable, tooLarge, whole };

// Reads a regular file of at most `cap` bytes. Opening does not wait: a FIFO or a device in the
// file's place is refused before anything is read from it.
ReadOutcome readRegularFile(const fs::path& file, std::size_t cap, std::string& bytes) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Only ENOENT counts as missing. After any other error a file may well be there, and it must
    // not be overwritten.
    if (fd.get() < 0) return errno == ENOENT ? ReadOutcome::missing : ReadOutcome::unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadOutcome::unreadable;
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
        // Counted while reading, so a file that grows meanwhile is still bounded. Exactly cap
        // bytes are accepted, and the string passes cap by one buffer at most.
        if (bytes.size() > cap) return ReadOutcome::tooLarge;
    }
}

// The N of "<name>.bad.N", or nothing for any other name.
std::optional<int> backupNumber(const std::string& entry, const std::string& prefix) {
    // At least one digit and at most nine: 999999999 still fits an int, so the sum below cannot
    // overflow.
    if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 9) return std::nullopt;
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int number = 0;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        number = number * 10 + (entry[i] - '0');
    }
    return number;
}

// The numbers of the backups beside `file`, lowest first.
std::vector<int> backupNumbers(const fs::path& file) {
    std::vector<int> numbers;
    const std::string prefix = file.filename().string() + ".bad.";
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be listed; "." stands for the same
    // folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto n = backupNumber(it->path().filename().string(), prefix)) numbers.push_back(*n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A single write may take only part of the bytes, so the loop goes on from where the last one
// stopped, and repeats a call that a signal interrupted.
bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is a change to the folder, so the folder is flushed too. Failure is ignored, as the
// new file is already in place.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary file in the target's folder, flushed to disk, then renamed over the target, so the
// target always holds either the old or the new content in full.
bool replaceAtomically(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    fs::path temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The flush comes before the rename; otherwise, after a power cut, the target's name could
    // stand for content that never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even when writing has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace

DataStore::DataStore(std::filesystem::path file, NowMs nowMs)
    : file_(std::move(file)), nowMs_(std::move(nowMs)) {}

std::filesystem::path DataStore::backupFile(int number) const {
    fs::path backup = file_;
    backup += ".bad." + std::to_string(number);
    return backup;
}

// The numbers are sorted as integers, so ".bad.10" counts as newer than ".bad.9".
std::optional<std::filesystem::path> DataStore::newestBackup() const {
    const std::vector<int> numbers = backupNumbers(file_);
    if (numbers.empty()) return std::nullopt;
    return backupFile(numbers.back());
}

// A name above every backup there is, so that no backup is ever replaced.
std::optional<std::filesystem::path> DataStore::nextBackup() const {
    const std::vector<int> numbers = backupNumbers(file_);
    // Gaps are not filled: with backups 3 and 7 the next is 8, so a higher number is a later
    // backup.
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    std::error_code ec;
    // The name is checked again because a folder that cannot be listed looks like one without
    // backups. symlink_status does not follow links, so even a dangling link counts as taken.
    if (next > 999'999'999 ||
        fs::symlink_status(backupFile(next), ec).type() != fs::file_type::not_found) {
        return std::nullopt;
    }
    return backupFile(next);
}

void DataStore::dropOldBackups() {
    const std::vector<int> numbers = backupNumbers(file_);
    if (numbers.size() <= static_cast<std::size_t>(kBackupsKept)) return;
    std::error_code ec;
    // Deletes from the lowest number up: with five backups and three to keep, i takes 0 and 1.
    for (std::size_t i = 0; i + kBackupsKept < numbers.size(); ++i) {
        const fs::path old = backupFile(numbers[i]);
        if (fs::symlink_status(old, ec).type() == fs::file_type::regular) fs::remove(old, ec);
    }
}

std::optional<nlohmann::json> DataStore::readFile() {
    bytesRead_.clear();
    std::string bytes;
    switch (readRegularFile(file_, kMaxFileBytes, bytes)) {
        case ReadOutcome::missing:
            return std::nullopt;
        case ReadOutcome::unreadable:
            writable_ = false;
            return std::nullopt;
        case ReadOutcome::tooLarge:
            break;
        case ReadOutcome::whole: {
            // With exceptions turned off, bad text gives a discarded value, which is not an
            // object. Valid JSON of another kind, such as an array, is kept aside as well.
            nlohmann::json tree = nlohmann::json::parse(bytes, nullptr, false);
            if (tree.is_object()) {
                // The exact text is held for keepFileAsRead, which can then back it up byte for
                // byte.
                bytesRead_ = std::move(bytes);
                return tree;
            }
            break;
        }
    }
    // Kept aside whole before the defaults replace it.
    std::error_code ec;
    const std::optional<fs::path> backup = nextBackup();
    if (backup) fs::rename(file_, *backup, ec);
    // The unusable file is still in its place, so writing stops rather than replace the only copy.
    if (!backup || ec) {
        writable_ = false;
        return std::nullopt;
    }
    dropOldBackups();
    return std::nullopt;
}

bool DataStore::keepFileAsRead() {
    const std::optional<fs::path> backup = nextBackup();
    if (!backup || !replaceAtomically(*backup, bytesRead_)) {
        writable_ = false;
        return false;
    }
    dropOldBackups();
    return true;
}

// Each call pushes the quiet deadline back, but only the first since the last write attempt sets
// the latest one, so an unbroken run of changes still gets written.
void DataStore::changed() {
    const double now = nowMs_();
    dirty_ = true;
    quietDue_ = now + kQuietMs;
    if (!latestDue_) latestDue_ = now + kLatestMs;
}

void DataStore::poll() {
    if (!dirty_) return;
    const double now = nowMs_();
    const bool due = (quietDue_ && now >= *quietDue_) || (latestDue_ && now >= *latestDue_);
    if (due) write();
}

bool DataStore::flush() {
    if (dirty_) write();
    return !dirty_;
}

void DataStore::write() {
    quietDue_.reset();
    latestDue_.reset();
    // Both deadlines are gone but dirty_ stays set, so poll stays idle until the next change and
    // flush returns false.
    if (!writable_) return;  // the tree stays unsaved, in memory only
    bool ok = false;
    try {
        if (encoder_) {
            // The replace handler puts U+FFFD in place of invalid UTF-8, where dump would
            // otherwise throw and the whole save would fail.
            const std::string text =
                encoder_().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            ok = replaceAtomically(file_, text);
        }
    } catch (...) {
        ok = false;
    }
    if (ok) {
        dirty_ = false;
        ++writeCount_;
    } else {
        quietDue_ = nowMs_() + kQuietMs;  // the tree stays dirty; try again later
    }
}

}  // namespace numbolo
