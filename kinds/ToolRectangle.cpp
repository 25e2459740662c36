/*
 * Keeps the innermost published rectangle in one pointer; each scope saves the pointer it replaces
 * and restores it.
 */
#include "kinds/ToolRectangle.h"

namespace {
const ToolRectangle* s_current = nullptr;
} // namespace

ToolRectangleScope::ToolRectangleScope(const ToolRectangle& rectangle) : m_outer(s_current) { s_current = &rectangle; }

ToolRectangleScope::~ToolRectangleScope() { s_current = m_outer; }

const ToolRectangle* GetToolRectangle() { return s_current; }
