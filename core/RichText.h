#pragma once
// Rich text as program files keep it: runs of Windows-1253 text, each with
// one character format. A paragraph ends in "\r\n" inside a run. The RTF
// reader and writer (core/RtfReader.h, core/RtfWriter.h) and the editor
// work on this form.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

struct CRichCharFormat {
    CString m_face;   // empty: the default face of whoever shows it
    int m_twips = 0;  // character height, points x 20; 0: the default
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strike = false;
    bool m_autoColour = true; // the text colour of whoever shows it
    COLORREF m_colour = 0;

    bool operator==(const CRichCharFormat& other) const = default;
};

struct CRichRun {
    CString m_text;
    CRichCharFormat m_format;
};

struct CRichText {
    std::vector<CRichRun> m_runs;

    // Joins the last run when the format is the same; empty text adds nothing.
    void Append(const CString& text, const CRichCharFormat& format);
    CString PlainText() const;
    bool IsEmpty() const { return m_runs.empty(); }
};
