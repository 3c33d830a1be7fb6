// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/photo_picker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <future>
#include <vector>

#include "platform/app.h"
#include "platform/desktop/dialog_above.h"
#include "platform/desktop/photo_crop.h"

extern char** environ;

namespace numbolo {

namespace {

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
        if (v && *v) return true;
    }
    return false;
}

}  // namespace

std::optional<PickedPhoto> acceptPhoto(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) return std::nullopt;
    const std::optional<ImageFile> image = readImageFile(absolute);
    if (!image) return std::nullopt;
    const ImageHeader& h = image->header;
    const bool turned = h.orientation >= 5;  // shown upright, width and height swap
    return PickedPhoto{absolute, int(turned ? h.height : h.width),
                       int(turned ? h.width : h.height)};
}

// A running chooser: its process, the read end of its stdout and what it has written so far.
struct PhotoPicker::Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    PhotoCallback callback;
    Subscription listener;
    bool done = false;
    bool held = false;  // its window is kept above the game's

    ~Child() { stop(); }
    // Asks the chooser to end, and ends it when it has not done so within half a second.
    void stop() {
        if (out >= 0) close(out), out = -1;
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) != 0) return void(pid = -1);
            usleep(10'000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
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
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            break;
        }
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;  // closed its output but still running
        pid = -1;
        close(out), out = -1;
        if (r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
        return true;
    }
};

PhotoPicker::PhotoPicker(App& app) : app_(app) {}

// A photo being cropped on a worker thread, and who waits for it.
struct PhotoPicker::Job {
    std::future<SurfacePtr> result;  // its destructor waits for the worker
    std::function<void(SurfacePtr)> done;
    Subscription listener;
};

PhotoPicker::~PhotoPicker() = default;

bool PhotoPicker::preparing() const {
    return job_ != nullptr;
}

void PhotoPicker::preparePhoto(const PickedPhoto& photo, int width, int height,
                               std::function<void(SurfacePtr)> done) {
    if (!done) return;
    if (job_) {
        app_.post([done] { done(nullptr); });
        return;
    }
    job_ = std::make_unique<Job>();
    job_->done = std::move(done);
    job_->result = std::async(std::launch::async, [file = photo.file, width, height] {
        return cropPhoto(file, width, height);
    });
    job_->listener = app_.events.listenFrame([this](double) {
        if (!job_) return;
        if (!waitForJobs_ &&
            job_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        std::unique_ptr<Job> job = std::move(job_);
        job->listener.reset();
        job->done(job->result.get());
    });
}

bool PhotoPicker::canPickPhotos() const {
    return fake_ || (hasDisplay() && findOnPath("zenity"));
}

bool PhotoPicker::picking() const {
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
    if (!zenity || !hasDisplay() || pipe2(pipeFds, O_CLOEXEC) != 0) {
        app_.post([callback] { callback(std::nullopt); });
        return;
    }
    // The chooser speaks the desktop's language, and so does its filter.
    const std::string pictures = app_.device.language == "de" ? "Bilder" : "Pictures";
    std::vector<std::string> args = {
        zenity->string(), "--file-selection", "--title=Numbolo",
        "--file-filter=" + pictures + " | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG *.bmp *.BMP"};
    // Held above the game's window, so a click on the game cannot bury it.
    if (const unsigned long window = x11WindowId(app_.window())) {
        args.push_back("--modal");
        args.push_back("--attach=" + std::to_string(window));
    }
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
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        app_.post([callback] { callback(std::nullopt); });
        return;
    }
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);

    if (child_) child_->listener.reset();
    auto child = std::make_shared<Child>();
    child->pid = pid, child->out = pipeFds[0], child->callback = std::move(callback);
    std::weak_ptr<Child> weak = child;
    child->listener = app_.events.listenFrame([this, weak](double) {
        auto c = weak.lock();
        if (!c || c->done) return;
        if (!c->poll()) {
            // Once its window is up, the chooser is tied to the game's (a few tries a second).
            if (!c->held && app_.window() && app_.frameCount() % 6 == 0)
                c->held = holdDialogAbove(app_.window(), c->pid);
            return;
        }
        c->done = true;
        c->listener.reset();
        std::string path = c->text;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        PhotoCallback fn = std::move(c->callback);
        fn(path.empty() ? std::nullopt : acceptPhoto(path));
    });
    child_ = std::move(child);
}

}  // namespace numbolo
