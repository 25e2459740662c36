#pragma once
// Bytes as the two data files of the preferences folder that describe
// objects in words: as the context-menu preferences (every list stored
// starts with the kind it is stored under and holds only kinds), as the
// tool descriptions describing a small drawing with one scheme, and as one
// description template expanded for each object of it. Needs the program
// tables; messages go to the caller's sink.
#include <memory>
#include <string_view>
#include <vector>

#include "core/KindNames.h"
#include "document/KorvalineDoc.h"
#include "language/ConstructionDescription.h"
#include "language/DescTemplates.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "shell/ActiveObjects.h"
#include "shell/ContextMenu.h"

namespace descfuzz {

inline std::vector<CString> SplitLines(std::string_view bytes)
{
    std::vector<CString> lines;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(CString::FromBytes(line));
        start = end + 1;
    }
    return lines;
}

inline bool PreferencesHoldOnlyKinds(const std::vector<CString>& lines)
{
    ResetContextMenuPreferences();
    ReadContextMenuLines(lines);
    for (int kind = -1; kind < 3000; ++kind) {
        const std::vector<int>* kinds = FindContextMenuKinds(kind);
        if (kinds == nullptr)
            continue;
        if (kinds->empty() || (*kinds)[0] != kind)
            return false;
        for (int k : *kinds)
            if (GetKindNameOrNotFound(k) == "notFound")
                return false;
    }
    ResetContextMenuPreferences();
    return true;
}

// A and B free points of one scheme, two circles on them at level 1, a
// point built on the first at level 2, and a free segment.
struct SmallDrawing {
    SmallDrawing()
    {
        SetActiveDrawingDoc(doc.get());
        const Ccmplx at(1, 2);
        if (!doc->OnNewDocument())
            return;
        for (int kind : {kPoint, kPoint, kCircle, kCircle, kPoint, kSegment}) {
            CMyObj* obj = CreateObjectFromKind(kind, &at);
            if (obj == nullptr)
                return;
            doc->AddObject(obj);
            objects.push_back(obj);
        }
        objects[0]->m_name = "A";
        objects[1]->m_name = "B";
        scheme = NewSchemeFrom(objects[0]);
        if (scheme == nullptr)
            return;
        scheme->AddBaseMember(objects[1]);
        CObList ab;
        ab.AddTail(objects[0]);
        ab.AddTail(objects[1]);
        scheme->AddMemberWithMasters(ab, objects[2], kCircle, nullptr);
        CObList ba;
        ba.AddTail(objects[1]);
        ba.AddTail(objects[0]);
        scheme->AddMemberWithMasters(ba, objects[3], kCircle, nullptr);
        CVec<CVnt> params;
        params.Add(CVnt(7));
        params.Add(CVnt(1));
        scheme->AddMember(objects[2], objects[4], kMiddle, &params);
    }
    ~SmallDrawing()
    {
        doc.reset();
        SetActiveDrawingDoc(nullptr);
    }
    SmallDrawing(const SmallDrawing&) = delete;
    SmallDrawing& operator=(const SmallDrawing&) = delete;

    std::unique_ptr<CKorvalineDoc> doc = std::make_unique<CKorvalineDoc>();
    std::vector<CMyObj*> objects;
    CScheme* scheme = nullptr;
};

// False when a file's reading broke its promise.
inline bool DescriptionFilesTakeBytes(std::string_view bytes)
{
    const std::vector<CString> lines = SplitLines(bytes);
    if (!PreferencesHoldOnlyKinds(lines))
        return false;
    SmallDrawing drawing;
    if (drawing.scheme == nullptr)
        return false;
    CDocAnalyser analyser(drawing.doc.get());
    analyser.SetDescriptionLines(lines);
    analyser.DescribeAll();
    (void)analyser.OutputText();
    const CString text = CString::FromBytes(bytes);
    for (CMyObj* obj : drawing.objects) {
        CDescSplitsParser parser;
        parser.Reset(obj, obj->m_scheme);
        parser.Expand(text);
        CString out;
        parser.JoinAll(out);
        CString tool;
        parser.GetToolText(tool);
    }
    return true;
}

} // namespace descfuzz
