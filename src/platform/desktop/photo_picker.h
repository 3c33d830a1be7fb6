// SPDX-License-Identifier: GPL-3.0-or-later
// Picking a picture for a player: on a desktop the file chooser of the desktop (zenity), run as
// a child process with an argument array (never a shell) and watched from the frame loop, so the
// game keeps running while it is open. A picked file is accepted only when it is a regular file
// of at most 50 MB holding a whole PNG, JPEG or BMP of at most 40 megapixels by its header;
// anything else counts as no photo. Nothing is decoded until the photo is prepared.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/draw/image_header.h"

namespace numbolo {

class App;

struct PickedPhoto {
    std::filesystem::path file;  // absolute: makeImage draws it as it stands
    int width = 0, height = 0;   // pixels
};

// The answer of the picker: none when the child cancelled or the picture was refused.
using PhotoCallback = std::function<void(std::optional<PickedPhoto>)>;
// Stands in for the file chooser (tests): returns the chosen file, or none for a cancel.
using FakeChooser = std::function<std::optional<std::filesystem::path>()>;

// Checks a picture file by its header (its size is the upright one); none when it is refused.
std::optional<PickedPhoto> acceptPhoto(const std::filesystem::path& file);

class PhotoPicker {
  public:
    explicit PhotoPicker(App& app);
    ~PhotoPicker();  // a chooser still open is closed
    PhotoPicker(const PhotoPicker&) = delete;
    PhotoPicker& operator=(const PhotoPicker&) = delete;

    // True with a fake, or when zenity is on the PATH and a display is there to show it on.
    bool canPickPhotos() const;
    // Opens the chooser; the callback comes through the frame loop once it closes. A pick while
    // one is open is answered with none at once.
    void pickPhoto(PhotoCallback callback);
    bool picking() const;

    // Crops the photo to width x height pixels (see cropPhoto) on a worker thread, so the game
    // keeps drawing; the answer, null when it failed, comes through the frame loop. One at a
    // time: another asked for meanwhile is answered with null.
    void preparePhoto(const PickedPhoto& photo, int width, int height,
                      std::function<void(SurfacePtr)> done);
    bool preparing() const;

    void useFake(FakeChooser fake) { fake_ = std::move(fake); }
    // On a virtual clock the frame after the request waits for the worker, so runs repeat.
    void waitForJobs(bool on) { waitForJobs_ = on; }

  private:
    struct Child;
    struct Job;
    App& app_;
    FakeChooser fake_;
    std::shared_ptr<Child> child_;
    std::unique_ptr<Job> job_;
    bool waitForJobs_ = false;
};

}  // namespace numbolo
