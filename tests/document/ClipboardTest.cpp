// Cut, copy and paste through the system clipboard: the private formats,
// the exclusion of transformations without their masters, the paste guard,
// the cut of trees and groups, pictures and texts, and damaged data.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <memory>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "core/StandIn.h"
#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "document/PackedDib.h"
#include "figures/Circle.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Clipboard.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/RecordingView.h"

namespace {

using kvltest::DocumentTest;
using kvltest::Messages;

// calls counts each call of the paste hook, but size is written only when the handed dib could be
// parsed, so the picture tests check both.
struct PastedPicture {
    int calls = 0;
    CSize size;
};
PastedPicture s_pastedPicture;
// The hooks are plain function pointers with no room for a context, so what they see goes into
// variables of the whole file. SetUp resets them, because they outlive a single test.
int s_pastedTexts = 0;
CString s_pastedText;
// SetUp leaves this one as it was, so a test that gets as far as the question sets the answer
// first.
bool s_confirmAnswer = false;
int s_confirmQuestions = 0;

// Takes the place of a picture object's own export. Whatever object is passed, the result is 320
// by 200, a size the test can recognise on the clipboard and again after the paste.
HGLOBAL PictureOf320By200(CMyObj* /*picture*/)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return BitmapToPackedDIB(image, nullptr);
}

void RecordPastedDib(CKorvalineDoc& /*doc*/, HGLOBAL dib)
{
    ++s_pastedPicture.calls;
    PackedDibView view;
    // An empty result of ParsePackedDib means that no error was found; only then is the header in
    // the view read.
    if (dib != nullptr && ParsePackedDib(dib->bytes, view).empty())
        s_pastedPicture.size = CSize(view.header.biWidth, view.header.biHeight);
}

void RecordPastedText(CKorvalineDoc& /*doc*/, const CString& text)
{
    ++s_pastedTexts;
    s_pastedText = text;
}

bool AnswerConfirm()
{
    // Counted before answering, so a test can tell a cut that asked from one that went ahead
    // without a question.
    ++s_confirmQuestions;
    return s_confirmAnswer;
}

class ClipboardTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The clipboard belongs to the whole process and not to the drawing, so the copy of an
        // earlier test would otherwise still be there to paste.
        ClipboardClear();
        s_pastedPicture = {};
        s_pastedTexts = 0;
        s_pastedText = CString();
        s_confirmQuestions = 0;
        SetConfirmDeleteTreeHook(&AnswerConfirm);
        // A cut needs a view, and a single picture is copied as a picture only when there is one.
        // The tests that want neither take the view out again.
        m_doc->AddView(&m_view);
    }
    void TearDown() override
    {
        // The view leaves while m_doc still exists, before the base class clears up. The hooks are
        // shared by the process and would otherwise reach into the next test.
        m_doc->RemoveView(&m_view);
        SetConfirmDeleteTreeHook(nullptr);
        SetClipboardObjectHooks({});
        ClipboardClear();
        DocumentTest::TearDown();
    }

    CMyObj* Named(CMyObj* obj, const char* name)
    {
        obj->m_name = name;
        return obj;
    }
    // Clears the selection first, so the outcome does not depend on what an earlier step left
    // selected. The order given here is the order of the copy, and tests that read pasted objects
    // by index rely on it.
    void Select(std::initializer_list<CMyObj*> objects)
    {
        m_doc->ClearSelection();
        for (CMyObj* obj : objects)
            obj->Select();
    }
    // The translation joins the drawing before the scheme ties it to its master. From then on it
    // counts as built on the master, which is what the exclusion from a copy and the paste guard
    // look at.
    CMyObj* AddTranslationOn(CMyObj* master)
    {
        const Ccmplx at(0, 0);
        CMyObj* trans = CreateObjectFromKind(kTranslation, &at);
        EXPECT_NE(trans, nullptr);
        m_doc->AddObject(trans);
        AddSchemeOver(master, trans, kTranslation);
        return trans;
    }
    // A new drawing already holds one object, its axes. Counts in these tests start from there:
    // two pasted objects make 3.
    static std::unique_ptr<CKorvalineDoc> OtherDrawing()
    {
        auto doc = std::make_unique<CKorvalineDoc>();
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }
    // Measures the clipboard by pasting it into a throwaway drawing and taking the difference, so
    // the axes do not count. The drawing under test stays as it is, and the paste guard, which
    // concerns only the source drawing, does not get in the way.
    static int CopiedObjectCount()
    {
        auto doc = OtherDrawing();
        const int before = doc->m_objects.GetCount();
        doc->OnEditPaste();
        return doc->m_objects.GetCount() - before;
    }

    kvltest::RecordingView m_view;
};

TEST_F(ClipboardTest, CopiedObjectsArePastedAsTheSelectionAtTheirPositions)
{
    CMyObj* a = Named(AddPoint(Ccmplx(1, 2)), "A");
    CMyObj* b = Named(AddPoint(Ccmplx(-3, 0.5)), "B");
    AddSchemeOver(a, b, kPoint);
    Select({a, b});
    m_doc->OnEditCopy();
    EXPECT_TRUE(ClipboardHasFormat(kOwnClipboardFormat));
    EXPECT_FALSE(ClipboardHasImage());
    EXPECT_EQ(GetCopySource(), m_doc.get());

    auto other = OtherDrawing();
    CMyObj* earlier = CreateObjectFromKind(kPoint, nullptr);
    earlier->m_doc = other.get();
    other->AddObject(earlier);
    // Selected on purpose: the paste has to take the selection away from this object and give it
    // to the new ones.
    earlier->Select();
    EXPECT_TRUE(other->CanPaste());
    other->OnEditPaste();

    // The axes, the earlier point and the two pasted ones make 4, while the selection holds only
    // the two that were pasted.
    ASSERT_EQ(other->m_objects.GetCount(), 4);
    ASSERT_EQ(other->m_selection.GetCount(), 2);
    EXPECT_EQ(earlier->m_selected, 0);
    EXPECT_EQ(other->m_selection.Find(earlier), nullptr);
    const std::vector<CMyObj*> pasted = ObjectListToVector(other->m_selection);
    EXPECT_EQ(pasted[0]->m_name, CString("A"));
    EXPECT_EQ(pasted[0]->GetPoint(0), Ccmplx(1, 2));
    EXPECT_EQ(pasted[1]->GetPoint(0), Ccmplx(-3, 0.5));
    EXPECT_EQ(pasted[0]->m_doc, other.get());
    // The scheme came with both its members.
    ASSERT_EQ(other->m_schemes.GetCount(), 1);
    // The link of the pasted B must lead to the scheme in the receiving drawing and not to the one
    // that stayed in m_doc.
    EXPECT_EQ(pasted[1]->m_scheme, other->m_schemes.GetHead());
    EXPECT_TRUE(other->IsModified());
    EXPECT_TRUE(other->m_undo.CanUndo());
}

TEST_F(ClipboardTest, TheSisterFormatIsReadLikeTheOwn)
{
    CMyObj* a = AddPoint(Ccmplx(5, 6));
    CMyObjList objects;
    objects.AddTail(a);
    CMyObjList schemes;
    // The bytes are put on the clipboard directly, without OnEditCopy, so the name of the format
    // is the only thing that differs from an ordinary copy.
    ClipboardSetFormat(kSisterClipboardFormat, StoreClipboardLists(objects, schemes));
    auto other = OtherDrawing();
    other->OnEditPaste();
    ASSERT_EQ(other->m_selection.GetCount(), 1);
    EXPECT_EQ(other->m_selection.GetHead()->GetPoint(0), Ccmplx(5, 6));
}

TEST_F(ClipboardTest, DamagedDataIsRefusedLikeADamagedDrawing)
{
    CMyObj* a = AddPoint(Ccmplx(1, 1));
    CMyObj* b = AddPoint(Ccmplx(2, 1));
    AddSchemeOver(a, b, kPoint);
    CMyObjList objects;
    objects.AddTail(a);
    objects.AddTail(b);
    CMyObjList schemes;
    schemes.AddTail(m_doc->m_schemes.GetHead());
    const std::vector<BYTE> sound = StoreClipboardLists(objects, schemes);

    // The cases go from no bytes at all, over half of a sound copy, to a copy that lacks only its
    // last byte. The last of these shows that even the end of the data is checked.
    std::vector<std::vector<BYTE>> damaged = {
        {},
        {0xFF, 0xFF, 0xFF, 0x7F},
        std::vector<BYTE>(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 2)),
        std::vector<BYTE>(sound.begin(), sound.end() - 1),
    };
    // The length stays the same and only contents change: bytes 8, 15, 22 and so on. Such data can
    // still happen to form readable records, so this case may end either way. It is added last
    // because the check below knows it by its index.
    std::vector<BYTE> flipped = sound;
    for (size_t i = 8; i < flipped.size(); i += 7)
        flipped[i] ^= 0x5A;
    damaged.push_back(flipped);

    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        auto other = OtherDrawing();
        // Without this the message of the previous case would satisfy the check on the text.
        Messages().Clear();
        ClipboardSetFormat(kOwnClipboardFormat, damaged[i]);
        other->OnEditPaste();
        // Cut short, the data is always refused; changed, it may still read.
        const bool refused = other->m_objects.GetCount() == 1;
        EXPECT_TRUE(refused || i == damaged.size() - 1);
        // A refusal must leave nothing of a half read copy behind: only the axes remain, with no
        // selection and no scheme.
        if (refused) {
            EXPECT_EQ(Messages().LastText(), CString(kDamagedClipboardText));
            EXPECT_TRUE(other->m_selection.IsEmpty());
            EXPECT_TRUE(other->m_schemes.IsEmpty());
        }
    }
    // The sound bytes themselves paste.
    auto other = OtherDrawing();
    // Shows that the refusals above come from the damage and not from the way the bytes were made.
    // The axes and two points give 3.
    EXPECT_TRUE(other->PasteObjects(sound));
    EXPECT_EQ(other->m_objects.GetCount(), 3);
}

// Little-endian ints, as the archive writes a list count.
std::vector<BYTE> Ints(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    // The shift works on the unsigned value, so negative counts are well defined too: -1 becomes
    // four bytes of 0xFF, and two counts take 8 bytes.
    for (const int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return bytes;
}

// A list count below 1 is an empty list and nothing after the scheme list is
// read; a copy that holds nothing pastes nothing and changes nothing.
TEST_F(ClipboardTest, CountsBelowOneAreEmptyListsAndBytesAfterTheListsAreNotRead)
{
    CMyObj* a = AddPoint(Ccmplx(1, 1));
    CMyObjList objects;
    objects.AddTail(a);
    CMyObjList schemes;
    std::vector<BYTE> withExtra = StoreClipboardLists(objects, schemes);
    withExtra.push_back(0);
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        int pasted;
    } cases[] = {
        {"object count -1", Ints({-1, 0}), 0},
        {"object count INT_MIN", Ints({-2147483647 - 1, 0}), 0},
        {"scheme count -1", Ints({0, -1}), 0},
        {"scheme count INT_MIN", Ints({0, -2147483647 - 1}), 0},
        {"bytes after two empty lists", Ints({0, 0, 0}), 0},
        {"a byte after the lists of a copy", withExtra, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = OtherDrawing();
        CMyObj* held = CreateObjectFromKind(kPoint, nullptr);
        held->m_doc = other.get();
        other->AddObject(held);
        // The held point is selected so that a paste of nothing can be seen to leave the selection
        // alone.
        other->SelectObject(held);
        // Adding objects may have set the flag. Cleared here, it can only be set again by the
        // paste.
        other->SetModifiedFlag(FALSE);
        Messages().Clear();
        ClipboardSetFormat(kOwnClipboardFormat, c.bytes);
        other->OnEditPaste();
        EXPECT_TRUE(Messages().messages.empty());
        // The 2 stands for the axes and the held point.
        EXPECT_EQ(other->m_objects.GetCount(), 2 + c.pasted);
        EXPECT_TRUE(other->m_schemes.IsEmpty());
        EXPECT_EQ(other->m_undo.CanUndo(), c.pasted != 0);
        EXPECT_EQ(other->IsModified() != FALSE, c.pasted != 0);
        // With nothing pasted, the held point is still the selection. With one object pasted, that
        // object has taken its place.
        if (c.pasted == 0)
            EXPECT_EQ(ObjectListToVector(other->m_selection), std::vector<CMyObj*>{held});
        else
            EXPECT_EQ(other->m_selection.GetCount(), 1);
    }
}

TEST_F(ClipboardTest, ATransformationWithoutItsMastersIsNeitherCopiedNorCut)
{
    CMyObj* p = AddPoint(Ccmplx(1, 0));
    CMyObj* trans = AddTranslationOn(p);
    CMyObj* q = AddPoint(Ccmplx(3, 3));
    const int count = m_doc->m_objects.GetCount();

    Select({trans, q});
    m_doc->OnEditCopy();
    EXPECT_EQ(Messages().LastText(), LoadResString(kExcludedFromCopyText));
    // The translation is taken out of the selection as well as out of the copy. The cut relies on
    // this, since it would otherwise delete an object that never reached the clipboard.
    EXPECT_EQ(trans->m_selected, 0);
    EXPECT_EQ(ObjectListToVector(m_doc->m_selection), std::vector<CMyObj*>{q});
    EXPECT_EQ(CopiedObjectCount(), 1);

    // The cut has to give the message itself; the text left by the copy would pass the check
    // below.
    Messages().Clear();
    Select({trans, q});
    m_doc->OnEditCut();
    EXPECT_EQ(Messages().LastText(), LoadResString(kExcludedFromCopyText));
    EXPECT_EQ(CopiedObjectCount(), 1);
    // Only q went. The translation stays because it was not copied, and p was never selected.
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 1);
    EXPECT_TRUE(m_doc->ContainsObject(trans));
    EXPECT_FALSE(m_doc->ContainsObject(q));

    // With its master it travels.
    Messages().Clear();
    Select({p, trans});
    m_doc->OnEditCopy();
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(CopiedObjectCount(), 2);
}

TEST_F(ClipboardTest, TheGuardKeepsACopiedTransformationOutOfItsOwnDrawingWhileItIsThere)
{
    CMyObj* p = Named(AddPoint(Ccmplx(1, 0)), "P");
    CMyObj* trans = Named(AddTranslationOn(p), "t");
    Select({p, trans});
    m_doc->OnEditCopy();
    // Taken after the copy, so that any difference below comes from the paste.
    const int count = m_doc->m_objects.GetCount();
    const int hidden = m_doc->m_hiddenHideCtrls.GetCount();
    const int suppressed = m_doc->m_suppressed.GetCount();

    m_doc->OnEditPaste();
    EXPECT_EQ(Messages().LastText(), LoadResString(kGuardedPasteText));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    // Pasted objects that the guard turns away must not leave entries behind in the side lists for
    // hidden and suppressed objects.
    EXPECT_EQ(m_doc->m_hiddenHideCtrls.GetCount(), hidden);
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), suppressed);
    // The paste itself took place: selection cleared, a state kept, modified.
    EXPECT_TRUE(m_doc->m_selection.IsEmpty());
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    EXPECT_TRUE(m_doc->IsModified());

    // Into another drawing it goes.
    auto other = OtherDrawing();
    other->OnEditPaste();
    EXPECT_EQ(other->m_objects.GetCount(), 3);

    // Once the transformation is gone from its drawing, it comes back.
    Messages().Clear();
    // Deletes the original translation only. The clipboard holds its own bytes and still has both
    // objects.
    m_doc->DeleteWithDependants(trans);
    ASSERT_FALSE(m_doc->ContainsObject(trans));
    m_doc->OnEditPaste();
    EXPECT_TRUE(Messages().messages.empty());
    // P never left the drawing, and yet its copy is pasted as a second point: the guard looks at
    // the transformation, not at its master.
    EXPECT_EQ(m_doc->m_selection.GetCount(), 2);
}

TEST_F(ClipboardTest, TheCopySourceIsForgottenWhenItsDrawingGoes)
{
    auto other = OtherDrawing();
    CMyObj* a = CreateObjectFromKind(kPoint, nullptr);
    a->m_doc = other.get();
    other->AddObject(a);
    a->Select();
    other->OnEditCopy();
    EXPECT_EQ(GetCopySource(), other.get());
    // Closing is enough to forget the source, although the object itself still exists at this
    // point.
    other->OnCloseDocument();
    EXPECT_EQ(GetCopySource(), nullptr);

    auto third = OtherDrawing();
    SetCopySource(third.get());
    // This drawing is never closed, so here it is the destructor that has to take the pointer
    // back. A pointer left behind would be compared with other drawings later.
    third.reset();
    EXPECT_EQ(GetCopySource(), nullptr);
    // A paste with no source alive is never guarded.
    m_doc->OnEditPaste();
    // The copied data outlives the drawing it came from: the one point copied from the closed
    // drawing arrives.
    EXPECT_EQ(m_doc->m_selection.GetCount(), 1);
}

TEST_F(ClipboardTest, CutOfAnObjectWithDependantsAsksAndCancelKeepsEverything)
{
    CMyObj* a = AddPoint(Ccmplx(1, 2));
    CMyObj* b = AddPoint(Ccmplx(2, 2));
    AddSchemeOver(a, b, kPoint);
    const int count = m_doc->m_objects.GetCount();
    Select({a});

    s_confirmAnswer = false;
    m_doc->OnEditCut();
    EXPECT_EQ(s_confirmQuestions, 1);
    // The copy and the undo state come before the question, so a cancelled cut still leaves both,
    // as the checks below show. What the cancel prevents is the deletion alone.
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_TRUE(m_doc->ContainsObject(a));
    EXPECT_TRUE(m_doc->ContainsObject(b));
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    // Only the selected point is copied. The point built on it is part of the deletion, not of the
    // copy.
    EXPECT_EQ(CopiedObjectCount(), 1);

    s_confirmAnswer = true;
    // Selected afresh, so the second cut does not depend on what the cancelled one left selected.
    Select({a});
    m_doc->OnEditCut();
    EXPECT_EQ(s_confirmQuestions, 2);
    // Both points go, the selected one and the one built on it, and the scheme between them goes
    // too.
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 2);
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ClipboardTest, CutAsksWithTheQuestionBoxUntilTheDialogIsThere)
{
    // With no hook set, the question comes as a message box, which the test support answers from a
    // prepared list.
    SetConfirmDeleteTreeHook(nullptr);
    CMyObj* a = AddPoint(Ccmplx(1, 2));
    AddSchemeOver(a, AddPoint(Ccmplx(2, 2)), kPoint);
    const int count = m_doc->m_objects.GetCount();
    Select({a});
    Messages().answers = {IDCANCEL};
    m_doc->OnEditCut();
    ASSERT_EQ(Messages().messages.size(), 1U);
    EXPECT_EQ(Messages().messages[0].style & MB_OKCANCEL, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
}

TEST_F(ClipboardTest, CutOfAFreeObjectDeletesItWithoutAsking)
{
    CMyObj* a = AddPoint(Ccmplx(1, 2));
    const int count = m_doc->m_objects.GetCount();
    Select({a});
    m_doc->OnEditCut();
    EXPECT_EQ(s_confirmQuestions, 0);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 1);
    // The point is gone from the drawing but can still be pasted, so it was copied before it was
    // deleted.
    EXPECT_EQ(CopiedObjectCount(), 1);
}

TEST_F(ClipboardTest, CutOfAGroupMemberDeletesTheWholeGroup)
{
    CMyObj* p = AddPoint(Ccmplx(0, 0));
    CMyObj* m1 = AddPoint(Ccmplx(1, 0));
    CMyObj* m2 = AddPoint(Ccmplx(2, 0));
    auto* group = AddToDocument(new CGroupObj);
    // The members are listed first, then the group is tied to p, and only then does
    // SetMembersScheme pass the scheme on to the members.
    group->m_members.AddTail(m1);
    group->m_members.AddTail(m2);
    CScheme* scheme = JoinScheme(p, group, kGroup, nullptr);
    ASSERT_NE(scheme, nullptr);
    group->SetMembersScheme(scheme);
    // If m1 were not a group member, the cut would treat it as a free point and the test would
    // prove nothing about groups.
    ASSERT_EQ(m1->GetDepKind(), kGroupMember);

    Select({m1});
    m_doc->OnEditCut();
    // Nothing is built on the group, so there is no question. The point p, on which the group is
    // built, stays.
    EXPECT_EQ(s_confirmQuestions, 0);
    EXPECT_FALSE(m_doc->ContainsObject(group));
    EXPECT_FALSE(m_doc->ContainsObject(m1));
    EXPECT_FALSE(m_doc->ContainsObject(m2));
    EXPECT_TRUE(m_doc->ContainsObject(p));
    EXPECT_TRUE(m_doc->m_selection.IsEmpty());
}

TEST_F(ClipboardTest, CutNeedsAViewAndASelection)
{
    CMyObj* a = AddPoint(Ccmplx(1, 2));
    const int count = m_doc->m_objects.GetCount();
    // First there is a view but no selection, then a selection but no view. Neither cut may keep
    // an undo state, since nothing would be undone by it.
    m_doc->OnEditCut();
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    m_doc->RemoveView(&m_view);
    Select({a});
    m_doc->OnEditCut();
    m_doc->AddView(&m_view);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());

    // Ctrl+X while the button is down in the view (a drag on the point)
    // leaves what the drag holds alone.
    m_view.m_bButtonDown = 1;
    m_doc->OnEditCut();
    m_view.m_bButtonDown = 0;
    EXPECT_TRUE(m_doc->ContainsObject(a));
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    // SetUp cleared the clipboard, so this also shows that the refused cuts copied nothing.
    EXPECT_FALSE(ClipboardHasFormat(kOwnClipboardFormat));
    // With the same view and selection the cut now works, so it was the button alone that held it
    // back.
    m_doc->OnEditCut();
    EXPECT_FALSE(m_doc->ContainsObject(a));
}

TEST_F(ClipboardTest, ASinglePictureGoesOutAsAPictureAndComesBackAsOne)
{
    // The hooks in order: export of a picture object, paste of a picture, paste of a text. The
    // export hook makes the image itself, so the shape below needs no bitmap of its own.
    SetClipboardObjectHooks({&PictureOf320By200, &RecordPastedDib, &RecordPastedText});
    CMyObj* picture = NewShape(kPictBMP);
    Select({picture});
    m_doc->OnEditCopy();
    EXPECT_TRUE(ClipboardHasImage());
    // Only the picture is offered. With the private format beside it, the paste would have objects
    // to read as well.
    EXPECT_FALSE(ClipboardHasFormat(kOwnClipboardFormat));
    EXPECT_EQ(ClipboardGetImage().size(), QSize(320, 200));

    m_doc->OnEditPaste();
    EXPECT_EQ(s_pastedPicture.calls, 1);
    EXPECT_EQ(s_pastedPicture.size, CSize(320, 200));
    // The hook only records and adds no object, so the undo state is the work of the paste.
    EXPECT_TRUE(m_doc->m_undo.CanUndo());

    // Without a view, or beside other objects, it travels as an object.
    m_doc->RemoveView(&m_view);
    m_doc->OnEditCopy();
    m_doc->AddView(&m_view);
    EXPECT_TRUE(ClipboardHasFormat(kOwnClipboardFormat));
    Select({picture, AddPoint(Ccmplx(1, 1))});
    m_doc->OnEditCopy();
    EXPECT_FALSE(ClipboardHasImage());
}

TEST_F(ClipboardTest, PicturesAndTextsOfOtherProgramsBecomeObjects)
{
    SetClipboardObjectHooks({&PictureOf320By200, &RecordPastedDib, &RecordPastedText});
    // Width and height differ, so a picture that arrives with its sides swapped would be noticed.
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ClipboardSetImage(image);
    EXPECT_TRUE(m_doc->CanPaste());
    m_doc->OnEditPaste();
    EXPECT_EQ(s_pastedPicture.calls, 1);
    EXPECT_EQ(s_pastedPicture.size, CSize(7, 3));

    ClipboardSetText(CString("γωνία ABC"));
    // Drops the state kept by the picture paste, so the states counted below belong to the text.
    m_doc->m_undo.Clear();
    m_doc->OnEditPaste();
    EXPECT_EQ(s_pastedTexts, 1);
    EXPECT_EQ(s_pastedText, CString("γωνία ABC"));
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    m_doc->m_undo.Undo();
    // One undo uses up everything, so the paste of a text keeps exactly one state.
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
}

TEST_F(ClipboardTest, AnOverLargeOrDamagedPictureIsRefusedBeforeAnyObjectSeesIt)
{
    SetClipboardObjectHooks({&PictureOf320By200, &RecordPastedDib, &RecordPastedText});
    // A height of 1 keeps the image at 16385 * 4 = 65540 bytes, so it is the width that gets it
    // refused and not the amount of memory.
    QImage wide(16385, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    // Kept as functions because the clipboard holds one offer at a time; each is put there inside
    // the loop. The clipboard takes ownership of the mime data, so it is not deleted here.
    const std::vector<std::function<void()>> offers = {
        [&] { ClipboardSetImage(wide); },
        [] {
            auto* data = new QMimeData;
            data->setData("application/x-qt-image", QByteArray("BM\x10\x00 not a bitmap"));
            QGuiApplication::clipboard()->setMimeData(data);
        },
    };
    for (size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(i);
        Messages().Clear();
        offers[i]();
        // The offer must count as a picture, otherwise the paste would find nothing to use and the
        // refusal would not be tested.
        ASSERT_TRUE(ClipboardHasImage());
        m_doc->OnEditPaste();
        EXPECT_EQ(s_pastedPicture.calls, 0);
        EXPECT_EQ(Messages().beeps.size(), 1U);
        // The picture is checked before the undo state is kept, so a refusal leaves no empty step
        // to undo.
        EXPECT_FALSE(m_doc->m_undo.CanUndo());
        EXPECT_FALSE(m_doc->IsModified());
    }
}

TEST_F(ClipboardTest, WithoutPictureAndTextObjectsBoundTheirPasteIsNotAvailable)
{
    SetClipboardObjectHooks({});
    ClipboardSetText(CString("κείμενο"));
    m_doc->OnEditPaste();
    EXPECT_EQ(Messages().LastText(), CString(kNotAvailableText));
    // The missing hook is noticed before the drawing is touched. This differs from the paste
    // guard, which leaves an undo state and a modified drawing.
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(m_doc->IsModified());
}

// The clipboard holds records as this program writes them, whatever file
// the receiving drawing was opened from: a drawing read from an old file
// (format 2, before circles stored their centre flag and hide controls
// existed) takes them whole, and a hidden object comes as it went.
TEST_F(ClipboardTest, ADrawingOpenedFromAnOldFileTakesPastedObjectsWhole)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        m_doc->ClearSelection();
        const Ccmplx centre(-7 * scale, 4 * scale);
        auto* circle = dynamic_cast<CCircleObj*>(CreateObjectFromKind(kCircle, &centre));
        ASSERT_NE(circle, nullptr);
        circle->SetRadius(2.5 * scale);
        circle->m_showCentre = false;
        m_doc->AddObject(circle);
        // Follows the circle in the copy, so a circle record read too short or too long would
        // spoil this point.
        CMyObj* after = AddPoint(Ccmplx(3 * scale, -scale));
        CMyObj* hidden = AddPoint(Ccmplx(scale, scale));
        m_doc->HideObject(hidden);
        Select({circle, after, hidden});
        m_doc->OnEditCopy();

        auto old = OtherDrawing();
        old->m_strFormat = "2    <old build> old title_1_1_2001_0_0_0";
        // Makes sure the text above is really taken as format 2; otherwise the paste would go into
        // a drawing of the current format.
        ASSERT_EQ(old->GetFileVersion(), 2);
        const int before = old->m_objects.GetCount();
        old->OnEditPaste();
        EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
        ASSERT_EQ(old->m_objects.GetCount(), before + 3);
        const std::vector<CMyObj*> pasted = ObjectListToVector(old->m_selection);
        ASSERT_EQ(pasted.size(), 3u);
        auto* copy = dynamic_cast<CCircleObj*>(pasted[0]);
        ASSERT_NE(copy, nullptr);
        EXPECT_DOUBLE_EQ(copy->m_radius, 2.5 * scale);
        // The flag must come from the record. Read by the rules of format 2, the circle would have
        // no stored flag to take it from.
        EXPECT_FALSE(copy->m_showCentre);
        EXPECT_EQ(pasted[1]->GetPoint(0), Ccmplx(3 * scale, -scale));
        EXPECT_TRUE(pasted[2]->IsHidden());
        // No hide control of the old form was made for it.
        EXPECT_TRUE(old->m_hiddenHideCtrls.IsEmpty());
        Messages().Clear();
    }
}

TEST_F(ClipboardTest, NothingUsableOnTheClipboardPastesNothing)
{
    ClipboardSetFormat("SOMETHING-ELSE", {1, 2, 3});
    EXPECT_FALSE(m_doc->CanPaste());
    const int count = m_doc->m_objects.GetCount();
    m_doc->OnEditPaste();
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(m_doc->IsModified());
    // A format that is not known is passed over in silence, unlike damaged data in a known one,
    // which brings a message.
    EXPECT_TRUE(Messages().messages.empty());
}

} // namespace
