/*
 * Each table entry reaches its program variable through an untyped pointer, and the entry's kind
 * alone decides which type that pointer is cast to, so the two must agree. FormatValue reads the
 * variable as text and SetValue stores into it. After a hover colour text is stored,
 * ApplyHoverColor must run for the colour in use to follow.
 */
#include "shell/SettingsTable.h"

#include <algorithm>

#include "core/ColorNames.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "figures/MultiPoly.h"
#include "shell/KorvalineApp.h"

namespace {

constexpr int kLargestPrecision = 30;
// A hover colour text that names no colour shows in this colour.
constexpr COLORREF kNoColour = RGB(255, 0, 255);

} // namespace

int CMyConst::s_constantsPrecision = 5;
CString CMyConst::s_sectionValue("  **************  ");
int CMyConst::s_splashInterval = 1000;
int CMyConst::s_numberImplicitSteps = 50;
double CMyConst::s_implicitStep = 0.1;
int& CMyConst::s_MVectorfield = ::s_MVectorfield;
int& CMyConst::s_NVectorfield = ::s_NVectorfield;
double& CMyConst::s_ScaleVectorfield = ::s_ScaleVectorfield;

CMyConst::CMyConst(int kind, const CString& key, const CString& description, void* variable)
    : m_kind(kind), m_key(key), m_description(description), m_variable(variable)
{
}

void CMyConst::FormatValue(CString& out) const
{
    switch (m_kind) {
    case kInteger:
        out.Format("%d", *static_cast<const int*>(m_variable));
        break;
    case kReal:
        // The clamp acts on this call only: at precision 5 the value 0.1 reads 0.10000, while a
        // precision of -2 gives 0 decimals and 99 gives 30.
        out.Format("%.*f", std::clamp(s_constantsPrecision, 0, kLargestPrecision),
                   *static_cast<const double*>(m_variable));
        break;
    case kText:
    case kString:
        out = *static_cast<const CString*>(m_variable);
        break;
    default:
        break;
    }
}

bool CMyConst::SetValue(const CVnt& value) const
{
    // The counter says how much room the shared buffer has; only the buffer
    // may change it, so it can never claim more than there is.
    if (m_variable == &Compo::Scratch().m_capacity)
        return false;
    switch (m_kind) {
    case kInteger:
        if (value.GetType() != vntInt)
            return false;
        *static_cast<int*>(m_variable) = value.GetInt();
        return true;
    case kReal:
        if (value.GetType() != vntDouble)
            return false;
        *static_cast<double*>(m_variable) = value.GetDouble();
        return true;
    // kText entries point to a CString too but fall to the default: the section titles share one
    // variable, so a write through one would change them all.
    case kString:
        if (value.GetType() != vntString || value.GetString() == nullptr)
            return false;
        *static_cast<CString*>(m_variable) = *value.GetString();
        return true;
    default:
        return false;
    }
}

COLORREF HoverColourOfText(const CString& text)
{
    COLORREF colour = kNoColour;
    if (!ParseColourText(text, &colour))
        colour = kNoColour;
    return colour;
}

void CMyConst::ApplyHoverColor() const
{
    // Entries are matched by the variable's address, not by key, so a copy made by FindSetting
    // works as well.
    if (m_variable == &CKorvalineApp::s_hoverColorStr)
        CKorvalineApp::s_hoverColor = HoverColourOfText(CKorvalineApp::s_hoverColorStr);
    else if (m_variable == &CKorvalineApp::s_hoverColorStrMaster)
        CKorvalineApp::s_hoverColorMaster = HoverColourOfText(CKorvalineApp::s_hoverColorStrMaster);
    else if (m_variable == &CKorvalineApp::s_hoverColorStrDep)
        CKorvalineApp::s_hoverColorDep = HoverColourOfText(CKorvalineApp::s_hoverColorStrDep);
}

int FindSetting(const CString& key, CMyConst& out)
{
    for (int i = 0; i < CMyConst::s_nConstants; ++i) {
        if (CMyConst::s_constants[i].m_key == key) {
            // The copy keeps the pointer, so SetValue on it changes the real variable. Without a
            // match out stays untouched.
            out = CMyConst::s_constants[i];
            return i;
        }
    }
    return -1;
}

CMyConst& GetSetting(int index) { return CMyConst::s_constants[index]; }

void FillSettingsList(CSettingsList& list)
{
    // Each row goes in at the top and pushes the earlier ones down, hence the backward walk:
    // entries 2, 1, 0 end up as 0, 1, 2.
    for (int i = CMyConst::s_nConstants - 1; i >= 0; --i) {
        CMyConst& entry = CMyConst::s_constants[i];
        // Fresh for each row, because FormatValue leaves the string alone for an unknown kind and
        // the previous row's text would show again.
        CString value;
        entry.FormatValue(value);
        CString kindName;
        GetKindGreekName(entry.m_kind, kindName);
        list.InsertRow(0, entry.m_key, value, kindName, &entry);
    }
}
