/*
 * Finds and replaces a phrase in one drawing through m_search, or in the drawing files of a folder
 * through the folder functions. A click on Find or Replace first takes the fields into the "in
 * use" phrases with ReadPhrases, then m_scope and m_replaceAll choose the route. m_document and
 * the search must point to the same drawing, so it is changed only through SetDocument. A drawing
 * that goes away has to be announced with FindReplaceDrawingClosing, or both would keep a pointer
 * to it. Phrases and folder also live in statics, which outlast a single dialog.
 */
#include "dialogs/FndReplace.h"

#include "core/UserFolders.h"
#include "dialogs/DialogBalloons.h"
#include "document/FolderReplace.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/WaitCursor.h"

namespace {

const RegisteredDialogTemplate s_fndReplaceTemplate(CFndReplace::kTemplateId, "Αναζήτηση - Αντικατάσταση", 300, 150, {
    {0, DialogControl::Static, "Αν/ση φράσης:", 7, 9, 60, 10},
    {CFndReplace::kPhraseEdit, DialogControl::Edit, "", 70, 7, 160, 14},
    {CFndReplace::kFindButton, DialogControl::DefaultPushButton, "Βρες", 237, 7, 56, 14},
    {0, DialogControl::Static, "Αντικατ/ση με:", 7, 28, 60, 10},
    {CFndReplace::kReplacementEdit, DialogControl::Edit, "", 70, 26, 160, 14},
    {CFndReplace::kReplaceButton, DialogControl::PushButton, "Αντικα/στησε", 237, 26, 56, 14},
    {CFndReplace::kReplaceAllCheck, DialogControl::CheckBox, "Αντ/ση όλων", 70, 45, 80, 10},
    {CFndReplace::kFolderRadio, DialogControl::RadioButton, "Αναζ/ση σε φάκελο:", 7, 62, 90, 10},
    {CFndReplace::kDocumentRadio, DialogControl::RadioButton, "Αναζ/ση μόνο στο έγγραφο", 100, 62, 120, 10},
    {CFndReplace::kFolderEdit, DialogControl::Edit, "", 7, 76, 223, 14},
    {CFndReplace::kBrowseButton, DialogControl::PushButton, "Πλοήγηση", 237, 76, 56, 14},
    {CFndReplace::kResultText, DialogControl::Static, "Αρχεία ερευνηθέντα", 7, 97, 286, 22},
    {CFndReplace::kBalloonsCheck, DialogControl::CheckBox, "Μπαλόνια", 7, 129, 60, 10},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 237, 127, 56, 14},
});

CFndReplace* s_fndReplaceDialog = nullptr;

constexpr DialogBalloonText kFndReplaceBalloons[] = {
    {CFndReplace::kFindButton, "Εκκίνηση αναζήτησης της λέξης/φράσης του πεδίου στα αριστερά"},
    {IDCANCEL, "Κλείσιμο του διαλόγου"},
    {CFndReplace::kPhraseEdit, "Γράψτε εδώ την λέξη/φράση που θα αναζητηθεί στο έγγραφο"},
    {CFndReplace::kReplacementEdit, "Γράψτε εδώ την λέξη/φράση που θα αντικαταστήσει την λέξη/φράση στο πάνω πεδίο"},
    {CFndReplace::kFolderEdit, "Πεδίο περιέχον την πλήρη διαδρομή προς τον φάκελο εντός του οποίου θα γίνει συνολική "
                               "αντικατάσταση"},
    {CFndReplace::kBrowseButton, "Κουμπί έναρξης πλοήγησης γιά αναζήτηση φακέλου \nεντός του οποίου θα γίνει πλήρης "
                                 "αντικατάσταση"},
    {CFndReplace::kFolderRadio, "Αναζήτηση σε φάκελο: Βρίσκει και αντικαθιστά όλα τα λήμματα εντός των αρχείων αυτού του "
                                "φακέλου"},
    {CFndReplace::kDocumentRadio, "Αναζήτηση στο έγγραφο: Βρίσκει και αντικαθιστά όλα τα λήμματα εντός του παρόντος αρχείου"},
    {CFndReplace::kReplaceButton, "Αντικατάσταση μεμονωμένης περίπτωσης ή όλων στο παρόν έγγραφο ή σε όλα τα έγγραφα του "
                                  "επιλεγέντος φακέλου"},
    {CFndReplace::kReplaceAllCheck, "Επιλογή με την οποία αντικαθίστανται διά μιάς όλες οι περιπτώσεις στο παρόν έγγραφο"},
    {CFndReplace::kBalloonsCheck, "Ενεργοποίηση μπαλλονιών βοήθειας"},
};

// Only Replace is routed here: Find has the id of IDOK and arrives through OnOK, and Browse is
// caught in OnCommand.
const DialogCommand kFndReplaceCommands[] = {
    {CFndReplace::kReplaceButton, kNotifyClicked, &CFndReplace::OnReplace},
};

} // namespace

// Kept for the whole run, so a dialog made later starts with the last phrases. An empty s_strFile
// means that no folder has been chosen yet.
CString CFndReplace::s_lastFindStr;
CString CFndReplace::s_lastReplaceStr;
CString CFndReplace::s_strFile;
int CFndReplace::s_bBalloons = 1;

CFndReplace* ShowFindReplaceDialog(CKorvalineDoc* doc)
{
    CFndReplace* dialog = ShowModelessDialog(s_fndReplaceDialog);
    if (dialog == nullptr)
        return nullptr;
    // An open dialog may be reused without passing through OnInitDialog again, so folder, drawing
    // and scope are set here for both cases. The scope returns to the drawing alone even if the
    // folder was picked before.
    dialog->LoadFolder();
    dialog->SetDocument(doc);
    dialog->m_scope = 1;
    dialog->UpdateData(FALSE);
    return dialog;
}

CFndReplace* GetFindReplaceDialog() { return s_fndReplaceDialog; }

void FindReplaceDrawingClosing(CKorvalineDoc* doc)
{
    // Another drawing closing must not disturb a search in progress, hence the comparison.
    if (s_fndReplaceDialog != nullptr && s_fndReplaceDialog->GetDocument() == doc)
        s_fndReplaceDialog->SetDocument(nullptr);
}

CFndReplace::CFndReplace() : CPhraseDialog(kTemplateId, kPhraseEdit, kFolderEdit, &s_bBalloons, kFndReplaceBalloons)
{
    m_result = "Αρχεία ερευνηθέντα";
    AnswerCommands(kFndReplaceCommands);
}

BOOL CFndReplace::OnInitDialog()
{
    PlaceDialog();
    LoadFolder();
    m_phrase = s_lastFindStr;
    m_replacement = s_lastReplaceStr;
    m_search.Reset();
    return FinishInitDialog();
}

void CFndReplace::DoDataExchange(bool save)
{
    DDX_Check(save, kBalloonsCheck, m_balloons);
    DDX_Text(save, kPhraseEdit, m_phrase);
    DDX_Text(save, kReplacementEdit, m_replacement);
    // The folder operations use the chosen folder; the field only shows it.
    if (!save)
        SetItemText(kFolderEdit, m_folderText);
    // The folder button comes first in the pair, so it stands for 0 and the document button for 1.
    DDX_Radio(save, kFolderRadio, m_scope);
    if (!save)
        SetItemText(kResultText, m_result);
    DDX_Check(save, kReplaceAllCheck, m_replaceAll);
}

bool CFndReplace::OnCommand(int id, int code)
{
    if (code == kNotifyClicked && id == kBrowseButton) {
        // Only a folder chosen is stored: a cancelled browse keeps an empty
        // folder meaning the application folder.
        const CString before = m_folder;
        CPhraseDialog::OnCommand(id, code);
        if (m_folder != before)
            s_strFile = m_folder;
        return true;
    }
    // These clicks store the controls at once, because OnFind and OnReplace branch on m_scope and
    // m_replaceAll.
    if (code == kNotifyClicked && (id == kReplaceAllCheck || id == kFolderRadio || id == kDocumentRadio)) {
        UpdateData(TRUE);
        return true;
    }
    return CPhraseDialog::OnCommand(id, code);
}

void CFndReplace::LoadFolder()
{
    m_folder = s_strFile.IsEmpty() ? GetAppFolder() : s_strFile;
    m_folderText = m_folder;
    // The folder can be loaded before the window exists; then only the members are set and a later
    // UpdateData(FALSE) shows them.
    if (GetDialog() != nullptr)
        SetItemText(kFolderEdit, m_folderText);
}

void CFndReplace::SetDocument(CKorvalineDoc* doc)
{
    // m_document decides whether the dialog may act and m_search does the work, so both change
    // together. Null detaches both.
    m_document = doc;
    m_search.SetDocument(doc);
}

bool CFndReplace::ReadPhrases()
{
    // The result speaks only for the search phrase. An empty replacement is accepted, and both
    // phrases are remembered even when the result is false.
    const bool taken = TakePhrase();
    m_replaceInUse = m_replacement;
    s_lastFindStr = m_phrase;
    s_lastReplaceStr = m_replacement;
    return taken;
}

bool CFndReplace::DocumentIsActive() const
{
    // With no drawing held the answer is false, even when none is active either and the pointers
    // would compare equal.
    return m_document != nullptr && FindActiveDrawing() == m_document;
}

void CFndReplace::ShowResult(const CString& text)
{
    m_result = text;
    if (GetDialog() != nullptr)
        SetItemText(kResultText, m_result);
}

void CFndReplace::OnFind()
{
    // Find follows the user to whichever drawing is active now. If there is none of this type, the
    // old one stays and the DocumentIsActive test below refuses the search.
    if (auto* active = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing()))
        SetDocument(active);
    if (IsKeyHeld(kVirtualKeyControl)) {
        // Ctrl: the drawing's texts are wrapped again to their boxes, nothing else.
        if (m_document != nullptr && m_document->GetFirstView() != nullptr && RewrapTexts(m_document) > 0)
            m_document->SetModifiedFlag(TRUE);
        return;
    }
    // With the folder scope Find stores the phrases and stops; only Replace works on a folder.
    if (!ReadPhrases() || m_scope != 1)
        return;
    if (!DocumentIsActive()) {
        MessageBeep(0);
        return;
    }
    // Only the two steps that end a pass change the result line; after any other step it keeps its
    // text.
    const TextSearchStep step = m_search.FindNext(m_phraseInUse);
    if (step == TextSearchStep::PassFound)
        ShowResult(LoadResString(kFndReplacePassFoundText));
    else if (step == TextSearchStep::PassNotFound)
        ShowResult(LoadResString(kFndReplacePassNotFoundText));
}

void CFndReplace::OnReplace()
{
    // Unlike OnFind, this doesn't move to the active drawing: a replacement belongs to the match
    // found in m_document, so that drawing must still be active. The test comes before the scope
    // is looked at, so a folder replacement needs it too.
    if (!DocumentIsActive()) {
        MessageBeep(0);
        return;
    }
    ReadPhrases();
    // The folder scope is tested first, so the "replace all" box has no effect on it.
    if (m_scope == 0) {
        ReplaceInFolder();
        return;
    }
    if (m_replaceAll != 0) {
        ReplaceAllInDocument();
        return;
    }
    // A single replacement needs a match to work on. Before the first Find the position has no
    // object, and the click does nothing.
    if (m_search.Position().object == nullptr || m_phraseInUse.IsEmpty())
        return;
    const TextSearchStep step = m_search.ReplaceCurrent(m_phraseInUse, m_replaceInUse);
    if (step == TextSearchStep::PassFound)
        ShowResult(LoadResString(kFndReplacePassFoundText));
    else if (step == TextSearchStep::PassNotFound)
        ShowResult(LoadResString(kFndReplacePassNotFoundText));
}

int CFndReplace::ReplaceAllInDocument()
{
    // Reset comes before the checks, so the current match is dropped even when an empty phrase
    // makes the method return 0.
    m_search.Reset();
    if (m_phraseInUse.IsEmpty() || m_document == nullptr)
        return 0;
    const int count = m_search.ReplaceAll(m_phraseInUse, m_replaceInUse);
    CString text;
    text.Format(LoadResString(kFndReplaceDocumentCountText), count, m_document->GetTitle().GetString());
    ShowResult(text);
    return count;
}

void CFndReplace::ReplaceInFolder()
{
    // Ctrl: the drawings holding the common word of Greek texts get their
    // texts wrapped again to their boxes instead.
    const bool rewrap = IsKeyHeld(kVirtualKeyControl);
    const CString phrase = rewrap ? LoadResString(kFndReplaceRewrapPhraseText) : m_phraseInUse;
    if (phrase.IsEmpty()) {
        ShowResult(LoadResString(kFndReplaceFolderEmptyText));
        return;
    }
    const auto show = [this](const CString& path) { ShowResult(path); };
    // The lambda limits the life of the wait cursor to the folder run; it is gone again before the
    // summary is put together.
    const FolderReplaceResult done = [&] {
        const CWaitCursor wait;
        return rewrap ? RewrapInFolderDrawings(m_folder, phrase, show)
                      : ReplaceInFolderDrawings(m_folder, phrase, m_replaceInUse, show);
    }();
    CString text;
    text.Format(LoadResString(kFndReplaceFolderCountText), done.replacements, done.files);
    // The drawings open in the program keep their state: the user saves them.
    for (int i = 0; i < done.leftOpen.GetSize(); ++i)
        text += CString("\nΑνοικτό, δεν άλλαξε: ") + done.leftOpen[i];
    // Each file that was left alone gets its own line below the counts: two open drawings and one
    // failure add three lines.
    for (int i = 0; i < done.failed.GetSize(); ++i)
        text += CString("\nΔεν άλλαξε (σφάλμα): ") + done.failed[i];
    ShowResult(text);
}

void CFndReplace::OnCancel()
{
    // m_search is a member of this dialog, so it is reset before the base gets to close it.
    m_search.Reset();
    CPhraseDialog::OnCancel();
}
