#include "language/ScrGenData.h"

void CScrGenData::WriteShapePoints(const CString& /*name*/, CShapeObj* /*shape*/, CString& /*text*/) {}
