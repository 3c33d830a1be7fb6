// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the first start, its controls and the range flower, and the profile panel
// with the players' photos.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>

#include "core/off_screen.h"
#include "frontend/profile_panel.h"
#include "frontend/title_screen.h"
#include "harness/harness.h"
#include "harness/scratch_folder.h"
#include "platform/widgets/message_box.h"

namespace numbolo {
namespace {

namespace fs = std::filesystem;

// Writes one opaque colour over the whole picture. False means that the surface could not be made
// or the file not saved; the surface is freed in both save outcomes.
bool writePng(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The built resources with twelve small default pictures of their own beside them, so that the
// tests can tell a copied default from a photo by its bytes. Made once a run, removed at its end.
fs::path resourcesWithDefaults() {
    // Both statics are set up on the first call and kept for the run. The folder comes first
    // because the lambda for dir fills it, and its lifetime spans that of dir.
    static const ScratchFolder folder("numbolo-title-res");
    static const fs::path dir = [] {
        const fs::path& d = folder.path;
        for (const char* sub : {"images", "scenes", "sounds", "fonts"}) {
            std::error_code ec;
            // Links instead of copies, so the real resources stay where they are. The error code
            // keeps a failed link from throwing.
            fs::create_directory_symlink(fs::path(NUMBOLO_TEST_RES_DIR) / sub, d / sub, ec);
        }
        // The red value grows with the player, 40 for player 1 up to 240 for player 6, which still
        // fits a byte, and green tells the language, 50 or 200. No two of the twelve files are
        // therefore alike.
        for (int n = 1; n <= 6; ++n)
            for (const char* lang : {"de", "en"})
                writePng(d / (playerPictureName(n, lang) + ".txt"), 8, 8, Uint8(n * 40),
                         lang[0] == 'd' ? 50 : 200, 90);
        return d;
    }();
    return dir;
}

// A screen that only stands in for the one a control leads to.
struct Stub : Scene {};

// Brings a game to the title, either through the real splash or directly, with stubs behind the
// controls and a fake photo chooser. Tests then touch nodes by name and compare the files in the
// data folder with the shipped defaults.
struct TitleRun {
    Harness h;
    int picks = 0;
    // Empty stands for a chooser that was cancelled.
    std::optional<fs::path> chosen;  // what the photo chooser hands back

    explicit TitleRun(bool viaSplash = false, std::function<void(Harness&)> beforeStart = {},
                      bool drawEveryFrame = false)
        : h(HarnessOptions{.resources = resourcesWithDefaults(),
                           .start = false,
                           .drawEveryFrame = drawEveryFrame}) {
        // Stubs are enough for the targets, since the tests check just which scene became current.
        for (const char* name : {"sceneMenu", "configuration", "information", "elsewhere"})
            h.app().scenes->registerScene(name, [] { return std::make_unique<Stub>(); });
        // Without viaSplash a stub replaces the splash, so its timeline cannot lead to the title
        // while the constructor goes there itself.
        if (!viaSplash)
            h.app().scenes->registerScene("sceneSplash", [] { return std::make_unique<Stub>(); });
        // Reads chosen at the moment of the pick, so a test can set it after the run has been
        // built.
        h.game().photos.useFake([this]() -> std::optional<fs::path> {
            ++picks;
            return chosen;
        });
        h.startUp();
        h.frames(1);
        // Must also come before the title is opened, so that the title is built from the changed
        // records.
        if (beforeStart) beforeStart(h);  // the store is loaded now
        if (!viaSplash) {
            // The detour makes a scene other than the splash the one before the title, which is
            // the case without a greeting.
            h.app().scenes->switchScene("elsewhere");
            h.frames(1);
            h.app().scenes->switchScene("sceneTitle");
            h.waitMs(1700);  // the intro starts at once and takes 1500 ms
        }
    }
    std::string current() { return h.current(); }
    NodePtr node(const std::string& name) { return findNode(h.app().stage, name); }
    // A missing node counts as not visible, and so does a node whose parent is hidden.
    bool visible(const std::string& name) {
        NodePtr n = node(name);
        return n && n->visibleInTree();
    }
    // The player's own file in the data folder; shipped() gives the default it starts from, whose
    // name carries an extra .txt.
    fs::path doc(int player, const char* lang) {
        return h.dataDir() / playerPictureName(player, lang);
    }
    fs::path shipped(int player, const char* lang) {
        return resourcesWithDefaults() / (playerPictureName(player, lang) + ".txt");
    }
    void openPanel() {
        // A failed ASSERT leaves just this method, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(h.tapNode("pic"));
        h.waitMs(2100);  // spin, then the slide
    }
    int voicesOf(const std::string& stem) { return h.plays(stem, kVoiceChannel); }
};

TEST(TitleStart, FirstStartStoresLanguagesCopiesDefaultsAndGreetsAfterTheSplash) {
    TitleRun run(true);
    // 5000 ms of splash and 1000 ms of dissolve, with 100 ms to spare.
    run.h.waitMs(6100);  // splash, dissolve
    ASSERT_EQ(run.current(), "sceneTitle");
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(readFile(run.doc(n, "de")), readFile(run.shipped(n, "de"))) << n;
        // The players start in German, so the first start copies that language's picture alone.
        EXPECT_FALSE(fs::exists(run.doc(n, "en"))) << n;
        EXPECT_EQ(run.h.game().store.root().player(n).language.get(),
                  std::optional<std::string>("de"));
    }
    // The controls wait 3000 ms after the splash; the greeting follows the 1500 ms growth.
    EXPECT_FALSE(run.visible("stone_info"));
    EXPECT_FALSE(run.h.md().activeScene);
    run.h.waitMs(3100);
    EXPECT_TRUE(run.visible("stone_info"));
    EXPECT_EQ(run.voicesOf("varod_title"), 0);
    // The growth begins at 3000 ms and ends at 4500. The check at 3100 is thus too early for the
    // greeting, and the one at 4600 just after it.
    run.h.waitMs(1500);
    EXPECT_EQ(run.voicesOf("varod_title"), 1);
}

TEST(TitleStart, ComingBackFromAnotherScreenHasNoGreeting) {
    TitleRun run;
    EXPECT_TRUE(run.visible("calculation_de"));
    EXPECT_FALSE(run.visible("calculation_en"));
    // With the 1700 ms of the constructor this is 3700 ms since the title was opened, well past
    // the 1500 ms intro, so a greeting would have been heard.
    run.h.waitMs(2000);
    EXPECT_EQ(run.voicesOf("varod_title"), 0);
}

struct ControlCase {
    const char* lang;
    const char* control;
    const char* scene;
    const char* whichMenu;  // "" leaves it alone
};

TEST(TitleControls, EachControlSpinsThenLeadsToItsScreen) {
    const ControlCase cases[] = {
        {"de", "calculation_de", "sceneMenu", "menu1"},
        {"en", "game_en", "sceneMenu", "menu2"},
        {"de", "stone_config", "configuration", ""},
        {"en", "stone_info", "information", ""},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.control);
        TitleRun run(false, [&](Harness& h) {
            // Written to player 1's record before the title is built, so that the English cases
            // find English controls.
            h.game().store.root().player(1).language = std::optional<std::string>(c.lang);
            h.md().setAutoStoreReference();
        });
        // Values that no case expects, so the checks below can pass only if the plate has written
        // both.
        run.h.md().whichMenu = "none";
        run.h.md().lastMenuPosX = 300;
        ASSERT_TRUE(run.h.tapNode(c.control));
        // The touch is followed at 900 ms, while the control spins, and at 1900 ms, when the new
        // screen must be there. The menu choice is already set at the first check.
        run.h.waitMs(900);
        EXPECT_EQ(run.current(), "sceneTitle");  // still spinning
        // The first character of an empty string is the terminating zero, so the stones skip the
        // menu checks.
        if (*c.whichMenu) {
            EXPECT_EQ(run.h.md().whichMenu, c.whichMenu);
            EXPECT_EQ(run.h.md().lastMenuPosX, 0);
        }
        run.h.waitMs(1000);
        EXPECT_EQ(run.current(), c.scene);
    }
}

// The back key pressed while a plate or stone spins: the title is being left, so it asks no
// quit question, neither over the title nor over the screen that opens.
TEST(TitleControls, BackKeyWhileAControlLeadsAwayAsksNothing) {
    struct Case {
        const char* control;
        const char* scene;
    };
    const Case cases[] = {{"calculation_de", "sceneMenu"},
                          {"game_de", "sceneMenu"},
                          {"stone_config", "configuration"},
                          {"stone_info", "information"}};
    for (const Case& c : cases)
        for (int after : {0, 200, 900}) {
            SCOPED_TRACE(testing::Message() << c.control << " back after " << after << " ms");
            Harness h;
            // Splash and dissolve take 6000 ms, the wait 3000 and the growth 1500, so after 12000
            // ms the title is at rest and its controls can be touched.
            h.waitMs(12000);
            NodePtr control = findNode(h.app().stage, c.control);
            ASSERT_TRUE(h.tapNode(control));
            // Zero presses back directly after the touch, before any time has passed; 200 and 900
            // fall into the spin.
            h.waitMs(after);
            h.back();
            EXPECT_FALSE(messageBoxOpen(h.app()));
            // Long enough for the target screen to open. Looking for the box again afterwards
            // would catch a question that came late, over the new screen.
            h.waitMs(2800);
            EXPECT_EQ(h.current(), c.scene);
            EXPECT_FALSE(messageBoxOpen(h.app()));
            EXPECT_FALSE(h.app().services.quitRequested());
        }
}

TEST(TitleControls, TwoPlatesTouchedDuringOneSpinLeadOnlyToTheFirstsMenu) {
    TitleRun run;
    ASSERT_TRUE(run.h.tapNode("calculation_de"));
    // Touched before any time passes, so the first spin is still running. The game plate leads to
    // menu2, so menu1 at the end shows that the second touch did not take over.
    ASSERT_TRUE(run.h.tapNode("game_de"));
    run.h.waitMs(1900);
    EXPECT_EQ(run.current(), "sceneMenu");
    EXPECT_EQ(run.h.md().whichMenu, "menu1");
}

TEST(TitleControls, RangeFlowerSwitchesStoredRangeBothWaysAndSticks) {
    TitleRun run;
    MyData& md = run.h.md();
    ASSERT_EQ(int(md.dataPlayer->num_range), 1);
    EXPECT_TRUE(run.visible("flower10_big_group"));
    EXPECT_TRUE(run.visible("flower20_small_group"));

    ASSERT_TRUE(run.h.tapNode("flower20_small_group"));
    // Checked without a wait: the stored range, md.data and the visible flowers change with the
    // touch itself, not at the end of an animation.
    EXPECT_EQ(int(md.dataPlayer->num_range), 2);
    EXPECT_EQ(md.data, &md.dataPlayer->rangeRecord(2));
    EXPECT_TRUE(run.visible("flower20_big_group"));
    EXPECT_TRUE(run.visible("flower10_small_group"));
    EXPECT_FALSE(run.visible("flower20_small_group"));
    run.h.waitMs(1100);

    // The handler moved to the other small flower: a touch on it switches back.
    ASSERT_TRUE(run.h.tapNode("flower10_small_group"));
    EXPECT_EQ(int(md.dataPlayer->num_range), 1);
    // Follows the previous touch with no time between them and must still be taken, or the range
    // would stay 1 and the checks after the return would fail.
    ASSERT_TRUE(run.h.tapNode("flower20_small_group"));
    run.h.waitMs(1500);  // the store writes

    // Leaving and coming back shows that the title takes the range from the stored record and not
    // from its earlier state.
    run.h.app().scenes->switchScene("elsewhere");
    run.h.frames(2);
    run.h.app().scenes->switchScene("sceneTitle");
    run.h.waitMs(1700);
    EXPECT_TRUE(run.visible("flower20_big_group"));
    EXPECT_FALSE(run.visible("flower10_big_group"));
    // The file's list starts at 0, so entry 0 is player 1.
    EXPECT_EQ(run.h.storedFile()["players"][0]["num_range"], 2);
}

TEST(TitleControls, CloudsDriftAndReenterAtTheLeftEdge) {
    TitleRun run;
    NodePtr cloud = run.node("cloud1");
    ASSERT_TRUE(cloud);
    const float x0 = cloud->x;
    run.h.frames(10);
    // A cloud moves 1.05 units a frame, so ten frames make 10.5; the tolerance covers float
    // rounding.
    EXPECT_NEAR(cloud->x - x0, 10 * 1.05f, 0.01f);
    // One unit beyond the point where the cloud has fully left on the right. The next frame puts
    // its centre half a width outside the left edge and adds the usual step of 1.05.
    cloud->x = run.h.md().rightX + cloud->width / 2 + 1;
    run.h.frames(1);
    EXPECT_NEAR(cloud->x, run.h.md().leftX - cloud->width / 2 + 1.05f, 0.01f);
}

// The parked profile panel shows nothing at the left edge, outlines included, at any shape.
TEST(ProfilePanel, ParkedOutOfSightAtEveryWindowShape) {
    // leftX depends on the shape of the window, so a parking place that is hidden at 3:2 could
    // show at 3:1 or at 5:4.
    for (Point size : {Point{1200, 800}, Point{1920, 1080}, Point{1000, 800}, Point{2400, 800}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Harness h{HarnessOptions{.width = int(size.x), .height = int(size.y)}};
        h.waitMs(12000);
        NodePtr background = findNode(h.app().stage, "pic_bg");
        ASSERT_TRUE(background && background->parent());
        // Measured on the parent of pic_bg, the group, so that the other parts of the panel count
        // as well.
        EXPECT_LT(inkBounds(*background->parent()).xMax, h.md().leftX);
    }
}

TEST(ProfilePanel, OnlyATouchOnTheGreenSlotAsksForAPhoto) {
    TitleRun run;
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    // A cast to a reference throws std::bad_cast if the scene is of another type, so the test
    // fails here and does not go on with a null pointer.
    ProfilePanel& panel =
        dynamic_cast<TitleScreen&>(*run.h.app().scenes->scene("sceneTitle")).panel();
    ASSERT_TRUE(panel.isOut());
    EXPECT_EQ(panel.selectedSlot(), 1);
    // The panel opens with slot 1 selected, so each of these touches lands on a slot that is not
    // selected yet: it moves the selection and must not open the chooser.
    for (const char* slot : {"pic2", "pic3", "pic4", "pic5"}) ASSERT_TRUE(run.h.tapNode(slot));
    EXPECT_EQ(run.picks, 0);
    EXPECT_EQ(panel.selectedSlot(), 5);
    // The green part of the outline is enough to tell the slots apart: 177 of 255 on the selected
    // one, 0 on the one left behind.
    EXPECT_EQ(run.node("pic5")->shape.stroke.g, Color::rgb255(2, 177, 1).g);
    EXPECT_EQ(run.node("pic4")->shape.stroke.g, 0);
    ASSERT_TRUE(run.h.tapNode("pic5"));  // cancelled: nothing is written
    run.h.frames(3);
    EXPECT_EQ(run.picks, 1);
    EXPECT_FALSE(fs::exists(run.doc(5, "en")));
    EXPECT_EQ(readFile(run.doc(5, "de")), readFile(run.shipped(5, "de")));
    EXPECT_TRUE(panel.ready());
}

TEST(ProfilePanel, APhotoBecomesBothLanguageFilesOfTheSelectedPlayer) {
    TitleRun run;
    const fs::path photo = run.h.dataDir() / "holiday.png";
    ASSERT_TRUE(writePng(photo, 64, 32, 250, 10, 10));
    run.chosen = photo;
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    // The first touch selects slot 2, the second one, now on the selected slot, opens the chooser.
    ASSERT_TRUE(run.h.tapNode("pic2"));
    ASSERT_TRUE(run.h.tapNode("pic2"));
    run.h.waitMs(300);
    ASSERT_EQ(run.picks, 1);
    // Equal bytes in the de and en files, different from the default, show that the photo replaced
    // the picture for both languages.
    const std::string de = readFile(run.doc(2, "de"));
    EXPECT_NE(de, readFile(run.shipped(2, "de")));
    EXPECT_EQ(de, readFile(run.doc(2, "en")));
    SDL_Surface* s = IMG_Load(run.doc(2, "de").c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 360);  // the cover square at the device scale (1)
    SDL_FreeSurface(s);
    // The slot shows the new picture; the others keep theirs.
    EXPECT_EQ(readFile(run.doc(1, "de")), readFile(run.shipped(1, "de")));
}

// The colour drawn at a node's centre in the frame as the lasting renderer draws it now.
SDL_Color drawnAt(Harness& h, const NodeRef& ref) {
    // The reference does not keep its node alive, so the node may be gone. This function returns a
    // value and cannot use ASSERT, so it records the failure and returns an empty colour.
    NodePtr node = ref.lock();
    EXPECT_TRUE(node);
    if (!node) return {};
    const Bounds b = node->contentBounds();
    SurfacePtr frame(h.app().renderToSurface());  // 1200 x 800: one pixel a unit
    if (!frame) return {};
    const int x = int((b.xMin + b.xMax) / 2), y = int((b.yMin + b.yMax) / 2);
    SDL_Color c{};
    // The index counts whole 32-bit pixels and takes w as the length of a row.
    const Uint32 px = static_cast<Uint32*>(frame->pixels)[y * frame->w + x];
    SDL_GetRGBA(px, frame->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The bounds leave room for scaling: the photo's 250, 10, 10 passes, while player 1's default of
// 40, 50, 90 fails on the red value.
bool isPhotoRed(SDL_Color c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

// Drawn by one renderer for the whole run, as in a window: a new photo shows at once in the
// slot, on the title after `ok`, and in any other view of the same file.
TEST(ProfilePanel, APickedPhotoShowsAtOnceInEveryViewOfItsFile) {
    // With each frame drawn, the old picture has been through the renderer before the photo
    // arrives, so a picture kept from earlier would show up in the checks.
    TitleRun run(false, {}, true);
    const fs::path photo = run.h.dataDir() / "red.png";
    ASSERT_TRUE(writePng(photo, 64, 32, 250, 10, 10));
    run.chosen = photo;
    ProfilePanel& panel =
        dynamic_cast<TitleScreen&>(*run.h.app().scenes->scene("sceneTitle")).panel();
    // Another view of player 1's file, as the score overlay keeps one.
    NodeRef other = makePlayerPicture(run.h.app(), run.h.app().stage, 1, "de", 1000, 650);
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    // Neither view is red before the pick, so the red found later must come from the photo.
    EXPECT_FALSE(isPhotoRed(drawnAt(run.h, panel.slotPicture(1))));
    EXPECT_FALSE(isPhotoRed(drawnAt(run.h, other)));

    ASSERT_TRUE(run.h.tapNode("pic1"));  // the green slot: the chooser
    run.h.waitMs(300);
    ASSERT_EQ(run.picks, 1);
    EXPECT_TRUE(isPhotoRed(drawnAt(run.h, panel.slotPicture(1))));
    EXPECT_TRUE(isPhotoRed(drawnAt(run.h, other)));
    ASSERT_TRUE(run.h.tapNode("ok"));
    // Gives the panel time to slide away, so that the title's own picture is drawn in view.
    run.h.waitMs(1700);
    EXPECT_TRUE(isPhotoRed(drawnAt(run.h, panel.activePicture())));

    // The score overlay of a game the player has just set the record in.
    MyData& md = run.h.md();
    md.scene = 10;
    run.h.app().scenes->openOverlay("scene_score", true, SceneEffect::None, 0,
                                    {{"score", 5}, {"highscore", 0}});
    run.h.waitMs(1000);
    ASSERT_EQ(run.h.overlay(), "scene_score");
    const NodePtr overlay = run.h.app().scenes->scene("scene_score")->view;
    NodePtr shown;
    // The overlay may show the picture under either name, so the one that is visible in the tree
    // is taken.
    for (const char* name : {"score_player_picture", "score_holder_picture"})
        if (NodePtr pic = findNode(overlay, name); pic && pic->visibleInTree()) shown = pic;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(isPhotoRed(drawnAt(run.h, shown)));
}

// A JPEG whose EXIF block gives the orientation; the bytes order of the block varies.
bool writeJpegTurned(const fs::path& file, int orientation, bool littleEndian) {
    // 32 x 32, blue, with a red square in the stored top-left corner.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 20, 230, 255));
    // The mark covers the point at 8, 8 that the test samples after scaling, and ends at 14, short
    // of the middle at 16, so it stays in one quarter.
    SDL_Rect mark{0, 0, 14, 14};
    SDL_FillRect(s, &mark, SDL_MapRGBA(s->format, 250, 10, 10, 255));
    const bool saved = IMG_SaveJPG(s, file.c_str(), 95) == 0;
    SDL_FreeSurface(s);
    if (!saved) return false;
    std::string jpeg = readFile(file);
    // Writes a number in the chosen byte order: 42 becomes 2A 00 in little endian and 00 2A in big
    // endian. u32 puts two of these together in the same order.
    auto u16 = [&](unsigned v) {
        return littleEndian ? std::string{char(v & 255), char(v >> 8)}
                            : std::string{char(v >> 8), char(v & 255)};
    };
    auto u32 = [&](unsigned v) {
        return littleEndian ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF);
    };
    // A minimal TIFF block: the order mark, 42 and the offset 8, which leads right behind this
    // header. There follows a directory with one entry, the orientation tag as a single short,
    // padded to four bytes, and a zero for no further directory. That makes 8 + 2 + 12 + 4 = 26
    // bytes.
    const std::string tiff = std::string(littleEndian ? "II" : "MM") + u16(42) + u32(8) + u16(1) +
                             u16(0x0112) + u16(3) + u32(1) + u16(unsigned(orientation)) + u16(0) +
                             u32(0);
    // The length of 6 is given because the text holds two zero bytes; without it the string would
    // end after Exif.
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: 6 + 26 + 2 = 34. JPEG stores
    // it high byte first, whatever order the TIFF block uses.
    const unsigned length = unsigned(body.size()) + 2;
    const std::string app1 =
        std::string{char(0xFF), char(0xE1), char(length >> 8), char(length & 255)} + body;
    // A JPEG begins with a two-byte start marker, and the new segment goes directly behind it.
    jpeg.insert(2, app1);
    std::ofstream(file, std::ios::binary) << jpeg;
    return true;
}

TEST(ProfilePanel, APhoneJpegIsStoredUprightAsItsOrientationSays) {
    struct Case {
        int orientation;
        bool littleEndian;
        int markX, markY;  // where a photo viewer shows the red corner: 0 left/top, 1 right/bottom
    } cases[] = {{1, false, 0, 0}, {3, false, 1, 1}, {6, true, 1, 0}, {8, true, 0, 1}};
    // Orientation 1 leaves the mark at the top left, 3 turns it to the bottom right, 6 to the top
    // right and 8 to the bottom left. The cases use both byte orders.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        TitleRun run;
        const fs::path photo = run.h.dataDir() / "phone.jpg";
        ASSERT_TRUE(writeJpegTurned(photo, c.orientation, c.littleEndian));
        run.chosen = photo;
        ASSERT_NO_FATAL_FAILURE(run.openPanel());
        ASSERT_TRUE(run.h.tapNode("pic1"));
        run.h.waitMs(300);
        SurfacePtr stored(IMG_Load(run.doc(1, "de").c_str()));
        ASSERT_TRUE(stored);
        // Converted so that the bytes of a pixel are r, g, b, a in this order, whatever format the
        // loaded file has.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(stored.get(), SDL_PIXELFORMAT_RGBA32, 0));
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx) {
                // The middle of each quarter: in a picture 360 wide, x is 90 or 270.
                const int x = rgba->w / 4 + qx * rgba->w / 2, y = rgba->h / 4 + qy * rgba->h / 2;
                const Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                // Wide bounds, because JPEG compression and scaling shift the colours; the blue
                // ground, 20, 20, 230, still fails both.
                const bool red = p[0] > 180 && p[2] < 90;
                EXPECT_EQ(red, qx == c.markX && qy == c.markY) << qx << "," << qy;
            }
    }
}

// A photo with transparent parts is stored on white: nothing of the game shows through.
TEST(ProfilePanel, ATransparentPhotoIsStoredOnAnOpaqueBacking) {
    TitleRun run;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    // The transparent half is black underneath, so white in the stored file can come only from the
    // backing.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect right{20, 0, 20, 40};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 10, 200, 10, 255));
    const fs::path photo = run.h.dataDir() / "cutout.png";
    ASSERT_EQ(IMG_SavePNG(s, photo.c_str()), 0);
    SDL_FreeSurface(s);
    run.chosen = photo;
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    ASSERT_TRUE(run.h.tapNode("pic1"));
    run.h.waitMs(300);
    SurfacePtr stored(IMG_Load(run.doc(1, "de").c_str()));
    ASSERT_TRUE(stored);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(stored.get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) {
            const Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            ASSERT_EQ(p[3], 255) << x << "," << y;
            // Two pixels on either side of the middle are left out, since scaling blends the
            // halves there.
            if (x < rgba->w / 2 - 2) {
                ASSERT_EQ((std::array<int, 3>{p[0], p[1], p[2]}),
                          (std::array<int, 3>{255, 255, 255}))
                    << x << "," << y;
            } else if (x > rgba->w / 2 + 2) {
                ASSERT_GT(p[1], 190) << x << "," << y;
                ASSERT_LT(p[0], 30) << x << "," << y;
            }
        }
}

// Touches on the game while the desktop's chooser is open change nothing and start no second
// chooser; the chooser's answer still arrives and is stored.
TEST(ProfilePanel, TouchesWhileTheChooserIsOpenLeaveItsAnswerIntact) {
    TitleRun run;
    const fs::path photo = run.h.dataDir() / "late.png";
    ASSERT_TRUE(writePng(photo, 20, 20, 250, 10, 10));
    const fs::path bin = run.h.dataDir() / "bin", started = run.h.dataDir() / "started";
    fs::create_directories(bin);
    // A script takes the place of the desktop's chooser. It adds an empty line to started on each
    // launch, waits 0.4 s and prints the photo's path, so the number of lines is the number of
    // choosers opened.
    std::ofstream(bin / "zenity") << "#!/bin/sh\necho >> '" << started.string()
                                  << "'\nsleep 0.4\nprintf '%s\\n' '" << photo.string() << "'\n";
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    // Copied into strings, because the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string keepDisplay = oldDisplay ? oldDisplay : "";
    // The script's folder comes first and is therefore found first; the old path stays behind it
    // for the commands the script calls.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    setenv("DISPLAY", ":99", 1);
    // An empty function takes the fake away, so the pick goes through the real chooser code.
    run.h.game().photos.useFake({});

    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    ASSERT_TRUE(run.h.tapNode("pic1"));
    ASSERT_TRUE(run.h.game().photos.picking());
    // The touches include a slot change, the selected slot again and ok, and none of them may
    // alter the player or the pending pick.
    for (const char* control : {"pic1", "pic2", "pic1", "ok", "pic"})
        ASSERT_TRUE(run.h.tapNode(control)) << control;
    EXPECT_EQ(run.h.md().activePlayer, 1);
    // The script runs in real time, which the Harness clock does not follow. The loop sleeps 10 ms
    // a round, at least 3 s in full against the script's 0.4 s, and its frames let the game
    // collect the answer.
    for (int i = 0; i < 300 && run.h.game().photos.picking(); ++i) usleep(10000), run.h.frames(1);
    run.h.waitMs(300);
    EXPECT_EQ(readFile(started), "\n") << "one chooser only";
    EXPECT_NE(readFile(run.doc(1, "de")), readFile(run.shipped(1, "de")));
    ProfilePanel& panel =
        dynamic_cast<TitleScreen&>(*run.h.app().scenes->scene("sceneTitle")).panel();
    EXPECT_TRUE(panel.ready());
    setenv("PATH", oldPath.c_str(), 1);
    // A variable that was not set before is removed again, since an empty one is not the same as a
    // missing one.
    if (oldDisplay)
        setenv("DISPLAY", keepDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

TEST(ProfilePanel, WithoutPhotoLibraryTheSecondTouchExplains) {
    TitleRun run;
    run.h.game().photos.useFake({});
    // With neither display variable set there is no desktop to open a chooser on, so the touch on
    // the selected slot must bring up a message instead.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    ASSERT_TRUE(run.h.tapNode("pic1"));
    EXPECT_TRUE(messageBoxOpen(run.h.app()));
    EXPECT_EQ(run.picks, 0);
}

TEST(ProfilePanel, OkMakesTheCandidateActiveWithTheirLanguageAndPicture) {
    // Player 3 differs from the active player in language and range, so both changes can be seen
    // after ok.
    TitleRun run(false, [](Harness& h) {
        PlayerRecord& p3 = h.game().store.root().player(3);
        p3.language = std::optional<std::string>("en");
        p3.num_range = 2;
    });
    MyData& md = run.h.md();
    ASSERT_NO_FATAL_FAILURE(run.openPanel());
    ASSERT_TRUE(run.h.tapNode("pic3"));
    ASSERT_TRUE(run.h.tapNode("ok"));
    // Player, language and range are checked before any time passes, as they change with the touch
    // on ok; the plates are looked at 250 ms later.
    EXPECT_EQ(md.activePlayer, 3);
    EXPECT_EQ(md.lang, "en");
    EXPECT_EQ(int(run.h.game().store.root().app_info.last_player), 3);
    EXPECT_TRUE(run.visible("flower20_big_group"));
    run.h.waitMs(250);
    EXPECT_TRUE(run.visible("game_en"));
    EXPECT_FALSE(run.visible("game_de"));
    EXPECT_EQ(md.fontName, "Comic Neue EN Bold");
    // The new player's picture in the new language is there before it is shown.
    EXPECT_EQ(readFile(run.doc(3, "en")), readFile(run.shipped(3, "en")));
    run.h.waitMs(1500);
    ProfilePanel& panel =
        dynamic_cast<TitleScreen&>(*run.h.app().scenes->scene("sceneTitle")).panel();
    EXPECT_FALSE(panel.isOut());
    // The title's controls act again; the voices speak English.
    ASSERT_TRUE(run.h.tapNode("butterfly"));
    EXPECT_EQ(run.voicesOf("varod_title1_en"), 1);
}

TEST(ProfilePanel, AnUnreadablePictureShowsTheDefaultAndIsKept) {
    TitleRun run(false, [](Harness& h) {
        // Planted before the title is built, so the first copying of defaults meets a file that is
        // already there and must not overwrite it.
        std::ofstream(h.dataDir() / "player4_de.png") << "not a picture";
    });
    EXPECT_EQ(readFile(run.doc(4, "de")), "not a picture");
    // The node keeps the name of the player's file, while its image path shows that the default is
    // what is drawn.
    NodePtr slotImage = run.node("player4_de.png");
    ASSERT_TRUE(slotImage);
    EXPECT_EQ(slotImage->imagePath, "player4_de.png.txt");
}

}  // namespace
}  // namespace numbolo
