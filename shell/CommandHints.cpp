/*
 * Builds a button's tip from its name and a fixed table of hints keyed by command id. Both public
 * functions go through one linear lookup, so a command without a row gets its bare name and a new
 * hint needs only a new row. The texts are UTF-8 literals that become CString when a tip is made,
 * so the table needs no setup at start.
 */
#include "shell/CommandHints.h"

namespace {

struct CommandHint {
    int id;
    const char* does;  // UTF-8; null: the name says it
    // Null when there is nothing to advise, as for 5349, whose tip is the same enabled or
    // disabled.
    const char* first; // what to do first while it is disabled
};

constexpr CommandHint kCommandHints[] = {
    {5569, "Κάνει το κείμενο του εγγράφου πρόγραμμα, έτοιμο για μεταγλώττιση.",
     "Το κείμενο είναι ήδη πρόγραμμα: πατήστε «Μεταγλώττιση»."},
    {5565, "Μεταγλωττίζει το πρόγραμμα και το εκτελεί στο ενεργό σχέδιο.",
     "Πατήστε πρώτα «Νέο πρόγραμμα», ώστε το κείμενο να γίνει πρόγραμμα."},
    {5346, "Το επιλεγμένο κείμενο γίνεται κόκκινο.",
     "Σβήστε πρώτα τον χρωματισμό σύνταξης (Προβολή → Χρωματισμός σύνταξης)."},
    {5347, "Το επιλεγμένο κείμενο γίνεται πράσινο.",
     "Σβήστε πρώτα τον χρωματισμό σύνταξης (Προβολή → Χρωματισμός σύνταξης)."},
    {5348, "Το επιλεγμένο κείμενο γίνεται μπλε.",
     "Σβήστε πρώτα τον χρωματισμό σύνταξης (Προβολή → Χρωματισμός σύνταξης)."},
    {5349, "Το επιλεγμένο κείμενο γίνεται μαύρο.", nullptr},
    {5566, "Βρίσκει την επόμενη εμφάνιση του επιλεγμένου κειμένου.",
     "Επιλέξτε πρώτα στο πρόγραμμα το κείμενο που θα βρεθεί."},
};

const CommandHint* FindCommandHint(int id)
{
    for (const CommandHint& hint : kCommandHints)
        if (hint.id == id)
            return &hint;
    return nullptr;
}

} // namespace

bool HasCommandHint(int id) { return FindCommandHint(id) != nullptr; }

CString CommandTipText(int id, const CString& name, bool enabled)
{
    CString tip = name;
    tip.Remove('&');
    const CommandHint* hint = FindCommandHint(id);
    if (hint == nullptr)
        return tip;
    if (hint->does != nullptr)
        tip += CString("\n") + CString::FromUtf8(hint->does);
    if (!enabled && hint->first != nullptr)
        tip += CString("\n") + CString::FromUtf8(hint->first);
    return tip;
}
