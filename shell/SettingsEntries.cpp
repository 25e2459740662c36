/*
 * Ties the user's settings to the variables they control, in one table. A row gives the kind of
 * value, the key, a description and the address of a variable that lives in a figure, document,
 * text or application class, so the table keeps no values of its own. Title rows divide the table
 * into sections, and a title covers the rows up to the next one. The titles all point to the same
 * s_sectionValue, while no two of the other rows share a variable. The number of rows is fixed and
 * is also offered as a variable at the end.
 */
#include "core/KindIds.h"
#include "core/Settings.h"
#include "figures/Point.h"
#include "document/HtmlExport.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "textobjects/MyList.h"
#include "figures/Angle.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "figures/Axes.h"
#include "figures/Conic.h"
#include "figures/Implicit.h"
#include "figures/Locus.h"
#include "figures/MultiPoly.h"
#include "figures/SideMark.h"
#include "language/ScrGenData.h"
#include "kinds/TraceRoutines.h"
#include "shell/KorvalineApp.h"
#include "shell/PendingSettings.h"
#include "shell/SettingsTable.h"
#include "textobjects/PenObj.h"
#include "textobjects/TextObj.h"
#include "document/Pict.h"

// Guards against a kCount changed without a look at this table; it compares the constant only and
// does not count the rows. The table has 25 titles and 95 settings, 120 rows with indices 0 to
// 119. A new row needs kCount, this number and the index remarks behind it changed together. Its
// kind must agree with the type of the variable it points to. The kind does not tell a title from
// a setting: rows 111 to 113 are kText as well, yet hold hover colours. Limits such as 1 to 100
// for JPEG quality stand only in the descriptions; a row has no field for them.
static_assert(CMyConst::kCount == 120);

// Section titles: a key of a blank, five asterisks, a blank, the title, a
// blank, five asterisks and a blank. Two entries share one description (31
// and 32), and the title ΕΤΙΚΕΤΕΣ carries the description of ΣΚΡΙΠΤ. The
// two vignette texts are described by the side each one is.
CMyConst CMyConst::s_constants[CMyConst::kCount] = {
    {kText, " ***** ΑΞΟΝΕΣ ***** ", "Παράμετροι σχετιζόμενες με τους άξονες συντεταγμένων", &CMyConst::s_sectionValue}, // 0
    {kReal, "Αξον_ΑποστΓραμ", "Πόσο μακριά από άξονες τα γράμματά τους", &CAxes::s_defaultTickLength}, // 1
    {kString, "Αξον_Γρμ/σρα", "Γραμματοσειρά για γράμματα αξόνων", &CAxes::s_axesFont}, // 2
    {kText, " ***** ΣΗΜΕΙΑ ***** ", "Παράμετροι σχετιζόμενες με σημεία", &CMyConst::s_sectionValue}, // 3
    {kReal, "ΑκτίναΣημείου", "Μέγεθος ακτίνας σημαδιού σημείου", &CPointObj::s_defaultMarkSize}, // 4
    {kText, " ***** ΑΡΙΘΜΟΙ ***** ", "Παράμετροι σχετιζόμενες με αντικείμενα-αριθμούς", &CMyConst::s_sectionValue}, // 5
    {kInteger, "Αρθμς_Βημα", "Ακέραιο βήμα για αντικείμενα-αριθμούς ακέραιους", &::CMyList::s_intStep}, // 6
    {kReal, "Αρθμς_ΠρΒημα", "Βήμα για αντικείμενα-αριθμούς πραγματικούς", &::CMyList::s_realStep}, // 7
    {kText, " ***** ΒΕΛΗ ***** ", "Παράμετροι σχετιζόμενες με βέλη", &CMyConst::s_sectionValue}, // 8
    {kReal, "ΒελουςΓωνία", "Μέτρο γωνίας κεφαλής βέλους", &CArrow::s_arrowAngle}, // 9
    {kReal, "ΒέλουςΜήκος", "Μήκος πτερύγων βέλους", &CArrow::s_arrowScale}, // 10
    {kInteger, "ΒέλοςΚλειστό", "Κεφαλή βέλους τριγωνική (1) ή γωνία (0)", &CArrow::s_arrowClosed}, // 11
    {kText, " ***** ΓΕΩΜΕΤΡΙΚΟΙ ΤΟΠΟΙ ***** ", "Παράμετροι σχετιζόμενες με γεωμετρικούς τόπους", &CMyConst::s_sectionValue}, // 12
    {kInteger, "Γεω_ΕλχΣημ", "Ελάχιστο πλήθος σημείων για καταστροφή γεωμ. τόπων", &CMultiPoly::s_minLocusPoints}, // 13
    {kInteger, "Γεω_ΣημΟδηγ", "Πλήθος σημείων παρεμβολής στον οδηγό γεωμ/κου τόπου", &CGeoLocus::s_interPnts}, // 14
    {kInteger, "Γεω_ΕπιλΔιαστημ", "Επιλογέας διαστήματος γιά την παράμετρο", &CGeoLocus::s_intervSelector}, // 15
    {kReal, "Γεω_Αριστερό", "Αριστερό άκρο διαστήματος παραμέτρου", &CGeoLocus::s_leftEnd}, // 16
    {kReal, "Γεω_Δεξί", "Δεξί άκρο διαστήματος παραμέτρου", &CGeoLocus::s_rightEnd}, // 17
    {kReal, "Γεω_Χάσμα", "Χάσμα διακοπής συνέχειας γεωμ. τόπου", &CMultiPoly::s_geoGap}, // 18
    {kInteger, "Οικογ_Μέλη", "Αρχικό πλήθος μελών οικογένειας αντικειμένων", &s_traceCount}, // 19
    {kText, " ***** ΓΡΑΦΙΚΕΣ/ΚΑΜΠΥΛΕΣ ***** ", "Παράμετροι σχετιζόμενες με γραφικές παραστάσεις/καμπύλες", &CMyConst::s_sectionValue}, // 20
    {kReal, "Γράφημα_Χάσμα", "Χάσμα διακοπής συνέχειας γραφήματος/καμπύλης", &s_graphGap.m_value}, // 21
    {kReal, "RungeKutta_ΜέγΕπιτρΑποστ", "Μέγιστη επιτρεπόμενη απόσταση  |f(x+h)-f(x))| σε ΔΕ 2ου βαθμού", &s_RKMaximumDist}, // 22
    {kText, " ***** ΓΩΝΙΕΣ ***** ", "Παράμετροι σχετιζόμενες με την γωνίες", &CMyConst::s_sectionValue}, // 23
    {kInteger, "ΠλήθοςΙσωνΓωνιών", "Πλήθος ίσων μερών κατά την διαίρεση γωνίας (2 αρχικά)", &s_angleDivisionParts}, // 24
    {kReal, "ΣταθερήΓωνία", "Μέτρο γωνίας σε ακτίνια, χρησιμοποιούμενο για ορισμό σταθερών γωνιών", &CAngleFixed::s_fixedAngle}, // 25
    {kText, " ***** ΕΙΚΟΝΕΣ ***** ", "Παράμετροι σχετιζόμενες με εικόνες", &CMyConst::s_sectionValue}, // 26
    {kInteger, "Εικνα_JPEG_ποιοτ", "Ποιότητα (Q) JPEG εικόνων\n 1<= Q <=100", &CPict::s_JPEG_quality}, // 27
    {kInteger, "Εικνα_Διασπ_Οριζον", "Πλήθος οριζοντίων υποδιαιρέσεων εικόνας", &CPict::s_split_Width}, // 28
    {kInteger, "Εικνα_Διασπ_Καθετη", "Πλήθος καθέτων υποδιαιρέσεων εικόνας", &CPict::s_split_Height}, // 29
    {kText, " ***** ΕΠΙΛΟΓΗ ***** ", "Παράμετροι σχετιζόμενες με το εργαλείο επιλογής", &CMyConst::s_sectionValue}, // 30
    {kInteger, "Σχεδ_ΠλσΠιξελ", "Πλήθος πιξελ για εγγύτητα σημείων", &s_pixelTolerance}, // 31
    {kInteger, "Σχεδ_ΤαυτΠιξελ", "Πλήθος πιξελ για εγγύτητα σημείων", &s_snapTolerance}, // 32
    {kReal, "Σχεδ_Ταυτοτ", "Φράγμα ταυτότητας σημείων", &s_eps}, // 33
    {kReal, "Σχεδ_ΣχδΤαυτοτ", "Φράγμα θεώρησης σημείων ως πλησίων", &pending::s_nearBound}, // 34
    {kReal, "Σχεδ_ΤαυτΠραγμ", "Φράγμα πραγματικό ταύτισης σημείων", &pending::s_realIdentityBound}, // 35
    {kReal, "Σχεδ_ΤαυτΛαβη", "Φράγμα πραγματικό ταύτισης λαβών αντικειμένων", &pending::s_handleIdentityBound}, // 36
    {kText, " ***** EPS ***** ", "Παράμετροι σχετιζόμενες με εικόνες *.eps", &CMyConst::s_sectionValue}, // 37
    {kInteger, "Eps_ΑρΧαρακΓραμμής", "Μέγιστο πλήθος Ν χαρακτήρων μιάς γραμμής σε EPS εικόνα: 10 <= Ν <= 200", &pending::s_epsLineLength}, // 38
    {kText, " ***** ΕΤΙΚΕΤΕΣ ***** ", "Παράμετροι σχετιζόμενες με την παραγωγή σκριπτ", &CMyConst::s_sectionValue}, // 39
    {kInteger, "ΠλήθοςΨηφίων", "Πλήθος ψηφίων σε ετικέτες", &CTextObj::s_labelPrecision}, // 40
    {kInteger, "ΑκρίβειαΓωνιών", "Ακρίβεια γωνιών: μοιρες=1, λεπτα=2, δευτερα=3,4", &CTextObj::s_anglePrecision}, // 41
    {kInteger, "ΓωνίεςΘετικές", "Γωνίες θετικές: Ναι = 1, Όχι =0", &::angPos}, // 42
    {kInteger, "Γωνίες_Μικρ180", "Γωνίες πάντοτε < 180: Ναι = 1, Όχι =0", &::less180}, // 43
    {kInteger, "Πρώτος Δείκτης Πολυγώνου", "Πρώτος δείκτης πολυγώνου (0)", &CTextObj::s_VerticesLabelsFirstIndex}, // 44
    {kText, " ***** HTML ***** ", "Παράμετροι σχετιζόμενες με την παραγωγή html-εγγράφων", &CMyConst::s_sectionValue}, // 45
    {kInteger, "Html_ΕλΚειμενο", "Ελάχιστο πλήθος χαρακτήρων κειμένων", &CHtml_Doc::s_minForText}, // 46
    {kInteger, "Html_ΕικΚεντρο", "Εικόνες κεντραρισμένες 1=ναι, 0=οχι", &CHtml_Doc::s_centeredPics}, // 47
    {kInteger, "Html_Λογο", "Λογότυπο προ τίτλων 1=ναι, 0=οχι", &CHtml_Doc::s_kvlLogo}, // 48
    {kInteger, "Html_ΜγθΕπικεφ", "Μέγεθος γραμμάτων επικεφαλίδας (1 έως 6)", &CHtml_Doc::s_headerSize}, // 49
    {kInteger, "Html_ΦορμαΕικ", "Φορμά εικόνων εγγράφου 0=png, 1=tif, 2=jpg, 3=tga, 4=pcx", &CHtml_Doc::s_imageType}, // 50
    {kInteger, "Html_ΔειξεΚντρ", "Συμπερίληψη κοντρόλ σε html-σελίδες 1=ναι, 0=οχι", &CHtml_Doc::s_showControls}, // 51
    {kInteger, "Html_ΑριθμΤιτλ", "Αρίθμηση τίτλων: 1=ναι, 0=οχι", &CHtml_Doc::s_numberedTitles}, // 52
    {kInteger, "Html_ΛογοΠλτς", "Πλάτος εικόνας λογοτύπου (53)", &CHtml_Doc::s_logoWidth}, // 53
    {kInteger, "Html_ΛογοΥψος", "Ύψος εικόνας λογοτύπου  (38)", &CHtml_Doc::s_logoHeight}, // 54
    {kString, "Html_ΟνομαΛογο", "Ονομα αρχείου λογοτύπου (alogo)", &CHtml_Doc::s_logoName}, // 55
    {kInteger, "Html_Βινιετ", "Σελίδα με βινιέτα: 1=ναι, 0=οχι", &CHtml_Doc::s_hasVignette}, // 56
    {kString, "Html_ΒντΑρστ", "Αριστερά κείμενο βινιέτας", &CHtml_Doc::s_vignetteLeft}, // 57
    {kString, "Html_ΒντΔεξι", "Δεξί κείμενο βινιέτας(διεύθυνση διασύνδεσης)", &CHtml_Doc::s_vignetteRight}, // 58
    {kText, " ***** ΚΥΚΛΟΙ ***** ", "Παράμετροι σχετιζόμενες με κύκλους", &CMyConst::s_sectionValue}, // 59
    {kInteger, "Κυκλος_ΠλήθοςΣημ", "Πλήθος σημείων παρεμβολής πολύ μεγάλων κύκλων", &s_largeCirclePoints}, // 60
    {kInteger, "Κύκλος_ΜεΚέντρο", "Σχεδίασε (1) ή μη (0) το κέντρο κύκλου", &s_circleShowCentre}, // 61
    {kInteger, "ΠλήθοςΤομέων", "Αριθμός ίσων τομέων κατά διαίρεση κύκλου (6)", &CKorvalineDoc::s_circleSectors}, // 62
    {kText, " ***** ΚΩΝΙΚΕΣ ***** ", "Παράμετροι σχετιζόμενες με κωνικές", &CMyConst::s_sectionValue}, // 63
    {kInteger, "Κωνικη_Σημεια", "Πλήθος σημείων παρεμβολής κλάδων κωνικών", &ConicPointsSetting}, // 64
    {kInteger, "Κωνική_ΠρσθΣημ", "Πλήθος προσθέτων σημείων παρεμβολής κλάδων κωνικών", &ConicMorePointsSetting}, // 65
    {kText, " ***** NEWTON ***** ", "Παράμετροι σχετιζόμενες με την διαδικασία προσέγγισης Newton", &CMyConst::s_sectionValue}, // 66
    {kInteger, "Newton_ΠλΒημ", "Μέγιστο πλήθος βημάτων διαδικασίας Newton", &NewtonMaxStepsSetting}, // 67
    {kReal, "Newton_Μεγιστο", "Φράγμα μεγέθους σε διαδικασία Newton", &NewtonMaxSizeSetting}, // 68
    {kReal, "Newton_Ελαχιστο", "Φράγμα ελαχίστου μεγ. σε διαδικασία Newton", &NewtonMinDetSetting}, // 69
    {kReal, "Newton_Παυση", "Φράγμα διακοπής λόγω εγγύτητας σε διαδικασία Newton", &s_newtonTolerance}, // 70
    {kText, " ***** ΠΕΝΕΣ ***** ", "Παράμετροι σχετιζόμενες με πένες", &CMyConst::s_sectionValue}, // 71
    {kReal, "Πενα_Βήμα", "Βήμα πένας για παραγόμενες καμπύλες", &CPenObj::s_penStep}, // 72
    {kReal, "Πενα_Χασμα", "Χάσμα διακοπής καμπύλης παρ/νης από πένα", &CPenObj::s_penGap}, // 73
    {kInteger, "Πενα_ΠλΣημΕπεκ", "Πλήθος σημείων επέκτασης καμπύλης από πένα", &CPenObj::s_penGrowPoints}, // 74
    {kInteger, "Πενα_ΠλΣημ", "Πλήθος σημείων καμπύλης από πένα", &CPenObj::s_penPoints}, // 75
    {kText, " ***** ΠΕΠΛΕΓΜΕΝΕΣ ***** ", "Παράμετροι σχετιζόμενες με πεπλεγμένες συναρτήσεις", &CMyConst::s_sectionValue}, // 76
    {kInteger, "ΠλήθοςΣημείωνΠεπ", "Πλήθος βημάτων γιά κατασκευή κλάδου πεπλεγμένης  (50)", &CMyConst::s_numberImplicitSteps}, // 77
    {kReal, "ΒήμαΠεπλεγμένης", "Βήμα γιά κατασκευή κλάδου πεπλεγμένης (0.1)", &CMyConst::s_implicitStep}, // 78
    {kInteger, "Πεπ_NΕπαναλήψεις", "Πλήθος επαναλήψεων κατά δυαδική αναζήτηση (20)", &CImplicit::s_nRepeat}, // 79
    {kInteger, "Πεπ_NΣημεία", "Αρχικό πλήθος σημείων παρεμβολής (32)", &CImplicit::s_initialNPoints}, // 80
    {kInteger, "Πεπ_NΠιξελΟριζόντια", "Πίξελ για οριζόντια διαστήματα αναζήτησης (20)", &CImplicit::s_nPixelsHorizontal}, // 81
    {kInteger, "Πεπ_NΠίξελΚάθετα", "Πίξελ γιά κάθετα διαστήματα αναζήτησης (20)", &CImplicit::s_nPixelsVertical}, // 82
    {kInteger, "Πεπ_ΝΑποτΕπαναλήψεις", "Πλήθος προσθέτων επαναλήψεων κατά αποτυχία κυρίων (8)", &CImplicit::s_onFailRepeat}, // 83
    {kInteger, "Πεπ_NΧορδές", "Πλήθος χορδών γιά αναζήτηση κλάδων γύρω από ανωμαλία (20)", &CImplicit::s_nrOfChords}, // 84
    {kReal, "Πεπ_ΔυαΛάθος", "Σφάλμα δυαδικής αναζήτησης (0.0001)", &CImplicit::s_binSearchError}, // 85
    {kReal, "Πεπ_ΔιάστημαΠαρεμβολής", "Απόσταση σημείων παρεμβολής (0.2)", &CImplicit::s_hTangential}, // 86
    {kReal, "Πεπ_ΔιάστημαΑναζήτησης", "Διάστημα κιβωτισμού αναζητούμενης ρίζας (0.7)", &CImplicit::s_dSearchWidth}, // 87
    {kText, " ***** ΠΟΛΥΓΩΝΑ ***** ", "Παράμετροι σχετιζόμενες με πολύγωνα", &CMyConst::s_sectionValue}, // 88
    {kInteger, "ΠλήθοςΠλ_ΚανΠολυγ", "Πλήθος πλευρών κανονικού πολυγώνου (6 αρχικά)", &s_regularPolygonSides}, // 89
    {kReal, "ΛόγοςΔιαίρεσηςΠλ", "Λόγος στον οποίο διαιρείται πλευρά μέσω σημείου (0.5 αρχικά)", &s_sideDivisionRatio.m_value}, // 90
    {kInteger, "ΠλήθοςΙσωνΜερώνΠλ", "Πλήθος ίσων μερών κατά την διαίρεση πλευράς (3 αρχικά)", &s_sideDivisionParts}, // 91
    {kText, " ***** ΠΟΛΥ-ΠΟΛΥΓΩΝΑ ***** ", "Παράμετροι σχετιζόμενες με πολυ-πολύγωνα", &CMyConst::s_sectionValue}, // 92
    {kInteger, "ΠολΠολ_ΑρχΣημ", "Αρχικό πλήθος σημείων παρεμβολής πολυ-πολυγώνων", &CMultiPoly::s_nrCompoPts}, // 93
    {kInteger, "Συνσα_ΠλΣημΕπεκ", "Πλήθος σημείων επέκτασης συνιστώσας", &Compo::s_growStep}, // 94
    {kInteger, "Συνσα_ΠλΣημ", "Πλήθος σημείων συνιστώσας", &Compo::Scratch().m_capacity}, // 95
    {kText, " ***** ΣΗΜΑΔΙΑ ***** ", "Παράμετροι σχετιζόμενες με την παραγωγή σημαδιών πλευρών", &CMyConst::s_sectionValue}, // 96
    {kReal, "Πλρες_ΜηκΣημδ", "Μήκος σημαδιού γιά πλευρές", &CSideMark::s_markLengthSetting}, // 97
    {kReal, "Πλρες_ΑπστΣημδ", "Απόσταση πολλαπλών σημαδιών πλευρών", &CSideMark::s_markSpacingSetting}, // 98
    {kReal, "Πλρες_ΚλσηΣημδ", "Κλίση σημαδειών πλευρών ως προς πλευρές", &CSideMark::s_markSlope}, // 99
    {kText, " ***** ΣΚΡΙΠΤ ***** ", "Παράμετροι σχετιζόμενες με την παραγωγή σκριπτ", &CMyConst::s_sectionValue}, // 100
    {kInteger, "Σκριπτ_Ακριβ", "Πλήθος δεκαδικών σε σκριπτ", &s_scriptPrecision}, // 101
    {kText, " ***** ΤΟΞΑ ***** ", "Παράμετροι σχετιζόμενες με τόξα κύκλων", &CMyConst::s_sectionValue}, // 102
    {kReal, "Τοξα_ΑποστΣημαδ", "Απόσταση τόξων σημαδιών γωνίας", &CArcMark::s_hStep}, // 103
    {kReal, "Τοξα_ΑποστΠρωτ", "Απόσταση από κορυφή πρώτου σημαδιού γωνίας", &CArcMark::s_hStart}, // 104
    {kInteger, "Τοξα_ΠλΤοξων", "Πόσα μικρά τόξα σε σημάδια γωνίας", &CArcMark::s_arcCount}, // 105
    {kInteger, "Τοξα_ΠλΓραμ", "Πόσες κάθετες γραμμές σε σημάδια γωνίας", &CArcMark::s_lineCount}, // 106
    {kInteger, "Τοξα_ΠλθΣημ", "Πλήθος σημείων παρεμβολής πολύ μεγάλων τόξων", &s_largeArcChords}, // 107
    {kText, " ***** ΛΟΓΟΤΥΠΟ ***** ", "Διάστημα επίδειξης λογοτύπου σε χιλιοστά δευτερολέπτου", &CMyConst::s_sectionValue}, // 108
    {kInteger, "Splash_TimeInterval", "Θέστε τιμή μηδέν γιά πλήρη απόκρυψη, άλλως διάρκεια σε χιλιοστά δευτερολέπτου", &CMyConst::s_splashInterval}, // 109
    {kText, " ***** HOVER ***** ", "Hover settings: color, thickness, allow", &CMyConst::s_sectionValue}, // 110
    {kText, "Hover_Χρώμα", "Χρώμα hover ως όνομα ή δεκαεξαδικός γιά ελεύθερα αντικείμενα", &CKorvalineApp::s_hoverColorStr}, // 111
    {kText, "Hover_Χρώμα_Ανεξ", "Χρώμα hover ως όνομα ή δεκαεξαδικός γιά ανεξάρτητα αντικείμενα (προϊσταμένους σχημάτων)", &CKorvalineApp::s_hoverColorStrMaster}, // 112
    {kText, "Hover_Χρώμα_Εξαρτ", "Χρώμα hover ως όνομα ή δεκαεξαδικός γιά εξαρτημένα αντικείμενα", &CKorvalineApp::s_hoverColorStrDep}, // 113
    {kInteger, "Hover_Πάχος", "Πάχος γραμμών hover", &CKorvalineApp::s_hoverWidth}, // 114
    {kInteger, "Hover_Ενεργό", "Ενεργό (1) ή Ανενεργό (0) hover", &CKorvalineApp::s_hoverAllow}, // 115
    {kText, " ***** ΔΙΑΝ. ΠΕΔΙΑ ***** ", "Σταθερές διανυσματικών πεδίων: ΜΔιανΠεδίο, ΝΔιανΠεδίο, ΠαράγωνΔιανΠεδίο", &CMyConst::s_sectionValue}, // 116
    {kInteger, "Μ_ΔιανΠεδίο", "Πλήθος σημείων οριζόντιου άξονα", &CMyConst::s_MVectorfield}, // 117
    {kInteger, "Ν_ΔιανΠεδίο", "Πλήθος σημείων κάθετου άξονα", &CMyConst::s_NVectorfield}, // 118
    {kReal, "Παράγων_ΔιανΠεδίο", "Παράγων πολλαπλασιαστικός επιμήκυνσης", &CMyConst::s_ScaleVectorfield}, // 119
};

// Counts the titles along with the settings, so a loop below this number visits all the rows and
// meets 25 that hold no setting. It follows kCount by itself. Keys have to be compared whole: the
// key of row 75 is the beginning of the key of row 74, 95 stands to 94 in the same way, and 111 to
// 112 and 113. The key of row 44 contains blanks. Row 95 takes its address from the object that
// Compo::Scratch() returns, so that call runs while the table is being built, and the object must
// live as long as the table.
int CMyConst::s_nConstants = CMyConst::kCount;
