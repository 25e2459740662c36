#pragma once
// The stage types, as the tool machine and the tool table number them; a
// stored tool names its stages by these numbers.
constexpr int kStagePlain = 0;
constexpr int kStageSelect = 1;
constexpr int kStagePickEx = 2;         // CToolStagePickEx: one object
constexpr int kStageRect = 3;           // CToolStageRect: a dragged rectangle (view/RectStage.h)
constexpr int kStagePoly = 4;           // CToolStagePoly: a polygon by clicks (view/PolyStages.h)
constexpr int kStagePickMove = 5;       // CToolStagePickMove
constexpr int kStagePickExMany = 6;     // CToolStagePickExMany: several objects
constexpr int kStageSchemeSocket = 7;   // CToolStageSchemeSocket (view/SocketStages.h)
constexpr int kStageSubscheme = 8;      // CToolStageSubscheme
constexpr int kStageNFoldSocket = 9;    // CToolStageNFoldSocket
constexpr int kStageFractalSocket = 10; // CToolStageFractalSocket
constexpr int kStageBezier = 11;        // CToolStageBezier: a Bézier curve by clicks
constexpr int kStageVersatile = 12;     // CToolStageVersatile: picks judged by a callback
