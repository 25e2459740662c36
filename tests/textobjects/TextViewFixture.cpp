/*
 * Sets up a drawing shown in a real window and drives it with synthetic Qt events, so that a test
 * reaches the text code by the path a user's input takes. Positions come in as sheet pixels, lose
 * the scroll offset and are sent synchronously to the viewport, so their effects can be checked as
 * soon as a call returns. SetUp points the global current tool at a member of the fixture, and
 * TearDown has to clear it before that member dies.
 */
#include "TextViewFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "core/KindIds.h"
#include "core/CmplxPointArrays.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/InPlaceTextEdit.h"

namespace texttest {

void TextViewTest::SetUp()
{
    DrawingTest::SetUp();
    ASSERT_TRUE(m_doc->OnNewDocument());
    UseSheet(false);
    // The view is attached to the document before its widget is created and shown, so the first
    // paint already finds a drawing.
    m_doc->AddView(&m_view);
    m_tool.AddStage(kStageSelect);
    s_currentTool = &m_tool;
    m_window.reset(static_cast<QAbstractScrollArea*>(m_view.CreateWidget(nullptr)));
    m_window->resize(620, 420);
    m_window->show();
    m_window->activateWindow();
    m_window->setFocus();
    // Delivers the pending show and focus events now, so that they do not arrive in the middle of
    // a test.
    QApplication::processEvents();
}

// Undoes SetUp backwards: a running edit ends while view and window still exist, and the base
// class comes last because RemoveView still needs the document.
void TextViewTest::TearDown()
{
    EndAnyTextEdit();
    s_currentTool = nullptr;
    m_window.reset();
    QApplication::processEvents();
    m_doc->RemoveView(&m_view);
    DrawingTest::TearDown();
}

void TextViewTest::UseSheet(bool centimetres, int scale, int ox, int oy)
{
    // The base takes the origin before the scale and a flag for inches, hence the changed order
    // and the negation.
    DrawingTest::UseSheet(ox, oy, scale, 600, 400, !centimetres);
}

CPoint TextViewTest::Pixel(const Ccmplx& p) { return WorldToDevicePoint(p); }

CMyObj* TextViewTest::AddPoint(const Ccmplx& at) { return AddToDocument(CreateObjectOfKind(kPoint, &at, 0)); }

CMyObj* TextViewTest::AddSegment(const Ccmplx& a, const Ccmplx& b)
{
    // The factory receives the first point only, so the second is set before the extent is
    // computed.
    CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
    segment->SetPoint(1, b);
    segment->RecalcExtent();
    return AddToDocument(segment);
}

CTextObj* TextViewTest::AddText(const CString& text, const Ccmplx& a, const Ccmplx& b)
{
    auto* obj = static_cast<CTextObj*>(CreateObjectOfKind(kText, &a, 0));
    obj->m_text = text;
    obj->m_a = a;
    obj->m_b = b;
    return AddToDocument(obj);
}

void TextViewTest::MoveMouseTo(const CPoint& at)
{
    const CPoint scroll = m_view.GetScrollPosition();
    const QPointF local(at.x - scroll.x, at.y - scroll.y);
    QWidget* client = m_window->viewport();
    QMouseEvent event(QEvent::MouseMove, local, client->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(client, &event);
}

namespace {

void SendTextViewMouse(QWidget* client, QEvent::Type type, const QPointF& local, Qt::KeyboardModifiers modifiers)
{
    // Qt reports the buttons still down after the event, so a release of the left button carries
    // none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, client->mapToGlobal(local), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(client, &event);
}

} // namespace

void TextViewTest::Click(const CPoint& at, Qt::KeyboardModifiers modifiers)
{
    MoveMouseTo(at);
    // Read after the move, so that a scroll caused by the move is taken into account.
    const CPoint scroll = m_view.GetScrollPosition();
    const QPointF local(at.x - scroll.x, at.y - scroll.y);
    SendTextViewMouse(m_window->viewport(), QEvent::MouseButtonPress, local, modifiers);
    SendTextViewMouse(m_window->viewport(), QEvent::MouseButtonRelease, local, modifiers);
}

void TextViewTest::DoubleClick(const CPoint& at, Qt::KeyboardModifiers modifiers)
{
    // Together with the events below this gives Qt's own sequence: press, release, double click,
    // release.
    Click(at, modifiers);
    const CPoint scroll = m_view.GetScrollPosition();
    const QPointF local(at.x - scroll.x, at.y - scroll.y);
    SendTextViewMouse(m_window->viewport(), QEvent::MouseButtonDblClick, local, modifiers);
    SendTextViewMouse(m_window->viewport(), QEvent::MouseButtonRelease, local, modifiers);
}

void TextViewTest::TypeIntoView(const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    for (const QChar c : text) {
        // Looked up again for each character, because the one before may have opened or closed the
        // editor.
        QWidget* field = GetInPlaceEditField();
        QWidget* target = field != nullptr ? field : static_cast<QWidget*>(m_window.get());
        if (c.unicode() < 128) {
            QTest::keyClicks(target, QString(c));
            continue;
        }
        // A letter no key of the test keyboard has: the key event carries it as its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

std::vector<CTextObj*> TextViewTest::Texts() const
{
    std::vector<CTextObj*> texts;
    // The cast also lets through objects of classes derived from CTextObj.
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (auto* text = dynamic_cast<CTextObj*>(obj))
            texts.push_back(text);
    return texts;
}

} // namespace texttest
