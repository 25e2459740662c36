#pragma once
// The tool command that builds a construction kind, as the menus show it:
// the kind's own command, except for the kinds whose tool depends on what
// was built (a line or a half line, a hyperbola in place of an ellipse).
class CMyObj;

int MapKindToCommand(int kind, const CMyObj* obj);
