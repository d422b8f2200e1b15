/*
 * A tool window that cuts a game icon out of a screenshot. m_source keeps the screenshot; render
 * rescales it into m_shown for Picture1, and redrawPreview cuts IconCropRect(m_crop) out of
 * m_shown into m_preview for picIcon. A zoom preset picks a picture size and fits the window to
 * it. Any other window resize (by keys or by the frame) renders the picture again to fill the
 * client area, but only once m_zoomReady is set. One event filter on all four widgets sends keys,
 * except Esc, to IconKeyDown. It turns Picture1's mouse moves into crop points and its releases
 * into a save question or the zoom menu.
 */
#include "ui/frmIcon.h"

#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "ui/IconWindows.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// Picture1's place, and the margin the window keeps right of and below it.
constexpr QPoint kPictureAt(2, 38);
// The window's client area is kPictureAt plus the picture plus kMargin: 4 pixels wider and 40
// taller than the picture.
constexpr int kMargin = 2;
// The window stays wide enough for its button row.
constexpr int kLeastWidth = 133;
// The keys size the picture no smaller than the cut it previews.
constexpr QSize kLeastPicture(32, 32);

// A picture with no image gives an empty pixmap, which leaves the label blank.
QPixmap Pixmap(const Picture& picture)
{
    const QImage image = picture.toImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

frmIcon::frmIcon(AppState& state, const QString& folder, const Picture& screenshot, QWidget* parent)
    : QDialog(parent), m_state(state), m_game(folder), m_source(screenshot)
{
    setObjectName(QStringLiteral("frmIcon"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const UiTextTable& texts = state.gUiText;
    setWindowTitle(texts.text(kTextIconCropCaption));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("picIcon"));
    m_icon->setFrameShape(QFrame::Box);
    // A 36 x 36 frame around the preview, with room for the cut plus the frame's border.
    m_icon->setGeometry(2, 2, 36, 36);
    m_icon->setAlignment(Qt::AlignCenter);
    m_default = new QPushButton(texts.text(kTextIconOriginalSize), this);
    m_default->setObjectName(QStringLiteral("cmdDefault"));
    m_default->setGeometry(40, 5, 89, 25);
    connect(m_default, &QPushButton::clicked, this, [this] { zoom(IconZoom::Original); });
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->move(kPictureAt);
    m_picture->setMouseTracking(true);
    m_picture->setScaledContents(false);
    m_zoomMenu = new QMenu(this);
    m_zoomMenu->setObjectName(QStringLiteral("mnuIconRoot"));
    // Menu entry i takes UI text kTextZoomOriginal + i, so those four text ids must run in the
    // same order as this array.
    const IconZoom presets[] = {IconZoom::Original, IconZoom::FourThree, IconZoom::Double, IconZoom::Half};
    for (int i = 0; i < 4; ++i) {
        QAction* action = m_zoomMenu->addAction(texts.text(kTextZoomOriginal + i));
        action->setObjectName(QStringLiteral("mnuIcon_%1").arg(i));
        connect(action, &QAction::triggered, this, [this, preset = presets[i]] { zoom(preset); });
    }
    // Every widget that can hold focus is filtered, so the arrow keys reach IconKeyDown whichever
    // of them has focus.
    for (QWidget* widget : {static_cast<QWidget*>(m_icon), static_cast<QWidget*>(m_default),
                            static_cast<QWidget*>(m_picture), static_cast<QWidget*>(this)})
        widget->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // The first zoom runs with m_zoomReady false and sets it true, which lets later resizes render
    // again.
    zoom(IconZoom::Original);
}

QSize frmIcon::shownSize() const
{
    // This is the size of the current rendering, which ZoomedSize takes as the size the preset
    // starts from.
    return QSize(m_shown.width(), m_shown.height());
}

void frmIcon::render(QSize size)
{
    // Never smaller than a pixel, however small the window is made.
    size = size.expandedTo(QSize(1, 1));
    // Each rendering starts from the source, not from m_shown, so repeated resizing does not add
    // blur on blur.
    m_shown = m_source.rescaled(size.width(), size.height(), Picture::Filter::Bicubic);
    m_picture->setPixmap(Pixmap(m_shown));
    // The label matches the picture, so mouse positions on it are pixels of m_shown, the units of
    // m_crop.
    m_picture->resize(size);
    // The crop point is not scaled with the picture. The same point is cut from the new rendering.
    redrawPreview();
}

void frmIcon::zoom(IconZoom preset)
{
    // While false, the resize below does not render a second time from the client area.
    m_zoomReady = false;
    render(ZoomedSize(preset, shownSize(), QSize(m_source.width(), m_source.height())));
    // For example, a 320 x 200 picture gives a 324 x 240 window. A 64 x 40 picture gives 68,
    // widened to 133, by 80.
    resize(std::max(kPictureAt.x() + m_picture->width() + kMargin, kLeastWidth),
           kPictureAt.y() + m_picture->height() + kMargin);
    m_zoomReady = true;
}

QSize frmIcon::keySizedWindow(QSize wanted) const
{
    const QSize chrome(kPictureAt.x() + kMargin, kPictureAt.y() + kMargin);
    // The screen bounds the picture, or twice the screenshot where that is more, so every
    // zoom preset stays reachable.
    QSize most = QSize(m_source.width(), m_source.height()) * 2;
    if (const QScreen* screen = this->screen())
        most = most.expandedTo(screen->availableGeometry().size());
    // The least window is (32 + 4) x (32 + 40) = 36 x 72, widened to 133 x 72. Example: a window
    // of 700 x 300 with an upper bound of 644 x 440 widens that bound to 700 x 440. So Shift+Right
    // (701) stays at 700, while Shift+Left (699) is accepted.
    const QSize least = (kLeastPicture + chrome).expandedTo(QSize(kLeastWidth, 0));
    // A window a zoom preset made larger (or a smaller one) may still be sized back towards
    // the bounds, never further away from them.
    return wanted.boundedTo((most + chrome).expandedTo(size())).expandedTo(least.boundedTo(size()));
}

void frmIcon::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // After the first zoom, every window size, from keys, the frame or a preset, stretches the
    // picture to fill the client area.
    if (m_zoomReady)
        render(QSize(width() - kPictureAt.x() - kMargin, height() - kPictureAt.y() - kMargin));
}

void frmIcon::setCropPoint(QPoint point)
{
    // The point is not clamped here.
    m_crop = point;
    redrawPreview();
}

void frmIcon::redrawPreview()
{
    // The cut is taken from the shown picture, not from the source, so it matches what Picture1
    // displays.
    const QRect crop = IconCropRect(m_crop);
    m_preview = m_shown.copied(crop.x(), crop.y(), crop.width(), crop.height());
    m_icon->setPixmap(Pixmap(m_preview));
}

void frmIcon::askToSave()
{
    if (AskAndSaveGameIcon(m_state, m_game, m_preview))
        accept();
}

void frmIcon::IconKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Dropping the keypad flag makes the keypad's arrows and Enter act like the main ones.
    modifiers &= ~Qt::KeypadModifier;
    // Modifiers are compared exactly. Any combination other than Shift or Ctrl+Shift, such as Ctrl
    // alone, moves the crop point by one pixel. The step of 5 applies only to resizing.
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool ctrlShift = modifiers == (Qt::ShiftModifier | Qt::ControlModifier);
    const int step = ctrlShift ? 5 : 1;
    const bool sizing = shift || ctrlShift;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sign = key == Qt::Key_Left ? -1 : 1;
        // A resize starts resizeEvent, which renders the picture and redraws the preview itself.
        if (sizing)
            resize(keySizedWindow(QSize(width() + sign * step, height())));
        else
            m_crop.rx() += sign;
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int sign = key == Qt::Key_Up ? -1 : 1;
        if (sizing)
            resize(keySizedWindow(QSize(width(), height() + sign * step)));
        else
            m_crop.ry() += sign;
        break;
    }
    case Qt::Key_Return:
    // This returns early because askToSave may already have closed the window.
    case Qt::Key_Enter: askToSave(); return;
    default: break;
    }
    // Even keys that change nothing redraw the preview.
    redrawPreview();
}

bool frmIcon::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc still closes the window as in every dialog.
        if (key->key() == Qt::Key_Escape)
            break;
        // The key is consumed, so the focused widget never handles it itself; even Space does not
        // press cmdDefault.
        IconKeyDown(key->key(), key->modifiers());
        return true;
    }
    case QEvent::MouseMove:
        if (watched == m_picture) {
            // Mouse tracking makes moves arrive without a button held. Positions are relative to
            // Picture1, and so are pixels of the shown picture.
            setCropPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_picture) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                askToSave();
            else if (mouse->button() == Qt::RightButton)
                m_zoomMenu->popup(mouse->globalPosition().toPoint());
            // Releases of other buttons on Picture1 are consumed as well.
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
