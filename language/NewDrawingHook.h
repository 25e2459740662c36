#pragma once
// Opening a new drawing before a program that draws is compiled. Drawings
// belong to the application, which binds the opener at start-up.
enum class NewDrawingResult {
    AlreadyOpen,  // a drawing was open; nothing was done
    Opened,       // a new drawing was opened
    NotAvailable, // no opener is bound
};

using NewDrawingOpener = NewDrawingResult (*)();

// Installs opener (null unbinds it).
void SetNewDrawingOpener(NewDrawingOpener opener);
// Opens a new drawing when none is open, through the bound opener.
NewDrawingResult OpenDrawingIfNoneOpen();
