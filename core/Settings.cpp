/*
 * Gives the starting values of mutable globals shared by all their readers, so a change shows at
 * the next read.
 */
#include "core/Settings.h"

int s_angleDivisionParts = 2;
int s_sideDivisionParts = 3;
int s_largeArcChords = 30;
int s_largeCirclePoints = 240;
int s_circleShowCentre = 1;
int s_regularPolygonSides = 6;
double s_RKMaximumDist = 0.5;
int s_GroupImplicitPoints = 50;
int s_MVectorfield = 5;
int s_NVectorfield = 4;
double s_ScaleVectorfield = 1.0;
CDoubleValue s_graphGap(5.0);
CDoubleValue s_sideDivisionRatio(0.5);
