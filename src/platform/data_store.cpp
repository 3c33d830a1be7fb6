#include "platform/data_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace numbolo {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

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
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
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

std::filesystem::path DataStore::backupFile() const {
    fs::path bad = file_;
    bad += ".bad";
    return bad;
}

std::optional<nlohmann::json> DataStore::readFile() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return std::nullopt;
    if (auto text = readWhole(file_)) {
        nlohmann::json tree = nlohmann::json::parse(*text, nullptr, false);
        if (tree.is_object()) return tree;
    }
    // Kept aside before the defaults replace it; a folder in its place is left alone.
    if (fs::is_regular_file(file_, ec)) fs::rename(file_, backupFile(), ec);
    return std::nullopt;
}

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
    bool ok = false;
    try {
        if (encoder_) {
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
