#pragma once
// Run-time errors of the construction language: a (kind, cause) pair of
// string-table ids, thrown by value by the statement or built-in that cannot
// do its work and reported at the run entry that catches it.
#include "platform/CString.h"

class CExecutor;

// String ids of the kinds and causes.
namespace execerr {
inline constexpr int kUnplottable = 451;          // "Μη απεικονίσιμη συνάρτηση"
inline constexpr int kBadSignature = 452;         // "Λάθος υπογραφή συνάρτησης"
inline constexpr int kNoMemoryForObject = 453;
inline constexpr int kTooLargeRequest = 454;
inline constexpr int kBadParameterOrder = 455;    // "Λάθος σειρά παραμέτρων"
inline constexpr int kUnknownError = 456;         // "Αγνωστο λάθος"
inline constexpr int kInvalidObject = 457;        // "Μη έγκυρο αντικείμενο"
inline constexpr int kObjectDeleted = 458;
inline constexpr int kBadMatrix = 459;
inline constexpr int kBadMatrixSize = 460;
inline constexpr int kTooLargeMemoryRequest = 461;
inline constexpr int kBadIndexValues = 462;       // "Λάθος δείκτες-τιμές"
inline constexpr int kMastersDeleted = 464;
inline constexpr int kCannotOpenPicture = 466;
inline constexpr int kFolderOrFileRemoved = 467;
inline constexpr int kStagesMismatch = 469;
inline constexpr int kFileNotFound = 475;
inline constexpr int kListNotSet = 476;
inline constexpr int kIntegerDivisionByZero = 477; // kind
inline constexpr int kZeroDivisor = 478;           // cause
inline constexpr int kCallsTooDeep = 479;          // kind
inline constexpr int kCallDepthLimit = 480;        // cause
inline constexpr int kStepBudgetSpent = 481;       // kind
inline constexpr int kEndlessLoop = 482;           // cause
inline constexpr int kOutOfMemory = 485;           // kind, with the cause kTooLargeRequest
inline constexpr int kStringTooLong = 486;         // kind
inline constexpr int kListTooLong = 487;           // kind
inline constexpr int kSizeLimit = 488;             // cause
inline constexpr int kNegativeCount = 489;         // cause, with the kind kListNotSet
inline constexpr int kStoppedByUser = 490;         // kind
inline constexpr int kEscapePressed = 491;         // cause
// A built-in or keyword statement whose routine is not there yet: the kind
// is the not-available text, the cause its name.
inline constexpr int kNotAvailable = -1;
} // namespace execerr

class CExecuteError {
public:
    CExecuteError(CExecutor* executor, int kind, int cause) : m_executor(executor), m_kind(kind), m_cause(cause) {}
    // An error whose cause is a name rather than a string-table text.
    CExecuteError(CExecutor* executor, int kind, const CString& subject)
        : m_executor(executor), m_kind(kind), m_cause(0), m_subject(subject)
    {
    }
    CExecuteError(const CExecuteError&) = default;
    CExecuteError& operator=(const CExecuteError&) = default;
    virtual ~CExecuteError() = default;

    // LastErrorText := format 465 with the kind's and the cause's texts; the
    // text is shown with the stop icon; the executor stops and keeps the kind.
    virtual void Report();

    // The texts of the kind and the cause.
    CString KindText() const;
    CString CauseText() const;

    CExecutor* m_executor;
    int m_kind;
    int m_cause;
    CString m_text;
    CString m_subject;
};

// Reports an allocation that failed during a run or a compile as the
// run-time error (kOutOfMemory, kTooLargeRequest) of executor (may be null).
void ReportOutOfMemory(CExecutor* executor);
