// Drawings written to and read from files byte for byte as before: a drawing
// of many objects, larger than the archive's file buffer many times over, is
// saved as the reference the saver wrote, and drawings opened from their files
// are saved again as they were read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data";
const std::filesystem::path kReference = kData / "drawing-files/many-objects.kvl";

// The bytes after the header's format text, which names the drawing and its saving.
std::vector<BYTE> AfterFormatText(const std::vector<BYTE>& file)
{
    if (file.empty() || file.size() < 2u + file[0])
        return {};
    const size_t format = 1 + file[0];
    return std::vector<BYTE>(file.begin() + static_cast<std::ptrdiff_t>(format + 1 + file[format]), file.end());
}

class DrawingFileBytesTest : public kvltest::DocumentTest {
protected:
    CMyObj* AddShape(int kind, std::initializer_list<Ccmplx> points, const char* name)
    {
        CMyObj* obj = CreateObjectOfKind(kind, points.begin(), 0);
        EXPECT_NE(obj, nullptr);
        if (obj == nullptr)
            return nullptr;
        int i = 0;
        for (const Ccmplx& p : points)
            obj->SetPoint(i++, p);
        obj->RecalcExtent();
        obj->m_name = CString(name);
        obj->m_doc = m_doc.get();
        m_doc->AddObject(obj);
        return obj;
    }

    // Chains of points, segments, circles and triangles at scales from 1e-3
    // to 1e4 in two schemes, each built on the one before with parameters of
    // every stored value type; Greek names, selections and hidden objects.
    void FillManyObjects()
    {
        const double scales[] = {1e-3, 1.0, 37.5, 1e4};
        CMyObj* anchor = nullptr;
        for (int s = 0; s < 2; ++s) {
            CMyObj* first = AddShape(kPoint, {Ccmplx(0.25 + s, -1.5)}, "Α");
            auto* scheme = new CScheme(first);
            m_doc->AddScheme(scheme);
            CMyObj* previous = first;
            for (int i = 1; i < 450; ++i) {
                const double k = scales[i % 4];
                const Ccmplx at(k * (i % 17) + 3.0 * s, -k * (i % 5) + 0.125 * i);
                CString name;
                name.Format("Σ%d_%d", s, i);
                CMyObj* obj = nullptr;
                CVec<CVnt> params;
                switch (i % 5) {
                case 0:
                    obj = AddShape(kPoint, {at}, name.GetString());
                    params.Add(CVnt(i));
                    params.Add(CVnt(0.1 * i));
                    break;
                case 1:
                    obj = AddShape(kSegment, {at, at + Ccmplx(k, 0.5 * k)}, name.GetString());
                    params.Add(CVnt(Ccmplx(k, -k)));
                    params.Add(CVnt::MakeKind(kCircle));
                    break;
                case 2:
                    obj = AddShape(kCircle, {at, at + Ccmplx(0, k)}, name.GetString());
                    params.Add(CVnt(CString("κύκλος")));
                    params.Add(CVnt::MakeRational(i, 7));
                    break;
                case 3:
                    obj = AddShape(kTriangle, {at, at + Ccmplx(k, 0), at + Ccmplx(0, k)}, name.GetString());
                    if (anchor != nullptr)
                        params.Add(CVnt::MakeObject(anchor));
                    break;
                default: {
                    obj = AddShape(kPoint, {at}, name.GetString());
                    CVec<CVnt> inner;
                    inner.Add(CVnt(i));
                    inner.Add(CVnt(CString("λ")));
                    params.Add(CVnt(inner));
                    break;
                }
                }
                ASSERT_NE(obj, nullptr);
                if (i % 7 == 0)
                    obj->m_selected = 1;
                if (i % 11 == 0)
                    obj->m_attr[0] = 1;
                scheme->AddMember(previous, obj, i % 2 == 0 ? kPointOn : kSegment, params.IsEmpty() ? nullptr : &params);
                if (i == 10)
                    anchor = obj;
                previous = obj;
            }
        }
        m_doc->SetGridCode(20000005);
        m_doc->SetModifiedFlag(FALSE);
    }
};

TEST_F(DrawingFileBytesTest, ADrawingOfManyObjectsIsSavedAsTheReference)
{
    FillManyObjects();
    const std::vector<BYTE> saved = SavedBytes("many.kvl");
    ASSERT_GT(saved.size(), 150000u);
    // KVL_WRITE_REFERENCE_DRAWING=1 writes it afresh after a change of the file format.
    if (std::getenv("KVL_WRITE_REFERENCE_DRAWING") != nullptr) {
        std::filesystem::create_directories(kReference.parent_path());
        WriteBytes(kReference.string(), saved);
    }
    EXPECT_EQ(saved, ReadBytes(kReference.string()));
}

TEST_F(DrawingFileBytesTest, DrawingsOpenedFromTheirFilesAreSavedAgainAsTheyWereRead)
{
    const std::filesystem::path corpus = kData / "fuzz/drawings";
    // Left out: the regions and mapped constructions drawings, in which a
    // word of two objects is set afresh as they are read.
    const char* const starting[] = {
        "start-angle-arc.kvl",    "start-angle-divisions.kvl", "start-axes-only.kvl",  "start-controls.kvl",
        "start-data-list.kvl",    "start-formula-value.kvl",   "start-iso-trapezium.kvl", "start-list-sides.kvl",
        "start-lists.kvl",        "start-pens-pictures.kvl",   "start-point-grid.kvl", "start-scheme.kvl",
        "start-scripted-map.kvl", "start-scripted-map-globals.kvl", "start-texts.kvl",
    };
    std::vector<std::filesystem::path> files{kReference};
    for (const char* name : starting)
        files.push_back(corpus / name);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<BYTE> original = ReadBytes(file.string());
        ASSERT_FALSE(original.empty());
        NewDrawing();
        ASSERT_TRUE(m_doc->OnOpenDocument(file.string().c_str()));
        const std::vector<BYTE> again = SavedBytes("again.kvl");
        EXPECT_EQ(AfterFormatText(again), AfterFormatText(original));
    }
}

} // namespace
