// CreateStage, StageSelects, StageDefines and CreateTool, and the list of
// user tools they fill.
#include "language/UserTools.h"

#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/Node.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "objects/ProgAux.h"
#include "platform/Messages.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

namespace {

// The stage types of CreateStage.
constexpr int kPickStageType = 501;
constexpr int kPickModeFlagged = 21;
constexpr int kFirstPickCursor = 225;
constexpr int kPickCursorCount = 7;
constexpr int kPlainCursor = 3070;

struct LooseStage {
    CToolStage* stage = nullptr;
    CVec<CVnt> values;
};

UserToolServices s_services;
const ListedHook kUserToolServicesListed("SetUserToolServices", "language/UserTools.h", s_services, [](const auto& h) {
    return h.makeStage != nullptr && h.deleteStage != nullptr && h.isPickStage != nullptr &&
           h.setAcceptedKinds != nullptr && h.setStageKind != nullptr && h.makeTool != nullptr &&
           h.deleteTool != nullptr;
});

// Kept for the whole run of the program and never destroyed: stage and tool
// values of program variables may refer to them until the end.
std::vector<LooseStage>& LooseStages()
{
    static auto* stages = new std::vector<LooseStage>;
    return *stages;
}

std::vector<UserToolRecord>& UserTools()
{
    static auto* tools = new std::vector<UserToolRecord>;
    return *tools;
}

LooseStage* FindLoose(const CToolStage* stage)
{
    for (LooseStage& s : LooseStages())
        if (s.stage == stage && stage != nullptr)
            return &s;
    return nullptr;
}

// The stage of the value, made by CreateStage and held by no tool yet; the
// run ends for any other value.
LooseStage& RequireLooseStage(CExecutor& ex, const CVnt& v)
{
    LooseStage* stage = FindLoose(v.GetStage());
    if (stage == nullptr)
        builtins::Raise(ex, execerr::kBadParameterOrder, execerr::kUnknownError);
    return *stage;
}

void CreateStage(CExecutor& ex, const CNode&)
{
    const auto a = builtins::TakeArgs<3>(ex);
    if (s_services.makeStage == nullptr)
        return; // no stage: the run ends on the missing value
    const bool pick = builtins::IntOf(a[0]) == kPickStageType;
    const int cursor = pick ? kFirstPickCursor + builtins::IntOf(a[2]) % kPickCursorCount : kPlainCursor;
    const int flags = pick && builtins::IntOf(a[1]) == kPickModeFlagged ? 1 : 0;
    CToolStage* stage = s_services.makeStage(pick, cursor, flags);
    if (stage == nullptr)
        return;
    LooseStages().push_back(LooseStage{stage, {}});
    ex.Push(CVnt::MakeStage(stage));
}

void ExecStageSelects(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    builtins::StatementValues(ex, statement, values);
    if (values.IsEmpty())
        builtins::Raise(ex, execerr::kBadParameterOrder, execerr::kUnknownError);
    LooseStage& stage = RequireLooseStage(ex, values[0]);
    if (s_services.isPickStage == nullptr || !s_services.isPickStage(stage.stage))
        return;
    CVec<int> kinds;
    for (int i = 1; i < values.GetCount(); ++i)
        kinds.Add(builtins::IntOf(values[i]));
    s_services.setAcceptedKinds(stage.stage, kinds);
}

void ExecStageDefines(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    builtins::StatementValues(ex, statement, values);
    // The stage's construction kind comes from the first value after it.
    if (values.GetCount() < 2)
        builtins::Raise(ex, execerr::kBadParameterOrder, execerr::kUnknownError);
    LooseStage& stage = RequireLooseStage(ex, values[0]);
    stage.values.RemoveAll();
    for (int i = 1; i < values.GetCount(); ++i)
        stage.values.Add(builtins::CopyValue(ex, values[i]));
    if (s_services.setStageKind != nullptr)
        s_services.setStageKind(stage.stage, builtins::IntOf(values[1]));
}

// The number of leading shape parameters of a tool function's signature
// (result type, then the parameter types): shape F(shape, ..., shape, int,
// ..., int, shape), the last shape receiving the object the tool makes. 0
// after the form message for any other signature.
int CountShapeParameters(const CVec<int>& types)
{
    const int count = types.GetCount();
    bool fits = count >= 2 && types[0] == vntObject && types[count - 1] == vntObject;
    int leading = 0;
    while (fits && leading + 1 < count - 1 && types[leading + 1] == vntObject)
        ++leading;
    for (int i = leading + 1; fits && i < count - 1; ++i)
        fits = types[i] == vntInt;
    if (!fits) {
        MessageBoxString(kToolFunctionFormText);
        return 0;
    }
    return leading;
}

void ExecCreateTool(CExecutor& ex, const CNode& statement)
{
    CProgram* program = ex.GetProgram();
    CProgramTables* tables = ex.GetTables();
    const int functionNumber = tables->IndexOfFunction(statement.m_index);
    const auto* function = functionNumber >= 0
                               ? dynamic_cast<const CFunNode*>(tables->m_nodes.GetAt(statement.m_index))
                               : nullptr;
    if (function == nullptr)
        builtins::Raise(ex, execerr::kStagesMismatch, execerr::kStagesMismatch);
    CVec<CVnt> values;
    ex.EvaluateToVector(statement.m_right, values);
    std::vector<LooseStage*> stages;
    for (int i = 0; i < values.GetCount(); ++i) {
        LooseStage* stage = &RequireLooseStage(ex, values[i]);
        for (const LooseStage* other : stages)
            if (other == stage)
                builtins::Raise(ex, execerr::kBadParameterOrder, execerr::kUnknownError);
        stages.push_back(stage);
    }
    // A tool whose function does not fit its stages is not installed.
    CVec<int> signature;
    function->GetSignature(signature);
    const int shapes = CountShapeParameters(signature);
    if (shapes < 1 || shapes != static_cast<int>(stages.size()))
        builtins::Raise(ex, execerr::kStagesMismatch, execerr::kStagesMismatch);
    if (s_services.makeTool == nullptr)
        return; // no tool: the run ends on the missing value
    std::vector<CToolStage*> owned;
    UserToolRecord record;
    for (const LooseStage* stage : stages) {
        owned.push_back(stage->stage);
        record.stageValues.Add(stage->values);
    }
    // The tool owns its stages from here on, made or not.
    std::vector<LooseStage>& loose = LooseStages();
    for (CToolStage* stage : owned)
        for (size_t i = 0; i < loose.size(); ++i)
            if (loose[i].stage == stage) {
                loose.erase(loose.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    CMyTool* tool = s_services.makeTool(function->m_name, owned.data(), static_cast<int>(owned.size()));
    if (tool == nullptr)
        return;
    record.tool = tool;
    record.name = function->m_name;
    record.binding = new CProgAux(program, functionNumber);
    record.binding->m_functionName = function->m_name;
    UserTools().push_back(record);
    ex.Push(CVnt::MakeTool(tool));
}

} // namespace

void SetUserToolServices(const UserToolServices& services) { s_services = services; }
const UserToolServices& GetUserToolServices() { return s_services; }

int GetUserToolCount() { return static_cast<int>(UserTools().size()); }

CMyTool* GetUserTool(int i)
{
    const UserToolRecord* record = GetUserToolRecord(i);
    return record != nullptr ? record->tool : nullptr;
}

const UserToolRecord* GetUserToolRecord(int i)
{
    return i >= 0 && i < GetUserToolCount() ? &UserTools()[static_cast<size_t>(i)] : nullptr;
}

const UserToolRecord* FindUserToolRecord(const CMyTool* tool)
{
    if (tool == nullptr)
        return nullptr;
    for (const UserToolRecord& record : UserTools())
        if (record.tool == tool)
            return &record;
    return nullptr;
}

int FindUserToolByName(const CString& name)
{
    // Names are compared with their case, as the language compares function
    // names: tools "Mid" and "mid" of two programs are two tools.
    for (int i = 0; i < GetUserToolCount(); ++i)
        if (UserTools()[static_cast<size_t>(i)].name == name)
            return i;
    return -1;
}

int InstallUserTool(const UserToolRecord& record)
{
    UserTools().push_back(record);
    return GetUserToolCount() - 1;
}

void ClearUserTools()
{
    for (UserToolRecord& record : UserTools()) {
        if (s_services.deleteTool != nullptr)
            s_services.deleteTool(record.tool);
        delete record.binding;
    }
    UserTools().clear();
}

const CVec<CVnt>* GetLooseStageValues(const CToolStage* stage)
{
    const LooseStage* loose = FindLoose(stage);
    return loose != nullptr ? &loose->values : nullptr;
}

namespace builtins {

void RegisterToolBuiltins()
{
    SetBuiltinRoutine(biCreateStage, &CreateStage);
    SetStatementRoutine(tokStageSelects, &ExecStageSelects);
    SetStatementRoutine(tokStageDefines, &ExecStageDefines);
    SetStatementRoutine(tokCreateTool, &ExecCreateTool);
}

} // namespace builtins
