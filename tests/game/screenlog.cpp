/*
 * Records one Seen per clock wait from the window's image, its controls and what the listener
 * heard. look() names the backdrop by comparing probe pixels with the pictures loaded at
 * construction, then uses the matching picture to tell caption ink from background. Each length is
 * the time since the look before, so look() must run at every wait, before the player changes the
 * controls. The other queries read the stored list.
 */
#include "screenlog.h"

#include <QApplication>
#include <QCursor>

#include "virtualclock.h"
#include "controls.h"
#include "form1.h"
#include "surface.h"

namespace anzan::testing {

namespace {

// Points that nothing of the game draws over: the top of the right edge, right
// of every caption and above the right-hand speakers.
constexpr std::array<QPoint, 6> kProbes{{{639, 0}, {639, 45}, {639, 90}, {639, 135},
                                         {632, 20}, {632, 110}}};

constexpr int kBandTop = 100;
constexpr int kBandBottom = 250;

} // namespace

ScreenLog::ScreenLog(Form1& form) : form_(form), listener_(form), lastNow_(form.clock().nowMs())
{
    // Same order as the Backdrop enumerators, because backdropOf() casts the index: 0 is Room, 1
    // Right, 2 Wrong.
    const std::string_view names[] = {kRoomPicture, kRightPicture, kWrongPicture};
    for (std::size_t i = 0; i < backdrops_.size(); ++i)
        backdrops_[i] = loadPicture(form.picturePath(qtText(names[i])));
}

Backdrop ScreenLog::backdropOf(const QImage& image) const
{
    // Other also stands for "no match yet" during the loop.
    Backdrop found = Backdrop::Other;
    for (std::size_t i = 0; i < backdrops_.size(); ++i) {
        bool all = true;
        for (const QPoint& probe : kProbes)
            all = all && image.pixel(probe) == backdrops_[i].pixel(probe);
        if (all) {
            if (found != Backdrop::Other)
                return Backdrop::Other; // the probes cannot tell them apart
            found = static_cast<Backdrop>(i);
        }
    }
    return found;
}

void ScreenLog::look(qint64 nowMs)
{
    Seen seen;
    seen.ms = nowMs - lastNow_;
    lastNow_ = nowMs;
    const QImage& image = form_.view().surface().image();
    seen.backdrop = backdropOf(image);
    seen.description = form_.accessibleDescription();
    // hearNew() hands over each message once, so a second call in the same wait would find nothing
    // new.
    seen.heard = listener_.hearNew();
    const QLineEdit& box = text1(form_);
    const QPushButton& ok = command1(form_);
    seen.text1Shown = box.isVisible();
    seen.text1Enabled = box.isEnabled();
    seen.text1Focused = form_.focusWidget() == &box;
    seen.text1 = box.text();
    seen.text1Selected = box.hasSelectedText();
    seen.command1Shown = ok.isVisible();
    seen.command1Enabled = ok.isEnabled();
    seen.busy = form_.cursor().shape() == Qt::WaitCursor;

    // The ink of captions, counted only on screens that show one.
    if (seen.backdrop != Backdrop::Other && !seen.text1Shown) {
        // Other is ruled out above, so the index is 0 to 2.
        const QImage& background = backdrops_[static_cast<std::size_t>(seen.backdrop)];
        for (int y = kBandTop; y <= kBandBottom; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto* under = reinterpret_cast<const QRgb*>(background.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Alpha is forced to opaque on both sides, so only colour is compared and the
                // value can equal qRgb(), which is opaque.
                const QRgb pixel = row[x] | 0xFF000000u;
                if (pixel == (under[x] | 0xFF000000u))
                    continue;
                // Each comparison adds 0 or 1. Blended pixels at a glyph's edge match none of the
                // three.
                seen.inkRed += pixel == qRgb(255, 0, 0);
                seen.inkWhite += pixel == qRgb(255, 255, 255);
                seen.inkBlack += pixel == qRgb(0, 0, 0);
            }
        }
    }
    seen_.push_back(seen);
}

qint64 ScreenLog::totalMs() const
{
    // The sum equals the last look's time minus the clock's time at construction.
    qint64 total = 0;
    for (const Seen& seen : seen_)
        total += seen.ms;
    return total;
}

std::vector<std::size_t> ScreenLog::waitsOf(const QString& description) const
{
    // Matches the whole string; a description that stays up for several waits gives one index for
    // each, in ascending order.
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        if (seen_[i].description == description)
            found.push_back(i);
    }
    return found;
}

} // namespace anzan::testing
