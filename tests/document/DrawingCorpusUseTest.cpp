// Every kept drawing input opened the way File > Open opens a drawing, then
// recomputed, drawn as the view draws it (its objects and their selection
// marks), searched for text and saved: each opens and is used cleanly, or is refused
// with the message of a damaged drawing and leaves an empty drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/TextSearch.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/QtDC.h"

namespace {

const std::filesystem::path kUseCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";

class DrawingCorpusUseTest : public kvltest::DocumentTest {
protected:
    // The drawing drawn into a picture of the given size as the view draws
    // it, then every object, seen or not, with its selection marks.
    void DrawInto(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        CQtDC dc(&image);
        const CRect all(0, 0, width, height);
        DrawVisibleObjectsInRect(m_doc->m_objects, &dc, all);
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
            obj->Draw(&dc);
            obj->DrawSelection(&dc);
        }
    }
    // Every match of a few phrases, stepped through one at a time.
    void Search()
    {
        CTextSearch search(m_doc.get());
        for (const char* phrase : {"a", "1", "<"}) {
            for (int step = 0; step < 64 && search.FindNext(CString(phrase)) == TextSearchStep::Highlighted; ++step) {
            }
            search.Reset();
        }
    }
};

TEST_F(DrawingCorpusUseTest, EveryKeptInputOpensAndIsDrawnSearchedAndSaved)
{
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kUseCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        NewDrawing();
        kvltest::Messages().Clear();
        if (!m_doc->OnOpenDocument(entry.path().string().c_str())) {
            EXPECT_NE(name.rfind("start-", 0), 0U);
            EXPECT_TRUE(m_doc->m_objects.IsEmpty());
            ASSERT_FALSE(kvltest::Messages().messages.empty());
            EXPECT_FALSE(kvltest::Messages().LastText().IsEmpty());
            ++replayed;
            continue;
        }
        for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); pos != nullptr;) {
            CRect dirty;
            static_cast<CScheme*>(m_doc->m_schemes.GetNext(pos))->UpdateAll(&dirty);
        }
        DrawInto(640, 480);
        DrawInto(1, 1);
        Search();
        EXPECT_TRUE(m_doc->OnSaveDocument(PathOf("again.kvl").c_str()));
        ++replayed;
    }
    EXPECT_GE(replayed, 30);
}

} // namespace
