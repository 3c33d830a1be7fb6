// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the game's screens: one row per screen with the scene id the screens switch by,
// its number, its kind, its level file, the guide's voice that explains it and, for a
// mini-game, its icons on the score overlay. Every other place asks this table; src/screens.cpp
// gives each row its factory. A new exercise is its own files plus one row here and its factory.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace numbolo {

// The front-end screens and the score overlay are one of a kind; exercises and mini-games are
// many, told apart by their number.
enum class ScreenKind { Splash, Title, Menu, Settings, Information, Exercise, MiniGame, Score };

struct ScreenRow {
    std::string_view id;
    // Exercises 1..n: the menu card and the stored progress entry; mini-games: the key of
    // their best score. 0 for the other screens.
    int number = 0;
    ScreenKind kind = ScreenKind::Exercise;
    std::string_view level;  // the level file; empty: the file named by the id, or none
    std::string_view voice;  // the guide's instruction for the screen; empty: she greets
    std::array<std::string_view, 2> scoreIcons{};  // the score overlay shows these beneath it
    bool oneBestScore = false;                     // the best score counts for both number ranges
};

// clang-format off
inline constexpr ScreenRow kScreens[] = {
    // id             number  kind                     level     voice
    {"sceneSplash",   0,      ScreenKind::Splash},
    {"sceneTitle",    0,      ScreenKind::Title,       "scene0"},
    {"sceneMenu",     0,      ScreenKind::Menu,        "",       "sounds/varod_menu"},
    {"configuration", 0,      ScreenKind::Settings},
    {"information",   0,      ScreenKind::Information},
    {"scene1",        1,      ScreenKind::Exercise,    "",       "sounds/varod_count"},
    {"scene2",        2,      ScreenKind::Exercise,    "",       "sounds/varod_ordering"},
    {"scene3",        3,      ScreenKind::Exercise,    "",       "sounds/varod_compare"},
    {"scene4",        4,      ScreenKind::Exercise,    "",       "sounds/varod_box"},
    {"scene5",        5,      ScreenKind::Exercise,    "",       "sounds/varod_frog"},
    {"scene6",        6,      ScreenKind::Exercise,    "",       "sounds/varod_lion"},
    {"scene7",        7,      ScreenKind::Exercise,    "",       "sounds/varod_rabbit"},
    {"scene8",        8,      ScreenKind::Exercise,    "",       "sounds/varod_frog1"},
    {"scene10",       10,     ScreenKind::MiniGame,    "",       "sounds/varod_game_juggler",
                                                                 {"ball_score1", "ball_score2"}, true},
    {"scene11",       11,     ScreenKind::MiniGame,    "",       "sounds/varod_fly",
                                                                 {"balloon_score", "bubble_score"}},
    {"scene12",       12,     ScreenKind::MiniGame,    "",       "sounds/varod_basket",
                                                                 {"ball_score3"}},
    {"scene13",       13,     ScreenKind::MiniGame,    "",       "sounds/varod_hat_game",
                                                                 {"ball_score4"}},
    {"scene14",       14,     ScreenKind::MiniGame,    "",       "sounds/varod_box_game",
                                                                 {"ball_score5"}},
    {"scene_score",   0,      ScreenKind::Score},
};
// clang-format on

// The row of a scene id; nullptr for a name that is no screen of the game.
constexpr const ScreenRow* screenById(std::string_view id) {
    for (const ScreenRow& row : kScreens)
        if (row.id == id) return &row;
    return nullptr;
}

// The k-th row of a kind in table order, 1-based; nullptr past the last one.
constexpr const ScreenRow* nthScreen(ScreenKind kind, int k) {
    for (const ScreenRow& row : kScreens)
        if (row.kind == kind && --k == 0) return &row;
    return nullptr;
}

constexpr int screenCount(ScreenKind kind) {
    int n = 0;
    for (const ScreenRow& row : kScreens) n += row.kind == kind ? 1 : 0;
    return n;
}

// The scene id of a screen that is one of a kind (the first row of a kind otherwise).
inline std::string screenId(ScreenKind kind) {
    const ScreenRow* row = nthScreen(kind, 1);
    return row ? std::string(row->id) : std::string();
}

// The level file a screen opens; a name that is no screen of the game names its own file (and
// the answer then points into `id`).
constexpr std::string_view levelOf(std::string_view id) {
    const ScreenRow* row = screenById(id);
    return row && !row->level.empty() ? row->level : id;
}

// The exercise or mini-game of a number; nullptr for a number that is none.
constexpr const ScreenRow* screenByNumber(int number) {
    for (const ScreenRow& row : kScreens)
        if (number > 0 && row.number == number) return &row;
    return nullptr;
}

// The number of a screen; 0 for a name that is no exercise or mini-game.
constexpr int screenNumber(std::string_view id) {
    const ScreenRow* row = screenById(id);
    return row ? row->number : 0;
}

constexpr bool isExercise(int number) {
    const ScreenRow* row = screenByNumber(number);
    return row && row->kind == ScreenKind::Exercise;
}

constexpr bool isMiniGame(std::string_view id) {
    const ScreenRow* row = screenById(id);
    return row && row->kind == ScreenKind::MiniGame;
}

// Ids and numbers name one row each; every kind but the exercises and mini-games has one row.
constexpr bool rowsNamedOnce() {
    for (const ScreenRow& row : kScreens) {
        if (screenById(row.id) != &row) return false;
        if (row.number > 0 && screenByNumber(row.number) != &row) return false;
        const bool many = row.kind == ScreenKind::Exercise || row.kind == ScreenKind::MiniGame;
        if (!many && screenCount(row.kind) != 1) return false;
    }
    return true;
}
static_assert(rowsNamedOnce());

// The n-th row of a kind is numbered first + n - 1: the stored progress entries, the menu's
// cards and the best-score slots are counted that way.
constexpr bool numberedInOrder(ScreenKind kind, int first) {
    for (int k = 1; k <= screenCount(kind); ++k)
        if (nthScreen(kind, k)->number != first + k - 1) return false;
    return true;
}
static_assert(numberedInOrder(ScreenKind::Exercise, 1));
static_assert(screenCount(ScreenKind::MiniGame) > 0 &&
              numberedInOrder(ScreenKind::MiniGame, nthScreen(ScreenKind::MiniGame, 1)->number));

}  // namespace numbolo
