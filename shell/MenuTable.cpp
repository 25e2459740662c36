/*
 * Holds the fixed tables behind the menus, toolbars, drop-down buttons and shortcuts, and looks up
 * ids and texts in them. A popup is a definition with an id, and a submenu is only an item naming
 * another definition's id, so the menu tree comes together by lookup. Each table is built at the
 * first call that needs it and stays unchanged, so the references and pointers handed out remain
 * valid. CommandText searches the menus, then the button texts, then the kind names, and
 * MenuItemText adds the shortcut to the result. Searches stop at the first match, so the order of
 * the definitions matters.
 */
#include "shell/MenuTable.h"

#include <map>

#include "core/KindGreekNames.h"
#include "core/KindNames.h"

namespace {

using Items = std::vector<MenuItemDef>;

// A separator is an item with nothing filled in: no command, no text and no popup.
MenuItemDef Sep() { return {}; }
// The null text makes MenuItemText ask CommandText for the caption, so a tool's name need not be
// repeated in the menu.
MenuItemDef Tool(int id) { return {id, nullptr, 0}; }
// The text given here also becomes the answer of CommandText for this id, unless an earlier popup
// already has a text for it.
MenuItemDef Item(int id, const char* text) { return {id, text, 0}; }
// The command id stays 0 and popup holds the id of the target definition. The popup field keeps
// submenus out of the matches in CommandText and away from the shortcut lookup in MenuItemText.
// The text repeats the title of the target definition, so a change of one needs the same change in
// the other.
MenuItemDef Sub(int popup, const char* text) { return {0, text, popup}; }

// Takes first by value, so a temporary from Tools is extended and moved out again.
// Join(Tools({3934, 3695}), {Sep()}) gives three items: the two tools, then the separator.
Items Join(Items first, std::initializer_list<MenuItemDef> more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

Items Tools(std::initializer_list<int> ids)
{
    Items items;
    for (int id : ids)
        items.push_back(Tool(id));
    return items;
}

// The definitions may refer to each other in any order, since a submenu is found by id. Their
// order still counts for CommandText, which takes the first text it meets: 57603 stands here as
// "Αποθήκευση" and later, in popup 5941, as "&Αποθήκευση", and the first one is returned. Moving
// the main menu's popups up would change such answers.
std::vector<MenuDef> BuildMenus()
{
    std::vector<MenuDef> menus;
    // The popups of the tool-group buttons: the group's own tool first.
    menus.push_back({5920, "Αρχεία",
                     {Item(3401, "Άνοιγμα σχεδίου..."), Item(5600, "Άνοιγμα προγράμματος..."),
                      Item(5597, "Νέο σχέδιο"), Item(5598, "Νέο πρόγραμμα"), Sep(), Item(57603, "Αποθήκευση"), Sep(),
                      Item(5570, "Περιγραφή κατασκευής"), Item(5596, "Πρόγραμμα του σχεδίου"),
                      Item(3900, "Μεταγλωττισμένα αντικείμενα...")}});
    // The submenu is named before its definition exists; that is fine, because kSchemesPopupId is
    // only a number until someone looks it up with FindMenuDef.
    menus.push_back({5921, "Επιλογή",
                     Join(Tools({3932, 3591, 3593, 3596}), {Sep(), Sub(kSchemesPopupId, "Σύνθετα σχήματα")})});
    menus.push_back({kSchemesPopupId, "Σύνθετα σχήματα",
                     {Item(3520, "Προσάρτηση σχήματος"), Item(3547, "Ν-πλή προσάρτηση σχήματος"),
                      Item(3519, "Προσάρτηση φράκταλ"), Item(3546, "Αφαίρεση υποσχήματος")}});
    // Fourteen tools without a text of their own here, then nine more entries: a separator, four
    // items, a separator and three submenus. The captions of the tools come from CommandText when
    // MenuItemText is called.
    menus.push_back({5922, "Σημεία",
                     Join(Tools({3933, 3539, 3538, 3531, 3532, 3569, 3535, 3534, 3541, 3585, 3860, 3861, 3862, 3863}),
                          {Sep(), Item(3522, "Προβολή"), Item(3523, "Παράλληλη προβολή"), Item(3524, "Παράλληλο και ίσο"),
                           Item(3638, "Αλλαγή θέσης"), Sep(), Sub(kRatiosPopupId, "Λόγοι και αρμονικά"),
                           Sub(kPointSumsPopupId, "Πράξεις σημείων"), Sub(kExtremaPopupId, "Ακρότατα")})});
    menus.push_back({kRatiosPopupId, "Λόγοι και αρμονικά",
                     {Item(3530, "Τέταρτη αρμονική"), Item(3570, "Κοινά αρμονικά"), Item(3712, "Λόγος από τρία σημεία"),
                      Item(3518, "Διπλός λόγος")}});
    menus.push_back({kPointSumsPopupId, "Πράξεις σημείων",
                     {Item(3542, "Διανυσματικό άθροισμα"), Item(3543, "Μιγαδικό γινόμενο"),
                      Item(3544, "Γραμμικός συνδυασμός"), Item(3545, "Αριθμός σε καμπύλη")}});
    menus.push_back({kExtremaPopupId, "Ακρότατα",
                     {Item(3567, "Ελάχιστη/Μέγιστη απόσταση"), Item(3568, "Ελάχιστο/Μέγιστο σημείο"),
                      Item(3540, "Ελάχιστο/Μέγιστο συνόλου")}});
    // Neither tool has a text in any menu or in CommandOnlyTexts, so CommandText goes on to the
    // kind table for both 3934 and 3695.
    menus.push_back({5923, "Τομές", Tools({3934, 3695})});
    menus.push_back({5924, "Τμήματα",
                     Join(Tools({3935, 3612, 3555, 3581, 3560}),
                          {Sep(), Item(3552, "Παράλληλο τμήμα"), Item(3558, "Κοινό εφαπτόμενο τμήμα")})});
    menus.push_back({5925, "Ευθείες",
                     Join(Tools({3936, 3574, 3553, 3554, 3575, 3556, 3557, 3579, 3639, 3640}),
                          {Sep(), Item(3578, "Κοινή εφαπτόμενη ευθεία"), Item(3576, "Εφαπτόμενη ευθεία στο σημείο"),
                           Item(3577, "Εφαπτόμενη ευθεία από σημείο"), Item(3580, "Πολική δύο ευθειών"),
                           Sub(kLineFormsPopupId, "Ευθείες και ημιευθείες")})});
    menus.push_back({kLineFormsPopupId, "Ευθείες και ημιευθείες",
                     {Item(3572, "Κάθετη ευθεία"), Item(3573, "Κάθετη ευθεία στο σημείο"), Item(3582, "Κάθετη ημιευθεία"),
                      Item(3583, "Κάθετη ημιευθεία στο σημείο"), Item(3584, "Παράλληλη ημιευθεία")}});
    // Built in a local variable and copied into menus at the end, so every item has to be added
    // before that push_back; a later change to angles would not reach the table.
    MenuDef angles{5926, "Γωνίες", Tools({3937, 3603, 3606, 3607, 3604, 3602})};
    angles.items.push_back(Item(3514, "Στάθμη γωνίας"));
    angles.items.push_back(Item(3707, "Γωνία δύο ευθειών"));
    angles.items.push_back(Sep());
    // The '&' is part of the stored text and CommandText returns it unchanged. Whoever needs the
    // plain caption has to pass it through CleanMenuCaption.
    angles.items.push_back(Item(3605, "&Αλλαγή σταθερής ..."));
    menus.push_back(angles);
    menus.push_back({5927, "Τρίγωνα",
                     Join(Tools({3938, 3622, 3623, 3624, 3625, 3626, 3627, 3628, 3629, 3630, 3631, 3635}),
                          {Item(3637, "Ίχνη σεβιανών"), Item(3634, "Τριγραμμική πολική"), Item(3636, "Ορθόπολος")})});
    // The two triangle dialogs.
    menus.back().items.push_back(Sep());
    // menus.back() is the triangles popup 5927 only until the next push_back, so these additions
    // must stay directly behind it. Placed further down, they would land in another popup.
    menus.back().items.push_back(Item(3632, "Τρίγωνο από στοιχεία..."));
    menus.back().items.push_back(Item(3633, "Κέντρα τριγώνων..."));
    menus.push_back({5928, "Τετράπλευρα",
                     Join(Tools({3939, 3652, 3653, 3656, 3658, 3659, 3657}),
                          {Sep(), Item(3654, "Δικυκλικό τετράπλευρο"), Item(3655, "Αρμονικό τετράπλευρο"), Item(3559, "Πλήρες τετράπλευρο")})});
    menus.push_back({5929, "Πολύγωνα",
                     Join(Tools({3940, 3671, 3673, 3674, 3613}),
                          {Item(3675, "Πολύγωνο σε κωνική"), Sep(), Item(3614, "Πολύγωνο από ομάδα σημείων"),
                           Item(3708, "Διαίρεση πολυγώνου"), Item(3896, "Διαμέριση πολυγώνου"),
                           Item(3897, "Συνένωση πολυγώνων")})});
    // Circles are 5930 and arcs 5931, while their buttons run the other way: DropDownButtonDefs
    // gives 5412 the popup 5930 and 5411 the popup 5931.
    menus.push_back({5930, "Κύκλοι",
                     Join(Tools({3942, 3691, 3703, 3692, 3693, 3694, 3696, 3697, 3698, 3699, 3700, 3702, 3533}),
                          {Item(3894, "Διαβήτης σχήματος"), Sep(), Item(3704, "Εφαπτόμενος στο σημείο και διά σημείου"),
                           Item(3611, "Κέντρο ομοιότητας"), Item(3705, "Διαίρεση κύκλου σε τομείς")})});
    menus.push_back({5931, "Τόξα",
                     Join(Tools({3941, 3722, 3723, 3724, 3726, 3727, 3728}),
                          {Item(3729, "Υπερβολική εγγύτατη"), Item(3730, "Υπερβολική κάθετος"), Sep(),
                           Item(3711, "Μήκος τόξου")})});
    menus.push_back({5933, "Κωνικές",
                     Join(Tools({3943, 3801, 3802, 3803, 3805, 3761, 3762, 3745, 3746, 3814}),
                          {Item(3783, "Έλλειψη από εστίες και άξονα"), Item(3763, "Παραβολές από τέσσερα σημεία"),
                           Item(3812, "Κωνική από συντελεστές"), Sep(), Sub(kHyperbolasPopupId, "Υπερβολές"),
                           Sub(kConicFamiliesPopupId, "Οικογένειες κωνικών"),
                           Sub(kConicPartsPopupId, "Στοιχεία κωνικής")})});
    menus.push_back({kHyperbolasPopupId, "Υπερβολές",
                     {Item(3741, "Υπερβολή με άξονες"), Item(3742, "Υπερβολή με εστίες"),
                      Item(3744, "Υπερβολή από εστίες και τμήμα")}});
    menus.push_back({kConicFamiliesPopupId, "Οικογένειες κωνικών",
                     {Item(3816, "Οικογένεια κωνικών"), Item(3817, "Οικογένεια κωνικών από δύο ευθείες"),
                      Item(3818, "Οικογένεια κωνικών από τέσσερις ευθείες"), Item(3819, "Ιδιόμορφη κωνική"),
                      Item(3823, "Ισοσταθμική κωνική")}});
    menus.push_back({kConicPartsPopupId, "Στοιχεία κωνικής",
                     {Item(3806, "Άξονες κωνικής"), Item(3807, "Διευθετούσα κωνικής"), Item(3809, "Συζυγείς διάμετροι"),
                      Item(3747, "Ασύμπτωτες"), Item(3804, "Περισσότερα σημεία"), Sep(), Item(3537, "Πολικότητα"),
                      Item(3589, "Οδηγός κωνικής"), Item(3810, "Δυϊκή κωνικής"),
                      Item(3811, "Εφαπτόμενη κωνικής από σημείο"), Item(3822, "Κύκλος ταλάντωσης"),
                      Item(3813, "Ευθείες Pascal"), Item(3825, "Πίνακας κωνικής")}});
    // The first tool is 3906, unlike the groups 5921 to 5938 around it, whose first tools lie
    // between 3932 and 3948. The first tool of a group therefore cannot be worked out from the
    // popup id.
    MenuDef transformations{5934, "Μετασχηματισμοί",
                            Tools({3906, 3901, 3902, 3903, 3904, 3905, 3907, 3908, 3911, 3917})};
    transformations.items.push_back(Sub(kSpecialTransformationsPopupId, "Ειδικοί μετασχηματισμοί"));
    transformations.items.push_back(Sub(kImagesPopupId, "Εικόνες"));
    // The image of a picked object under the drawing's current transformation; the vector field's own step
    // (each point P to P + F(P)) beside it under its own name.
    transformations.items.push_back(Item(5643, "Εφαρμογή μετασχηματισμού"));
    transformations.items.push_back(Item(3643, "Εφαρμογή Διαν. Πεδίου"));
    transformations.items.push_back(Item(3920, "Οδηγός μετασχηματισμών..."));
    transformations.items.push_back(Sep());
    // This entry is the one link to kTransformationsPopupId in the table. The main menu reaches it
    // through 5943 and then 5934, so dropping it would cut that popup off from both the main menu
    // and the button.
    transformations.items.push_back(Sub(kTransformationsPopupId, "Μετασχηματισμοί του σχεδίου"));
    menus.push_back(transformations);
    menus.push_back({kSpecialTransformationsPopupId, "Ειδικοί μετασχηματισμοί",
                     {Item(3909, "Ισογώνια συζυγία"), Item(3910, "Ισοτομική συζυγία"),
                      Item(3914, "Γενικευμένη ισογώνια συζυγία"), Item(3912, "Ομογραφία κωνικής"),
                      Item(3913, "Ομογραφία κωνικής σε κωνική"), Item(3915, "Προοπτικότητα"),
                      Item(3916, "Ομοπαράλληλη ανάκλαση")}});
    menus.push_back({kImagesPopupId, "Εικόνες",
                     {Item(3525, "Εξ ανάκλασης"), Item(3526, "Συμμετρικό"), Item(3527, "Περιστραμμένο"),
                      Item(3528, "Ομοθετικό"), Item(3529, "Αντίστροφο"), Item(3701, "Αντιστροφή εναλλάσσουσα"), Sep(),
                      Item(3650, "Τροχιά σημείου")}});
    menus.push_back({5935, "Κείμενα",
                     Join(Tools({3946, 3503, 3508, 3509, 3505, 3506, 3507, 3511, 3587}),
                          {Item(3706, "Απόσταση δύο σημείων"), Item(3878, "Κλίση"), Item(3515, "Στάθμη μήκους"), Sep(),
                           Item(3517, "Εξαρτημένο περιστρεφόμενο κείμενο"), Item(3504, "Πλαίσιο κειμένου"),
                           Item(3566, "Προσαρτημένο σε πλαίσιο"), Item(3649, "Στοίχιση κειμένων"), Sep(),
                           Sub(kListsPopupId, "Λίστες")})});
    menus.push_back({kListsPopupId, "Λίστες",
                     {Item(3512, "Λίστα μετρήσεων πολυγώνων"), Item(3513, "Λίστα μετρήσεων κύκλων και τόξων"),
                      Item(3709, "Πεδίο μεταβολής"), Item(3710, "Αριθμητικό πεδίο μεταβολής"),
                      Item(3586, "Απορρόφηση κοντρόλ απόκρυψης")}});
    // 3875 and 3877 come again in popup 5941 with other captions. This popup stands first, so
    // CommandText(3875) gives "Πε&ριορισμένο EPS" with the '&' still in it, and not "Εξαγωγή
    // &EPS...".
    menus.push_back({5936, "Αποκοπή",
                     Join(Tools({3947, 3660}),
                          {Sep(), Item(3871, "Εικόνα BMP ορθογωνίου"), Item(3872, "Εικόνα EMF ορθογωνίου"),
                           Item(3875, "Πε&ριορισμένο EPS"), Item(3877, "Εικόνα σε ψηφίδες με σελίδα html")})});
    menus.push_back({5937, "Γεωμετρικοί τόποι",
                     Join(Tools({3944, 3855, 3852, 3853, 3856, 3841, 3842}),
                          {Item(3857, "Περιορισμένη πεπλεγμένη"), Item(3846, "Πεπλεγμένη επί ευθείας"),
                           Item(3847, "Πεπλεγμένη διά σημείου"), Item(3588, "Οικογένεια"), Sep(),
                           Sub(kFunctionsPopupId, "Συναρτήσεις και πεδία"), Sub(kRegionsPopupId, "Περιοχές")})});
    menus.push_back({kFunctionsPopupId, "Συναρτήσεις και πεδία",
                     {Item(3549, "Εφαρμογή συνάρτησης"), Item(3563, "Συσχετισμένη συνάρτηση"),
                      Item(3564, "Άκρο κλάδου"), Item(3565, "Μέση τιμή"), Item(3641, "Παράγωγος"),
                      Item(3642, "Δεύτερη παράγωγος"), Sep(), Item(3600, "Διανυσματικό πεδίο"),
                      Item(3608, "Λύση διαφορικού συστήματος"), Item(3609, "Λύση διαφορικού συστήματος 2ας τάξης"),
                      Item(3610, "Λύση διαφορικής εξίσωσης 2ας τάξης")}});
    menus.push_back({kRegionsPopupId, "Περιοχές",
                     {Item(3550, "Περιοχή ολοκλήρωσης"), Item(3561, "Διαμέριση περιοχής")}});
    // All seven captions come from CommandOnlyTexts, which has an entry for 3948 and for each id
    // from 3661 to 3666.
    menus.push_back({5938, "Προβολική βάση", Tools({3948, 3661, 3662, 3663, 3664, 3665, 3666})});
    // Rebuilt when shown: the first item stands for the whole list.
    menus.push_back({kTransformationsPopupId, "Μετασχηματισμοί του σχεδίου",
                     {Item(kFirstTransformationItem, "Κανένας Μετασχηματισμός")}});
    // The single item gives CommandText an answer for the first id, here "Κανένα Εργαλείο". It
    // also agrees with AddMenuItemRecords, which records a menu filled on showing as one command
    // at position 0.
    menus.push_back({kUserToolsPopupId, "Εγκατεστημένα εργαλεία", {Item(kFirstUserToolItem, "Κανένα Εργαλείο")}});
    menus.push_back({kRecentFilesPopupId, "Πρόσφατα αρχεία", {Item(kFirstRecentFileCommand, "Πρόσφατο αρχείο")}});
    menus.push_back({kHiddenSetsPopupId, "Εμφάνιση κρυμμένων", {Item(kFirstHiddenSetItem, "Εμφάνιση όλων")}});
    // The tools that the group aliases stand for, under their alias ids.
    menus.push_back({kQuickToolsPopupId, "Γρήγορα εργαλεία",
                     {Item(5367, "Κάθετη"), Item(5368, "Παράλληλη"), Item(5369, "Διχοτόμηση γωνίας"),
                      Item(5360, "Σημείο λόγου"), Item(5442, "Προβολή σημείου"), Item(5361, "Επιλογή και μετακίνηση"),
                      Item(5364, "Οδηγός μετασχηματισμών")}});
    menus.push_back({kRecorderPopupId, "Καταγραφή",
                     {Item(4931, "Έναρξη καταγραφής"), Item(4932, "Τέλος καταγραφής"), Item(4933, "Αναπαραγωγή")}});
    // A caption is no key: "Νέο σχέδιο" is the text of 5592 here and of 5597 in popup 5920, and
    // 57600 in popup 5941 differs only by its '&'. Lookups in these tables go by id for that
    // reason.
    menus.push_back({kProgramPopupId, "Πρόγραμμα",
                     {Item(5590, "Εισαγωγή σημείων..."), Item(5562, "Γραμματοσειρά..."), Item(5561, "Έντονα"), Sep(),
                      Item(5592, "Νέο σχέδιο"), Item(5594, "Άνοιγμα σχεδίου...")}});

    // The main menu's own popups.
    menus.push_back({5941, "&Αρχείο",
                     {Item(57600, "&Νέο σχέδιο"), Item(5598, "Νέο &πρόγραμμα"), Item(57601, "Ά&νοιγμα..."),
                      Item(5600, "Άνοιγμα προγράμματος..."), Item(57603, "&Αποθήκευση"),
                      Item(57604, "Αποθήκευση &ως..."), Item(5591, "Απο&θήκευση ως &html..."),
                      Item(3875, "Εξαγωγή &EPS..."), Item(3877, "Εικόνα σε &ψηφίδες..."), Sep(),
                      Item(3873, "Ει&σαγωγή εικόνας..."), Item(3874, "Αποθήκευση ει&κόνας ως..."), Sep(),
                      Item(57607, "Ε&κτύπωση..."), Item(57608, "Άμεση εκτύπωση"),
                      Item(3876, "Επισκόπηση σελιδοποίησης..."),
                      Item(57609, "Προε&πισκόπηση εκτύπωσης"), Item(57606, "Ρύθμιση ε&κτύπωσης..."), Sep(),
                      Sub(kRecentFilesPopupId, "Πρόσφατα αρχεία"), Sep(),
                      Item(57665, "Έ&ξοδος")}});
    // No shortcut is written into these texts. MenuItemText adds it from ShortcutDefs, so 57643
    // becomes "&Αναίρεση", a tab and "Ctrl+Z"; a key typed in here as well would appear twice.
    menus.push_back({5942, "&Επεξεργασία",
                     {Item(57643, "&Αναίρεση"), Item(57644, "Ακύρωση αναίρεσης"), Sep(), Item(57635, "Απο&κοπή"),
                      Item(57634, "Αντι&γραφή"), Item(57637, "Επι&κόλληση"), Item(57642, "Επιλογή όλων"), Sep(),
                      Item(3433, "Αναζήτηση φράσης..."), Item(3436, "Αναζήτηση - Αντικατάσταση..."), Sep(),
                      Item(5662, "Απόκρυψη επιλεγμένων"), Sub(kHiddenSetsPopupId, "Εμφάνιση κρυμμένων"), Sep(),
                      Item(3594, "Φέρε μπροστά"), Item(3595, "Στείλε πίσω"), Item(4499, "Τα σημεία μπροστά")}});
    // Takes in every tool group except 5920 by id, so one definition serves both the drop-down
    // button and this submenu. An item added to 5922, for example, belongs to the points button
    // 5403 and to this menu at once.
    menus.push_back({5943, "&Εργαλεία",
                     {Sub(5921, "Επιλογή"), Sub(5922, "Σημεία"), Sub(5923, "Τομές"), Sub(5924, "Τμήματα"),
                      Sub(5925, "Ευθείες"), Sub(5926, "Γωνίες"), Sub(5927, "Τρίγωνα"), Sub(5928, "Τετράπλευρα"),
                      Sub(5929, "Πολύγωνα"), Sub(5930, "Κύκλοι"), Sub(5931, "Τόξα"), Sub(5933, "Κωνικές"),
                      Sub(5937, "Γεωμετρικοί τόποι"), Sub(5934, "Μετασχηματισμοί"), Sub(5935, "Κείμενα"),
                      Sub(5936, "Αποκοπή"), Sub(5938, "Προβολική βάση"), Sep(),
                      Sub(kUserToolsPopupId, "Εγκατεστημένα εργαλεία"), Sub(kQuickToolsPopupId, "Γρήγορα εργαλεία"), Sep(),
                      Item(3592, "Ταίριασμα σημείων"), Item(3895, "Νέος κινητήρας"), Item(3510, "Κατασκευή λίστας..."),
                      Item(3899, "Πρόσφατα εργαλεία..."), Item(4521, "Παράμετροι..."),
                      Item(3898, "Προσαρμογή μενού..."), Item(32773, "Προσαρμογή εργαλειοθήκης..."), Sep(),
                      Item(4601, "Ορισμός Συνάρτησης..."),
                      Item(4603, "Μελέτη Συμπτώσεων..."), Sep(), Item(5570, "Περιγραφή κατασκευής"),
                      Item(5596, "Πρόγραμμα του σχεδίου"), Item(3900, "Μεταγλωττισμένα αντικείμενα..."),
                      Sub(kProgramPopupId, "Πρόγραμμα"), Sep(), Item(3434, "Κονσόλα εξωτερικού προγράμματος..."),
                      Item(3784, "Μακροεντολές..."), Sub(kRecorderPopupId, "Καταγραφή")}});
    // Many of these commands are also on the line toolbar, which lists bare ids. The texts here
    // are the ones CommandText finds for 5221 to 5226, 5230, 5241 to 5245, 5326, 5327 and 5443, so
    // removing an item would take the text from its button too.
    menus.push_back({5944, "&Μορφή",
                     {Item(5221, "Πάχος 1"), Item(5222, "Πάχος 2"), Item(5223, "Πάχος 3"), Item(5224, "Πάχος 4"),
                      Item(5225, "Πάχος 5"), Item(5226, "Πάχος 6"), Item(5230, "Πάχος γραμμής..."), Sep(),
                      Item(5241, "Συνεχής γραμμή"), Item(5242, "Διακεκομμένη γραμμή"), Item(5243, "Γραμμή με τελείες"),
                      Item(5244, "Παύλα-τελεία"), Item(5245, "Παύλα-τελεία-τελεία"), Sep(),
                      Item(5261, "Έντονα"), Item(5262, "Πλάγια"), Item(5263, "Υπογράμμιση"),
                      Item(5264, "Διαγράμμιση"), Item(5265, "Στοίχιση αριστερά"), Item(5266, "Στοίχιση στο κέντρο"),
                      Item(5267, "Στοίχιση δεξιά"), Item(5443, "Γραμματοσειρά συμβόλων"), Sep(),
                      Item(5325, "Αδιαφανές"), Item(5320, "Εκατοστά ή ίντσες"), Item(5326, "Άξονες"),
                      Item(5327, "Πλέγμα"), Item(5164, "Ρυθμίσεις πλέγματος..."), Item(4522, "Φύλλο σχεδίου..."), Item(4523, "Βέλη..."),
                      Item(4524, "Σύμβολο σημείου..."),
                      Item(5163, "&Λογότυπο και Περίγραμμα")}});
    // 4945 and 4956 are the first ids of two commands that also answer to 4958 and 4525;
    // CommandsReachedOtherwise lists those pairs and has to follow if an id changes here.
    menus.push_back({5945, "&Προβολή",
                     {Item(4941, "Κύρια εργαλειοθήκη"), Item(4942, "Γραμμή κατάστασης"),
                      Item(4943, "Πάχος γραμμής και προτύπου"), Item(4944, "Γραμμή εντολών"),
                      Item(4945, "Μπάρα γραμματοσειρών"), Sep(), Item(4951, "Εργαλειοθήκη προγράμματος"),
                      Item(4952, "Δεύτερη γραμμή κατάστασης"), Item(4953, "Πρότυπα γλώσσας"),
                      Item(4954, "Μαθηματικές συναρτήσεις"), Item(4955, "Ενσωματωμένες συναρτήσεις"),
                      Item(4957, "Αποτελέσματα μεταγλώττισης"), Item(4956, "Περιηγητής προγραμμάτων"), Sep(),
                      Item(kZoomInCommand, "Μεγέθυνση"), Item(kZoomOutCommand, "Σμίκρυνση"), Sep(),
                      Item(5554, "Συμβουλές σε μπαλόνια"), Item(5541, "Χρωματισμός σύνταξης"),
                      Item(5542, "Σχόλια στα παραγόμενα προγράμματα"), Item(4498, "Επισήμανση με το ποντίκι"), Sep(),
                      Item(57653, "&Διαίρεση")}});
    menus.push_back({5946, "&Βοήθεια",
                     {Item(5549, "Περιεχόμενα βοήθειας"), Item(5550, "Αναζήτηση στη βοήθεια"),
                      Item(5551, "Γεωμετρικό λεξιλόγιο"), Item(32771, "Συμβουλή της ημέρας..."), Sep(),
                      Item(57664, "Περί του Korvaline...")}});
    // The null title marks the definition as the bar itself and not a popup on it. Code that reads
    // titles from MenuDefs must test for null first, as PopupTitleForRecord does. The six submenus
    // repeat the titles of 5941 to 5946 with their '&'.
    menus.push_back({kMainMenuId, nullptr,
                     {Sub(5941, "&Αρχείο"), Sub(5942, "&Επεξεργασία"), Sub(5943, "&Εργαλεία"), Sub(5944, "&Μορφή"),
                      Sub(5945, "&Προβολή"), Sub(5946, "&Βοήθεια")}});
    return menus;
}

// The lists hold ids only, and a 0 names no command but parts the groups around it. Each id has a
// text either in a menu or in CommandOnlyTexts: 5221 in popup 5944, 3592 in popup 5943, 5402 in
// CommandOnlyTexts. A new button id needs a text in one of these places, or CommandText may fall
// back to its number.
std::vector<ToolbarDef> BuildToolbars()
{
    return {
        // The tool-group buttons (5412 stands before 5411), then the
        // selection tool and point matching.
        {kMainToolbarId,
         "Κύρια εργαλειοθήκη",
         {3401, 0, 5402, 5403, 5404, 5405, 5406, 5407, 5408, 5409, 5410, 5412, 5411, 5413, 5414, 5415, 5416, 5417,
          5418, 0, 3592}},
        {kLineToolbarId,
         "Πάχος Γραμμής και προτύπου",
         {5221, 5222, 5223, 5224, 5225, 5226, 5230, 0, 5241, 5242, 5243, 5244, 5245, 0, 3428, 3429, 3430, 3431, 3432, 0,
          5326, 5327, 0, 5328, 5329, 5330, 0, 3595, 3594, 5443}},
        {kProgramToolbarId,
         "Εργαλειοθήκη προγράμματος",
         {5341, 5600, 5343, 5569, 5565, 0, 5346, 5347, 5348, 5349, 5566}},
    };
}

// Searched only after all the menus, so an entry for an id that already has a menu text would have
// no effect. It comes before the kind table and therefore wins over a kind's Greek name. A key
// written twice would keep its first text without any message.
const std::map<int, const char*>& CommandOnlyTexts()
{
    // Commands that only a button carries, and tools whose kind has no
    // Greek name of its own.
    static const std::map<int, const char*> texts = {
        {5402, "Επιλογή"}, {5403, "Σημείο"}, {5404, "Τομή"}, {5405, "Τμήμα"}, {5406, "Ευθεία"},
        {5407, "Γωνία"}, {5408, "Τρίγωνο"}, {5409, "Παραλληλόγραμμο"}, {5410, "Κανονικό πολύγωνο"},
        {5411, "Τόξο"}, {5412, "Κύκλος"}, {5413, "Κωνική"}, {5414, "Γεωμετρικός τόπος"},
        {5415, "Ανάκλαση"}, {5416, "Κείμενο"}, {5417, "Αποκοπή"}, {5418, "Προβολική βάση"},
        {3428, "Άθροισμα"}, {3429, "Διαφορά"}, {3430, "Γινόμενο"}, {3431, "Πηλίκο"}, {3432, "Ποσοστό"},
        {5328, "Βέλος"}, {5329, "Σημάδι πλευράς"}, {5330, "Σημάδι τόξου"},
        {5341, "Νέο έγγραφο προγράμματος"}, {5343, "Αποθήκευση προγράμματος"}, {5569, "Νέο πρόγραμμα"},
        {5565, "Μεταγλώττιση"}, {5346, "Κόκκινο"}, {5347, "Πράσινο"}, {5348, "Μπλε"},
        {5349, "Μαύρο"}, {5566, "Εύρεση επόμενου"}, {5506, "Αποδοχή"},
        {3932, "Επιλογή"}, {3947, "Αποκοπή"},
        {3612, "Προσανατολισμένο τμήμα"}, {3639, "Εξίσωση ευθείας"}, {3660, "Περιορισμός σε πλαίσιο"},
        {3861, "Πολικές συντεταγμένες"}, {3863, "Σημείο από τριγραμμικές"}, {3948, "Προβολική βάση"},
        {3661, "Προβολικές συντεταγμένες"}, {3662, "Σημείο από προβολικές συντεταγμένες"},
        {3663, "Συντελεστές προβολικής ευθείας"}, {3664, "Ευθεία από προβολικούς συντελεστές"},
        {3665, "Συντελεστές προβολικής κωνικής"}, {3666, "Κωνική από προβολικούς συντελεστές"},
    };
    return texts;
}

// The definition of the id among defs; null when none has it.
template <class Def>
const Def* FindDefById(const std::vector<Def>& defs, int id)
{
    // A linear search that returns the first match, so ids have to be unique within a table. The
    // result points into defs itself, which must outlive it; the two tables searched this way are
    // static.
    for (const Def& def : defs) {
        if (def.id == id)
            return &def;
    }
    return nullptr;
}

} // namespace

// One key for each command that has one; menus show it after a tab.
const std::vector<ShortcutDef>& ShortcutDefs()
{
    // The key text is joined to the caption as it stands, so it must be readable to the user. In
    // "Ctrl++" the first plus joins the keys and the second is the key itself.
    static const std::vector<ShortcutDef> keys = {
        {57600, "Ctrl+N"}, {57601, "Ctrl+O"}, {57603, "Ctrl+S"}, {57607, "Ctrl+P"}, {57643, "Ctrl+Z"},
        {57644, "Ctrl+Y"}, {57635, "Ctrl+X"}, {57634, "Ctrl+C"}, {57637, "Ctrl+V"}, {57642, "Ctrl+A"},
        {3433, "Ctrl+F"},  {5662, "Ctrl+H"},  {3932, "Ctrl+1"},  {3592, "Ctrl+W"},  {4499, "Ctrl+Shift+U"},
        {kZoomInCommand, "Ctrl++"}, {kZoomOutCommand, "Ctrl+-"},
    };
    return keys;
}

// These keys work beside the one from CommandShortcut and do not appear in a caption, since
// MenuItemText asks only for that one. For any command but zooming in the list is empty.
std::vector<const char*> CommandOtherShortcuts(int id)
{
    // '+' shares its key with '=' on the main row: Ctrl and that key
    // without Shift zoom in as well (with Shift it is Ctrl++ itself).
    if (id == kZoomInCommand)
        return {"Ctrl+="};
    return {};
}

const char* CommandShortcut(int id)
{
    // The first row with the command decides, so a second key for the same command belongs in
    // CommandOtherShortcuts, not in another row here. Commands without a key give null.
    for (const ShortcutDef& def : ShortcutDefs()) {
        if (def.command == id)
            return def.keys;
    }
    return nullptr;
}

const std::vector<MenuDef>& MenuDefs()
{
    // Built once, at the first call; later calls return the same vector, so pointers from
    // FindMenuDef and the text pointers inside stay good for the rest of the run.
    static const std::vector<MenuDef> menus = BuildMenus();
    return menus;
}

// Null for an unknown id, so the result has to be tested before use.
const MenuDef* FindMenuDef(int id) { return FindDefById(MenuDefs(), id); }

const std::vector<ToolbarDef>& ToolbarDefs()
{
    static const std::vector<ToolbarDef> toolbars = BuildToolbars();
    return toolbars;
}

const ToolbarDef* FindToolbarDef(int id) { return FindDefById(ToolbarDefs(), id); }

const std::vector<DropDownButtonDef>& DropDownButtonDefs()
{
    // The popup cannot be computed from the button: 5403 leads to 5922, a step of 519, but 5411 to
    // 5931, a step of 520, and 5412 to 5930, a step of 518. 5414 leads to 5937, and 3401 is
    // outside the run altogether. A new drop-down button needs its own row.
    static const std::vector<DropDownButtonDef> buttons = {
        {3401, 5920}, {5402, 5921}, {5403, 5922}, {5404, 5923}, {5405, 5924}, {5406, 5925},
        {5407, 5926}, {5408, 5927}, {5409, 5928}, {5410, 5929}, {5411, 5931}, {5412, 5930},
        {5413, 5933}, {5414, 5937}, {5415, 5934}, {5416, 5935}, {5417, 5936}, {5418, 5938},
    };
    return buttons;
}

// 0 means that the button has no popup, which works as an answer because no row uses 0 as a popup
// id. 5403 gives 5922, while 3592, a plain button on the main toolbar, gives 0.
int DropDownPopupOf(int button)
{
    for (const DropDownButtonDef& def : DropDownButtonDefs()) {
        if (def.button == button)
            return def.popup;
    }
    return 0;
}

// Finds a caption for any command id, and the result is not empty even for an unknown one. Items
// without a text are passed over, so 3932, which popup 5921 lists as a bare tool, is answered by
// CommandOnlyTexts with "Επιλογή". The text may contain an '&', but no shortcut is added.
CString CommandText(int id)
{
    for (const MenuDef& menu : MenuDefs()) {
        for (const MenuItemDef& item : menu.items) {
            if (item.id == id && item.text != nullptr && item.popup == 0)
                return CString::FromUtf8(item.text);
        }
    }
    const auto& buttons = CommandOnlyTexts();
    if (const auto found = buttons.find(id); found != buttons.end())
        return CString::FromUtf8(found->second);
    // Several kinds may share one command. A kind whose Greek name is empty does not end the
    // search; the loop goes on to the next kind with the same command.
    for (int i = 0; i < s_kindTableSize; ++i) {
        if (s_kindTable[i].command == id) {
            CString name;
            GetKindGreekName(s_kindTable[i].id, name);
            if (!name.IsEmpty())
                return name;
        }
    }
    // Last resort, which makes a missing text visible: an id 77 that no table knows would come out
    // as "#77".
    CString text;
    text.Format("#%d", id);
    return text;
}

// An item's own text goes before the common one, so the same command can be worded differently in
// two popups: 57603 is "Αποθήκευση" in 5920 and "&Αποθήκευση" in 5941, both followed by a tab and
// "Ctrl+S". CleanMenuCaption relies on that tab to cut the shortcut off again.
CString MenuItemText(const MenuItemDef& item)
{
    CString text = item.text != nullptr ? CString::FromUtf8(item.text) : CommandText(item.id);
    // A submenu has command id 0 and opens a popup, so it is not looked up and gets neither tab
    // nor key.
    if (const char* keys = item.popup == 0 ? CommandShortcut(item.id) : nullptr) {
        text += '\t';
        text += keys;
    }
    return text;
}

const std::vector<OtherWayDef>& CommandsReachedOtherwise()
{
    // Second ids of commands that the menus carry under their first id:
    // the same handler runs for both, so older menu profiles and program
    // documents that send them still work.
    static const std::vector<OtherWayDef> ways = {
        {4525, "the program browser, carried as 4956 (View menu)"},
        {5342, "opening a drawing, carried as 3401 (File group)"},
        {5593, "a new program, carried as 5598 (File menu)"},
        {5595, "opening a program, carried as 5600 (File menu)"},
        {4958, "the style bar, carried as 4945 (View menu); this id does not record the choice"},
    };
    return ways;
}
