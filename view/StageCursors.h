#pragma once
// The cursors of the tool stages, by resource id: the arrow of the selection
// tool, pick crosses (numbered, or with the sign of what they pick), the
// drawing crosses of the plain stages and a few pictures of their own. The
// pictures are drawn here once and kept; an id without a picture of its own
// gets the plain drawing cross.
#include <QCursor>
#include <QString>

// What a cursor shows, for tests and for the drawing.
struct StageCursorLook {
    bool arrow = false; // the system's arrow
    QString sign;       // the shape beside the cross: "", "line", "point", "triangle", "rect", "circle", "polygon",
                        // "picture", "dashed", "arrows", "magnifier"
    QString label;      // text beside the cross: a pick number, "NUM", "ON", "T(.)"
};

StageCursorLook LookOfStageCursor(int id);
const QCursor& StageCursor(int id);
