// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes over the running game, and the photo picker with its desktop chooser.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "harness/harness.h"
#include "harness/scratch_folder.h"
#include "platform/desktop/photo_picker.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

// Drives message boxes by touch and key on the harness, then takes the photo picker from judging
// single files, through a fake chooser, to shell scripts named zenity that run as real processes.
// Choices and photos come back through callbacks, so the tests collect them in locals or in the
// shared box fixture and look after running frames. The two tests with real processes change PATH
// and DISPLAY for the whole test process and set them back at their end.
Point centre(const NodePtr& n) {
    const Bounds b = n->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// --- Message boxes --------------------------------------------------------------------------

struct BoxScreen {
    Harness h{HarnessOptions{.start = false}};
    std::vector<int> choices;
    int touchesBeneath = 0;
    BoxScreen() {
        // Centred on (600, 400) and 1200 by 800 in size, it spans x 0 to 1200 and y 0 to 800, so a
        // tap in that area that the box lets through is counted. Only Began counts, which makes
        // one tap one touch.
        NodePtr beneath = makeRect(h.app().stage, 600, 400, 1200, 800);
        beneath->addTouchListener([this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) ++touchesBeneath;
            return true;
        });
    }
    void open(std::vector<std::string> labels = {"No", "Yes"}) {
        showMessageBox(h.app(), "Numbolo", "Do you really want to quit Numbolo?", labels,
                       [this](int c) { choices.push_back(c); });
        h.waitMs(250);  // past the pop-in
    }
    // Buttons are numbered from 1, the same number the callback gets: with the default labels, 1
    // is "No" and 2 is "Yes".
    [[nodiscard]] bool tapButton(int i) {
        return h.tapNode("messageBoxButton" + std::to_string(i));
    }
};

TEST(MessageBox, GameRunsOnBehindItAndTouchesDoNotReachBeneath) {
    BoxScreen s;
    int fired = 0;
    // Taken before the box opens, so it covers 250 + 200 ms. At 60 frames a second that is about
    // 27 frames, and more than 20 are asked for.
    const long long frames = s.h.app().frameCount();
    s.open();
    s.h.app().startTimer(100, [&] { ++fired; });
    s.h.waitMs(200);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(s.h.app().frameCount(), frames + 20);
    s.h.tap(100, 100);  // the dim layer
    s.h.tap(600, 400);  // the panel's text
    EXPECT_EQ(s.touchesBeneath, 0);
    EXPECT_TRUE(messageBoxOpen(s.h.app()));
    EXPECT_TRUE(s.choices.empty());
    s.h.keepShot("numbolo_message_box.png");
    // Opened while the first box is still up, with an empty callback; nothing is checked after it
    // but the picture that is kept.
    showMessageBox(s.h.app(), "Numbolo",
                   "Willst du Deine Spielstände wirklich löschen? Ein langer Text bricht um.",
                   {"Nein", "Ja"}, {});
    s.h.waitMs(250);
    s.h.keepShot("numbolo_message_box2.png");
}

TEST(MessageBox, ButtonsReportTheirIndexAndBackClosesWithoutChoice) {
    struct Case {
        std::vector<std::string> labels;
        int press;  // 0: the back key
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{"No", "Yes"}, 1, {1}},
        {{"No", "Yes"}, 2, {2}},
        {{"No", "Yes"}, 0, {}},
        {{"OK"}, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // A new screen for each case, so choices and touches start from nothing.
        BoxScreen s;
        s.open(c.labels);
        if (c.press == 0)
            s.h.back();
        else
            ASSERT_TRUE(s.tapButton(c.press));
        EXPECT_EQ(s.choices, c.expected);
        EXPECT_FALSE(messageBoxOpen(s.h.app()));
        s.h.tap(600, 400);  // the game takes touches again
        EXPECT_EQ(s.touchesBeneath, 1);
    }
}

TEST(MessageBox, PressThenSlideOffTheButtonChoosesNothing) {
    BoxScreen s;
    s.open();
    const Point p = centre(findNode(s.h.app().stage, "messageBoxButton2"));
    s.h.press(p.x, p.y);
    s.h.move(p.x, p.y + 200);
    s.h.release(p.x, p.y + 200);
    // One more frame, so that a choice reported late would still be seen.
    s.h.frames(1);
    EXPECT_TRUE(s.choices.empty());
    EXPECT_TRUE(messageBoxOpen(s.h.app()));
}

TEST(MessageBox, StaysOnTopOfAScreenSwitchedInBehindIt) {
    BoxScreen s;
    struct Plain : Scene {
        int* touches;
        explicit Plain(int* t) : touches(t) {}
        void create(const SceneEvent&) override {
            NodePtr r = makeRect(view, 600, 400, 1200, 800);
            // Counts every phase, not just Began, so even a stray move or release that got through
            // would show.
            r->addTouchListener([this](const TouchEvent&) { return ++*touches, true; });
        }
    };
    int touches = 0;
    s.h.app().scenes->registerScene("plain", [&] { return std::make_unique<Plain>(&touches); });
    s.open();
    s.h.app().scenes->switchScene("plain");
    s.h.frames(2);
    EXPECT_EQ(s.h.app().stage->children().back()->name, kMessageBoxName);
    s.h.tap(100, 100);
    EXPECT_EQ(touches, 0);
    // The box must still answer, and through its own callback, after the scene behind it has
    // changed.
    ASSERT_TRUE(s.tapButton(1));
    EXPECT_EQ(s.choices, std::vector<int>{1});
}

// --- Photos ---------------------------------------------------------------------------------

std::filesystem::path writePng(const std::filesystem::path& file, int w, int h) {
    // Indexed pixels keep the huge test picture small in memory.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    // ASSERT_NE cannot stand in a function that returns a value, so the test runs on after a
    // failure and the if below keeps the null surface out.
    EXPECT_NE(s, nullptr);
    if (s) {
        // A new surface is filled with zeros, so setting palette entry 0 colours the whole
        // picture. At one byte a pixel, 7000 x 6000 takes 42 MB instead of 168 MB.
        SDL_Color c{200, 120, 40, 255};
        SDL_SetPaletteColors(s->format->palette, &c, 0, 1);
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    return file;
}

TEST(PhotoPicker, AcceptsOnlyRegularFilesOfBoundedSize) {
    ScratchFolder dir("numbolo-photo");
    const auto good = writePng(dir.path / "good.png", 64, 48);
    const auto huge = writePng(dir.path / "huge.png", 7000, 6000);  // 42 megapixels
    const auto sparse = dir.path / "big.png";
    {
        // The inner block closes the stream, so the first bytes are in the file before it is
        // resized.
        std::ofstream out(sparse, std::ios::binary);
        out << "\x89PNG";
    }
    // Grows the file to 53,477,376 bytes that read as zeros, without writing them out.
    std::filesystem::resize_file(sparse, 51ull * 1024 * 1024);
    const auto notPicture = dir.path / "text.png";
    std::ofstream(notPicture) << "not a picture";
    std::filesystem::create_directories(dir.path / "folder.png");

    auto accepted = acceptPhoto(good);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->width, 64);
    EXPECT_EQ(accepted->height, 48);
    EXPECT_TRUE(accepted->file.is_absolute());
    // One file for each reason to refuse: too many pixels, too many bytes, no picture inside, a
    // folder despite its name, and nothing there at all. The single-coloured huge picture packs
    // small, so its pixels and not its bytes are what count.
    for (const auto& refused :
         {huge, sparse, notPicture, dir.path / "folder.png", dir.path / "missing.png"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(acceptPhoto(refused));
    }
}

TEST(PhotoPicker, FakeChooserAnswersThroughTheLoop) {
    ScratchFolder dir("numbolo-photo");
    const auto good = writePng(dir.path / "good.png", 10, 10);
    const auto huge = writePng(dir.path / "huge.png", 7000, 6000);
    // A good photo, one that is too large, and a chooser closed without a choice.
    for (auto pick :
         {std::optional(good), std::optional(huge), std::optional<std::filesystem::path>()}) {
        Harness h{HarnessOptions{.start = false}};
        PhotoPicker picker(h.app());
        picker.useFake([pick] { return pick; });
        EXPECT_TRUE(picker.canPickPhotos());
        int answers = 0;
        std::optional<PickedPhoto> got;
        picker.pickPhoto([&](std::optional<PickedPhoto> p) { ++answers, got = p; });
        EXPECT_EQ(answers, 0) << "never inside the call";
        h.frames(2);
        EXPECT_EQ(answers, 1);
        // The refused photo and the cancelled chooser both answer with nothing, but they do
        // answer, exactly once.
        EXPECT_EQ(got.has_value(), pick == good);
    }
}

// The real chooser path, with a stand-in program of the same name on the PATH.
TEST(PhotoPicker, RunsTheDesktopChooserWithoutBlocking) {
    ScratchFolder dir("numbolo-photo");
    const auto good = writePng(dir.path / "my photo.png", 20, 30);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldDisplay = std::getenv("DISPLAY");
    // The text is copied because setenv may invalidate what getenv returned. Later the old pointer
    // is only compared with null, to tell an unset variable from an empty one.
    const std::string keepDisplay = oldDisplay ? oldDisplay : "";
    struct Case {
        std::string script;
        bool photo;
    };
    // The first script answers late, so the picker has to wait over several frames, and its path
    // holds a space. The last one succeeds but names a file that does not exist.
    const Case cases[] = {
        {"sleep 0.2; printf '%s\\n' '" + good.string() + "'", true},
        {"exit 1", false},  // cancelled
        {"printf '%s\\n' '" + (dir.path / "none.png").string() + "'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto bin = dir.path / "bin";
        std::filesystem::create_directories(bin);
        // The temporary stream closes at the end of the statement; a script still open for writing
        // could not be run.
        std::ofstream(bin / "zenity") << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
        setenv("DISPLAY", ":99", 1);

        Harness h{HarnessOptions{.start = false}};
        PhotoPicker picker(h.app());
        EXPECT_TRUE(picker.canPickPhotos());
        int answers = 0;
        std::optional<PickedPhoto> got;
        picker.pickPhoto([&](std::optional<PickedPhoto> p) { ++answers, got = p; });
        EXPECT_TRUE(picker.picking());
        h.frames(1);
        // The chooser runs in real time, which frames alone do not give it: each round sleeps 10
        // ms, up to 5 s in all. The script that sleeps 0.2 s needs about 20 rounds.
        for (int i = 0; i < 500 && answers == 0; ++i) usleep(10000), h.frames(1);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.has_value(), c.photo);
        if (got) {
            // 30 is the height given to "my photo.png", so this is the file the script printed.
            EXPECT_EQ(got->height, 30);
        }
    }
    setenv("PATH", oldPath.c_str(), 1);
    if (oldDisplay)
        setenv("DISPLAY", keepDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// A chooser that ignores the request to end is ended all the same, and quickly.
TEST(PhotoPicker, AChooserThatIgnoresTermIsKilledAtQuit) {
    ScratchFolder dir("numbolo-photo");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const auto bin = dir.path / "bin";
    std::filesystem::create_directories(bin);
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string keepDisplay = oldDisplay ? oldDisplay : "";
    const auto started = dir.path / "started";
    // The script ignores TERM before it creates the file, so once the file exists the signal can
    // no longer end it. Its loop never finishes by itself.
    std::ofstream(bin / "zenity") << "#!/bin/sh\ntrap '' TERM\ntouch '" << started.string()
                                  << "'\nwhile :; do sleep 1; done\n";
    std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    setenv("DISPLAY", ":99", 1);
    {
        Harness h{HarnessOptions{.start = false}};
        auto picker = std::make_unique<PhotoPicker>(h.app());
        picker->pickPhoto([](std::optional<PickedPhoto>) {});
        ASSERT_TRUE(picker->picking());
        // Without this wait the picker could go before the trap is set; a plain TERM would then
        // end the script and the test would show nothing.
        for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i) usleep(10000);
        ASSERT_TRUE(std::filesystem::exists(started)) << "the stand-in never ran";
        const auto before = std::chrono::steady_clock::now();
        // Destroying the picker has to end the running chooser; the time it takes is measured on
        // the real clock.
        picker.reset();  // as at quit
        const auto waited = std::chrono::steady_clock::now() - before;
        EXPECT_LT(waited, std::chrono::seconds(3));
    }
    setenv("PATH", oldPath.c_str(), 1);
    if (oldDisplay)
        setenv("DISPLAY", keepDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
}  // namespace numbolo
