#pragma once
// A drawing for the view's benchmarks: a sheet of width x height pixels with
// the origin in its middle and no axes drawn, the active drawing, with a
// view whose client area shows all of it.
#include <memory>

#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/MyObj.h"
#include "shell/ActiveObjects.h"
#include "view/KorvalineView.h"

struct BenchDrawing {
    BenchDrawing(int width, int height, int pixelsPerUnit)
    {
        doc->OnNewDocument();
        AxesRange sheet;
        sheet.ox = width / 2;
        sheet.oy = height / 2;
        sheet.sclx = pixelsPerUnit;
        sheet.scly = pixelsPerUnit;
        sheet.width = width;
        sheet.height = height;
        sheet.axesKind = 0;
        doc->m_sheet = sheet;
        if (CAxes* axes = doc->GetSheetAxes())
            axes->SetRange(sheet);
        doc->ComputeWorldWindow();
        doc->ActivateSheet();
        SetActiveDrawingDoc(doc.get());
        doc->AddView(&view);
        view.SetClientSize(width, height);
        view.GetClientImage();
    }
    ~BenchDrawing()
    {
        doc->RemoveView(&view);
        SetActiveDrawingDoc(nullptr);
    }
    BenchDrawing(const BenchDrawing&) = delete;
    BenchDrawing& operator=(const BenchDrawing&) = delete;

    CMyObj* Add(CMyObj* obj)
    {
        obj->m_doc = doc.get();
        doc->AddObject(obj);
        return obj;
    }

    std::unique_ptr<CKorvalineDoc> doc = std::make_unique<CKorvalineDoc>();
    CKorvalineView view;
};
