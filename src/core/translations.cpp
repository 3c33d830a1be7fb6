// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translations.h"

#include <array>

namespace numbolo {

namespace {
// Holds the texts as constant rows of key, German and English, and looks them up by key. The rows
// only view string literals, which live as long as the program, and translate hands out copies.
// The array's size is written out, so it must grow with each added row, while a size larger than
// the rows would leave blank entries at the end. "score" and "reset" are two halves of one phrase,
// split so that both languages read in the same order: "Spielstände zurücksetzen" and "Reset
// scores".
constexpr std::array<Translation, 30> table{{
    {"numbolo", "Numbolo", "Numbolo"},
    {"exit", "Willst du Numbolo wirklich beenden?", "Do you really want to quit Numbolo?"},
    {"reset_alert", "Willst du Deine Spielstände wirklich löschen?",
     "Do you really want to reset your scores?"},
    {"no", "Nein", "No"},
    {"yes", "Ja", "Yes"},
    {"photolib", "Dieses Gerät besitzt leider keine Fotobibliothek!",
     "This device does not have a photo library!"},
    {"splash1", "Spielend rechnen lernen", "Play and learn"},
    {"splash2", "für Vorschule und 1. Klasse", "Maths for preschool and first grade"},
    {"text_menu1", "Zählen", "Counting"},
    {"text_menu2", "Zahlen ordnen", "Ordering Numbers"},
    {"text_menu3", "Zahlen vergleichen", "Comparing Numbers"},
    {"text_menu4", "Zahlen zerlegen", "Breaking up Numbers"},
    {"text_menu5", "Zahlenstrahl", "Number Line"},
    {"text_menu6", "Tauschaufgaben", "Swapping Numbers"},
    {"text_menu7", "Umkehraufgaben", "Inverse Operations"},
    {"text_menu8", "Zehnerübergang", "Bridging through 10"},
    {"text_game_menu1", "Bälle jonglieren", "Juggling Balls"},
    {"text_game_menu2", "Flieg, Varod, flieg", "Fly, Varod, fly"},
    {"text_game_menu3", "Trampolin-Ball", "Trampoline Ball"},
    {"text_game_menu4", "Hütchenspiel", "Shell Game"},
    {"text_game_menu5", "Kisten stapeln", "Stack the Boxes"},
    {"language", "Sprache", "Language"},
    {"sound", "Toneffekte", "Sound effects"},
    {"on", "An", "On"},
    {"off", "Aus", "Off"},
    {"score", "Spielstände", "Reset"},
    {"reset", "zurücksetzen", "scores"},
    {"development-team", "Entwickler-Team", "Development-Team"},
    {"testing-team", "Berater-Team", "Consultant-Team"},
    {"thanks", "Besonderen Dank an:", "Special Thanks to:"},
}};
}  // namespace

// Any language but "de" gets the English text: "yes" gives "Ja" for "de" and "Yes" for anything
// else.
std::string translate(std::string_view key, std::string_view lang) {
    // The first matching row wins, so a second row with the same key would never be reached.
    for (const auto& t : table)
        if (t.key == key) return std::string(lang == "de" ? t.de : t.en);
    return {};
}

}  // namespace numbolo
