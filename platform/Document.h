#pragma once
// The document of the document/view framework: a title, a modified flag and
// the views that show it. A view is told about changes through OnUpdate and
// asked to repaint areas through InvalidateRect; the drawing view and the
// fakes of the tests implement it.
#include <vector>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "platform/Object.h"
#include "platform/Rect.h"
#include "platform/Types.h"

using LPARAM = long long;

class CDocument;

class CView : public CObject {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }

    // The document's UpdateAllViews reaches every view but the sender.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Logical to device units of the view's mapping (identity by default).
    virtual void LPtoDP(CRect& rect) const;
    // Marks a device rectangle of the client area for repainting.
    virtual void InvalidateRect(const CRect* deviceRect, BOOL erase);
    // Client to screen coordinates (identity by default).
    virtual void ClientToScreen(CPoint* point) const;

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // --- Life cycle, as the framework runs it.
    // Empties the document (DeleteContents), forgets the path, clean.
    virtual BOOL OnNewDocument();
    // Empties the document and reads the file through Serialize with a
    // loading archive whose document is this one. A file that cannot be
    // opened, or whose archive is damaged, is reported (the framework's
    // texts), the document is emptied and the result is FALSE. Other
    // exceptions pass on, after the document has been emptied. Clean and
    // named after the file when read.
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Writes the document through Serialize into a new file beside path and
    // puts it in path's place only once it is complete, so a failed save
    // (reported) keeps the old file and the modified flag. On success the
    // document is clean.
    virtual BOOL OnSaveDocument(LPCTSTR path);
    virtual void OnCloseDocument();
    // Removes the document's data; the framework's does nothing.
    virtual void DeleteContents();
    // Asked before the document closes: may it close? The framework's: yes.
    virtual BOOL SaveModified();
    // The frames show the document's title again; no frames here.
    void UpdateFrameCounts() {}

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetPathName() const { return m_strPathName; }
    // The path of the document's file; the title becomes its file name.
    void SetPathName(const CString& path);

    BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified ? TRUE : FALSE; }

    // Views are not owned; a view leaves its document when it is destroyed.
    void AddView(CView* view);
    void RemoveView(CView* view);
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    // Null outside 0 .. count - 1.
    CView* GetView(int i) const;

    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> m_views;
};
