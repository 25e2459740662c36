#pragma once
// The k-element subsets of {0, ..., n - 1}, cached in a text file per k in
// colexicographic order (by the largest element, then the next largest, ...),
// so that the subsets of a smaller ground set are a prefix of those of a
// larger one.
//
// File form: the header " %d  %d \n" with the n for which the file is
// complete and k, then one line per subset, each element as " %d ", ending
// with "\n".
#include <string>

#include "core/Matrix.h"
#include "platform/Archive.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"

class CKfromN : private CNonCopyable {
public:
    // current, when given, is borrowed: it belongs to the caller.
    CKfromN(int k, int n, int* current = nullptr);
    ~CKfromN();

    // A new owned block of k ints copied from src becomes the current subset;
    // when it cannot be made, the out-of-memory message 137 and no current
    // subset.
    void SetCurrent(const int* src);
    // out = the subset after the current one; false after the last one (or
    // without a current subset).
    bool Next(int* out) const;
    // Appends " %d " for each element of the current subset, then "\n", to text.
    void AppendCurrentText();
    // Appends to the end of file the lines of every subset from
    // {0, ..., k - 2, last} up to {n - k, ..., n - 1}.
    void Enumerate(CFile& file, int last);
    // From the file's position, the subset lines before the first one whose
    // last element is n or more become rows of table (k columns). buffer
    // holds k ints and is never written past. False, with the rows read so
    // far, at a line that is not the subset expected there.
    bool ReadRows(CFile& file, TMatrix<int>& table, int* buffer);
    // Fills table with every k-subset of {0, ..., n - 1} from the file
    // fileName in folder, extending the file first when it was made for a
    // smaller n; a damaged file is rebuilt. The file is never written in
    // place: a new one replaces it by a rename. False when the file does not
    // open (after a message naming it), when its k differs (message 894) or
    // when its replacement cannot be written (after a message naming it; the
    // old file stays as it was).
    bool LoadSubsets(const CString& folder, const CString& fileName, TMatrix<int>& table);
    // A beep and message 894 with fileK and k.
    void ReportOrderMismatch(int fileK);

    int k;
    int n;
    int* current;
    bool borrowed;
    CString text;

private:
    void WriteText(CFile& file);
    // Writes every subset for n beside path, then renames it to target (the
    // file-system form of path).
    bool WriteWholeFile(const CString& path, const std::string& target);
};

// Sorts ascending by case-insensitive comparison, in place; equal strings
// keep their order.
void SortStringArrayNoCase(CStringArray& array);
