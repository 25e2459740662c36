#include "platform/FileBytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

std::string FileSystemPath(const CString& path)
{
    std::string utf8 = path.ToUtf8();
    for (char& c : utf8) {
        if (c == '\\')
            c = '/';
    }
    return utf8;
}

bool ReadFileBytes(const CString& path, std::uint64_t maxBytes, std::vector<BYTE>& out, std::string& error)
{
    out.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        error = "cannot open '" + path.ToUtf8() + "'";
        return false;
    }
    const std::uint64_t length = file.GetLength();
    if (length > maxBytes) {
        error = std::string("'").append(path.ToUtf8()).append("' is too large");
        return false;
    }
    out.resize(static_cast<size_t>(length));
    if (length > 0 && file.Read(out.data(), static_cast<UINT>(length)) != length) {
        out.clear();
        error = "cannot read '" + path.ToUtf8() + "'";
        return false;
    }
    return true;
}

CReplacingFile::~CReplacingFile()
{
    Discard();
}

bool CReplacingFile::Open(const CString& path, std::string& error)
{
    Discard();
    m_target = FileSystemPath(path);
    // The temporary file sits in the target's folder, so the rename stays on one file system.
    m_temporary = m_target + ".part" + std::to_string(static_cast<long>(getpid()));
    if (!m_file.Open(CString::FromUtf8(m_temporary), CFile::modeCreate | CFile::modeWrite)) {
        error = "cannot create '" + m_target + "': " + std::strerror(errno);
        m_temporary.clear();
        return false;
    }
    return true;
}

bool CReplacingFile::Commit(std::string& error)
{
    if (m_temporary.empty()) {
        error = "no file is open";
        return false;
    }
    try {
        m_file.Close();
    } catch (const CArchiveException& e) {
        error = e.what();
        Discard();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(m_temporary, m_target, ec);
    if (ec) {
        error = "cannot write '" + m_target + "': " + ec.message();
        Discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void CReplacingFile::Discard()
{
    if (m_temporary.empty())
        return;
    try {
        m_file.Close();
    } catch (const CArchiveException&) {
        // The temporary file goes anyway.
    }
    std::remove(m_temporary.c_str());
    m_temporary.clear();
}

bool WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes, std::string& error)
{
    CReplacingFile out;
    if (!out.Open(path, error))
        return false;
    try {
        out.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CArchiveException& e) {
        error = e.what();
        return false;
    }
    return out.Commit(error);
}
