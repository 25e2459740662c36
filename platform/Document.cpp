#include "platform/Document.h"

#include <algorithm>

CView::~CView()
{
    if (m_document != nullptr)
        m_document->RemoveView(this);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {}

void CView::LPtoDP(CRect& /*rect*/) const {}

void CView::InvalidateRect(const CRect* /*deviceRect*/, BOOL /*erase*/) {}

void CView::ClientToScreen(CPoint* /*point*/) const {}

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_document = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || view->m_document == this)
        return;
    if (view->m_document != nullptr)
        view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_document = nullptr;
}

CView* CDocument::GetView(int i) const
{
    return i < 0 || i >= GetViewCount() ? nullptr : m_views[static_cast<size_t>(i)];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A view may leave while it updates; walk a copy.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}
