// SPDX-License-Identifier: GPL-3.0-or-later
// playscript SCRIPT: runs the real game headless on the virtual clock from a script,
// one command a line, '#' starts a comment.
//   size W H | lang de|en | seed N        (before the first action)
//   wait MS | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 MS
//   key back | shot FILE.png | state FILE.json
//   tapnode NAME                          (taps the centre of the top-most visible node NAME)
//   expect POINTER VALUE                  (a JSON pointer into the state dump, e.g.
//                                          expect /scene sceneMenu; the value as JSON or text)
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/harness.h"

namespace {

// Keeps the line as written, comment included, for error messages; command and args come from the
// part before '#'.
struct Line {
    int number;
    std::string text;
    std::string command;
    std::vector<std::string> args;
};

// Wants exactly `count` numbers and empties `out` first, so main() can use one vector for all
// lines. On false, `out` may hold some of the values and must not be used.
bool numbers(const Line& l, size_t count, std::vector<double>& out) {
    if (l.args.size() != count) return false;
    out.clear();
    for (auto& a : l.args) {
        char* end = nullptr;
        const double v = std::strtod(a.c_str(), &end);
        // strtod() must use up the whole word: "12px" is refused, "1e3" is read as 1000.
        if (!end || *end != '\0' || a.empty()) return false;
        out.push_back(v);
    }
    return true;
}

// All script errors end with exit code 2, an unmet expect among them.
int fail(const Line& l, const std::string& why) {
    std::cerr << "playscript: line " << l.number << ": " << why << ": " << l.text << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: playscript SCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "playscript: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::vector<Line> lines;
    std::string text;
    // Counts skipped lines too, so the number in a message is the line's place in the script file.
    for (int n = 1; std::getline(in, text); ++n) {
        // Without a '#', find() gives npos and substr() keeps the whole line. No argument can
        // contain a '#'.
        std::string body = text.substr(0, text.find('#'));
        std::istringstream words(body);
        Line l{n, text, {}, {}};
        if (!(words >> l.command)) continue;
        for (std::string w; words >> w;) l.args.push_back(w);
        lines.push_back(l);
    }

    numbolo::HarnessOptions options;
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("NUMBOLO_DATA_DIR"); dir && *dir) options.dataDir = dir;
    if (const char* res = std::getenv("NUMBOLO_RESOURCES"); res && *res) options.resources = res;
    size_t first = 0;
    std::vector<double> v;
    // Gathers the settings first, because the harness takes them when it is built. The loop stops
    // at the first other command, and `first` tells the main loop where to go on.
    for (; first < lines.size(); ++first) {
        const Line& l = lines[first];
        if (l.command == "size") {
            if (!numbers(l, 2, v) || v[0] < 1 || v[1] < 1) return fail(l, "expected: size W H");
            options.width = int(v[0]), options.height = int(v[1]);
        } else if (l.command == "lang") {
            if (l.args.size() != 1) return fail(l, "expected: lang de|en");
            options.lang = l.args[0];
        } else if (l.command == "seed") {
            if (!numbers(l, 1, v)) return fail(l, "expected: seed N");
            options.seed = uint64_t(v[0]);
        } else {
            break;
        }
    }
    numbolo::Harness h(options);
    for (size_t i = first; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const std::string& c = l.command;
        // Caught by name, so the message tells what is wrong with the order instead of calling the
        // command unknown.
        if (c == "size" || c == "lang" || c == "seed")
            return fail(l, "must come before the first action");
        if (c == "wait") {
            if (!numbers(l, 1, v) || v[0] < 0) return fail(l, "expected: wait MS");
            h.waitMs(v[0]);
        } else if (c == "tap" || c == "press" || c == "move" || c == "release") {
            if (!numbers(l, 2, v)) return fail(l, "expected: " + c + " X Y");
            const float x = float(v[0]), y = float(v[1]);
            // A press, move or release is followed by one frame, so the game gets to run between
            // two such lines. A tap adds none here.
            if (c == "tap")
                h.tap(x, y);
            else if (c == "press")
                h.press(x, y), h.frames(1);
            else if (c == "move")
                h.move(x, y), h.frames(1);
            else
                h.release(x, y), h.frames(1);
        } else if (c == "drag") {
            if (!numbers(l, 5, v)) return fail(l, "expected: drag X1 Y1 X2 Y2 MS");
            h.drag(float(v[0]), float(v[1]), float(v[2]), float(v[3]), v[4]);
        } else if (c == "key") {
            if (l.args.size() != 1 || l.args[0] != "back") return fail(l, "expected: key back");
            h.back();
        } else if (c == "shot") {
            if (l.args.size() != 1) return fail(l, "expected: shot FILE.png");
            if (!h.shot(l.args[0])) return fail(l, "could not write the picture");
        } else if (c == "state") {
            if (l.args.size() != 1) return fail(l, "expected: state FILE.json");
            std::ofstream out(l.args[0]);
            out << h.state().dump(1) << "\n";
            // A failed open leaves the stream in its failed state, so it is caught here as well.
            if (!out) return fail(l, "could not write the state");
        } else if (c == "tapnode") {
            if (l.args.size() != 1) return fail(l, "expected: tapnode NAME");
            if (!h.tapNamed(l.args[0])) return fail(l, "no visible node of that name");
        } else if (c == "expect") {
            if (l.args.size() < 2) return fail(l, "expected: expect POINTER VALUE");
            std::string wanted = l.args[1];
            // The words are joined by single spaces, so a wider gap in the script is compared as
            // one space.
            for (size_t k = 2; k < l.args.size(); ++k) wanted += " " + l.args[k];
            // One copy of the state serves both the check for the entry and the reading of it.
            const nlohmann::json state = h.state();
            nlohmann::json got;
            try {  // a malformed pointer is a bad line, not a crash
                // The leading slash may be left out: "scene" is read as "/scene".
                const nlohmann::json::json_pointer pointer(
                    l.args[0].front() == '/' ? l.args[0] : "/" + l.args[0]);
                // Has to come before the lookup, because reading a missing entry of a const value
                // is not allowed.
                if (!state.contains(pointer)) return fail(l, "nothing at " + l.args[0]);
                got = state[pointer];
            } catch (const nlohmann::json::exception&) {
                return fail(l, "not a JSON pointer");
            }
            // Plain text such as sceneMenu is no JSON and gives a discarded value, which equals
            // nothing; the text comparison then decides. The word 5 matches the number 5 as JSON
            // and the string "5" as text.
            nlohmann::json want = nlohmann::json::parse(wanted, nullptr, false);
            const bool same = got == want || (got.is_string() && got.get<std::string>() == wanted);
            if (!same) return fail(l, "found " + got.dump());
        } else {
            return fail(l, "unknown command");
        }
    }
    // Reached when all lines have run and each expect has held.
    return 0;
}
