#include "shell/Redirector.h"

#include <QProcess>
#include <QStringDecoder>

namespace {

// The text that follows the child's last output when it ends by itself.
constexpr char kRedirectorChildEnded[] = "\n<TEST INFO>: Child process ended\n";

} // namespace

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() { Close(); }

bool CRedirector::IsRunning() const { return m_process != nullptr && m_process->state() != QProcess::NotRunning; }

bool CRedirector::Open(const CString& program, const QStringList& arguments)
{
    Close();
    m_process = std::make_unique<QProcess>();
    // The child's bytes are its own locale's text; partial characters wait
    // for the rest of their bytes.
    m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf8);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(), [this] { ReadOutput(); });
    QObject::connect(m_process.get(), &QProcess::finished, m_process.get(), [this](int, QProcess::ExitStatus) {
        ReadOutput();
        if (m_writeStdOut)
            m_writeStdOut(QString::fromLatin1(kRedirectorChildEnded));
    });
    m_process->setProgram(program.ToQString());
    m_process->setArguments(arguments);
    m_process->start(QIODevice::ReadWrite);
    if (!m_process->waitForStarted()) {
        const int code = static_cast<int>(m_process->error());
        const QString reason = m_process->errorString();
        m_process->disconnect();
        m_process.reset();
        if (m_writeStdError)
            m_writeStdError(QString("Redirect console error: %1 (%2)\n").arg(code, 0, 16).arg(reason));
        return false;
    }
    return true;
}

void CRedirector::ReadOutput()
{
    // Pieces of at most kPieceBytes, in order: a program that prints a lot
    // at once reaches the console a bounded piece at a time. Whoever takes a
    // piece may close this console.
    while (m_process != nullptr && m_process->bytesAvailable() > 0) {
        const QByteArray bytes = m_process->read(kPieceBytes);
        if (bytes.isEmpty())
            return;
        const QString text = m_decoder->decode(bytes);
        if (!text.isEmpty() && m_writeStdOut)
            m_writeStdOut(text);
    }
}

bool CRedirector::Write(const CString& text)
{
    if (!IsRunning())
        return false;
    const QByteArray bytes = text.ToQString().toUtf8();
    return m_process->write(bytes) == bytes.size();
}

void CRedirector::Close()
{
    if (m_process == nullptr)
        return;
    // Whoever closes wants no more words from this child.
    m_process->disconnect();
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(kCloseWaitMs)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
    m_decoder.reset();
}
