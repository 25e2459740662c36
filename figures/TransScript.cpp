// Scripted transformations: maps computed by a function of a user program,
// reached through the program host (ProgramCurveHost.h).
#include <new>

#include "core/KindIds.h"
#include "core/Vnt.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/ProgramCurveHost.h"
#include "figures/Trans.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectOfClass.h"
#include "objects/ProgramText.h"
#include "platform/Archive.h"

namespace {

constexpr int kScriptMapJoinedTextVersion = 4;

} // namespace

CTranScript::CTranScript(const CTranScript& src)
    : CTranSingular(src), m_transformNode(src.m_transformNode), m_transformIndex(src.m_transformIndex),
      m_testNode(src.m_testNode), m_testIndex(src.m_testIndex)
{
    UseProgram(src.m_program);
}

CTranScript::~CTranScript() { UseProgram(nullptr); }

CMyObj* CTranScript::Clone() const { return NoteCopy(new (std::nothrow) CTranScript(*this)); }

void CTranScript::UseProgram(CProgram* program)
{
    if (program == m_program)
        return;
    ProgramCurveHost* host = GetProgramCurveHost();
    if (host != nullptr && program != nullptr)
        host->Retain(program);
    CProgram* old = m_program;
    m_program = program;
    m_haveLast = false;
    if (host != nullptr && old != nullptr)
        host->Release(old);
}

void CTranScript::Bind(CProgram* program, int transformIndex, int testIndex)
{
    UseProgram(program);
    m_transformIndex = transformIndex;
    m_testIndex = testIndex;
    m_haveLast = false;
    ResolveFunctions();
}

bool CTranScript::ResolveFunctions() const
{
    auto* self = const_cast<CTranScript*>(this);
    ProgramCurveHost* host = GetProgramCurveHost();
    if (host == nullptr || m_program == nullptr || m_transformIndex < 0) {
        self->m_transformNode = nullptr;
        self->m_testNode = nullptr;
        return false;
    }
    const CNode* map = host->PointFunction(m_program, m_transformIndex, vntPoint);
    const CNode* test = m_testIndex >= 0 ? host->PointFunction(m_program, m_testIndex, vntInt) : nullptr;
    // A program compiled anew has new nodes: what was computed with the old
    // ones no longer holds.
    if (map != m_transformNode || test != m_testNode)
        m_haveLast = false;
    self->m_transformNode = map;
    self->m_testNode = test;
    return map != nullptr;
}

void CTranScript::Serialize(CArchive& ar)
{
    CTranSingular::Serialize(ar);
    ProgramCurveHost* host = GetProgramCurveHost();
    if (ar.IsStoring()) {
        CString name, text, joined;
        if (host != nullptr && m_program != nullptr)
            host->GetTexts(m_program, name, text, joined);
        ar << name << text;
        ar << static_cast<int>(m_transformIndex) << static_cast<int>(m_testIndex);
        ar << joined;
        return;
    }
    CString name, text, joined;
    int transformIndex = -1, testIndex = -1;
    ar >> name >> text >> transformIndex >> testIndex;
    if (GetArchiveFileVersion(ar) >= kScriptMapJoinedTextVersion)
        ar >> joined;
    // A map stored without a program binds none (an empty program would be made).
    const bool stored = !name.IsEmpty() || !text.IsEmpty();
    CProgram* program = host != nullptr && stored ? host->FindCompiled(name, text, joined) : nullptr;
    if (program == nullptr) {
        UseProgram(nullptr);
        m_transformIndex = -1;
        m_transformNode = nullptr;
        return;
    }
    Bind(program, transformIndex, testIndex < 0 ? -1 : testIndex);
}

CProgram* CTranScript::GetProgram() const { return m_program; }

void CTranScript::SetProgram(CProgram* program, int functionIndex, int extra) { Bind(program, functionIndex, extra); }

void CTranScript::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    ProgramCurveHost* host = GetProgramCurveHost();
    CString path;
    if (!IsMovable() || host == nullptr || m_program == nullptr || !host->ProgramFileOf(writer, m_program, path))
        return;
    CString programName, programText, joined;
    host->GetTexts(m_program, programName, programText, joined);
    // The last number is what binding the map reads as its test function
    // (-1: none); a fixed 0 named a node that is no test and made every
    // point singular in the rebuilt drawing.
    CString line;
    line.Format("  SetDefineProgram( %s, %s, %s, %d , %d );\r\n", name.GetString(),
                QuoteProgramText(programName).GetString(), path.GetString(), m_transformIndex,
                m_testIndex < 0 ? -1 : m_testIndex);
    text += line;
}

bool CTranScript::Evaluate(const Ccmplx& p, Ccmplx& out) const
{
    if (!ResolveFunctions())
        return false;
    if (m_haveLast && m_lastIn.x == p.x && m_lastIn.y == p.y) {
        out = m_lastOut;
        return true;
    }
    Ccmplx value;
    if (!GetProgramCurveHost()->EvaluateAtPoint(m_program, m_transformNode, p, value))
        return false;
    m_haveLast = true;
    m_lastIn = p;
    m_lastOut = value;
    out = value;
    return true;
}

void CTranScript::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    Ccmplx value;
    if (out != nullptr && Evaluate(in, value))
        *out = value;
    // The value kept bridges only the test of a point and its image: the
    // program's globals may change before the next map.
    m_haveLast = false;
}

bool CTranScript::HasImage() const { return ResolveFunctions(); }

bool CTranScript::IsSingular(const Ccmplx& p) const
{
    if (!ResolveFunctions())
        return true;
    if (m_testNode != nullptr) {
        int flag = 0;
        if (!GetProgramCurveHost()->EvaluatePointFunction(m_program, m_testNode, p, flag) || flag != 0)
            return true;
    } else if (m_testIndex >= 0) {
        return true; // a test that the program no longer has answers nothing
    }
    Ccmplx image;
    return !Evaluate(p, image);
}

bool CTranScript::MapPointObject(CMyObj* source, CMyObj** image, int /*flag*/)
{
    m_haveLast = false;
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    const Ccmplx p = source->GetPoint(0, 0);
    Ccmplx out;
    if (IsSingular(p) || !Evaluate(p, out))
        return false;
    CPointObj::MoveTo(*image, out);
    return true;
}

bool CTranScript::MapObject(CMyObj* source, CMyObj** image)
{
    m_haveLast = false;
    if (source == nullptr || image == nullptr || *image == nullptr)
        return false;
    ReplaceByEmptyMultiPolygon(image);
    auto* curve = dynamic_cast<CMultiPoly*>(*image);
    if (curve == nullptr)
        return false;
    curve->RemoveAllCompos();
    if (ResolveFunctions())
        curve->MapThrough(this, source);
    return true;
}

// The nodes are looked up again from their numbers, in the program's tables
// of the moment; a test node of none means no test.
CTranScript* CreateScriptTransform(CProgram* program, const CNode* /*transformNode*/, int transformIndex,
                                   const CNode* testNode, int testIndex)
{
    const Ccmplx origin;
    auto* map = CreateObjectOfClass<CTranScript>(kTranScript, &origin);
    if (map == nullptr)
        return nullptr;
    map->NameAfterKind(kTranScript, origin);
    map->Bind(program, transformIndex, testNode != nullptr ? testIndex : -1);
    return map;
}
