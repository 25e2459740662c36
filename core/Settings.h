#pragma once
// Settings that the geometry reads at each use. The settings table binds
// them to its entries by key; until then they hold their initial values.
#include "core/DoubleValue.h"

extern int s_angleDivisionParts;  // "ΠλήθοςΙσωνΓωνιών": equal parts of a divided angle
extern int s_sideDivisionParts;   // "ΠλήθοςΙσωνΜερώνΠλ": equal parts of a divided side
extern int s_largeArcChords;      // "Τοξα_ΠλθΣημ": chords per clipped arc of a very large circle
extern int s_largeCirclePoints;   // "Κυκλος_ΠλήθοςΣημ": vertices standing for a whole very large circle
extern int s_circleShowCentre;    // "Κύκλος_ΜεΚέντρο" (ini "CircleData" "drawCenter"): new circles show their centre
extern int s_regularPolygonSides; // "ΠλήθοςΠλ_ΚανΠολυγ": vertices of a new regular, cyclic or conic polygon
extern double s_RKMaximumDist;    // "RungeKutta_ΜέγΕπιτρΑποστ": largest jump of an integral curve in one step
extern int s_GroupImplicitPoints;
// The vector-field tool's grid and length factor (ini section "Vectorfields").
extern int s_MVectorfield;        // "Μ_ΔιανΠεδίο": points along the first side
extern int s_NVectorfield;        // "Ν_ΔιανΠεδίο": points along the second side
extern double s_ScaleVectorfield; // "Παράγων_ΔιανΠεδίο": length factor of the field's segments // ini "Implicit" "CGroupObj::s_GroupImplicitPoints": least roots buffer
// The two real values the settings table shows by their number only.
extern CDoubleValue s_graphGap;           // "Γράφημα_Χάσμα", ini "tole" and "Graph_Gap": where a graph or curve breaks
extern CDoubleValue s_sideDivisionRatio;  // "ΛόγοςΔιαίρεσηςΠλ": the ratio in which a point divides a side
