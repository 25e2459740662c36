#include "language/ScrGenData.h"

void CScrGenData::WriteShapePoints(const CString& /*name*/, CShapeObj* /*shape*/, CString& /*text*/) {}

void CScrGenData::WriteSetEnclosing(const CString& /*name*/, CMyObj* /*obj*/, CString& /*text*/) {}

void CScrGenData::WriteSetText(const CString& /*name*/, const CString& /*value*/, CString& /*text*/) {}
