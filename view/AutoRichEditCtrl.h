#pragma once
// The rich-edit control: a text edit that loads a text or RTF file into
// itself, saves its contents as text or RTF and sets the font of the
// selection or of the whole text. The file kind follows the last three
// characters of the path without regard to case: "rtf" is RTF, anything
// else is read as text; a save needs "rtf" or "txt".
#include <QTextEdit>

#include "core/RichText.h"
#include "platform/CString.h"

class CFile;

class CAutoRichEditCtrl : public QTextEdit {
public:
    explicit CAutoRichEditCtrl(QWidget* parent = nullptr);

    // Empty, with a black, not bold insertion format.
    void ResetTextFormat();
    // Replaces the selection by the file's contents (RTF or text), marks the
    // control modified and puts the caret at the start. Bytes that are not
    // text (a zero byte) or not readable RTF are refused with message 1028
    // naming the file: false, and the text is unchanged.
    bool StreamInFile(CFile& file, bool rtf);
    // Message 1021 and false when the file cannot be opened.
    bool LoadFile(const CString& path);
    // The open dialog (filter 22) in initialFolder; on OK the control is
    // reset, the file loaded and name := its file name. False on cancel.
    bool OpenWithDialog(CString& name, const CString& initialFolder);
    // The save dialog (filter 23, default extension "rtf", default name path
    // or "άτιτλο"); on OK path and fileName follow the choice and the text is
    // saved by the path's ending: message 24 and nothing written for an
    // ending other than "rtf" and "txt".
    void SaveAs(CString& path, CString& fileName, const CString& initialFolder);
    // The whole text into a new file beside path, which then takes path's
    // place: a failed save leaves the old file. Message 30 and false when
    // it cannot be written.
    bool SaveFile(const CString& path, bool rtf);
    void SetSelectionFontSize(int points);
    // The whole text in face (at most 31 characters) and size; the caret at
    // the end.
    void SetAllFont(const CString& face, int points);

    // The text as the program language reads it: Windows-1253 with "\r\n" at
    // every line break.
    CString GetProgramText() const;
    void SetProgramText(const CString& text);
    CRichText GetRichText() const;
    // Replaces the selection by text.
    void InsertRichText(const CRichText& text);

    CString m_path;
};

// Formats into a buffer of 32 characters, cut to fit; the length written.
int FormatToBuffer32(char* buf, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
