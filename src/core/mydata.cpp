// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mydata.h"

#include <unordered_map>

#include "platform/app.h"
#include "platform/storage/new_file.h"
#include "platform/storage/regular_file.h"

namespace numbolo {

MyData::MyData(App& a, ProgressStore& s) : app(a), store(s) {
    leftX = a.metrics.leftX, rightX = a.metrics.rightX;
    topY = a.metrics.topY, bottomY = a.metrics.bottomY;
}

std::vector<int> MyData::getRandomList(int count, int max) {
    // A partial Fisher-Yates shuffle over 1..max that never builds the list in full.
    count = std::clamp(count, 0, std::max(0, max));
    std::unordered_map<int, int> moved;  // position -> value, where it differs from its own
    auto at = [&](int k) {
        auto it = moved.find(k);
        return it == moved.end() ? k : it->second;
    };
    std::vector<int> out;
    out.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const int j = app.random.randomInt(i, max);
        const int vi = at(i), vj = at(j);
        moved[i] = vj, moved[j] = vi;
        out.push_back(vj);
    }
    return out;
}

bool MyData::doesFileExist(const std::string& name, Folder folder) const {
    return openRegularFile(app.folders.pathOf(name, folder)).valid();
}

CopyResult MyData::copyFile(const std::string& sourceName, Folder sourceFolder,
                            const std::string& targetName, Folder targetFolder, bool overwrite) {
    if (!doesFileExist(sourceName, sourceFolder)) return CopyResult::None;
    if (!overwrite && doesFileExist(targetName, targetFolder)) return CopyResult::Exists;
    // The target is replaced whole or not at all: a failure never leaves a broken one behind.
    NewFile target(app.folders.pathOf(targetName, targetFolder));
    if (!target.ready()) return CopyResult::Failed;
    const std::optional<std::string> bytes =
        readResourceFile(app.folders.pathOf(sourceName, sourceFolder));
    if (!bytes || !target.write(*bytes) || !target.commit()) return CopyResult::Failed;
    return CopyResult::Copied;
}

void MyData::initializeAutoStore() {
    store.initializeAutoStore();
}

void MyData::setAutoStoreReference(std::optional<int> range, std::optional<int> player) {
    ProgressRoot& root = store.root();
    int p = 1;
    if (!player) {
        p = root.app_info.last_player;
    } else {
        p = std::clamp(*player, 1, kPlayerCount);
        root.app_info.last_player = p;
    }
    p = std::clamp(p, 1, kPlayerCount);
    activePlayer = p;
    dataPlayer = &root.player(p);
    const int r = std::clamp(range ? *range : int(dataPlayer->num_range), 1, kRangeCount);
    data = &dataPlayer->rangeRecord(r);
    highscore = &root.highscoreTable(r);
    autoStore = &root;
    // A player without a language yet speaks the device's language.
    const std::optional<std::string>& stored = dataPlayer->language;
    lang = languageRule(stored ? *stored : app.device.language);
}

std::string MyData::languageRule(const std::string& language) {
    return language == "de" ? "de" : "en";
}

SoundHandle MyData::newSound(const std::string& path, bool stream) {
    return numbolo::newSound(*app.audio, path, stream, lang);
}

void MyData::playSound(SoundEntry& entry, bool voice, bool channel2) {
    const bool soundOn = dataPlayer && dataPlayer->soundOn;
    numbolo::playSound(*app.audio, entry, soundOn, voice, channel2);
}

void MyData::fadeOutSound() {
    numbolo::fadeOutSound(*app.audio);
}

void MyData::disposeAllSounds(SoundTable& table) {
    numbolo::disposeAllSounds(*app.audio, table);
}

}  // namespace numbolo
