#pragma once
// The choices of the list definition dialog that the list tools and the new
// tables read: one set for each kind of table (0 the data of one object, 1
// one datum of many objects, 2 one datum of many arcs and circles), and the
// data the tables of polygons and of arcs show. Kept for the run of the
// program, never stored; the dialog changes them.
#include "platform/CString.h"

struct ListDefinitionKind {
    int titleOn = 0;
    CString title;
    int footerOn = 0;
    CString footer;
    double factor = 1.0;
    // The summaries: sum, alternating sum, product, alternating quotient.
    int sum = 1;
    int alternatingSum = 1;
    int product = 1;
    int quotient = 1;
    int count = 1;
};

struct ListDefinitionSettings {
    ListDefinitionKind kinds[3];
    // The kind of the last list tool or dialog (0, 1, 2).
    int listKind = 0;
    // 0 angles, 1 sides, 2 areas.
    int polygonDatum = 2;
    // 0 arc lengths, 1 angles, 2 radii, 3 areas.
    int arcDatum = 0;
};

ListDefinitionSettings& GetListDefinition();
// The kind's set; kind 0 for a kind out of range.
ListDefinitionKind& GetListDefinitionKind(int kind);
