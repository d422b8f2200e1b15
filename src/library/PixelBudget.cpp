/*
 * Shares a fixed pool of pixels among threads: reserve blocks on a condition variable until enough
 * are free, and returns a shared pointer whose deleter gives them back. All counters sit in one
 * State under one mutex, held by shared_ptr so that live reservations keep it.
 */
#include "library/PixelBudget.h"

#include <condition_variable>
#include <mutex>

struct PixelBudget::State {
    std::mutex mutex;
    std::condition_variable freed;
    qint64 total = 0;
    qint64 available = 0;
    int waiting = 0;
    int granted = 0;
};

PixelBudget::PixelBudget(qint64 pixels) : m_state(std::make_shared<State>())
{
    // A negative budget becomes 0, which grants only requests of zero pixels.
    m_state->total = m_state->available = std::max<qint64>(pixels, 0);
}

std::shared_ptr<const void> PixelBudget::reserve(qint64 pixels)
{
    State& state = *m_state;
    std::unique_lock lock(state.mutex);
    if (pixels < 0 || pixels > state.total)
        return nullptr;
    // Other threads see waiting raised only while this one sleeps inside wait, since the lock is
    // held at every other point.
    ++state.waiting;
    state.freed.wait(lock, [&] { return state.available >= pixels; });
    --state.waiting;
    state.available -= pixels;
    ++state.granted;
    // The reservation keeps the state alive, so it may outlive the budget object.
    return std::shared_ptr<const void>(m_state.get(), [owner = m_state, pixels](const void*) {
        {
            const std::lock_guard guard(owner->mutex);
            owner->available += pixels;
        }
        // All waiters are woken, since each asks a different amount: the freed pixels may fit one
        // waiter's request and not another's.
        owner->freed.notify_all();
    });
}

qint64 PixelBudget::total() const
{
    return m_state->total;
}

qint64 PixelBudget::available() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->available;
}

int PixelBudget::waiting() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->waiting;
}

int PixelBudget::granted() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->granted;
}

PixelBudget& GamePictureBudget()
{
    static PixelBudget budget(kGamePicturePixels);
    return budget;
}
