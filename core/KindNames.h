#pragma once
// The names of the construction kinds: for every kind of KindTable.def its
// id and its name. A kind's name is its stored form in drawings, data files
// and programs: names match exactly, letter case included, without trimming.
//
// Built by RegisterKindNames at start-up and only read afterwards.
#include <map>

#include "core/KindIds.h"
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

// Fills the two maps from the kind table. Running it again rebuilds them to
// the same contents.
void RegisterKindNames();

// The id registered under exactly this name; -1 when none.
int GetKindFromName(const CString& name);
// out becomes the kind's name; unchanged for an id without a name.
void GetKindName(int kind, CString& out);
// As GetKindName, then drops the first character of out, whatever it holds
// ("kCircle" gives "Circle").
void GetKindNameNoK(int kind, CString& out);
// The kind's name, "notFound" for an id without one: the form writers use.
CString GetKindNameOrNotFound(int kind);
