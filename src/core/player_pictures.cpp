#include "core/player_pictures.h"

#include <algorithm>

#include "core/mydata.h"
#include "core/progress.h"
#include "platform/app.h"
#include "platform/capture.h"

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

bool savePlayerPhoto(App& app, const PickedPhoto& photo, int player) {
    if (photo.width <= 0 || photo.height <= 0) return false;
    const float unitsPerPixel = 1.f / std::max(app.metrics.scale, 0.01f);
    const float w = 2 * kPlayerPictureSize * unitsPerPixel;
    const float h = 2 * kPlayerPictureSize * unitsPerPixel - 1;
    const float cx = ScreenMetrics::contentWidth / 2, cy = ScreenMetrics::contentHeight / 2;

    NodePtr group = makeGroup(app.stage);
    group->x = cx, group->y = cy;
    NodePtr image = makeImage(group, photo.file.string(), float(photo.width), float(photo.height));
    const float k = std::max(w / float(photo.width), h / float(photo.height));
    image->xScale = image->yScale = k;
    SurfacePtr shot = captureArea(app, ContentRect{cx - w / 2, cy - h / 2, w, h});
    destroyTree(group);
    if (!shot) return false;
    const bool de = saveImage(app, shot.get(), playerPictureName(player, "de"));
    const bool en = saveImage(app, shot.get(), playerPictureName(player, "en"));
    return de && en;
}

}  // namespace numbolo
