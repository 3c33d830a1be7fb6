// SPDX-License-Identifier: GPL-3.0-or-later
// Every sound the game plays is shipped and decodes, in each language it speaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sound/virtual_audio_mixer.h"

// Every sound the game loads ships as Ogg Vorbis; every voice also in English ("_en").
TEST(ShippedSounds, EverySoundExistsAndDecodesInEachLanguageItSpeaks) {
    const char* names[] = {
        "varod_hello",    "varod_menu",    "varod_menu_game", "varod_count",
        "varod_ordering", "varod_compare", "varod_box",       "varod_frog",
        "varod_lion",     "varod_rabbit",  "varod_frog1",     "varod_game_juggler",
        "varod_fly",      "varod_basket",  "varod_hat_game",  "varod_box_game",
        "varod_title",    "varod_title1",  "varod_profile",   "titlesong",
        "kids_cheer",     "fail",          "swing",           "magic_chime_01",
        "chimes",         "error",         "slide_and_boing", "slide",
        "plop",           "jump",          "collide",         "frog",
        "chimes1",        "shaking",       "sealion",         "falling",
        "lion_roa",       "slide_bongs",   "swish_sound"};
    const std::filesystem::path sounds = std::filesystem::path(NUMBOLO_TEST_RES_DIR) / "sounds";
    for (const std::string name : names) {
        std::vector<std::string> files{name + ".ogg"};
        if (name.find("varod") != std::string::npos) files.push_back(name + "_en.ogg");
        for (const auto& file : files) {
            const double ms = numbolo::oggVorbisLengthMs(sounds / file);
            EXPECT_GT(ms, 50.0) << file << " is missing or empty";
            EXPECT_LT(ms, 30000.0) << file;
        }
    }
}
