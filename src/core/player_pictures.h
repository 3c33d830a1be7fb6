// SPDX-License-Identifier: GPL-3.0-or-later
// The player picture files: "player<N>_<lang>.png" in the documents folder, written by the
// title screen and shown by the title and the score overlay.
#pragma once

#include <string>

#include "platform/desktop/photo_picker.h"
#include "platform/stage/display.h"

namespace numbolo {

class App;
class MyData;

inline constexpr float kPlayerPictureSize = 180;

// "player<N>_<lang>.png"; the player is clamped to 1..6 and any language but "de" is "en", so
// the name only ever takes values the store allows.
std::string playerPictureName(int player, const std::string& lang);
// Copies the shipped default (the name plus ".txt") into the documents folder when the player
// has no picture there in that language. True when the picture file is there afterwards.
bool ensurePlayerPicture(MyData& md, int player, const std::string& lang);
// A group at (x, y) in `parent` with the player's picture, size x size, centred, and an outline
// of that width when it is above 0. A picture file that cannot be decoded shows the shipped
// default instead; the file itself is left alone.
NodePtr makePlayerPicture(App& app, const NodePtr& parent, int player, const std::string& lang,
                          float x, float y, float outline = 0, float size = kPlayerPictureSize);
// The pixel size of a stored photo: twice the drawn size at the device scale, one content unit
// less in height (360 x 359 at one pixel a unit).
struct PhotoSize {
    int width = 0, height = 0;
};
PhotoSize playerPhotoSize(const App& app);
// Saves a prepared photo (see PhotoPicker::preparePhoto) as both language files of the player.
// False when a write failed; a failed write keeps the old file.
bool savePlayerPhoto(App& app, SDL_Surface* picture, int player);

}  // namespace numbolo
