#pragma once
// The console's child program: started by its path with an argument list
// (never through a shell), its standard output and error merged and handed
// on as they arrive, in order, on the interface thread. Closing gives the
// child the end of its input, waits for it a while and then ends it.
#include <functional>
#include <memory>

#include <QStringList>

#include "platform/CString.h"
#include "platform/NonCopyable.h"

class QProcess;
class QStringDecoder;

class CRedirector : private CNonCopyable {
public:
    // How long Close waits for the child after the end of its input: with
    // the ending that may follow, closing stays within five seconds.
    static constexpr int kCloseWaitMs = 4500;
    // The child's output is handed on in pieces of at most this many bytes.
    static constexpr int kPieceBytes = 255;

    CRedirector();
    ~CRedirector();

    // The child's output as it arrives, and the messages of this console.
    std::function<void(const QString&)> m_writeStdOut;
    std::function<void(const QString&)> m_writeStdError;

    // Closes a running child first. False, reported through m_writeStdError,
    // when the program cannot be started.
    bool Open(const CString& program, const QStringList& arguments = {});
    // Writes the bytes of text to the child as they are (no format); false
    // without a running child.
    bool Write(const CString& text);
    // End of input, up to kCloseWaitMs for the child to end, then it is
    // ended. Nothing is reported any more.
    void Close();
    bool IsRunning() const;

private:
    void ReadOutput();
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QStringDecoder> m_decoder;
};
