// SPDX-License-Identifier: GPL-3.0-or-later
// A level file and its asset table, as hostile as they come: the readers never crash, hang or
// run out of memory, and a level they accept is built and its picture's changes are tracked
// without overflowing anything.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/app.h"
#include "platform/draw/picture_changes.h"
#include "platform/levels/level_file.h"
#include "platform/levels/level_loader.h"

namespace {

// One headless app for every input, with a folder of its own for the level under test.
struct Builder {
    std::filesystem::path folder;
    std::unique_ptr<numbolo::App> app;
    std::unique_ptr<numbolo::LevelLoader> loader;
    Builder() {
        folder = std::filesystem::temp_directory_path() /
                 ("numbolo-fuzz-level-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        numbolo::AppOptions options;
        options.headless = true;
        options.documents = folder;
        options.resources = folder;
        app = std::make_unique<numbolo::App>(options);
        loader = std::make_unique<numbolo::LevelLoader>(*app);
        loader->setLevelFolder(folder);
        loader->setAssetPlan({});
    }
    ~Builder() {
        loader.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void build(std::string_view text) {
        std::ofstream(folder / "fuzz.json", std::ios::binary | std::ios::trunc)
            .write(text.data(), std::streamsize(text.size()));
        numbolo::NodePtr view = numbolo::makeGroup(app->stage);
        loader->levelTargetGroup = view;
        numbolo::LevelPtr level = loader->openLevel("fuzz");
        numbolo::PictureChanges changes;
        (void)changes.take(*app->stage, app->metrics, app->clearColor, 1200, 800);
        loader->closeLevel(*level);
        numbolo::destroyTree(view);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (numbolo::parseLevelFile(text)) {
        static Builder builder;
        builder.build(text);
    }
    (void)numbolo::parseAssetPlan(text);
    return 0;
}
