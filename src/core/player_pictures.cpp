// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player_pictures.h"

#include <algorithm>
#include <cmath>

#include "core/mydata.h"
#include "core/progress.h"
#include "platform/app.h"
#include "platform/desktop/capture.h"

namespace numbolo {

std::string playerPictureName(int player, const std::string& lang) {
    return "player" + std::to_string(std::clamp(player, 1, kPlayerCount)) + "_" +
           MyData::languageRule(lang) + ".png";
}

bool ensurePlayerPicture(MyData& md, int player, const std::string& lang) {
    const std::string name = playerPictureName(player, lang);
    if (md.doesFileExist(name, Folder::Documents)) return true;
    const CopyResult r =
        md.copyFile(name + ".txt", Folder::Resource, name, Folder::Documents, true);
    return r == CopyResult::Copied || r == CopyResult::Exists;
}

NodePtr makePlayerPicture(App& app, const NodePtr& parent, int player, const std::string& lang,
                          float x, float y, float outline, float size) {
    NodePtr group = makeGroup(parent);
    group->name = "player_picture";
    group->x = x, group->y = y;
    const std::string name = playerPictureName(player, lang);
    const std::filesystem::path file = app.folders.pathOf(name, Folder::Documents);
    // An unreadable file (a broken write, a foreign file) shows the shipped default.
    const std::string path = acceptPhoto(file) ? file.string() : name + ".txt";
    makeImage(group, path, size, size)->name = name;
    if (outline > 0) {
        NodePtr frame = makeRect(group, 0, 0, size, size);
        frame->shape.fill = Color{0, 0, 0, 0};
        frame->shape.strokeWidth = outline;
        frame->shape.stroke = Color{0, 0, 0, 1};
    }
    return group;
}

PhotoSize playerPhotoSize(const App& app) {
    const float scale = std::max(app.metrics.scale, 0.01f);
    const float side = 2 * kPlayerPictureSize;  // in device pixels
    return {int(std::lround(side)), int(std::lround(side - scale))};
}

bool savePlayerPhoto(App& app, SDL_Surface* picture, int player) {
    if (!picture) return false;
    const bool de = saveImage(app, picture, playerPictureName(player, "de"));
    const bool en = saveImage(app, picture, playerPictureName(player, "en"));
    return de && en;
}

}  // namespace numbolo
