#pragma once
// A drawing made the program's way (new document, its axes first) in a
// folder of its own, and ways to save it, read it back and compare the
// saved bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Cmplx.h"
#include "platform/CString.h"
#include "support/DrawingTest.h"

class CMyObj;
class CScheme;

namespace kvltest {

class DocumentTest : public DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new drawing (OnNewDocument) in place of the old one, active.
    void NewDrawing();
    // A point of the factory at z, in the drawing.
    CMyObj* AddPoint(const Ccmplx& z);
    // A scheme over master, with obj built on master, both in the drawing.
    CScheme* AddSchemeOver(CMyObj* master, CMyObj* obj, int depKind);

    std::string PathOf(const std::string& name) const;
    static std::vector<BYTE> ReadBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes);
    // The drawing's saved form (through the document's own save).
    std::vector<BYTE> SavedBytes(const std::string& name = "saved.kvl");
    // A header of the given texts and reserved count (count words of each
    // sort), followed by the object and scheme lists of the drawing saved.
    std::vector<BYTE> WithHeader(const CString& a, const CString& b, const CString& c, int count);

    std::filesystem::path m_folder;
};

} // namespace kvltest
