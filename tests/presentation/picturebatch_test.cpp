/*
 * Exercises PictureBatch, which loads a list of pictures on helper threads and hands each out by
 * index through take. The loaders here are stand-alone lambdas that make one-pixel images, so a
 * test can count loads, force failures, note the thread or hold a load open. Counters and locks
 * are declared before the batch that uses them, because helpers may touch them until the batch is
 * destroyed. Final counts are read after that point.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "picturebatch.h"

namespace anzan {
namespace {

// A picture whose one pixel tells which path it was made from, and how many
// times each path was loaded.
struct Loads {
    // Loaders run on several threads at once, so the counters are atomic. The failing set needs no
    // lock because it is only read once loading begins.
    std::vector<std::atomic<int>> counts;
    std::set<int> failing;

    explicit Loads(int n, std::set<int> failing = {}) : counts(n), failing(std::move(failing)) {}

    std::vector<PictureBatch::Picture> pictures()
    {
        std::vector<PictureBatch::Picture> list;
        for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
            // The lambda keeps a pointer to this object, so a Loads must outlive every batch made
            // from its pictures.
            list.push_back({QString::number(i), [this](const QString& path) {
                                const int n = path.toInt();
                                // Counting comes before the throw, so a failed load counts as a
                                // load and a retry would show up as 2.
                                ++counts[n];
                                if (failing.count(n))
                                    throw std::runtime_error("broken " + path.toStdString());
                                QImage image(1, 1, QImage::Format_RGB32);
                                // The index travels in the red channel, which holds values up to
                                // 255.
                                image.setPixel(0, 0, qRgb(n, 0, 0));
                                return image;
                            }});
        }
        return list;
    }
};

TEST(PictureBatch, EachPictureIsLoadedOnceAndTakenWithItsOwnResult)
{
    struct Case {
        unsigned threads;
        std::set<int> failing;
    };
    // No helper at all: the one who takes decodes everything.
    const std::vector<Case> cases = {{0, {}}, {1, {}}, {3, {}}, {16, {}}, {1, {0}}, {3, {4, 7}}, {0, {10}}};
    for (const Case& c : cases) {
        Loads loads(11, c.failing);
        {
            // The enclosing block destroys the batch before the counts are checked, so no helper
            // is still adding to them.
            PictureBatch batch(loads.pictures(), c.threads);
            for (int i = 0; i < 11; ++i) {
                // A loader's exception comes out of take for its own index, and the other pictures
                // stay available.
                if (c.failing.count(i)) {
                    EXPECT_THROW(batch.take(i), std::runtime_error) << i;
                } else {
                    const QImage image = batch.take(i);
                    ASSERT_FALSE(image.isNull()) << i;
                    EXPECT_EQ(qRed(image.pixel(0, 0)), i) << "threads " << c.threads;
                }
            }
        }
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(loads.counts[i].load(), 1) << "picture " << i << ", threads " << c.threads;
    }
}

TEST(PictureBatch, TakenOutOfOrderEachStillGetsItsOwn)
{
    Loads loads(6);
    PictureBatch batch(loads.pictures(), 2);
    for (int i : {5, 0, 3, 1, 4, 2})
        EXPECT_EQ(qRed(batch.take(i).pixel(0, 0)), i);
    // A second take yields a null image and neither loads again nor throws.
    EXPECT_TRUE(batch.take(3).isNull()); // taken already
}

// The system may refuse a thread at any point, even the first: the batch
// still hands out every picture, and with no helper at all the one who
// takes them decodes them.
TEST(PictureBatch, ThreadsTheSystemRefusesAreDoneWithoutAndThoseStartedAreJoined)
{
    for (unsigned granted : {2u, 1u, 0u}) {
        SCOPED_TRACE(testing::Message() << granted << " of 3 threads granted");
        std::atomic<unsigned> asked{0};
        const PictureBatch::StartThread start = [&asked, granted](std::function<void()> work) {
            // The old value is compared: with 2 granted, calls 0 and 1 start threads and call 2
            // throws, which leaves the counter at 3.
            if (asked++ >= granted)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(work));
        };
        Loads loads(7);
        std::vector<PictureBatch::Picture> pictures = loads.pictures();
        std::mutex seenMutex;
        std::set<std::thread::id> seen;
        for (PictureBatch::Picture& picture : pictures) {
            // The original loader is captured by value before picture.load is replaced; a
            // reference would make the wrapper call itself.
            picture.load = [load = picture.load, &seenMutex, &seen](const QString& path) {
                {
                    // The lock covers just the insertion, so the loads themselves can still
                    // overlap.
                    const std::lock_guard lock(seenMutex);
                    seen.insert(std::this_thread::get_id());
                }
                return load(path);
            };
        }
        {
            PictureBatch batch(std::move(pictures), 3, start);
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(qRed(batch.take(i).pixel(0, 0)), i);
        }
        EXPECT_EQ(asked.load(), granted + 1); // no more asking once refused
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(loads.counts[i].load(), 1) << "picture " << i;
        // With helpers running, which thread decodes what depends on scheduling, so the thread ids
        // are compared only when none was granted.
        if (granted == 0) {
            EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

TEST(PictureBatch, DroppedBatchWaitsForWhatIsUnderWayAndStartsNothingMore)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started{0};
    std::vector<PictureBatch::Picture> pictures;
    for (int i = 0; i < 8; ++i) {
        // Each loader holds its own copy of the shared future, and all of them wait for the one
        // release.
        pictures.push_back({QString::number(i), [&started, released](const QString&) {
                                ++started;
                                released.wait();
                                return QImage(1, 1, QImage::Format_RGB32);
                            }});
    }
    auto batch = std::make_unique<PictureBatch>(std::move(pictures), 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Two helpers can start two loads and no more while both are held. The deadline turns a helper
    // that never starts into a failure and not an endless loop.
    while (started.load() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(started.load(), 2);

    // Both helpers are held in a load: dropping the batch must wait for them.
    auto dropped = std::async(std::launch::async, [&batch] { batch.reset(); });
    // A timeout here means the destructor is still waiting on the other thread.
    EXPECT_EQ(dropped.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    // Once this returns the destructor has finished, so the number of started loads is final.
    dropped.get();
    // Released, the helpers would have gone on through all eight.
    EXPECT_LT(started.load(), 8);
}

} // namespace
} // namespace anzan
