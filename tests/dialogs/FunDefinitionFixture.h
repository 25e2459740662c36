#pragma once
// A drawing with a view (the description text goes to the first view), the
// shipped template file in the preferences folder, no example catalogue,
// and ways to read what the messages said.
#include <string>

#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "document/KorvalineDoc.h"
#include "dialogs/FunDefinition.h"
#include "language/Executor.h"
#include "objects/ObjectLists.h"
#include "platform/Messages.h"
#include "support/DrawingTest.h"
#include "view/KorvalineView.h"

#include <filesystem>
#include <fstream>

namespace fundeftest {

inline std::string PreferencesPath(const char* name)
{
    return GetPreferencesFolder().ToUtf8() + "/" + name;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// How many objects of the drawing are of kind.
inline int CountOfKind(CKorvalineDoc& doc, int kind)
{
    int n = 0;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects))
        n += obj->m_kind == kind ? 1 : 0;
    return n;
}

class FunDefinitionTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(m_doc->OnNewDocument());
        UseSheet(500, 400, 10, 1000, 800, true);
        m_doc->AddView(&m_view);
        std::error_code ec;
        std::filesystem::create_directories(GetPreferencesFolder().ToUtf8(), ec);
        WriteWholeFile(PreferencesPath("KVL_Autogeneration1.txt"),
                       ReadWholeFile(std::string(KVL_TEST_SOURCE_DIR) + "/../data/KVL_Preferences/KVL_Autogeneration1.txt"));
        std::filesystem::remove(PreferencesPath("KVL_RealFunctions.dat"), ec);
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        m_doc.reset(); // the objects let their programs go
        s_currentProgram = nullptr;
        DrawingTest::TearDown();
    }

    // The text of string id up to its first format field.
    static CString Head(UINT id)
    {
        const CString text = LoadResString(id);
        const int cut = text.Find('%');
        return cut >= 0 ? text.Left(cut) : text;
    }
    // Whether a message that begins as string id was shown; *text its text.
    static bool Shown(UINT id, CString* text = nullptr)
    {
        const CString head = Head(id);
        for (const auto& m : kvltest::Messages().messages)
            if (!head.IsEmpty() && m.text.Left(head.GetLength()) == head) {
                if (text != nullptr)
                    *text = m.text;
                return true;
            }
        return false;
    }
    int ObjectCount() const { return m_doc->m_objects.GetCount(); }
    int PointCount() const
    {
        int n = 0;
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))->m_kind == kPoint)
                ++n;
        return n;
    }

    CKorvalineView m_view;
};

} // namespace fundeftest
