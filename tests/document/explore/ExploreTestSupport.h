#pragma once
// A relation explorer with everything it talks to scripted: the report and
// status line it writes, the stop key it polls, the labels it makes, and a
// temporary folder of combination files.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Cmplx.h"
#include "document/DocExplore.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/WaitCursor.h"

namespace kvltest {

class RecordingExploreOutput : public CExploreOutput {
public:
    void AppendText(const CString& text) override { report.push_back(text.ToUtf8()); }
    void SetStatusText(const CString& text) override { status.push_back(text.ToUtf8()); }

    std::vector<std::string> report;
    std::vector<std::string> status;
};

// Answers its script in order, then false.
class ScriptedStopPoll : public CExploreStopPoll {
public:
    bool StopRequested() override
    {
        const bool stop = asked < script.size() && script[asked];
        ++asked;
        return stop;
    }

    std::vector<bool> script;
    size_t asked = 0;
};

class RecordingLabeler : public CExplorePointLabeler {
public:
    struct Label {
        CMyObj* obj;
        int index;
        std::string text;
        bool underWaitCursor;
    };
    void LabelPoint(CMyObj* obj, int i, const CString& text) override
    {
        labels.push_back({obj, i, text.ToUtf8(), CWaitCursor::IsShowing()});
    }

    std::vector<Label> labels;
};

class ExploreTest : public MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Objects the test owns, added to the selection.
    CMyObj* SelectPoint(double x, double y);
    CMyObj* SelectCircle(const Ccmplx& centre, double radius);
    CMyObj* SelectShape(int kind, const std::vector<Ccmplx>& points);
    void SelectPoints(const std::vector<Ccmplx>& points);

    // What the start button does: collect, then prepare. False when the
    // combination files fail.
    bool Start();
    // Start, then the circles and their groups.
    void StartWithCircles();

    std::filesystem::path CombinationFile(int k) const;
    void WriteCombinationFile(int k, const std::string& content) const;
    std::string ReadCombinationFile(int k) const;

    std::filesystem::path m_folder;
    CDocExplore m_explore;
    RecordingExploreOutput m_output;
    ScriptedStopPoll m_stop;
    RecordingLabeler m_labeler;
    CObList m_selection;
    std::vector<std::unique_ptr<CMyObj>> m_objects;
};

// The subsets of every size up to 3 as the loader writes them for n.
std::string CombinationFileText(int n, int k);

} // namespace kvltest
