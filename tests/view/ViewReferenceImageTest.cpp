// The picture the view paints of a small drawing, compared with a reference
// picture checked in beside the tests. Set KVL_WRITE_REFERENCE_IMAGES=1 to
// write the reference again after a deliberate change of the drawing, and look
// at the new picture before committing it.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

#include "DrawingViewTest.h"
#include "objects/MyObj.h"

namespace {

const char* const kReference = KVL_TEST_SOURCE_DIR "/data/view/small-drawing.png";

// Pixels whose colour differs from the reference by more than a faint
// edge difference; antialiasing may move a little between builds.
int CountDifferentPixels(const QImage& got, const QImage& want)
{
    constexpr int kChannelTolerance = 64;
    int different = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > kChannelTolerance ||
                std::abs(qGreen(a) - qGreen(b)) > kChannelTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > kChannelTolerance)
                ++different;
        }
    }
    return different;
}

class ViewReferenceImageTest : public viewtest::DrawingViewTest {};

TEST_F(ViewReferenceImageTest, ASmallDrawingPaintsAsTheReferencePicture)
{
    AddPoint({-5, 5});
    AddPoint({6, -7});
    AddSegment({-8, -5}, {8, -5});
    AddSegment({-6, 8}, {2, -2});
    CMyObj* circle = AddCircle({3, 2}, 4);
    m_doc->SelectObject(circle);
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    const QImage picture = Picture().convertToFormat(QImage::Format_RGB32);

    if (std::getenv("KVL_WRITE_REFERENCE_IMAGES") != nullptr) {
        ASSERT_TRUE(picture.save(QString::fromUtf8(kReference), "PNG"));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    QImage reference;
    ASSERT_TRUE(reference.load(QString::fromUtf8(kReference), "PNG")) << kReference;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), reference.size());
    EXPECT_LE(CountDifferentPixels(picture, reference), 12);
}

// The comparison itself must see a missing object: a picture without the
// circle is far from the reference.
TEST_F(ViewReferenceImageTest, APictureWithoutAnObjectDiffersFromTheReference)
{
    AddPoint({-5, 5});
    AddPoint({6, -7});
    AddSegment({-8, -5}, {8, -5});
    AddSegment({-6, 8}, {2, -2});
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    const QImage picture = Picture().convertToFormat(QImage::Format_RGB32);
    QImage reference;
    if (!reference.load(QString::fromUtf8(kReference), "PNG"))
        GTEST_SKIP() << "no reference picture yet";
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), reference.size());
    EXPECT_GT(CountDifferentPixels(picture, reference), 100);
}

} // namespace
