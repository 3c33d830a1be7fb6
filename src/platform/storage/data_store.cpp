// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/storage/data_store.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/new_file.h"
#include "platform/storage/regular_file.h"

namespace numbolo {

namespace {

namespace fs = std::filesystem;

// The N of "<name>.bad.N", or nothing for any other name.
std::optional<int> backupNumber(const std::string& entry, const std::string& prefix) {
    // The suffix must have one to nine characters, so the number built below stays at or under
    // 999999999 and cannot overflow an int.
    if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 9) return std::nullopt;
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int number = 0;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        // With the prefix "a.json.bad.", the entry "a.json.bad.12" goes 0, 1, 12.
        number = number * 10 + (entry[i] - '0');
    }
    return number;
}

// The numbers of the backups beside `file`, lowest first.
std::vector<int> backupNumbers(const fs::path& file) {
    std::vector<int> numbers;
    const std::string prefix = file.filename().string() + ".bad.";
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder
    // stands in for it.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // The error_code forms make a missing or unlistable folder end the loop instead of throwing;
    // the numbers gathered so far are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto n = backupNumber(it->path().filename().string(), prefix)) numbers.push_back(*n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

DataStore::DataStore(std::filesystem::path file, NowMs nowMs)
    : file_(std::move(file)), nowMs_(std::move(nowMs)) {}

std::filesystem::path DataStore::backupFile(int number) const {
    fs::path backup = file_;
    backup += ".bad." + std::to_string(number);
    return backup;
}

std::optional<std::filesystem::path> DataStore::newestBackup() const {
    const std::vector<int> numbers = backupNumbers(file_);
    if (numbers.empty()) return std::nullopt;
    return backupFile(numbers.back());
}

// A name above every backup there is, so that no backup is ever replaced.
std::optional<std::filesystem::path> DataStore::nextBackup() const {
    const std::vector<int> numbers = backupNumbers(file_);
    // Counts on from the highest number and leaves gaps alone: with 3, 4 and 7 present the next is
    // 8. Reusing a gap would break the rule that the highest number is the newest.
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    std::error_code ec;
    // A ten-digit number would not be recognised by backupNumber() later. symlink_status does not
    // follow links, so even a dangling link counts as taken, and a status that cannot be had also
    // refuses the name.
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
    // Adding to i avoids an unsigned subtraction. With backups 2 to 8 there are seven, so i takes
    // 0 and 1, and 2 and 3 go.
    for (std::size_t i = 0; i + kBackupsKept < numbers.size(); ++i) {
        const fs::path old = backupFile(numbers[i]);
        // A folder or link that bears a backup's name is left in place, though its number still
        // counts.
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
            // Nothing turns writable_ on again, so this holds for the life of the store.
            writable_ = false;
            return std::nullopt;
        case ReadOutcome::tooLarge:
            break;
        case ReadOutcome::whole: {
            // With exceptions off, a syntax error gives a discarded value, which is not an object,
            // so broken JSON and valid JSON of another kind both end up in the backup path below.
            nlohmann::json tree = nlohmann::json::parse(bytes, nullptr, false);
            if (tree.is_object()) {
                // Kept only for a file that parsed as an object; keepFileAsRead() writes these
                // exact bytes, not a re-encoded tree.
                bytesRead_ = std::move(bytes);
                return tree;
            }
            break;
        }
    }
    // Kept aside whole before the defaults replace it.
    std::error_code ec;
    const std::optional<fs::path> backup = nextBackup();
    // A rename keeps the content untouched whatever its size. If it fails, the file is still at
    // its own name, and clearing writable_ keeps write() from replacing it.
    if (backup) fs::rename(file_, *backup, ec);
    if (!backup || ec) {
        writable_ = false;
        return std::nullopt;
    }
    dropOldBackups();
    return std::nullopt;
}

bool DataStore::keepFileAsRead() {
    const std::optional<fs::path> backup = nextBackup();
    // Here the backup is a copy, so the file itself stays in place until the next write().
    if (!backup || !replaceFile(*backup, bytesRead_)) {
        writable_ = false;
        return false;
    }
    dropOldBackups();
    return true;
}

void DataStore::changed() {
    const double now = nowMs_();
    dirty_ = true;
    quietDue_ = now + kQuietMs;
    // Without this limit steady changes would put off the write forever. Changes at 0, 900, 1800,
    // 2700 and 3600 ms move the quiet time to 4600, but the first poll() from 4000 on writes.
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
    // Both timers are cleared before the writable check, so poll() does not come back here every
    // frame for a store that may not write. dirty_ stays set, and flush() then returns false.
    quietDue_.reset();
    latestDue_.reset();
    if (!writable_) return;  // the tree stays unsaved, in memory only
    bool ok = false;
    try {
        if (encoder_) {
            // The replace handler turns invalid UTF-8 into the replacement character; the default
            // one would throw and the tree could not be saved.
            const std::string text =
                encoder_().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            ok = replaceFile(file_, text);
        }
    } catch (...) {
        ok = false;
    }
    if (ok) {
        dirty_ = false;
        ++writeCount_;
    } else {
        // Only the quiet timer is set, which spaces retries at least a second apart; the next
        // changed() starts the other one again.
        quietDue_ = nowMs_() + kQuietMs;  // the tree stays dirty; try again later
    }
}

}  // namespace numbolo
