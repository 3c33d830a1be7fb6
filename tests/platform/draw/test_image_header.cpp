// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile picture files against everything that reads a picture: the photo import, the photo
// crop and the renderer's texture loading. Each file runs in a child process with a memory cap,
// so a crash or a huge allocation fails the case instead of the whole run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "harness/harness.h"
#include "platform/desktop/photo_crop.h"
#include "platform/desktop/photo_picker.h"
#include "platform/draw/image_header.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not ship with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace numbolo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(NUMBOLO_SOURCE_DIR) / "tests/fuzz/corpus/image_header";
constexpr size_t kLargestAllocation = 64u << 20;  // the test pictures are tiny

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves far more address space than any limit would allow, so the
// cap watches each allocation instead.
void refuseHugeAllocation(const volatile void*, size_t size) {
    if (size > kLargestAllocation) _exit(3);
}
void capMemory() {
    __sanitizer_install_malloc_and_free_hooks(refuseHugeAllocation, [](const volatile void*) {});
}
#else
void capMemory() {
    const rlimit limit{1u << 30, 1u << 30};
    setrlimit(RLIMIT_AS, &limit);
}
#endif

// 1 when every reader took the picture, 0 when every one refused it, 2 when they disagree.
int readEverywhere(const fs::path& file) {
    capMemory();
    const bool accepted = acceptPhoto(file).has_value();
    const bool cropped = cropPhoto(file, 36, 36) != nullptr;
    Harness h{HarnessOptions{.start = false}};
    NodePtr image = makeImage(h.app().stage, file.string(), 100, 100);
    image->x = image->y = 50;  // covers (60, 60) whatever its anchor
    SurfacePtr frame(h.app().renderToSurface());
    const Uint32 centre = frame ? static_cast<Uint32*>(frame->pixels)[60 * frame->w + 60] : 0;
    const bool drawn = (centre & 0x00FFFFFF) != 0;  // the clear colour is black
    if (accepted == cropped && cropped == drawn) return accepted ? 1 : 0;
    return 2;
}

TEST(ImageHeader, HostileFilesAreRefusedBeforeDecodingAndGoodOnesRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* file;
        bool accepted;
        uint32_t width = 0, height = 0;
    } cases[] = {
        {"lying.tga", false},      // 118 bytes claiming 65535 x 65535
        {"lying.bmp", false},      // 1 KB claiming 30000 x 30000
        {"text.png", false},       // a text file named .png
        {"truncated.jpg", false},  // cut before its end-of-image marker
        {"truncated.png", false},  // cut before IEND
        {"huge_header.png", false}, {"huge_header.jpg", false}, {"good.png", true, 12, 8},
        {"good.jpg", true, 24, 16}, {"good.bmp", true, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = kCorpus / c.file;
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_EXIT(_exit(readEverywhere(file)), testing::ExitedWithCode(c.accepted ? 1 : 0), "");
        if (!c.accepted) continue;
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto header = readImageHeader(bytes.data(), bytes.size());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

// Every prefix of a good file is read without a fault, and only the whole file is accepted.
TEST(ImageHeader, EveryCutOfAGoodFileIsRefused) {
    for (const char* name : {"good.png", "good.jpg", "good.bmp"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kCorpus / name, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(readImageHeader(bytes.data(), n)) << n << " bytes";
        EXPECT_TRUE(readImageHeader(bytes.data(), bytes.size()));
    }
}

}  // namespace
}  // namespace numbolo
