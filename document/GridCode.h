#pragma once
// The packed grid code, one int stored in the drawing file and under the ini
// key "gridKind": code / 10000000 is the grid kind (0 none, 1 invisible,
// 2 visible), (code / 1000000) % 10 the style (1 points, 2 lines),
// (code / 10000) % 100 the thicker-line step and code % 10000 the cells per
// world unit (0 counts as 1).

// The grid choices: 0 no grid, 1 invisible, 2 visible points, 3 visible lines.
constexpr int kGridChoiceNone = 0;
constexpr int kGridChoiceInvisible = 1;
constexpr int kGridChoicePoints = 2;
constexpr int kGridChoiceLines = 3;

// The largest cell count and thicker-line step a code can hold; larger ones
// would carry into the next digit.
constexpr int kMaxGridCells = 9999;
constexpr int kMaxGridStep = 99;

// The code of a choice, its cells per unit and its thicker-line step (each
// held inside what its digits can hold).
int EncodeGridCode(int choice, int cells, int step);

inline int GridKindOf(int code) { return code < 0 ? 0 : code / 10000000; }
inline int GridStyleOf(int code) { return code < 0 ? 0 : (code / 1000000) % 10; }
inline int GridStepOf(int code) { return code < 0 ? 0 : (code / 10000) % 100; }
inline int GridCellsOf(int code) { return code < 0 ? 0 : code % 10000; }

// The grid dialog's remembered choice, cells per unit and thicker-line step,
// from which switching the grid on takes its code.
extern int s_gridSelector;
extern int s_gridMesh;
extern int s_gridMesh2;
