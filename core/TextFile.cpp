#include "core/TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/FilePaths.h"

bool CTextFile::Open(const CString& path, bool create)
{
    Close();
    const std::string p = ToFileSystemPath(path).string();
    std::FILE* fp = std::fopen(p.c_str(), "r+b");
    if (fp == nullptr && create)
        fp = std::fopen(p.c_str(), "w+b");
    if (fp == nullptr)
        return false;
    struct stat st {};
    if (fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(fp);
        return false;
    }
    m_fp = fp;
    m_path = path;
    return true;
}

void CTextFile::Close()
{
    if (m_fp != nullptr)
        std::fclose(m_fp);
    m_fp = nullptr;
}

bool CTextFile::ReadString(CString& line)
{
    if (m_fp == nullptr)
        return false;
    std::string bytes;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(m_fp)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        bytes += static_cast<char>(c);
    }
    if (!any)
        return false;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = CString::FromBytes(bytes);
    return true;
}

bool CTextFile::WriteString(const CString& text)
{
    if (m_fp == nullptr)
        return false;
    // A switch from reading to writing needs a positioning call between.
    std::fseek(m_fp, 0, SEEK_CUR);
    const std::string& bytes = text.Bytes();
    return std::fwrite(bytes.data(), 1, bytes.size(), m_fp) == bytes.size();
}

bool CTextFile::Flush()
{
    return m_fp != nullptr && std::fflush(m_fp) == 0 && std::ferror(m_fp) == 0;
}

void CTextFile::SeekToBegin()
{
    if (m_fp != nullptr)
        std::fseek(m_fp, 0, SEEK_SET);
}

void CTextFile::SeekToEnd()
{
    if (m_fp != nullptr)
        std::fseek(m_fp, 0, SEEK_END);
}

bool CTextFile::Truncate()
{
    if (m_fp == nullptr)
        return false;
    std::fflush(m_fp);
    const bool ok = ftruncate(fileno(m_fp), 0) == 0;
    std::fseek(m_fp, 0, SEEK_SET);
    return ok;
}
