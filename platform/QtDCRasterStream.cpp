// The stream of BandedShapes: batches of the shapes kept are laid by helper
// threads while the caller keeps more.
//
// The caller fills a batch; full, the batch is sorted into the stream's
// bands and published: placed at the end of the list of batches, which it
// never leaves while the stream lasts and which nothing changes once it is
// there, and then counted. A band that no one holds and that has batches
// published but not laid is taken by a thread, which lays them on it in
// their order; each band is held by one thread at a time and each pixel lies
// in one band, so every pixel gets its shapes' blends in the order they were
// kept. Each helper keeps to bands of its own, whose rows stay in its core's
// caches from one batch to the next; the bands are cut to hold about as much
// work each by the last stream's shapes (a repaint's crowd where the last
// one's did), so that no helper is left with most of it. The caller, when it
// waits for the bands, takes any.
//
// Helpers never spin: one with nothing to lay sleeps until the caller wakes
// it, a few batches at a time and at the end. Waking and laying on a core of
// its own cost a helper more than the caller spends keeping the shapes, so a
// stream takes one helper, and none for a stream whose shapes all come at its
// end and lay few pixels.
#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>

#include "platform/QtDCRasterBands.h"
#include "platform/WorkerThreads.h"

namespace kvl_raster {

namespace {

// Shapes a batch: the helpers start on the first ones while the caller
// keeps the next.
constexpr size_t kBatchShapes = 256;
// Batches published between two wakes of the helpers: woken, a helper lays
// a few batches on its bands before it sleeps again.
constexpr int kBatchesAWake = 4;
// The helpers of a stream, at most. One keeps up with the caller about as
// well as three: the caller keeping the shapes is what the stream waits for
// (timed, one helper lays a repaint's batches in about the time the caller
// keeps them). Each more lays its bands on rows gone cold in its caches,
// CPU that buys little on the wall clock.
constexpr int kMostStreamHelpers = 1;
// A stream whose shapes lay fewer pixels than this, all published at its
// end, is laid by the caller alone.
constexpr double kWorkForHelpers = 1 << 16;
// Batches a stream, past which it is laid and begun again.
constexpr int kMostBatches = 4096;
// The bands of a stream's rows: of at least this many rows, a few a helper.
constexpr int kFewestStreamRows = 8;
constexpr int kStreamBandsPerHelper = 2;
} // namespace

struct BandedShapes::Streaming {
    QImage* image = nullptr;
    uchar* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
    QImage::Format format = QImage::Format_RGB32;
    int top = 0; // the rows asked for
    int bottom = 0;

    std::vector<int> bandTops; // each band's first row, and past the last
    std::vector<int> bandOfRow;
    std::vector<std::unique_ptr<Batch>> batches; // kMostBatches places, the first published ones filled
    std::vector<std::unique_ptr<Batch>> spare;
    std::atomic<int> published{0};
    // Rung at each batch published and at the stream's end: a helper with
    // nothing to lay sleeps on it.
    alignas(64) kvl_workers::Bell news;
    // Rung at each band laid: the caller sleeps on it while it waits for
    // the bands the helpers hold.
    alignas(64) kvl_workers::Bell progress;
    std::atomic<bool> ending{false};
    std::atomic<int> joined{0}; // helpers begun, each given its own bands
    int helpers = 1;
    int rungAt = 0; // the batches published when the helpers were last woken
    // The work of the shapes published, each spread evenly over its rows:
    // what starts on each row less what ends before it. At the stream's end,
    // each row's work, for the bands of the next stream on the same picture:
    // a repaint's shapes crowd where the last one's did.
    std::vector<double> rowWorkSteps;
    std::vector<double> lastRowWork;
    std::unique_ptr<std::atomic<int>[]> laid; // each band's batches laid
    std::unique_ptr<std::atomic<bool>[]> held;
    std::optional<kvl_workers::Crew> crew;
    bool on = false;

    int Bands() const { return static_cast<int>(bandTops.size()) - 1; }

    void CountRowWork(const Batch& batch)
    {
        for (const Shape& shape : batch.shapes) {
            const int from = std::max(shape.top, 0);
            const int to = std::min(shape.bottom, height - 1);
            if (from > to)
                continue;
            const double perRow = shape.work / (to - from + 1);
            rowWorkSteps[static_cast<size_t>(from)] += perRow;
            rowWorkSteps[static_cast<size_t>(to) + 1] -= perRow;
        }
    }

    // Rows top to bottom in bands bands of about equal work by the last
    // stream's rows (of equal height where it had none there), each of at
    // least kFewestStreamRows rows.
    void CutRows(int bands)
    {
        const int rows = bottom - top + 1;
        double total = 0;
        if (static_cast<int>(lastRowWork.size()) == height) {
            for (int r = top; r <= bottom; ++r)
                total += lastRowWork[static_cast<size_t>(r)];
        }
        const size_t first = bandTops.size();
        bandTops.push_back(top);
        if (!(total > 0)) {
            for (int b = 1; b < bands; ++b)
                bandTops.push_back(top + static_cast<int>(static_cast<long long>(rows) * b / bands));
            return;
        }
        const double share = total / bands;
        double done = 0;
        for (int r = top; r < bottom; ++r) {
            done += lastRowWork[static_cast<size_t>(r)];
            const int cut = static_cast<int>(bandTops.size() - first);
            if (cut < bands && r + 1 - bandTops.back() >= kFewestStreamRows && bottom - r >= kFewestStreamRows &&
                done >= share * cut)
                bandTops.push_back(r + 1);
        }
    }

    bool AllLaid(int upTo) const
    {
        for (int b = 0; b < Bands(); ++b)
            if (laid[static_cast<size_t>(b)].load(std::memory_order_acquire) < upTo)
                return false;
        return true;
    }

    // Lays, on one band of first to past, not held by another thread, the
    // batches published and not laid there; false when there was none to
    // take.
    bool LayOneBand(QImage& on, int first, int past)
    {
        const int upTo = published.load(std::memory_order_acquire);
        for (int b = first; b < past; ++b) {
            std::atomic<int>& done = laid[static_cast<size_t>(b)];
            if (done.load(std::memory_order_relaxed) >= upTo ||
                held[static_cast<size_t>(b)].exchange(true, std::memory_order_acquire))
                continue;
            int next = done.load(std::memory_order_relaxed);
            const int rowTop = bandTops[static_cast<size_t>(b)];
            const int rowBottom = bandTops[static_cast<size_t>(b) + 1] - 1;
            for (; next < upTo; ++next) {
                const Batch& batch = *batches[static_cast<size_t>(next)];
                LayBand(on, bits, batch, batch.bandStarts[static_cast<size_t>(b)],
                        batch.bandStarts[static_cast<size_t>(b) + 1], rowTop, rowBottom);
            }
            done.store(next, std::memory_order_release);
            held[static_cast<size_t>(b)].store(false, std::memory_order_release);
            progress.Ring();
            return true;
        }
        return false;
    }

    // A helper's life: lays bands until the stream ends and all is laid.
    void Help()
    {
        QImage on(bits, width, height, stride, format);
        const int own = joined.fetch_add(1, std::memory_order_relaxed) % helpers;
        const int first = Bands() * own / helpers;
        const int past = Bands() * (own + 1) / helpers;
        for (;;) {
            // Heard before the last look: a batch published after the look
            // rings past it.
            const unsigned heard = news.Heard();
            if (LayOneBand(on, first, past))
                continue;
            if (ending.load(std::memory_order_acquire) && AllLaid(published.load(std::memory_order_acquire)))
                return;
            news.Wait(heard);
        }
    }

    // The caller's part: lays bands with the helpers until the batches
    // published up to upTo are laid on every band, sleeping while the only
    // bands left are held by helpers (each rings as it lets one go).
    void LayUpTo(int upTo)
    {
        QImage on(bits, width, height, stride, format);
        for (;;) {
            const unsigned heard = progress.Heard();
            if (AllLaid(upTo))
                return;
            if (!LayOneBand(on, 0, Bands()))
                progress.Wait(heard);
        }
    }
};

BandedShapes::BandedShapes() = default;

BandedShapes::~BandedShapes() { EndStream(); }

bool BandedShapes::Streams() const { return m_stream != nullptr && m_stream->on; }

bool BandedShapes::IsEmpty() const
{
    if (!m_kept.shapes.empty())
        return false;
    return m_stream == nullptr || !m_stream->on ||
           m_stream->AllLaid(m_stream->published.load(std::memory_order_acquire));
}

void BandedShapes::Stream(QImage& image, int top, int bottom)
{
    EndStream();
    const int threads = kvl_workers::Threads();
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height() - 1);
    if (threads < 2 || top > bottom || !m_kept.shapes.empty())
        return;
    if (m_stream == nullptr)
        m_stream = std::make_unique<Streaming>();
    Streaming& s = *m_stream;
    s.image = &image;
    s.bits = image.bits();
    s.width = image.width();
    s.height = image.height();
    s.stride = image.bytesPerLine();
    s.format = image.format();
    s.top = top;
    s.bottom = bottom;
    // The rows above and below are a band each: a shape may reach them where
    // a clip set later lets it.
    s.bandTops.clear();
    if (top > 0)
        s.bandTops.push_back(0);
    const int rows = bottom - top + 1;
    s.helpers = std::min(kMostStreamHelpers, threads - 1);
    const int bands = std::clamp(rows / kFewestStreamRows, 1, kStreamBandsPerHelper * s.helpers);
    s.CutRows(bands);
    if (bottom + 1 < s.height)
        s.bandTops.push_back(bottom + 1);
    s.bandTops.push_back(s.height);
    BandsOfRows(s.bandTops, s.height, s.bandOfRow);
    s.helpers = std::min(s.helpers, s.Bands()); // each with a band at least
    s.batches.resize(kMostBatches);
    s.laid = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(s.Bands()));
    s.held = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(s.Bands()));
    for (int b = 0; b < s.Bands(); ++b) {
        s.laid[static_cast<size_t>(b)].store(0, std::memory_order_relaxed);
        s.held[static_cast<size_t>(b)].store(false, std::memory_order_relaxed);
    }
    s.rowWorkSteps.assign(static_cast<size_t>(s.height) + 1, 0);
    s.published.store(0, std::memory_order_relaxed);
    s.rungAt = 0;
    s.ending.store(false, std::memory_order_relaxed);
    s.on = true;
    m_bandsLaid = s.Bands();
}

void BandedShapes::Publish(bool all)
{
    if (m_stream == nullptr || !m_stream->on || m_kept.shapes.empty() ||
        (!all && m_kept.shapes.size() < kBatchShapes))
        return;
    Streaming& s = *m_stream;
    if (s.published.load(std::memory_order_relaxed) == kMostBatches) {
        // The list is full: laid, and the stream begun again for the rest.
        QImage* image = s.image;
        const int top = s.top;
        const int bottom = s.bottom;
        Batch rest;
        std::swap(rest, m_kept);
        EndStream();
        Stream(*image, top, bottom);
        std::swap(rest, m_kept);
        if (m_stream == nullptr || !m_stream->on)
            return; // laid by LayOn instead
    }
    std::unique_ptr<Batch> batch;
    if (s.spare.empty()) {
        batch = std::make_unique<Batch>();
    } else {
        batch = std::move(s.spare.back());
        s.spare.pop_back();
    }
    std::swap(*batch, m_kept);
    batch->Bound(s.width, s.height);
    batch->Sort(s.Bands(), s.bandOfRow);
    s.CountRowWork(*batch);
    const int at = s.published.load(std::memory_order_relaxed);
    s.batches[static_cast<size_t>(at)] = std::move(batch);
    s.published.store(at + 1, std::memory_order_release);
    // The helpers are woken for a few batches at a time: each wake costs a
    // helper a switch into the kernel and back and caches gone cold.
    if (!all && at + 1 - s.rungAt < kBatchesAWake)
        return;
    s.rungAt = at + 1;
    if (!s.crew && all && at == 0 && s.batches[0]->work < kWorkForHelpers)
        return; // LayUpTo lays it
    if (!s.crew) {
        s.joined.store(0, std::memory_order_relaxed);
        s.crew.emplace(s.helpers, [&s] { s.Help(); });
    } else {
        s.news.Ring();
    }
}

void BandedShapes::Settle()
{
    if (m_stream == nullptr || !m_stream->on)
        return;
    m_stream->LayUpTo(m_stream->published.load(std::memory_order_relaxed));
}

void BandedShapes::EndStream()
{
    if (m_stream == nullptr || !m_stream->on)
        return;
    Publish(true);
    Settle();
    Streaming& s = *m_stream;
    s.ending.store(true, std::memory_order_release);
    s.news.Ring();
    s.crew.reset(); // waits for the helpers
    s.lastRowWork.resize(static_cast<size_t>(s.height));
    double running = 0;
    for (int r = 0; r < s.height; ++r) {
        running += s.rowWorkSteps[static_cast<size_t>(r)];
        s.lastRowWork[static_cast<size_t>(r)] = running;
    }
    const int published = s.published.load(std::memory_order_relaxed);
    for (int i = 0; i < published; ++i) {
        s.batches[static_cast<size_t>(i)]->Clear();
        s.spare.push_back(std::move(s.batches[static_cast<size_t>(i)]));
    }
    s.on = false;
}

} // namespace kvl_raster
