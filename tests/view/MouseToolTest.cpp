/*
 * Shows the view in a widget and sends it synthetic left-button events at the pixels of sheet
 * points, so a tool is driven through Qt's event delivery. Choose installs the tool first; DragTo
 * and ClickAt then build whole gestures out of Send, and StageObject and Objects read what a
 * gesture left. Held keys sit in a file-level set, which HeldKey answers from between SetUp and
 * TearDown.
 */
#include "MouseToolTest.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"

namespace viewtest {

namespace {

std::set<int> s_heldKeys;

bool HeldKey(int key) { return s_heldKeys.count(key) != 0; }

} // namespace

void MouseToolTest::SetUp()
{
    DrawingViewTest::SetUp();
    m_window.reset(m_view.CreateWidget(nullptr));
    m_window->resize(260, 240);
    m_window->show();
    m_client = static_cast<QAbstractScrollArea*>(m_window.get())->viewport();
    s_heldKeys.clear();
    SetKeyStateSource(&HeldKey);
    kvltest::Messages().Clear();
}

void MouseToolTest::TearDown()
{
    SetKeyStateSource(nullptr);
    s_heldKeys.clear();
    SetCurrentTool(nullptr);
    // The widget came from m_view, so it goes before the base fixture is torn down; m_client, its
    // viewport, dies with it.
    m_window.reset();
    DrawingViewTest::TearDown();
}

void MouseToolTest::Send(QEvent::Type type, const Ccmplx& at, Qt::KeyboardModifiers keys)
{
    const CPoint pixel = SheetPixel(at);
    const QPointF local(pixel.x, pixel.y);
    // Qt names the button that caused the event apart from those still down after it: a move is
    // caused by none but has the left one held, a release is caused by the left one and leaves
    // none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, m_client->mapToGlobal(local), button, held, keys);
    QApplication::sendEvent(m_client, &event);
}

void MouseToolTest::DragTo(const Ccmplx& from, const Ccmplx& to, Qt::KeyboardModifiers pressKeys,
                           Qt::KeyboardModifiers releaseKeys)
{
    Send(QEvent::MouseButtonPress, from, pressKeys);
    Send(QEvent::MouseMove, 0.5 * (from + to), pressKeys);
    Send(QEvent::MouseMove, to, pressKeys);
    Send(QEvent::MouseButtonRelease, to, releaseKeys);
}

void MouseToolTest::ClickAt(const Ccmplx& at, Qt::KeyboardModifiers pressKeys, Qt::KeyboardModifiers releaseKeys)
{
    Send(QEvent::MouseButtonPress, at, pressKeys);
    Send(QEvent::MouseButtonRelease, at, releaseKeys);
}

// A failed ASSERT leaves only this function; the calling test runs on without the tool.
void MouseToolTest::Choose(int command) { ASSERT_EQ(SelectToolForCommand(command, false), 1) << command; }

void MouseToolTest::HoldKeys(std::set<int> keys) { s_heldKeys = std::move(keys); }

CMyObj* MouseToolTest::StageObject() const
{
    CToolStage* stage = GetCurrentStage();
    return stage != nullptr ? stage->GetLiveObject() : nullptr;
}

std::vector<CMyObj*> MouseToolTest::Objects() const
{
    std::vector<CMyObj*> out;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj->m_kind != kAxes)
            out.push_back(obj);
    return out;
}

void MouseToolTest::DeleteAllObjects()
{
    // Schemes first, as the drawing itself empties: a scheme lets go of its
    // members when it is deleted.
    m_doc->m_undo.Clear();
    while (!m_doc->m_schemes.IsEmpty())
        delete m_doc->m_schemes.RemoveHead();
    // Objects() returns a separate vector, so deleting from the document does not disturb this
    // loop.
    for (CMyObj* obj : Objects())
        m_doc->DeleteObject(obj);
}

void ExpectAt(const Ccmplx& actual, const Ccmplx& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace viewtest
