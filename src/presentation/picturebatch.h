// Pictures decoded on threads while start-up goes on.
#pragma once

#include <QImage>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace anzan {

// Pictures decoded side by side while the program goes on. Threads take them
// in the order given, one for each core but the caller's; whoever waits for
// a picture decodes the next one meanwhile, so a picture is never late for
// want of a thread, and no more threads than cores slow the one that waits.
class PictureBatch {
public:
    using Load = std::function<QImage(const QString& path)>;
    struct Picture {
        QString path;
        Load load;
    };
    // Starts a thread that runs `work`, or throws (std::thread throws
    // std::system_error where the system has no thread to give).
    using StartThread = std::function<std::thread(std::function<void()> work)>;

    // A helper that cannot start is no fault: those that did go on, and
    // whoever takes a picture decodes what no helper reached.
    explicit PictureBatch(std::vector<Picture> pictures, unsigned threads = helperThreads(),
                          const StartThread& start = startThread);
    // Waits for the pictures under way; the others are never read.
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Picture i once decoded, taken out of the batch; throws what its load
    // threw. Taken twice, it is a null image the second time.
    QImage take(std::size_t i);

    static unsigned helperThreads();
    static std::thread startThread(std::function<void()> work);

private:
    struct Slot {
        Picture picture;
        QImage image;
        std::exception_ptr error;
        bool done = false;
    };

    // Decodes the next picture no one has started, unlocked meanwhile; false
    // when there is none.
    bool decodeNext(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable decoded_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace anzan
