// Pictures decoded on threads while start-up goes on.
#include "picturebatch.h"

#include <algorithm>
#include <utility>

namespace anzan {

// Shares a list of pictures between helper threads and the threads that call take. All of them run
// decodeNext, which claims the slot at next_ under the mutex, decodes it unlocked, then stores the
// result under the mutex and wakes the waiters. The destructor stops further claims, then joins.
PictureBatch::PictureBatch(std::vector<Picture> pictures, unsigned threads, const StartThread& start)
{
    // The slots are complete before the first thread starts and the vector keeps its size
    // afterwards: decodeNext holds a reference into it while unlocked.
    slots_.reserve(pictures.size());
    for (Picture& picture : pictures)
        slots_.push_back(Slot{std::move(picture), {}, {}, false});
    const std::size_t count = std::min<std::size_t>(threads, slots_.size());
    // Reserved so that push_back cannot reallocate, and so cannot throw, while it holds a running
    // thread.
    threads_.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        try {
            threads_.push_back(start([this] {
                std::unique_lock lock(mutex_);
                while (decodeNext(lock)) {
                }
            }));
        } catch (...) {
            // Out of threads, or of memory for one: no use asking again.
            // Those started stay in threads_, where the destructor joins them.
            break;
        }
    }
}

PictureBatch::~PictureBatch()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& thread : threads_)
        thread.join();
}

std::thread PictureBatch::startThread(std::function<void()> work) { return std::thread(std::move(work)); }

unsigned PictureBatch::helperThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 1;
}

bool PictureBatch::decodeNext(std::unique_lock<std::mutex>& lock)
{
    if (stopping_ || next_ >= slots_.size())
        return false;
    Slot& slot = slots_[next_++];
    lock.unlock();
    QImage image;
    std::exception_ptr error;
    try {
        image = slot.picture.load(slot.picture.path);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    slot.image = std::move(image);
    slot.error = std::move(error);
    slot.done = true;
    decoded_.notify_all();
    return true;
}

QImage PictureBatch::take(std::size_t i)
{
    std::unique_lock lock(mutex_);
    Slot& slot = slots_.at(i);
    while (!slot.done) {
        // False here means another thread has this slot.
        if (!decodeNext(lock))
            decoded_.wait(lock);
    }
    // The error is cleared as it is thrown, so a second take returns a null image.
    if (slot.error)
        std::rethrow_exception(std::exchange(slot.error, nullptr));
    return std::exchange(slot.image, QImage());
}

} // namespace anzan
