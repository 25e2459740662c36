#pragma once
// The document of the document/view framework: a title, a modified flag and
// the views that show it. A view is told about changes through OnUpdate and
// asked to repaint areas through InvalidateRect; the drawing view and the
// fakes of the tests implement it.
#include <vector>

#include "platform/CString.h"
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

class CDocument : public CObject {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path) { m_strPathName = path; }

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
