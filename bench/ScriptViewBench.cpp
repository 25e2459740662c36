// The program editor's speed: colouring a 5,000-line program (goal: 200 ms),
// an idle tick of the colouring timer (goal: 1 ms) and a typed character
// with the colouring of its line (goal: 16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QTextCursor>
#include <QWidget>

#include "ProgramTablesMain.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"

namespace {

// A program of lines lines: declarations, loops, calls, strings, comments.
CString LongProgram(int lines)
{
    CString text;
    for (int i = 0; i < lines; i += 5) {
        text.AppendFormat("double f%d( double x ) { return sin( x ) * %d.5 + pi; } // line %d\r\n", i, i, i);
        text += "shape c; c = Create( kCircle ); string s; s = \"ένα κείμενο\";\r\n";
        text += "int i; i = 0; while ( i < 10 ) { i = i + 1; }\r\n";
        text += "/* a comment\r\n   over two lines */ point p; p = Pnt( 1.0, 2.0 );\r\n";
    }
    return text;
}

struct Editor {
    Editor()
    {
        window = std::make_unique<QWidget>();
        view.CreateWidget(window.get());
        doc.AddView(&view);
        doc.OnNewDocument();
        view.Editor()->SetProgramText(LongProgram(5000));
        text = view.Editor()->GetProgramText();
    }
    ~Editor()
    {
        window.reset();
        doc.RemoveView(&view);
    }
    std::unique_ptr<QWidget> window;
    CScriptDoc doc;
    CScriptView view;
    CString text;
};

// The editor with the focus and colouring on, as while a user types.
struct FocusedEditor : Editor {
    FocusedEditor()
    {
        s_syntaxColouring = 1;
        view.OnSetFocus();
    }
    ~FocusedEditor() { view.OnKillFocus(); }
};

void BM_ColourFiveThousandLines(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
        editor.view.Recolour(editor.text, editor.text.GetLength());
    state.SetLabel("goal 200 ms");
}
BENCHMARK(BM_ColourFiveThousandLines)->Unit(benchmark::kMillisecond);

void BM_IdleTimerTick(benchmark::State& state)
{
    FocusedEditor editor;
    // Modified but unchanged in length: one text read, no colouring.
    editor.view.Editor()->document()->setModified(true);
    LastColouredLength = editor.view.Editor()->GetProgramText().GetLength();
    for (auto _ : state)
        editor.view.OnTimerTick();
    state.SetLabel("goal 1 ms");
}
BENCHMARK(BM_IdleTimerTick)->Unit(benchmark::kMillisecond);

void BM_TypedCharacter(benchmark::State& state)
{
    FocusedEditor editor;
    QTextCursor cursor = editor.view.Editor()->textCursor();
    cursor.setPosition(2500);
    // The character goes in and the line it joins is coloured again at
    // once; the whole text waits for the next tick.
    for (auto _ : state)
        cursor.insertText("a");
    state.SetLabel("goal 16 ms");
}
BENCHMARK(BM_TypedCharacter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication<QApplication>(argc, argv); }
