/*
 * Gives bounds-checked reading of fields at given offsets in a record, and appending of fields to
 * a byte vector. The reader's typed reads pass through Has before they touch memory and note a
 * failure in one flag, so a caller can read several fields and ask Failed once at the end. Values
 * are copied in the machine's own byte order, which matches the records on a little-endian
 * machine.
 */
#pragma once
// Reading and writing the little-endian fields of metafile records. A read
// outside the record answers 0 and marks the reader as failed, so a lying
// count can never reach past the bytes.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/Types.h"

class EmfFieldReader {
public:
    explicit EmfFieldReader(std::span<const BYTE> record) : m_record(record) {}

    bool Has(std::uint64_t offset, std::uint64_t count) const
    {
        // The offset is tested first so that the subtraction cannot wrap. With 8 bytes, offset 6
        // and count 4 fail because only 2 remain.
        return offset <= m_record.size() && count <= m_record.size() - offset;
    }
    DWORD U32(std::uint64_t offset) const
    {
        if (!Has(offset, 4)) {
            m_failed = true;
            return 0;
        }
        DWORD v;
        // Copied instead of read through a pointer, as the offset need not be aligned.
        std::memcpy(&v, m_record.data() + offset, 4);
        return v;
    }
    std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::int16_t I16(std::uint64_t offset) const
    {
        if (!Has(offset, 2)) {
            m_failed = true;
            return 0;
        }
        std::int16_t v;
        std::memcpy(&v, m_record.data() + offset, 2);
        return v;
    }
    // The sign is only borrowed: 0xFFFF comes back from I16 as -1 and the cast makes it 65535
    // again.
    WORD U16(std::uint64_t offset) const { return static_cast<WORD>(I16(offset)); }
    float F32(std::uint64_t offset) const
    {
        const DWORD bits = U32(offset);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::span<const BYTE> Bytes(std::uint64_t offset, std::uint64_t count) const
    {
        if (!Has(offset, count)) {
            m_failed = true;
            return {};
        }
        return m_record.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
    }
    std::uint64_t Size() const { return m_record.size(); }
    bool Failed() const { return m_failed; }

private:
    std::span<const BYTE> m_record;
    // Mutable because the reads are const. Nothing resets it, so one bad read marks the reader for
    // good.
    mutable bool m_failed = false;
};

// Holds a reference to the caller's vector, which must outlive the writer.
class EmfFieldWriter {
public:
    explicit EmfFieldWriter(std::vector<BYTE>& out) : m_out(out) {}
    void U32(DWORD v) { Append(&v, 4); }
    void I32(std::int32_t v) { Append(&v, 4); }
    void I16(std::int16_t v) { Append(&v, 2); }
    void U16(WORD v) { Append(&v, 2); }
    void F32(float v) { Append(&v, 4); }
    void Raw(const void* p, std::size_t n) { Append(p, n); }
    // Counts from the start of the vector, not of the record: 10 bytes become 12, and a length
    // already divisible by 4 stays.
    void PadTo4()
    {
        while (m_out.size() % 4 != 0)
            m_out.push_back(0);
    }

private:
    void Append(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_out.insert(m_out.end(), b, b + n);
    }
    std::vector<BYTE>& m_out;
};
