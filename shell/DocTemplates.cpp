/*
 * Creates untitled documents or opens files for the two document kinds and hands them to the main
 * frame, which owns the new ones from then on. An existing drawing is left wholly to the frame,
 * whereas a program document is always made here and given to the frame with its path.
 */
#include "shell/DocTemplates.h"

#include <memory>

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "view/ScriptDoc.h"

CDocTemplate::CDocTemplate(UINT id) : m_text(LoadResString(id)) {}

CString CDocTemplate::GetDocString(DocStringIndex index) const
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        // Each round moves start past one line break. In "A\nB\nC", index 2 moves it from 0 to 2
        // to 4 and yields "C"; index 3 finds no further break and yields an empty string.
        start = m_text.Find('\n', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = m_text.Find('\n', start);
    return end < 0 ? m_text.Mid(start) : m_text.Mid(start, end - start);
}

CDrawingTemplate::CDrawingTemplate(CMainFrame* frame) : CDocTemplate(kDrawingTemplateText), m_frame(frame) {}

CDocument* CDrawingTemplate::OpenDocumentFile(const CString* path)
{
    if (m_frame == nullptr)
        return nullptr;
    if (path != nullptr)
        return m_frame->OpenDrawing(*path);
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    // "Korvaline1", "Korvaline2", ...: the name for new files and a number.
    CString title = GetDocString(fileNewName);
    // Counted only after OnNewDocument succeeded, so a failed attempt uses up no number.
    title.AppendFormat("%d", ++m_untitledCount);
    doc->SetTitle(title);
    return m_frame->AddDrawingFrame(std::move(doc));
}

CKorvalineDoc* CDrawingTemplate::GetFirstDocument() const
{
    if (m_frame == nullptr)
        return nullptr;
    for (int i = 0; i < m_frame->GetFrameCount(); ++i) {
        // Frames that hold no drawing are passed over.
        if (CKorvalineDoc* doc = m_frame->GetFrame(i)->GetDrawing())
            return doc;
    }
    return nullptr;
}

CProgramTemplate::CProgramTemplate(CMainFrame* frame) : CDocTemplate(kProgramTemplateText), m_frame(frame) {}

CDocument* CProgramTemplate::OpenDocumentFile(const CString* path)
{
    if (m_frame == nullptr)
        return nullptr;
    auto doc = std::make_unique<CScriptDoc>();
    if (path == nullptr) {
        CString title = GetDocString(fileNewName);
        title.AppendFormat("%d", ++m_untitledCount);
        doc->SetTitle(title);
    }
    return m_frame->AddProgramFrame(std::move(doc), path);
}
