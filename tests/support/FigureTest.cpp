/*
 * Pins the program-wide state that figures depend on, passes object records through archives in
 * memory, and examines painted pixels and object coordinates. The base SetUp must run first,
 * because it creates the document that LoadRecord reads through.
 */
#include "support/FigureTest.h"

#include <cmath>

#include "core/IniSeam.h"
#include "core/Tolerance.h"
#include "objects/DefaultStyles.h"
#include "objects/MyObj.h"
#include "platform/QtDC.h"
#include "support/ArchiveBytes.h"

namespace kvltest {

void FigureTest::SetUp()
{
    DrawingTest::SetUp();
    // Settings are detached before the styles are updated, so the styles come from the defaults.
    SetIniSource(nullptr);
    UpdateDefaultStyles();
    s_worldCorner1 = Ccmplx(-10, 10);
    s_worldCorner2 = Ccmplx(10, -10);
}

void FigureTest::TearDown()
{
    UpdateDefaultStyles();
    DrawingTest::TearDown();
}

std::vector<BYTE> FigureTest::RecordOf(CMyObj& obj)
{
    return Store([&](CArchive& ar) { obj.Serialize(ar); });
}

void FigureTest::LoadRecord(CMyObj& obj, std::vector<BYTE> bytes, int version)
{
    // The file version reaches Serialize through the document's format string, which is emptied
    // again on success and on an exception, so a later load does not inherit it.
    m_doc->m_strFormat.Format("%d", version);
    CArchive in(bytes, CArchive::load);
    in.m_pDocument = m_doc.get();
    try {
        obj.Serialize(in);
    } catch (...) {
        m_doc->m_strFormat.Empty();
        throw;
    }
    m_doc->m_strFormat.Empty();
}

QImage Paint(const std::function<void(CDC*)>& paint)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The scope ends the device context before the image is handed back.
        CQtDC dc(&image);
        paint(&dc);
    }
    return image;
}

int InkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}

bool IsInked(const QImage& image, int x, int y)
{
    return image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
}

namespace {

bool Finite(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

bool HoldsOnlyFiniteNumbers(CMyObj* obj)
{
    if (!Finite(obj->m_a) || !Finite(obj->m_b))
        return false;
    // A null array ends the scan from component 1 on, but not at component 0: with points in 0 and
    // 1 and null at 2, it stops at 2. The limit of 64 bounds the loop for an object that ignores
    // the component number.
    for (int c = 0; c < 64; ++c) {
        const Ccmplx* pts = obj->GetPoints(c);
        const int n = obj->GetPointCount(c);
        for (int i = 0; pts != nullptr && i < n; ++i)
            if (!Finite(pts[i]))
                return false;
        if (c > 0 && pts == nullptr)
            break;
    }
    return true;
}

} // namespace kvltest
