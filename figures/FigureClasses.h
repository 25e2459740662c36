#pragma once
// The classes of the figure kinds, given to the object factory at start-up,
// one family at a time.
void RegisterCircleFamily();
void RegisterPolygonFamily();
void RegisterLineFamily();
void RegisterTriangleFamily();
void RegisterMultiPolyFamily();
void RegisterConicFamily();
void RegisterTransformFamily();
void RegisterZoomClipClass();
// Every family above.
void RegisterFigureClasses();
