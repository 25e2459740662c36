#pragma once
// Bytes as a drawing shown in a view: the whole client area repainted at
// three zooms (as stored, one step enlarged, one step reduced from where it
// was stored), each time on one thread and on four. A repaint lays its
// shapes band by band on the free cores, and a band must come out the same
// whichever thread laid it: false when the two pictures of a zoom differ.
#include <QImage>
#include <vector>

#include "LoadDrawingBytes.h"
#include "platform/WorkerThreads.h"
#include "shell/ActiveObjects.h"
#include "view/KorvalineView.h"

inline bool PaintDrawingBytes(std::vector<BYTE> bytes)
{
    CKorvalineDoc doc;
    if (!LoadDrawingBytes(doc, std::move(bytes)))
        return true;
    SetActiveDrawingDoc(&doc);
    doc.ActivateSheet();
    bool same = true;
    {
        CKorvalineView view;
        doc.AddView(&view);
        constexpr int kWidth = 320, kHeight = 240;
        view.SetClientSize(kWidth, kHeight);
        const CPoint middle(kWidth / 2, kHeight / 2);
        for (int zoom = 0; zoom < 3 && same; ++zoom) {
            if (zoom == 1)
                view.ZoomAbout(middle, true);
            if (zoom == 2) {
                view.ZoomAbout(middle, false);
                view.ZoomAbout(middle, false);
            }
            QImage pictures[2];
            for (int i = 0; i < 2; ++i) {
                kvl_workers::SetThreadCount(i == 0 ? 1 : 4);
                view.InvalidateRect(nullptr, FALSE);
                pictures[i] = view.GetClientImage().copy();
            }
            same = pictures[0] == pictures[1];
        }
        kvl_workers::SetThreadCount(0);
        doc.RemoveView(&view);
    }
    SetActiveDrawingDoc(nullptr);
    return same;
}
