/*
 * Lets the user pick a picture through an external file chooser and checks the chosen file before
 * it is handed on. pickPhoto starts the chooser as a child process with its stdout on a pipe, and
 * a frame listener reads that pipe without blocking until the process has ended. The path it
 * printed then goes through acceptPhoto, which tests size on disk, header and decoded dimensions
 * in that order. A refused, cancelled or failed pick reaches the callback as nullopt, and no
 * answer is given inside pickPhoto itself.
 */
#include "platform/photo_picker.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/app.h"

extern char** environ;

namespace numbolo {

namespace {

// Splits PATH at the colons and returns the first regular file that may be executed. Empty entries
// are skipped: "/usr/bin::/bin" tries /usr/bin, then /bin.
std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / program;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) &&
                access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool hasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as no display.
        if (v && *v) return true;
    }
    return false;
}

// The pixel size from the header of a PNG or JPEG, so a huge picture is refused before it is
// decoded; none for other formats (they are checked after decoding).
std::optional<std::pair<uint32_t, uint32_t>> headerSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A file shorter than 24 bytes gives no size here and is left to the decoder.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    auto be32 = [](const unsigned char* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    // The 8-byte signature, the 4-byte chunk length and the "IHDR" tag come first, so width starts
    // at byte 16 and height at byte 20, both big-endian.
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return std::pair{be32(&head[16]), be32(&head[20])};
    if (head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
    // JPEG: walk the segments to the first start-of-frame.
    in.clear();
    // Goes back to just after the two-byte start marker, since the read above has already passed
    // the first segments.
    in.seekg(2);
    for (int guard = 0; guard < 10000 && in; ++guard) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();
        // These markers stand alone with no length field; reading one would take the next marker's
        // bytes for a length.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        std::array<unsigned char, 2> lenBytes{};
        if (!in.read(reinterpret_cast<char*>(lenBytes.data()), 2)) return std::nullopt;
        const int len = lenBytes[0] << 8 | lenBytes[1];
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie within the start-of-frame range but don't begin a frame, so they are
        // skipped like other segments.
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            std::array<unsigned char, 5> f{};
            if (!in.read(reinterpret_cast<char*>(f.data()), 5)) return std::nullopt;
            // f[0] is the sample precision, then height comes before width: 08 04 38 07 80 gives
            // 1920 by 1080.
            return std::pair{uint32_t(f[3] << 8 | f[4]), uint32_t(f[1] << 8 | f[2])};
        }
        // The length counts its own two bytes, which are already read: a length of 16 leaves 14 to
        // skip.
        in.seekg(len - 2, std::ios::cur);
    }
    return std::nullopt;
}

// The 64-bit parameters keep the product of two 32-bit header sizes from overflowing. A zero side
// is refused too.
bool tooManyPixels(uint64_t w, uint64_t h) {
    return w == 0 || h == 0 || w * h > kMaxPhotoPixels;
}

}  // namespace

std::optional<PickedPhoto> acceptPhoto(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) return std::nullopt;
    const auto bytes = std::filesystem::file_size(absolute, ec);
    if (ec || bytes == 0 || bytes > kMaxPhotoBytes) return std::nullopt;
    if (auto size = headerSize(absolute); size && tooManyPixels(size->first, size->second))
        return std::nullopt;
    // The full decode proves that the picture can be loaded and gives the size for formats
    // headerSize doesn't know.
    SDL_Surface* s = IMG_Load(absolute.c_str());
    if (!s) return std::nullopt;
    PickedPhoto photo{absolute, s->w, s->h};
    SDL_FreeSurface(s);
    if (tooManyPixels(uint64_t(photo.width), uint64_t(photo.height))) return std::nullopt;
    return photo;
}

// A running chooser: its process, the read end of its stdout and what it has written so far.
struct PhotoPicker::Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    PhotoCallback callback;
    ListenerId listener = 0;
    bool done = false;

    ~Child() { stop(); }
    void stop() {
        if (out >= 0) close(out), out = -1;
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaps the process after the signal, so no zombie is left behind.
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // Reads what is there; true once the chooser has ended.
    bool poll() {
        std::array<char, 4096> buf{};
        for (;;) {
            const ssize_t n = read(out, buf.data(), buf.size());
            if (n > 0) {
                text.append(buf.data(), size_t(n));
                if (text.size() > 64 * 1024) text.clear();  // no path is that long
                continue;
            }
            if (n == 0) break;  // end of stream
            if (errno == EINTR) continue;
            // Nothing to read yet; the next frame tries again.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            break;
        }
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;  // closed its output but still running
        // The process is reaped, so its id may be reused; clearing it keeps stop() from signalling
        // a stranger.
        pid = -1;
        close(out), out = -1;
        // A chooser that failed or was cancelled exits non-zero, and the empty text then becomes
        // nullopt for the callback.
        if (r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
        return true;
    }
};

PhotoPicker::PhotoPicker(App& app) : app_(app) {}

PhotoPicker::~PhotoPicker() {
    // The listener holds a plain pointer to this picker, so it must go before the picker does.
    if (child_) app_.events.removeFrameListener(child_->listener);
}

bool PhotoPicker::canPickPhotos() const {
    return fake_ || (hasDisplay() && findOnPath("zenity"));
}

bool PhotoPicker::picking() const {
    // A finished child stays in child_ until the next pick, so its presence alone doesn't mean a
    // chooser is open.
    return child_ && !child_->done;
}

void PhotoPicker::pickPhoto(PhotoCallback callback) {
    if (!callback) return;
    if (picking()) {
        app_.post([callback] { callback(std::nullopt); });
        return;
    }
    if (fake_) {
        // Answered through the loop like the real chooser, never inside this call.
        app_.post([fake = fake_, callback] {
            auto file = fake();
            callback(file ? acceptPhoto(*file) : std::nullopt);
        });
        return;
    }
    const auto zenity = findOnPath("zenity");
    int pipeFds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the started program; the dup2 copy on its
    // stdout doesn't inherit the flag.
    if (!zenity || !hasDisplay() || pipe2(pipeFds, O_CLOEXEC) != 0) {
        app_.post([callback] { callback(std::nullopt); });
        return;
    }
    std::vector<std::string> args = {
        zenity->string(), "--file-selection", "--title=Numbolo",
        "--file-filter=Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG *.bmp *.gif *.webp"};
    // These pointers refer into args, which must stay unchanged until the spawn. No shell is
    // involved, so the filter with its spaces and bar arrives as one argument.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, zenity->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, the reader would never see the end of the stream.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        app_.post([callback] { callback(std::nullopt); });
        return;
    }
    // Without this, read() in poll() would stall the frame until the chooser wrote something.
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);

    if (child_) app_.events.removeFrameListener(child_->listener);
    auto child = std::make_shared<Child>();
    child->pid = pid, child->out = pipeFds[0], child->callback = std::move(callback);
    // A weak pointer lets the Child, and with it the process, end when the picker drops it; a
    // shared one in the listener would keep it alive.
    std::weak_ptr<Child> weak = child;
    child->listener = app_.events.addFrameListener([this, weak](double) {
        auto c = weak.lock();
        if (!c || c->done || !c->poll()) return;
        // Set before the callback runs, so that the callback can start another pick; the local c
        // keeps this Child alive if child_ is replaced meanwhile.
        c->done = true;
        app_.events.removeFrameListener(c->listener);
        std::string path = c->text;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        PhotoCallback fn = std::move(c->callback);
        fn(path.empty() ? std::nullopt : acceptPhoto(path));
    });
    child_ = std::move(child);
}

}  // namespace numbolo
