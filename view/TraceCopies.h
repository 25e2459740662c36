#pragma once
// The Up key on a member of a trace family: the family, one copy larger,
// is rebuilt and repainted.
class CKorvalineView;
class CMyObj;

// Everything that depends on the family's end point X2 is recomputed (the
// family with its new count among it) and the changed area repainted.
// Nothing when member belongs to no trace family.
void RefreshTrace(CKorvalineView* view, CMyObj* member);
