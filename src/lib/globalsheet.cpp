// The rectangles match assets/art/globalsheet/layout.json, from which the sheet image is packed;
// a test holds the two together.
#include "lib/globalsheet.h"

#include <algorithm>
#include <array>

namespace numbolo {
namespace {

// Keeps one sorted table of named rectangles and derives from it the sheet description, the frame
// number of a name and the list of names. All three follow the table's order, so frame n,
// sheet.frames[n - 1] and names[n - 1] are the same picture. Adding or removing a row therefore
// renumbers every frame after it. The source fields are given all together or left at -1.
struct NamedFrame {
    std::string_view name;
    int x, y, width, height;
    int sourceX = -1, sourceY = -1, sourceWidth = -1, sourceHeight = -1;
};

// Frame 1 first; the names are in ascending byte order, so a name is found by binary search.
constexpr std::array<NamedFrame, 94> kFrames{{
    {"award1", 1026, 1666, 110, 104},
    {"award2", 1016, 1772, 110, 104},
    {"award3", 1138, 1656, 110, 104},
    {"award_done1", 1250, 1656, 110, 104},
    {"award_done2", 1380, 870, 110, 104},
    {"award_done3", 1492, 870, 110, 104},
    {"bank", 2, 534, 1426, 188, 0, 0, 1426, 188},
    {"bubble_award", 564, 1020, 436, 206, 0, 0, 435, 206},
    {"bubble_back", 1430, 498, 250, 184, 0, 0, 249, 183},
    {"bubble_question", 1444, 684, 250, 184, 0, 0, 249, 183},
    {"butterfly01", 1430, 220, 172, 276, 0, 0, 172, 275},
    {"butterfly_mouth", 298, 1646, 40, 18},
    {"curtain_left", 2, 1646, 294, 370},
    {"game_menu1", 1430, 2, 248, 216, 0, 0, 248, 216},
    {"game_menu2", 448, 1494, 312, 170, 0, 0, 311, 169},
    {"game_menu3", 984, 724, 394, 260},
    {"game_menu4", 1002, 986, 400, 252, 0, 0, 400, 252},
    {"game_menu5", 816, 1412, 308, 166, 2, 2, 313, 170},
    {"manege2", 2, 2, 1426, 530, 0, 0, 1425, 530},
    {"menu", 2, 724, 560, 376, 0, 0, 560, 375},
    {"menu1", 2, 1396, 444, 248, 0, 0, 444, 247},
    {"menu2", 1126, 1412, 272, 242, 0, 0, 271, 241},
    {"menu3", 486, 1228, 328, 264, 0, 0, 328, 264},
    {"menu4", 2, 1102, 340, 220},
    {"menu5", 564, 724, 400, 220},
    {"menu6", 1404, 976, 290, 230},
    {"menu7", 1404, 1208, 290, 230},
    {"n0", 476, 1102, 82, 82},
    {"n0over", 1608, 1788, 82, 82},
    {"n1", 768, 1820, 82, 82},
    {"n10", 852, 1820, 82, 82},
    {"n10over", 1128, 1846, 82, 82},
    {"n11", 1604, 220, 92, 82},
    {"n11over", 1604, 304, 92, 82},
    {"n12", 1604, 388, 92, 82},
    {"n12over", 1604, 870, 92, 82},
    {"n13", 344, 1294, 92, 82},
    {"n13over", 1532, 1440, 92, 82},
    {"n14", 1532, 1524, 92, 82},
    {"n14_en", 820, 1652, 92, 82},
    {"n14over", 914, 1652, 92, 82},
    {"n14over_en", 1362, 1704, 92, 82},
    {"n15", 1456, 1704, 92, 82},
    {"n15over", 1550, 1704, 92, 82},
    {"n16", 820, 1736, 92, 82},
    {"n16over", 914, 1736, 92, 82},
    {"n17", 1138, 1762, 92, 82},
    {"n17_en", 1232, 1762, 92, 82},
    {"n17over", 1326, 1788, 92, 82},
    {"n17over_en", 1420, 1788, 92, 82},
    {"n18", 1514, 1788, 92, 82},
    {"n18over", 298, 1798, 92, 82},
    {"n19", 392, 1798, 92, 82},
    {"n19over", 486, 1798, 92, 82},
    {"n1over", 1212, 1846, 82, 82},
    {"n2", 1296, 1872, 82, 82},
    {"n20", 580, 1798, 92, 82},
    {"n20over", 674, 1798, 92, 82},
    {"n2over", 1380, 1872, 82, 82},
    {"n3", 1464, 1872, 82, 82},
    {"n3over", 1548, 1872, 82, 82},
    {"n4", 936, 1878, 82, 82},
    {"n4_en", 1020, 1878, 82, 82},
    {"n4over", 298, 1882, 82, 82},
    {"n4over_en", 382, 1882, 82, 82},
    {"n5", 466, 1882, 82, 82},
    {"n5over", 550, 1882, 82, 82},
    {"n6", 634, 1882, 82, 82},
    {"n6over", 718, 1904, 82, 82},
    {"n7", 802, 1904, 82, 82},
    {"n7_en", 1104, 1930, 82, 82},
    {"n7over", 1188, 1930, 82, 82},
    {"n7over_en", 1272, 1956, 82, 82},
    {"n8", 1356, 1956, 82, 82},
    {"n8over", 1440, 1956, 82, 82},
    {"n9", 1524, 1956, 82, 82},
    {"n9over", 1608, 1956, 82, 82},
    {"spot_blue", 1380, 724, 59, 59},
    {"spot_blue_dark", 1380, 785, 59, 59},
    {"spot_green", 848, 946, 59, 59},
    {"spot_green_dark", 909, 946, 59, 59},
    {"spot_pink", 1338, 1240, 59, 59},
    {"spot_pink_dark", 1338, 1301, 59, 59},
    {"spot_red", 1626, 1440, 59, 59},
    {"spot_yellow", 1626, 1501, 59, 59},
    {"spot_yellow_dark", 1626, 1562, 59, 59},
    {"strap_down", 564, 946, 282, 70},
    {"strap_down_overlay", 2, 1324, 282, 70},
    {"strap_up", 762, 1580, 282, 70},
    {"strap_up_overlay", 1400, 1632, 282, 70},
    {"title_de", 816, 1240, 520, 130},
    {"title_en", 298, 1666, 520, 130},
    {"wing_left", 344, 1102, 130, 190},
    {"wing_right", 1400, 1440, 130, 190},
}};

// Stops the build when a row is out of order, as the binary search would then miss names. Digits
// sort before the underscore and the underscore before small letters, hence n14, n14_en, n14over,
// and n1over only after n19over. Equal neighbours would pass this check.
static_assert(std::is_sorted(kFrames.begin(), kFrames.end(),
                             [](const NamedFrame& a, const NamedFrame& b) {
                                 return a.name < b.name;
                             }));

SheetDescription buildSheet() {
    SheetDescription sheet;
    // The size encloses all the rectangles exactly: n12 ends at 1604 + 92 = 1696 and n9 at 1956 +
    // 82 = 2038.
    sheet.sheetContentWidth = 1696;
    sheet.sheetContentHeight = 2038;
    for (const NamedFrame& f : kFrames) {
        SheetFrame frame{f.x, f.y, f.width, f.height, {}, {}, {}, {}};
        // Zero is a real offset, as in the row for bank, so only a negative value means that no
        // source rectangle was given. Such a frame, menu4 for one, leaves the four fields empty.
        if (f.sourceX >= 0) {
            frame.sourceX = f.sourceX;
            frame.sourceY = f.sourceY;
            frame.sourceWidth = f.sourceWidth;
            frame.sourceHeight = f.sourceHeight;
        }
        sheet.frames.push_back(frame);
    }
    return sheet;
}

}  // namespace

const SheetDescription& getSheet() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const SheetDescription sheet = buildSheet();
    return sheet;
}

// Returns numbers counted from 1: bank stands at offset 6 and gives 7.
std::optional<int> getFrameIndex(std::string_view name) {
    const auto found = std::lower_bound(
        kFrames.begin(), kFrames.end(), name,
        [](const NamedFrame& frame, std::string_view key) { return frame.name < key; });
    // The search yields the first name not below the key, which need not be the key itself: award4
    // lands on award_done1 and gives nullopt. A key after wing_right yields end(), so that test
    // must come before found is read.
    if (found == kFrames.end() || found->name != name) return std::nullopt;
    return static_cast<int>(found - kFrames.begin()) + 1;
}

const std::vector<std::string_view>& getFrameNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        // The views point at the string literals of the table, so they stay valid as long as the
        // program runs.
        for (const NamedFrame& f : kFrames) list.push_back(f.name);
        return list;
    }();
    return names;
}

}  // namespace numbolo
