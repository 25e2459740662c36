#pragma once
// The settings table: 120 typed entries, each binding a key, a Greek
// description and a kind to one program variable that some part of the
// program reads. Built complete before main, in one fixed order; the
// variables stay with the parts that own them and the table only points to
// them. Section titles are kText entries bound to the section value.
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CMyConst {
public:
    CMyConst() = default;
    CMyConst(int kind, const CString& key, const CString& description, void* variable);
    virtual ~CMyConst() = default;
    CMyConst(const CMyConst&) = default;
    CMyConst& operator=(const CMyConst&) = default;

    // The bound variable's value as text: kInteger "%d", kReal "%.*f" with
    // s_constantsPrecision decimals (kept to 0 .. 30), kText and kString the
    // text itself; any other kind leaves out as it is.
    void FormatValue(CString& out) const;
    // Stores value when its type is the entry's: kInteger only an int,
    // kReal only a double, kString only a string; kText entries and every
    // other pair are refused, and so is any value for the capacity counter of
    // the curve components' point buffer, which only the buffer changes.
    bool SetValue(const CVnt& value) const;
    // After the text of a hover colour entry changed: the hover colour takes
    // it at once (0xFF00FF when it is not a colour). Other entries: nothing.
    void ApplyHoverColor() const;

    int m_kind = 0;       // kInteger, kReal, kString or kText
    CString m_key;        // exact, letter case counts
    CString m_description;
    void* m_variable = nullptr; // int*, double* or CString* by the kind; never owned

    static constexpr int kCount = 120;
    static CMyConst s_constants[kCount];
    static int s_nConstants;
    static int s_constantsPrecision; // decimals of real entries, 5
    // What every section title shows: two blanks, fourteen asterisks, two blanks.
    static CString s_sectionValue;

    static int s_splashInterval;       // ms of the splash window, 0: none
    static int s_numberImplicitSteps;  // steps of a branch of an implicit curve
    static double s_implicitStep;      // step of a branch of an implicit curve
    // The vector-field settings live with the geometry (core/Settings.h).
    static int& s_MVectorfield;
    static int& s_NVectorfield;
    static double& s_ScaleVectorfield;
};

// The hover colour a hover colour text stands for: six hexadecimal digits
// or a colour name; 0xFF00FF for any other text.
COLORREF HoverColourOfText(const CString& text);

// The index of the first entry whose key is key exactly, out a copy of it;
// -1 when there is none.
int FindSetting(const CString& key, CMyConst& out);
// The entry at index, 0 .. s_nConstants - 1.
CMyConst& GetSetting(int index);

// A report-style list as the parameters dialog shows the table.
class CSettingsList {
public:
    virtual ~CSettingsList() = default;
    // Puts a row before row index: key, value text, kind name, and the entry
    // as the row's item data.
    virtual void InsertRow(int index, const CString& key, const CString& value, const CString& kindName,
                           CMyConst* entry) = 0;
};
// One row per entry, in table order, the first section title on top.
void FillSettingsList(CSettingsList& list);
