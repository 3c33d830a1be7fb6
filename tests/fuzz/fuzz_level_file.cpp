// A level file and its asset table, as hostile as they come: the readers never crash, hang or
// run out of memory.
#include <cstdint>
#include <string_view>

#include "platform/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)numbolo::parseLevelFile(text);
    (void)numbolo::parseAssetPlan(text);
    return 0;
}
