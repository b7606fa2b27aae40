// Start-up: the pictures decoded in a batch while the window sets itself up, all handed to the window at once.
#include "startup.h"

#include <utility>
#include <vector>

#include "form1.h"
#include "picturebatch.h"
#include "random.h"

namespace anzan {

namespace {

// Starts decoding the pictures start-up reads from `folder`, in the order
// its steps take them: the speaker sheets, then the room.
std::unique_ptr<PictureBatch> startLoadingPictures(const QString& folder)
{
    std::vector<PictureBatch::Picture> pictures;
    for (std::string_view name : kSpeakerPictures)
        pictures.push_back({folder + QLatin1Char('/') + qtText(name), loadSheetPicture});
    // Only the top-left of a large background ever shows.
    pictures.push_back({folder + QLatin1Char('/') + qtText(kRoomPicture), [](const QString& path) {
                            return loadPicture(path, QRect(0, 0, kDesignWidth, kSurfaceHeight));
                        }});
    return std::make_unique<PictureBatch>(std::move(pictures));
}

} // namespace

void startUp(Form1& form, GameRandom& random)
{
    form.setPointer(true);

    // Decoded while the window and its parts are set up.
    std::unique_ptr<PictureBatch> pictures = startLoadingPictures(form.pictureFolder());
    StartUpParts parts;
    parts.surfaceWidth = form.setUpWindow();

    // Taken last, for the decoding to have the longest start: in the order
    // of the steps, so the first picture that fails in that order is the one
    // reported, and nothing is shown then.
    for (std::size_t p = 0; p < kSpeakerPictures.size(); ++p)
        parts.speakerSheets.at(p) = pictures->take(p);
    parts.room = pictures->take(kSpeakerPictures.size());
    random.seedRandom();
    form.takeStartUp(std::move(parts));

    form.setPointer(false);
    form.show();
}

} // namespace anzan
