#pragma once
// Drawings for the benchmarks. BenchDocument: a new document, the active
// drawing while it lives. BenchDrawing: the same on a sheet of width x height
// pixels (by default the sheet most benchmarks use) with the origin in its
// middle and no axes drawn, with a view whose client area shows all of it.
#include <memory>

#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/MyObj.h"
#include "shell/ActiveObjects.h"
#include "view/KorvalineView.h"

constexpr int kBenchSheetWidth = 1200;
constexpr int kBenchSheetHeight = 900;
constexpr int kBenchPixelsPerUnit = 50;
// Half the default sheet's width and height in world units.
constexpr double kBenchHalfWidth = kBenchSheetWidth / 2.0 / kBenchPixelsPerUnit;
constexpr double kBenchHalfHeight = kBenchSheetHeight / 2.0 / kBenchPixelsPerUnit;

struct BenchDocument {
    BenchDocument()
    {
        doc->OnNewDocument();
        SetActiveDrawingDoc(doc.get());
    }
    ~BenchDocument() { SetActiveDrawingDoc(nullptr); }
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    CMyObj* Add(CMyObj* obj)
    {
        obj->m_doc = doc.get();
        doc->AddObject(obj);
        return obj;
    }

    std::unique_ptr<CKorvalineDoc> doc = std::make_unique<CKorvalineDoc>();
};

struct BenchDrawing : BenchDocument {
    explicit BenchDrawing(int width = kBenchSheetWidth, int height = kBenchSheetHeight,
                          int pixelsPerUnit = kBenchPixelsPerUnit)
    {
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
        doc->AddView(&view);
        view.SetClientSize(width, height);
        view.GetClientImage();
    }
    // No drawing is active while the view goes.
    ~BenchDrawing()
    {
        doc->RemoveView(&view);
        SetActiveDrawingDoc(nullptr);
    }

    CKorvalineView view;
};
