#pragma once
// A drawing view shown in its widget and driven by real mouse events, with
// the keyboard's modifiers on each event and the other held keys (F2, Home,
// ...) answered by the fixture; the tools come from the tool table.
#include <QEvent>
#include <QWidget>

#include <memory>
#include <set>
#include <vector>

#include "DrawingViewTest.h"

namespace viewtest {

class MouseToolTest : public DrawingViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One mouse event at the pixel of a world point.
    void Send(QEvent::Type type, const Ccmplx& at, Qt::KeyboardModifiers keys);
    // Press at from, moves half way and to to, release at to.
    void DragTo(const Ccmplx& from, const Ccmplx& to, Qt::KeyboardModifiers pressKeys = Qt::NoModifier,
                Qt::KeyboardModifiers releaseKeys = Qt::NoModifier);
    void ClickAt(const Ccmplx& at, Qt::KeyboardModifiers pressKeys = Qt::NoModifier,
                 Qt::KeyboardModifiers releaseKeys = Qt::NoModifier);
    // The tool of the command installed as the current tool.
    void Choose(int command);
    // Virtual-key codes held until the test changes them.
    void HoldKeys(std::set<int> keys);

    // The current stage's object while it is in the drawing.
    CMyObj* StageObject() const;
    // The drawing's objects but its sheet axes.
    std::vector<CMyObj*> Objects() const;
    // Every object but the axes, with the schemes and the undo history.
    void DeleteAllObjects();

    std::unique_ptr<QWidget> m_window;
    QWidget* m_client = nullptr;
};

void ExpectAt(const Ccmplx& actual, const Ccmplx& expected, double tolerance = 0.051);

} // namespace viewtest
