#pragma once
// The two kinds of documents the program opens, each described by a
// string-table text of seven fields separated by "\n": the window title,
// the document name, the name for new files, the filter name, the file
// ending, the file type id and the file type name. A template makes its
// documents new or from a file and shows each in a tab of the main window.
#include "core/FilePaths.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/Types.h"

class CDocument;
class CKorvalineDoc;
class CMainFrame;

class CDocTemplate : private CNonCopyable {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    explicit CDocTemplate(UINT id);
    virtual ~CDocTemplate() = default;

    // The field, empty when the text has none.
    CString GetDocString(DocStringIndex index) const;
    // A new untitled document when path is null, else the file; null
    // (reported) when it cannot be made or read.
    virtual CDocument* OpenDocumentFile(const CString* path) = 0;

private:
    CString m_text;
};

class CDrawingTemplate : public CDocTemplate {
public:
    // The string-table text 129.
    explicit CDrawingTemplate(CMainFrame* frame);
    CDocument* OpenDocumentFile(const CString* path) override;
    // The first drawing of the template still open, or null.
    CKorvalineDoc* GetFirstDocument() const;

private:
    CMainFrame* m_frame;
    int m_untitledCount = 0;
};

class CProgramTemplate : public CDocTemplate {
public:
    // The string-table text 130.
    explicit CProgramTemplate(CMainFrame* frame);
    // A new "Πρόγραμμα1", "Πρόγραμμα2", ... or the file, read as RTF or text by
    // ScriptRtfMode.
    CDocument* OpenDocumentFile(const CString* path) override;

private:
    CMainFrame* m_frame;
    int m_untitledCount = 0;
};
