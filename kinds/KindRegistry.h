#pragma once
// The kind registry: every construction kind's name, the command of its
// construction tool and the five kind lists that pick stages accept.
//
// Built by RegisterKinds at start-up and only read afterwards. A kind's name is
// its stored form in drawings, data files and programs: names match exactly,
// letter case included, without trimming.
#include <map>

#include "core/Vec.h"
#include "kinds/KindIds.h"
#include "platform/CString.h"

// One row of the kind table.
struct KindTableRow {
    int id;
    const char* name;
    int command; // 0: no construction tool
};

// The kind table in increasing id, and its number of rows.
extern const KindTableRow s_kindTable[];
extern const int s_kindTableSize;

extern std::map<int, CString> s_kindNames;  // id -> name
extern std::map<CString, int> s_kindByName; // name -> id
extern std::map<int, int> s_kindCommands;   // id -> command, kinds with a tool only

// Kinds the pick stages accept, in a fixed order.
extern CVec<int> s_polygonKinds;   // straight-edged kinds
extern CVec<int> s_circleKinds;    // kCircle, then every id of the arc block
extern CVec<int> s_curveKinds;
extern CVec<int> s_transformKinds; // the creation dialog lists them in this order
extern CVec<int> s_extraKinds;     // kBezier, kBezierQuad

// Fills the maps and lists from the kind table. Running it again rebuilds them
// to the same contents.
void RegisterKinds();

// The id registered under exactly this name; -1 when none.
int GetKindFromName(const CString& name);
// out becomes the kind's name; unchanged for an id without a name.
void GetKindName(int kind, CString& out);
// As GetKindName, then drops the first character of out, whatever it holds
// ("kCircle" gives "Circle").
void GetKindNameNoK(int kind, CString& out);
// The kind's name, "notFound" for an id without one: the form writers use.
CString GetKindNameOrNotFound(int kind);
// The command id of the kind's construction tool; 0 when it has none.
int GetKindCommandId(int kind);

// Builds every kind table that needs no other subsystem: the registry, then
// the Greek display names. Safe to call more than once.
void InitKindTables();
