// Inserting the scheme of a drawing file: its records are read as the file
// wrote them, whatever the receiving drawing was read with.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace fs = std::filesystem;

namespace {

CString s_appFolder;

CString AppFolder() { return s_appFolder; }

bool FindDirectlyIn(const CString& folder, const CString& name, CString& found)
{
    const fs::path p = fs::path(folder.ToUtf8()) / name.ToUtf8();
    if (!fs::exists(p))
        return false;
    found = CString::FromUtf8(p.string());
    return true;
}

class MacroInsertTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_saved = GetDrawingFileServices();
        s_appFolder = CString::FromUtf8(m_folder.string());
        DrawingFileServices services;
        services.appFolder = &AppFolder;
        services.findInFolderTree = &FindDirectlyIn;
        SetDrawingFileServices(services);
    }
    void TearDown() override
    {
        SetDrawingFileServices(m_saved);
        DocumentTest::TearDown();
    }
    // A point and, built on it, obj: the drawing's one scheme.
    void MacroOf(CMyObj* obj)
    {
        CMyObj* base = AddPoint(Ccmplx(1, 1));
        m_doc->AddObject(obj);
        AddSchemeOver(base, obj, kPoint);
    }
    int CountOfKind(int kind) const
    {
        int n = 0;
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))->m_kind == kind)
                ++n;
        return n;
    }

    DrawingFileServices m_saved;
};

TEST_F(MacroInsertTest, TheMacrosRecordsAreReadWithItsOwnVersion)
{
    const Ccmplx centre(2, 2);
    auto* circle = dynamic_cast<CCircleObj*>(CreateObjectFromKind(kCircle, &centre));
    ASSERT_NE(circle, nullptr);
    circle->m_showCentre = false;
    MacroOf(circle);
    SavedBytes("macro.kvl");

    // A drawing read from an old file, whose circles had no centre flag yet.
    NewDrawing();
    m_doc->m_strFormat = CString("3    <build 1> Old_1_1_2001_0_0_0");
    m_doc->InsertSchemeFromFile(nullptr, CString("macro"));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    ASSERT_EQ(m_doc->m_objects.GetCount(), 3);
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    auto* inserted = dynamic_cast<CCircleObj*>(static_cast<CMyObj*>(m_doc->m_objects.GetTail()));
    ASSERT_NE(inserted, nullptr);
    EXPECT_FALSE(inserted->m_showCentre);
    EXPECT_EQ(inserted->m_doc, m_doc.get());
    // The drawing keeps its own version.
    EXPECT_EQ(m_doc->GetFileVersion(), 3);
    EXPECT_NE(m_doc->IsModified(), FALSE);
}

TEST_F(MacroInsertTest, HiddenObjectsOfACurrentMacroNeedNoNewHideControl)
{
    // A file of this version carries its hide controls: a hidden member
    // gets none of its own, whatever header text B says after the number.
    for (const char* b : {"14    <build 1> M_1_1_2001_0_0_0", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(b != nullptr ? b : "as saved");
        NewDrawing();
        const Ccmplx at(3, 3);
        CMyObj* hidden = CreateObjectFromKind(kPoint, &at);
        ASSERT_NE(hidden, nullptr);
        MacroOf(hidden);
        hidden->SetHidden(true);
        const std::vector<BYTE> bytes =
            b != nullptr ? WithHeader(CString(CKorvalineDoc::s_versionText), CString(b), m_doc->m_strData, 0)
                         : SavedBytes();
        WriteBytes(PathOf("macro.kvl"), bytes);

        NewDrawing();
        m_doc->InsertSchemeFromFile(nullptr, CString("macro"));
        for (const auto& m : kvltest::Messages().messages)
            ADD_FAILURE() << m.text.ToUtf8();
        EXPECT_EQ(m_doc->m_objects.GetCount(), 3);
        EXPECT_EQ(CountOfKind(kHideCtrl), 0);
        EXPECT_EQ(m_doc->m_hiddenHideCtrls.GetCount(), 0);
        kvltest::Messages().Clear();
    }
}

TEST_F(MacroInsertTest, AFileWithoutOneSchemeInsertsNothing)
{
    AddPoint(Ccmplx(1, 1));
    SavedBytes("macro.kvl");
    NewDrawing();
    m_doc->InsertSchemeFromFile(nullptr, CString("macro"));
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_NE(kvltest::Messages().LastText().Find("macro.kvl"), -1);

    // A name outside the tree is not read at all.
    kvltest::Messages().Clear();
    m_doc->InsertSchemeFromFile(nullptr, CString("../macro"));
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);
}

} // namespace
