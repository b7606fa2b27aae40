#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "platform/heap.h"
#include "startapplication.h"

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

// Lays the heap out and makes the pictures; what is wrong, or nothing.
std::string hugePageProblem()
{
    if (!keepHeapInHugePages(24 * 1024 * 1024))
        return "the heap was not marked";
    // A backdrop made here, and a speaker's sheet decoded on another thread,
    // as start-up does; either would be a mapping of its own by default.
    const QImage backdrop(640, 480, QImage::Format_RGB32);
    QImage sheet;
    std::thread([&sheet] { sheet = QImage(180, 881, QImage::Format_RGB32); }).join();
    std::string problem;
    const std::pair<const char*, const QImage*> pictures[] = {{"backdrop", &backdrop}, {"sheet", &sheet}};
    for (const auto& [name, image] : pictures) {
        const std::string flags = flagsOfMappingHolding(image->constBits());
        if (flags.find(" hg") == std::string::npos)
            problem += std::string(name) + ": " + flags + "\n";
    }
    return problem;
}

// In a program of its own: the layout holds for the rest of a process, and
// the other tests here run on the heap as it comes. A fresh program, not a
// fork of this one with its threads.
TEST(Heap, PicturesFromEveryThreadLieInHugePages)
{
    if (!systemGivesHugePages())
        GTEST_SKIP() << "this system gives no huge pages";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string problem = hugePageProblem();
            std::fputs(problem.c_str(), stderr);
            std::_Exit(problem.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

#endif

} // namespace
} // namespace anzan
