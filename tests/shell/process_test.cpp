#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "process.h"

namespace anzan {
namespace {

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

// The flags of the mapping that holds `address`, as /proc/self/smaps names them.
std::string flagsOfMappingHolding(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "(no mapping)";
}

bool systemGivesHugePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(Heap, PicturesFromEveryThreadLieInHugePages)
{
    if (!systemGivesHugePages())
        GTEST_SKIP() << "this system gives no huge pages";
    ASSERT_TRUE(keepHeapInHugePages(24 * 1024 * 1024));

    // A backdrop made here, and a speaker's sheet decoded on another thread,
    // as start-up does; either would be a mapping of its own by default.
    const QImage backdrop(640, 480, QImage::Format_RGB32);
    QImage sheet;
    std::thread([&sheet] { sheet = QImage(180, 881, QImage::Format_RGB32); }).join();
    ASSERT_FALSE(backdrop.isNull());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_NE(flagsOfMappingHolding(backdrop.constBits()).find(" hg"), std::string::npos)
        << flagsOfMappingHolding(backdrop.constBits());
    EXPECT_NE(flagsOfMappingHolding(sheet.constBits()).find(" hg"), std::string::npos)
        << flagsOfMappingHolding(sheet.constBits());
}

#endif

} // namespace
} // namespace anzan
