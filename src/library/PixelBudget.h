#pragma once

#include <QtGlobal>
#include <memory>

// Pixels that decoded pictures may hold at once. The scan decodes several games' pictures
// side by side, so a limit per picture alone would still let them together take gigabytes:
// each decode first reserves its pixels here, waiting while others hold them, and gives
// them back when its picture is dropped.
class PixelBudget {
public:
    explicit PixelBudget(qint64 pixels);

    // Waits until `pixels` are free and holds them while the returned reservation lives.
    // Null at once when more than the whole budget is asked: such a picture never fits.
    std::shared_ptr<const void> reserve(qint64 pixels);

    qint64 total() const;
    qint64 available() const;
    // How many reservations waited or were granted; tests watch these.
    int waiting() const;
    int granted() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The most pixels a game picture may have; a 4096 x 4096 picture takes 64 MB decoded.
inline constexpr qint64 kGamePicturePixels = qint64(4096) * 4096;

// The budget every decode of a game picture shares, across all threads of the process:
// like the memory it stands for, there is one.
PixelBudget& GamePictureBudget();
