// The pictures' two drawing paths:
// - Paint: a bitmap picture of 1500 x 2000 pixels stretched into a box of
//   600 x 800 pixels of a 1200 x 900 sheet, drawn into an off-screen
//   picture. Goal: at most 8 ms a frame.
// - Play: the metafile of a drawing of 5,000 objects (segments, circles and
//   points in equal parts) played into a 1200 x 900 off-screen picture.
//   Goal: at most 16 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <random>

#include "core/KindIds.h"
#include "document/MetaObj.h"
#include "document/PackedDib.h"
#include "document/Pict.h"
#include "figures/Circle.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "platform/QtDC.h"
#include "BenchDrawing.h"
#include "ProgramTablesMain.h"

namespace {

constexpr int kPictureSheetWidth = 1200;
constexpr int kPictureSheetHeight = 900;
constexpr int kPicturePixelsPerUnit = 50;

void BM_PaintStretchedPicture(benchmark::State& state)
{
    BenchDrawing drawing(kPictureSheetWidth, kPictureSheetHeight, kPicturePixelsPerUnit);
    QImage image(1500, 2000, QImage::Format_RGB32);
    // The colours change from pixel to pixel, with the channels wrapping at 256, so the stretch
    // does not work on plain areas.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    CPict* pict = CreatePictFromPackedDib(BitmapToPackedDIB(image, nullptr));
    if (pict == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    // The box of 12 x 16 units at 50 pixels a unit is 600 x 800 pixels. 1500 / 600 and 2000 / 800
    // are both 2.5, so the picture shrinks evenly in both directions.
    pict->m_a = Ccmplx(-6, 8);
    pict->m_b = Ccmplx(6, -8);
    CMemoryDC dc(kPictureSheetWidth, kPictureSheetHeight);
    for (auto _ : state) {
        pict->Draw(&dc);
        benchmark::DoNotOptimize(dc.GetImage().constBits());
    }
}

void BM_PlayMetafileOfFiveThousandObjects(benchmark::State& state)
{
    BenchDrawing drawing(kPictureSheetWidth, kPictureSheetHeight, kPicturePixelsPerUnit);
    // The fixed seed repeats the same figures from run to run, which keeps the timings comparable.
    std::mt19937 random(16);
    // From the centre to the edges it is 1200 / 2 / 50 = 12 and 900 / 2 / 50 = 9 units. Positions
    // keep 0.5 away from the edges, and no segment end or circle lies farther than 0.5 from its
    // position along either axis, so these shapes stay on the sheet.
    const double halfWidth = kPictureSheetWidth / 2.0 / kPicturePixelsPerUnit;
    const double halfHeight = kPictureSheetHeight / 2.0 / kPicturePixelsPerUnit;
    std::uniform_real_distribution<double> x(-halfWidth + 0.5, halfWidth - 0.5);
    std::uniform_real_distribution<double> y(-halfHeight + 0.5, halfHeight - 0.5);
    std::uniform_real_distribution<double> small(-0.4, 0.4);
    CObList objects;
    for (int i = 0; i < 5000; ++i) {
        const Ccmplx at(x(random), y(random));
        CMyObj* obj = nullptr;
        // The remainders share out 5,000 objects as 1,667 segments, 1,667 circles and 1,666
        // points.
        switch (i % 3) {
        case 0:
            obj = CreateObjectOfKind(kSegment, &at, 0);
            obj->SetPoint(1, at + Ccmplx(small(random), small(random)));
            break;
        case 1:
            obj = CreateObjectOfKind(kCircle, &at, 0);
            // The radius lies between 0.1 and 0.5; the added 0.1 keeps a draw near zero from
            // making a circle without size.
            static_cast<CCircleObj*>(obj)->SetRadius(0.1 + std::abs(small(random)));
            break;
        default: obj = CreateObjectOfKind(kPoint, &at, 0); break;
        }
        // The second end or the radius was set after creation, so the extent is worked out again
        // before the drawing takes the object.
        obj->RecalcExtent();
        objects.AddTail(drawing.Add(obj));
    }
    const CRect sheet(0, 0, kPictureSheetWidth, kPictureSheetHeight);
    // Rendered once ahead of the loop, so the timing covers the playing alone.
    const std::unique_ptr<CEnhMetaFile> metafile = RenderToMetafile(drawing.doc.get(), nullptr, objects, sheet);
    if (metafile == nullptr) {
        state.SkipWithError("no metafile");
        return;
    }
    CMemoryDC dc(kPictureSheetWidth, kPictureSheetHeight);
    for (auto _ : state) {
        PlayEnhMetaFile(&dc, *metafile, sheet);
        benchmark::DoNotOptimize(dc.GetImage().constBits());
    }
    state.counters["records"] = metafile->Header().records;
    // Items are the 5,000 objects, so the rate reads as objects per second, independent of the
    // metafile's record count above.
    state.SetItemsProcessed(state.iterations() * 5000);
}

} // namespace

BENCHMARK(BM_PaintStretchedPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayMetafileOfFiveThousandObjects)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
