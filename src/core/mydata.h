// SPDX-License-Identifier: GPL-3.0-or-later
// The one shared state of the game: screen metrics, gates, limits, current choices, the
// references into the stored tree, and the shared operations.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/sounds.h"
#include "platform/stage/display.h"
#include "platform/storage/folders.h"

namespace numbolo {

class App;

enum class CopyResult { None, Exists, Failed, Copied };  // none, 1, false, 2

class MyData {
  public:
    MyData(App& app, ProgressStore& store);

    // Screen metrics (content units, y down).
    const float vW = 1200, vH = 800;
    const float sW = 1200, sH = 800, sHW = 600, sHH = 400;
    const float lB = 0;
    float leftX = 0, rightX = 1200, topY = 0, bottomY = 800;

    // Run-time fields.
    bool isAndroid = false;
    bool isSimulator = false;
    std::string lang = "de";
    std::string fontName = "Comic Neue DE Bold";
    NodeRef keyboardGroup;
    bool activeScene = true;
    std::string backScene = screenId(ScreenKind::Title);
    bool inputAllowed = false;
    bool buttyOnScreen = false;
    const int maxNumberScenes = kExerciseCount;
    const int maxNumberGames = kGameCount;
    const int maxNumberAttempts = 8;
    int numberAttempts = 1;
    int scene = 1;
    std::string whichMenu = "menu1";
    float lastMenuPosX = 0;
    int activePlayer = 1;
    PlayerRecord* dataPlayer = nullptr;
    RangeRecord* data = nullptr;
    HighscoreTable* highscore = nullptr;
    ProgressRoot* autoStore = nullptr;

    // count distinct numbers of 1..max in random order (count is clamped to max).
    std::vector<int> getRandomList(int count, int max);
    bool doesFileExist(const std::string& name, Folder folder = Folder::Resource) const;
    CopyResult copyFile(const std::string& sourceName, Folder sourceFolder,
                        const std::string& targetName, Folder targetFolder, bool overwrite);

    void initializeAutoStore();
    void setAutoStoreReference(std::optional<int> range = std::nullopt,
                               std::optional<int> player = std::nullopt);

    SoundHandle newSound(const std::string& path, bool stream = false);
    void playSound(SoundEntry& entry, bool voice = false, bool channel2 = false);
    void fadeOutSound();
    void disposeAllSounds(SoundTable& table);

    // "de" stays "de"; anything else, none included, becomes "en".
    static std::string languageRule(const std::string& language);
    static std::string fontFor(const std::string& lang) {
        return lang == "de" ? "Comic Neue DE Bold" : "Comic Neue EN Bold";
    }

    App& app;
    ProgressStore& store;
};

}  // namespace numbolo
