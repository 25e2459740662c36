#pragma once
// The text family as far as the object model needs it: texts (whose text is
// read as the label of a vertex or an object), list objects with their
// values, and the control classes. Their records, drawing and editing come
// with the text objects themselves.
//
// KVL_STANDIN: the text, list and control objects replace these classes.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"

class CDrawingBase;

class CTextObj : public CMyObj {
    DECLARE_SERIAL(CTextObj)

public:
    CTextObj() = default;

    CString m_text; // the text with markup and "\r\n" line breaks
    int m_inEdit = 0;
};

class CMyList : public CTextObj {
    DECLARE_SERIAL(CMyList)

public:
    CMyList() = default;

    // A computed entry showing result kind (an index among a's results) of
    // a, with b: appends the value 1.0, makes the caption from the masters'
    // names and the value text, then fits the box. No flag is used yet.
    void InitComputedEntry(CMyObj* a, int kind, CMyObj* b, int flags);
    // The box keeps its top-left corner and takes the size of the row
    // "caption = value unit", measured with a fixed character cell.
    void FitBoxToText();

    CString m_title;
    CString m_unit;
    CString m_valueText;
    int m_valueKind = 0;  // what the values measure
    int m_listKind = 0;   // how the values arise
    int m_unitWidth = -1; // the integer stored after the list kind
    Ccmplx m_anchor;      // where a computed list was created
    CVec<CVnt> m_values;
};

class CKvlCtrl : public CMyList {
    DECLARE_SERIAL(CKvlCtrl)

public:
    CKvlCtrl() = default;
};

class CHideCtrl : public CKvlCtrl {
    DECLARE_SERIAL(CHideCtrl)

public:
    CHideCtrl() = default;

    // Hides (or shows) through the document every object of the control's
    // set: the masters of its record. 0 when the control has no scheme.
    int SetSetHidden(bool hide);
};

// True only for a list object (kind 365) of a single-valued list kind whose
// value kind is kInteger; *out = the integer of its first value.
bool GetListIntValue(const CMyObj* obj, int* out);

// Replaces find by replace in the text of every text object of doc and
// updates each text that changed; the number of replacements. Nothing for
// an empty find.
int ReplaceInAllTexts(CDrawingBase* doc, const CString& find, const CString& replace);
