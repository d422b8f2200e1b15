#pragma once

#include "library/Picture.h"
#include "library/PictureGeometry.h"

#include <QDialog>

struct AppState;
class QLabel;
class QMenu;
class QPushButton;

// A game's icon cut from one of its screenshots: Picture2 holds the screenshot at its own
// size, Picture1 shows it at the chosen size, and the 32 x 32 around the crop point of
// Picture1 is previewed in picIcon. The mouse or the arrow keys move the crop point;
// Shift (Ctrl+Shift) with an arrow key resizes the window by 1 (5) pixels, within bounds,
// which stretches the picture with it; a left click or Enter asks to save the preview, a right click offers
// the zoom presets.
class frmIcon : public QDialog {
    Q_OBJECT
public:
    frmIcon(AppState& state, const QString& folder, const Picture& screenshot, QWidget* parent = nullptr);

    QSize shownSize() const;
    QPoint cropPoint() const { return m_crop; }
    // What picIcon shows: the 32 x 32 cut of the shown picture, white outside it.
    const Picture& preview() const { return m_preview; }

    void zoom(IconZoom preset);
    // Moves the crop point (in pixels of the shown picture) and redraws the preview.
    void setCropPoint(QPoint point);
    // IconKeyDown: the keys of every control of the window.
    void IconKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The save question; Yes saves the preview and closes the window.
    void askToSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window size an arrow key with Shift asks for, kept between a picture as large as
    // the preview's cut and one as large as the screen.
    QSize keySizedWindow(QSize wanted) const;
    void render(QSize size);
    void redrawPreview();

    AppState& m_state;
    QString m_game;
    Picture m_source; // Picture2
    Picture m_shown;
    Picture m_preview;
    QPoint m_crop;
    bool m_zoomReady = false;
    QLabel* m_icon = nullptr;    // picIcon
    QLabel* m_picture = nullptr; // Picture1
    QPushButton* m_default = nullptr;
    QMenu* m_zoomMenu = nullptr; // mnuIconRoot
};
