#pragma once
// The object factory: new objects by construction kind, of the class each
// kind names. The kind-class table is filled at start-up (RegisterKindClass);
// a kind without a class cannot be made.
#include "core/Cmplx.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class CMyObj;

// The class of kind's objects; null removes the entry.
void RegisterKindClass(int kind, const CRuntimeClass* cls);
// Null when the kind names no class.
const CRuntimeClass* LookupKindClass(int kind);

// A new object of the kind's class owned by the active drawing document (not
// yet in its object list), with the default style, every point at the
// point, the kind and an automatic name (none for kAxes); null when it
// cannot be made.
CMyObj* CreateObjectOfKind(int kind, const Ccmplx* at, int keyFlags);
// count objects of the kind at the point, each appended to out and added to
// its document (with redraw also shown); on a failure the objects made are
// taken out of out and of the document again (and deleted), and the result
// is false.
bool CreateObjectsOfKind(int kind, const Ccmplx& at, int keyFlags, int count, CObList& out, int redraw);
