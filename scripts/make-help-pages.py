#!/usr/bin/python3
"""Writes the help pages made from the program's own tables into
data/KVL_Htmls: Vocabulary.htm, the construction language's types, reserved
words, 55 built-in functions (with the signatures the "Hardwired functions"
bar shows), math functions and constants, and Search.htm, an index of the
sections of every help page with a filter as one types.

The names, type codes and values are read from the sources that build the
program's tables (language/BuiltinTable.cpp, language/LanguageTables.cpp);
the Greek descriptions are kept here. The shell tests compare the page with
the tables the program builds, so a table changed without running this
again fails them.

Run it from the repository's top folder. The pages are kept in the
repository, so building never needs it."""
import html
import os
import re
import sys

FOLDER = os.path.join("data", "KVL_Htmls")

# The display names of the type codes (string-table texts 721 + code).
TYPE_NAMES = {0: "int", 1: "double", 2: "point", 3: "shape", 4: "string", 5: "matrix", 6: "void", 14: "list",
              20: "stage", 21: "tool"}
# The letters BuildBuiltinTable gives the type codes.
TYPE_LETTERS = {"I": 0, "D": 1, "P": 2, "S": 3, "T": 4, "M": 5, "V": 6, "L": 14, "G": 20}

TYPES = {
    "int": "Ακέραιος. Η διαίρεση δύο ακεραίων δίνει ρητό, που γίνεται πραγματικός όταν χρειαστεί.",
    "double": "Πραγματικός αριθμός.",
    "point": "Σημείο (ή διάνυσμα) του επιπέδου, π.χ. <code>Pnt( 1.0, 2.0 )</code>· προστίθεται, αφαιρείται και "
             "πολλαπλασιάζεται με αριθμό.",
    "shape": "Αντικείμενο του σχεδίου (σημείο, κύκλος, πολύγωνο, κείμενο...). Μόνο τοπική μεταβλητή ή παράμετρος.",
    "string": "Κείμενο σε εισαγωγικά, π.χ. <code>\"AB\"</code>.",
    "matrix": "Πίνακας πραγματικών αριθμών (SetMatrixType, SetMatrixInit, Elmt, SetElmt).",
    "void": "Καμία τιμή: ο τύπος αποτελέσματος μιας συνάρτησης που δεν επιστρέφει τίποτα.",
    "list": "Λίστα τιμών οποιουδήποτε τύπου (CreateList, BuildList, GetListElm).",
    "stage": "Στάδιο ενός εργαλείου του χρήστη (CreateStage). Μόνο τοπική μεταβλητή.",
    "tool": "Εργαλείο του χρήστη (CreateTool). Μόνο τοπική μεταβλητή.",
}

# The reserved words that are no type, with their form and meaning.
STATEMENTS = {
    "return": ("return έκφραση;", "Τελειώνει τη συνάρτηση με την τιμή της έκφρασης· σε συνάρτηση void σκέτο "
               "<code>return;</code>. Κάθε συνάρτηση έχει τουλάχιστον ένα."),
    "if": ("if ( a &lt; b ) { ... }", "Εκτελεί τις εντολές των αγκίστρων όταν ισχύει η σχέση (&gt;, &lt;, &gt;=, "
           "&lt;=, ==, !=)· χωρίς σχέση, όταν η έκφραση είναι ο ακέραιος 1. Μετά το } δεν χρειάζεται ερωτηματικό."),
    "while": ("while ( a == b ) { ... }", "Επαναλαμβάνει τις εντολές των αγκίστρων όσο ισχύει η σχέση."),
    "else": ("else", "Δεσμευμένη λέξη· δεν αρχίζει εντολή."),
    "plot": ("plot( f, nPoints, a1, b1, ..., an, bn );", "Σχεδιάζει το γράφημα μιας συνάρτησης double f( double ) "
             "ή την καμπύλη μιας point f( double ), με nPoints σημεία σε κάθε διάστημα [a, b]."),
    "calc": ("calc( έκφραση );", "Υπολογίζει την έκφραση και δείχνει την τιμή της στη γραμμή «Αποτελέσματα "
             "μεταγλώττισης»."),
    "CreateTrans": ("CreateTrans( T );  CreateTrans( T, isSing );", "Φτιάχνει μετασχηματισμό του σχεδίου από μια "
                    "συνάρτηση point T( point )· η int isSing( point ) λέει πού δεν ορίζεται."),
    "RelMasters": (None, "Μέσα σε σχήμα: οι προϊστάμενοι από τους οποίους εξαρτάται το αντικείμενο που μόλις "
                   "δημιουργήθηκε."),
    "DependenceParameters": (None, "Μέσα σε σχήμα: οι παράμετροι της εξάρτησης του αντικειμένου."),
    "SetPointList": (None, "Δίνει στο αντικείμενο k σημεία, με τη σειρά."),
    "SetMatrix": (None, "Γεμίζει τον πίνακα γραμμή προς γραμμή· τα στοιχεία είναι όσα γραμμές επί στήλες."),
    "ObjectParameters": (None, "Οι παράμετροι του αντικειμένου που δημιουργήθηκε τελευταίο (μετασχηματισμού, "
                         "καμπύλης προγράμματος, βέλους)."),
    "StageSelects": (None, "Τα είδη αντικειμένων που δέχεται ένα στάδιο επιλογής."),
    "StageDefines": (None, "Οι παράμετροι ενός σταδίου· η πρώτη είναι το είδος κατασκευής του."),
    "CreateTool": (None, "Φτιάχνει εργαλείο του χρήστη από μια συνάρτηση shape F( shape, ..., shape ) και τα "
                   "στάδιά του· εμφανίζεται στα «Εγκατεστημένα εργαλεία»."),
    "BuildList": (None, "Νέα λίστα με αντίγραφα των τιμών."),
    "SetDataEx": (None, "Δίνει στο αντικείμενο τις τιμές για τον επιλογέα (ένα είδος δεδομένων)."),
    "GetListElmObsolete": ("GetListElmObsolete", "Δεσμευμένη λέξη παλαιότερων προγραμμάτων· δεν κάνει τίποτα."),
    "SetListElm": (None, "Το στοιχείο i της λίστας (από 0) γίνεται αντίγραφο της τιμής."),
    "CopyAllData": (None, "Το πρώτο αντικείμενο (ή πίνακας, ή λίστα) παίρνει τα δεδομένα του δεύτερου που διαλέγει "
                    "ο επιλογέας."),
    "AddListElements": (None, "Προσθέτει στο τέλος της λίστας αντίγραφα των τιμών."),
    "GetLastObject": (None, "Μέσα σε έκφραση: το αντικείμενο που δημιουργήθηκε τελευταίο."),
    "SetMatrixInit": (None, "Νέος πίνακας nrows × ncols, γεμάτος γραμμή προς γραμμή."),
}

BUILTINS = {
    "AddGroupMember": "Προσθέτει το δεύτερο αντικείμενο στα μέλη της ομάδας (kGroup)· μέσα σε σχήμα γράφεται και η "
                      "εξάρτησή του από την ομάδα.",
    "Angle": "Η προσανατολισμένη γωνία στην πρώτη κορυφή, από την ημιευθεία προς τη δεύτερη στην ημιευθεία προς την "
             "τρίτη, σε ακτίνια· αρνητική όταν η φορά είναι δεξιόστροφη.",
    "ApplyTrans": "Ο μετασχηματισμός (πρώτο όρισμα) απεικονίζει το δεύτερο αντικείμενο στο τρίτο.",
    "ArcLength": "Η θέση, ως μήκος κατά μήκος του περιγράμματος του αντικειμένου, του σημείου του περιγράμματος που "
                 "είναι πλησιέστερο στο σημείο· 0 όταν δεν βρεθεί.",
    "Characteristic": "1 όταν a ≤ x ≤ b, αλλιώς 0.",
    "Clone": "Αντίγραφο του αντικειμένου, που μπαίνει στο σχέδιο.",
    "Create": "Νέο αντικείμενο του είδους (π.χ. <code>kPoint</code>, <code>kCircle</code>, <code>kScheme</code>) "
              "στην αρχή των αξόνων, με το προεπιλεγμένο στυλ της οικογένειάς του· μπαίνει στο ενεργό σχέδιο.",
    "CreateList": "Νέα λίστα n κενών τιμών.",
    "CreateStage": "Νέο στάδιο εργαλείου: με τύπο 501 στάδιο επιλογής αντικειμένου, αλλιώς στάδιο απλού κλικ.",
    "DepKind": "Μέσα σε σχήμα: το είδος εξάρτησης του αντικειμένου που μόλις δημιουργήθηκε.",
    "Distance": "Η απόσταση των δύο σημείων.",
    "Elmt": "Το στοιχείο της γραμμής i και της στήλης j του πίνακα (από 1).",
    "EndScheme": "Κλείνει το σχήμα υπό κατασκευή και το ξανασχεδιάζει.",
    "GetGroupMember": "Το μέλος i της ομάδας (από 0).",
    "GetGroupMemsCount": "Το πλήθος των μελών της ομάδας.",
    "GetListElm": "Αντίγραφο του στοιχείου i της λίστας (από 0), όποιου τύπου κι αν είναι.",
    "GetListElmsCount": "Το πλήθος των στοιχείων της λίστας.",
    "GetNumber": "Η πρώτη τιμή μιας λίστας αριθμών του σχεδίου (kListObject).",
    "GetNumPnts": "Το πλήθος των σημείων που ορίζουν το αντικείμενο.",
    "GetObjData": "Η λίστα παίρνει τα δεδομένα του αντικειμένου που διαλέγει ο επιλογέας.",
    "GetPnt": "Το ορίζον σημείο i του αντικειμένου (από 0).",
    "GetRelative": "Οι συντεταγμένες (t, s) του τρίτου σημείου p στο πλαίσιο του τμήματος ab: "
                   "p = a + t(b − a) + s·n, όπου n το b − a στραμμένο κατά ορθή γωνία αριστερόστροφα· το αντίστροφο "
                   "της SetRelative.",
    "HideObject": "Με σημαία ≠ 0 και αντικείμενο ελεγκτή απόκρυψης (kHideCtrl), κρύβει τα αντικείμενα του ελεγκτή.",
    "LineIntersect": "Η τομή της ευθείας των δύο πρώτων σημείων με την ευθεία των δύο άλλων.",
    "LockScheme": "Σε σχήμα (kScheme): με σημαία ≠ 0 αναστέλλει τον επανυπολογισμό του, με 0 τον επαναφέρει.",
    "Max": "Ο μεγαλύτερος από τους δύο· για ίσους, ο δεύτερος.",
    "Min": "Ο μικρότερος από τους δύο· για ίσους, ο δεύτερος.",
    "ObjKind": "Το είδος κατασκευής του αντικειμένου, ως συμβολική σταθερά (kPoint, kCircle, ...).",
    "Pnt": "Το σημείο (x, y).",
    "Proj": "Η συντεταγμένη x (i = 0) ή y (i = 1) του σημείου.",
    "Projection": "Το σημείο του περιγράμματος του αντικειμένου που είναι πλησιέστερο στο σημείο.",
    "Recalc": "Υπολογίζει ξανά το αντικείμενο (μέσα σε σχήμα, με το είδος εξάρτησής του) και το ξανασχεδιάζει.",
    "Reflect": "Το συμμετρικό του τρίτου σημείου ως προς την ευθεία των δύο πρώτων.",
    "Rotate": "Το τρίτο σημείο στραμμένο γύρω από το πρώτο κατά t ακτίνια, αριστερόστροφα.",
    "SetColor": "Το χρώμα του περιγράμματος γίνεται (r, g, b), κάθε συνιστώσα 0 έως 255.",
    "SetColorFill": "Το χρώμα του γεμίσματος γίνεται (r, g, b).",
    "SetDefineProgram": "Δένει το αντικείμενο σε πρόγραμμα που το ορίζει: όνομα, κείμενο του προγράμματος (ή όνομα "
                        "αρχείου .txt του φακέλου δεδομένων) και δύο ακέραιοι.",
    "SetDependProgram": "Δένει το αντικείμενο σε πρόγραμμα από το οποίο εξαρτάται, όπως η SetDefineProgram.",
    "SetElmt": "Το στοιχείο (i, j) του πίνακα (από 1) γίνεται d.",
    "SetEnclosing": "Οι δύο γωνίες του πλαισίου του αντικειμένου γίνονται τα δύο σημεία.",
    "SetGap": "Ορίζει το κενό ασυνέχειας των γραφημάτων («Γράφημα_Χάσμα») και επιστρέφει την προηγούμενη τιμή του.",
    "SetMatrixType": "Νέος πίνακας με τόσες γραμμές και στήλες.",
    "SetObjData": "Δίνει στο αντικείμενο τα δεδομένα της λίστας για τον επιλογέα.",
    "SetPnt": "Το ορίζον σημείο i του αντικειμένου γίνεται το σημείο· ένα σημείο μετακινείται εκεί.",
    "SetPolygonDimension": "Το πολύγωνο αποκτά n κορυφές.",
    "SetRelative": "Το σημείο a + c.x(b − a) + c.y·n, όπου n το b − a στραμμένο κατά ορθή γωνία· το αντίστροφο της "
                   "GetRelative.",
    "SetStyle": "Το σχέδιο της γραμμής του αντικειμένου· οι σταθερές του αρχίζουν από kSolid.",
    "SetText": "Το κείμενο ενός κειμένου, περιστραμμένου κειμένου ή τύπου γίνεται το κείμενο· σε λίστα αριθμών, "
               "κείμενο που αρχίζει με &gt;&gt; ορίζει το δεύτερο κείμενό της.",
    "SetThickness": "Το πάχος της γραμμής του αντικειμένου.",
    "SetTransparent": "Η διαφάνεια του αντικειμένου.",
    "ShapeAngle": "Η γωνία στην κορυφή i του σχήματος (από 1).",
    "SideLength": "Το μήκος της πλευράς i, από την κορυφή i στην επόμενη (από 1).",
    "StartScheme": "Αρχίζει το σχήμα που έφτιαξε η Create( kScheme ): τα ορίσματα της συνάρτησης που τρέχει γίνονται "
                   "τα βασικά του μέλη.",
    "Translate": "Μεταφέρει το αντικείμενο κατά το διάνυσμα.",
    "UseFile": "Μια εικόνα (kPictBMP ή kPictEMF) διαβάζει την εικόνα της από το αρχείο του φακέλου "
               "KVL_GeneratedScripts.",
}

MATH = {
    "cos": "συνημίτονο", "exp": "εκθετική e<sup>x</sup>", "sin": "ημίτονο", "log": "φυσικός λογάριθμος",
    "atan": "τόξο εφαπτομένης", "tan": "εφαπτομένη", "acos": "τόξο συνημιτόνου", "asin": "τόξο ημιτόνου",
    "sqrt": "τετραγωνική ρίζα", "abs": "απόλυτη τιμή", "sinh": "υπερβολικό ημίτονο", "cosh": "υπερβολικό συνημίτονο",
    "tanh": "υπερβολική εφαπτομένη", "ceil": "ο μικρότερος ακέραιος ≥ x", "floor": "ο μεγαλύτερος ακέραιος ≤ x",
    "sign": "−1, 0 ή 1, το πρόσημο του x",
}

CONSTANTS = {
    "pi": "ο λόγος της περιφέρειας προς τη διάμετρο", "euler": "η βάση των φυσικών λογαρίθμων",
    "gold": "ο χρυσός λόγος (√5 − 1)/2", "true": "αληθές", "false": "ψευδές",
    "epsilon": "μια πολύ μικρή ποσότητα", "infinity": "ένας πολύ μεγάλος αριθμός",
}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def builtins_from_source():
    source = read(os.path.join("language", "BuiltinTable.cpp"))
    entries = []
    for name, letters in re.findall(r'RegisterBuiltin\("(\w+)", \{([A-Z, ]+)\}\);', source):
        codes = [TYPE_LETTERS[c.strip()] for c in letters.split(",")]
        entries.append((name, codes))
    help_lines = re.findall(r'^    "([^"]+)",$', source[source.index("kHelpLines"):source.index("};")], re.M)
    return entries, [line for line in help_lines if "****" not in line]


def language_tables_from_source():
    source = read(os.path.join("language", "LanguageTables.cpp"))
    block = source[source.index("kKeywords[kwCount]"):]
    block = block[:block.index("};")]
    keywords = re.findall(r'"(\w+)"', block)
    math = re.findall(r'\{"(\w+)", \[\]\(double x\)', source)
    constants = re.findall(r'ConstantTable\.Add\(CVar<CVnt>\("(\w+)", CVnt\(([^)]*)\)\)\);', source)
    return keywords, math, constants


def signature(name, codes):
    # As FormatBuiltinSignature writes it.
    return "%s   %s( %s )" % (TYPE_NAMES[codes[-1]], name, ", ".join(TYPE_NAMES[c] for c in codes[:-1]))


def page(title, body):
    return ('<!DOCTYPE html>\n<html lang="el">\n<head>\n<meta charset="utf-8">\n<title>%s</title>\n'
            '<link rel="stylesheet" href="help.css">\n</head>\n<body>\n%s</body>\n</html>\n') % (title, body)


def vocabulary(entries, help_lines, keywords, math, constants):
    missing = [n for n, _ in entries if n not in BUILTINS] + [w for w in keywords
                                                             if w not in TYPES and w not in STATEMENTS]
    missing += [m for m in math if m not in MATH] + [c for c, _ in constants if c not in CONSTANTS]
    if missing:
        sys.exit("no description for: " + ", ".join(missing))
    forms = {}
    for line in help_lines:
        word = re.search(r"(\w+)\(", line).group(1)
        forms[word] = line
    out = ['<h1 id="top">Λεξιλόγιο της γλώσσας κατασκευών</h1>\n',
           '<p class="nav"><a href="Korvaline.htm">Περιεχόμενα βοήθειας</a> · <a href="Search.htm">Αναζήτηση</a> · '
           '<a href="#syntax">Σύνταξη</a> · <a href="#types">Τύποι</a> · <a href="#statements">Εντολές</a> · '
           '<a href="#builtins">Ενσωματωμένες συναρτήσεις</a> · <a href="#math">Μαθηματικές συναρτήσεις</a> · '
           '<a href="#constants">Σταθερές</a></p>\n']
    out.append('''<h2 id="syntax">Σύνταξη</h2>
<p>Ένα πρόγραμμα είναι ορισμοί συναρτήσεων και δηλώσεις καθολικών μεταβλητών, με τη σειρά που χρειάζονται: ένα όνομα
είναι γνωστό μόνο μετά τη δήλωση ή τον ορισμό του.</p>
<ul>
<li>Συνάρτηση: <code>double f( double x ) { return x*x; }</code>· χωρίς παραμέτρους <code>int g( ) { ... }</code>.</li>
<li>Καθολική μεταβλητή, πάντα με αρχική τιμή: <code>double a = 3.3, b = 2.2;</code>· η αρχική τιμή μπορεί να καλεί
συνάρτηση, και έτσι εκτελείται ένα πρόγραμμα: <code>int made = Make( );</code></li>
<li>Τοπικές μεταβλητές, στην αρχή του σώματος και χωρίς αρχική τιμή: <code>shape p, q;</code></li>
<li>Κάθε δήλωση και κάθε ανάθεση τελειώνει με ερωτηματικό: <code>p = Create( kPoint );</code></li>
<li>Σχόλια: <code>// ως το τέλος της γραμμής</code> και <code>/* ... */</code>.</li>
<li><code>#&lt;Άλλο.txt&gt;</code> στην αρχή μιας γραμμής περιλαμβάνει ένα άλλο αρχείο προγράμματος.</li>
<li>Τα είδη κατασκευής γράφονται με το όνομά τους, όπως στα αρχεία σχεδίων: <code>kPoint</code>, <code>kSegment</code>,
<code>kCircle</code>, <code>kScheme</code>...</li>
</ul>
''')
    out.append('<h2 id="types">Τύποι</h2>\n<table>\n')
    for word in keywords:
        if word in TYPES:
            out.append('<tr class="word" id="word-%s"><td class="sig">%s</td><td>%s</td></tr>\n' % (
                word, word, TYPES[word]))
    out.append('</table>\n<h2 id="statements">Εντολές</h2>\n<table>\n')
    for word in keywords:
        if word in STATEMENTS:
            form, meaning = STATEMENTS[word]
            form = form if form is not None else html.escape(forms[word])
            out.append('<tr class="word" id="word-%s"><td class="sig">%s</td><td>%s</td></tr>\n' % (word, form, meaning))
    out.append('</table>\n<h2 id="builtins">Ενσωματωμένες συναρτήσεις (%d)</h2>\n' % len(entries))
    out.append('<p>Όπως τις δείχνει η γραμμή «Ενσωματωμένες συναρτήσεις»: τύπος αποτελέσματος, όνομα, τύποι '
               'ορισμάτων.</p>\n<table>\n')
    for name, codes in entries:
        out.append('<tr class="builtin" id="builtin-%s"><td class="sig">%s</td><td>%s</td></tr>\n' % (
            name, signature(name, codes), BUILTINS[name]))
    out.append('</table>\n<h2 id="math">Μαθηματικές συναρτήσεις</h2>\n<table>\n')
    for name in math:
        out.append('<tr class="math" id="math-%s"><td class="sig">double  %s( double )</td><td>%s</td></tr>\n' % (
            name, name, MATH[name]))
    out.append('</table>\n<h2 id="constants">Σταθερές</h2>\n<table>\n')
    for name, value in constants:
        out.append('<tr class="constant" id="const-%s"><td class="sig">%s</td><td>%s</td><td>%s</td></tr>\n' % (
            name, name, value, CONSTANTS[name]))
    out.append('</table>\n<p class="nav"><a href="#top">Αρχή</a></p>\n')
    return page("Λεξιλόγιο της γλώσσας κατασκευών", "".join(out))


def sections(file_name):
    text = read(os.path.join(FOLDER, file_name))
    found = []
    for ident, title in re.findall(r'<h2 id="([\w-]+)">(.*?)</h2>', text):
        found.append((file_name + "#" + ident, re.sub("<[^>]+>", "", title)))
    for ident in re.findall(r'<tr class="(?:builtin|word|math|constant)" id="([\w-]+)"', text):
        found.append((file_name + "#" + ident, ident.split("-", 1)[1]))
    return found


def search(entries):
    items = "".join('<li><a href="%s">%s</a></li>\n' % (href, title) for href, title in entries)
    body = '''<h1 id="top">Αναζήτηση στη βοήθεια</h1>
<p class="nav"><a href="Korvaline.htm">Περιεχόμενα βοήθειας</a> · <a href="Vocabulary.htm">Λεξιλόγιο</a></p>
<p><label for="word">Λέξη: </label><input id="word" type="search" autofocus>
<span id="count"></span></p>
<ul id="found">
%s</ul>
<script>
var input = document.getElementById("word");
function filter() {
  var word = input.value.toLowerCase(), shown = 0;
  var items = document.querySelectorAll("#found li");
  for (var i = 0; i < items.length; ++i) {
    var hit = items[i].textContent.toLowerCase().indexOf(word) >= 0;
    items[i].className = hit ? "" : "hidden";
    shown += hit ? 1 : 0;
  }
  document.getElementById("count").textContent = shown + " από " + items.length;
}
input.addEventListener("input", filter);
filter();
</script>
''' % items
    return page("Αναζήτηση στη βοήθεια", body)


def main():
    entries, help_lines = builtins_from_source()
    keywords, math, constants = language_tables_from_source()
    with open(os.path.join(FOLDER, "Vocabulary.htm"), "w", encoding="utf-8") as out:
        out.write(vocabulary(entries, help_lines, keywords, math, constants))
    index = sections("Korvaline.htm") + sections("Vocabulary.htm")
    with open(os.path.join(FOLDER, "Search.htm"), "w", encoding="utf-8") as out:
        out.write(search(index))


if __name__ == "__main__":
    main()
