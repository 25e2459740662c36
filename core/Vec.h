#pragma once
// The system's growable arrays: CVec<T> holds elements by value, CPtrVec<T>
// holds object pointers without owning them, CPtrVecList<T> adds loading and
// saving of a list of records.
//
// Growth is by whole steps: the capacity becomes (needed / step + 1) * step,
// or twice the old capacity when that is more, so that an array filled one
// element at a time is copied only a logarithmic number of times. When a new
// block cannot be made the out-of-memory message (138) is shown and the array
// keeps its old block, capacity and count.
#include <climits>
#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

#include "core/Cmplx.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

// The least number of stored bytes one element takes; a count read from an
// archive is checked against it before anything is allocated. Element types
// with a larger fixed record may specialise it.
template <class T>
struct CVecStoredSize {
    static constexpr std::uint64_t value = 1;
};
template <>
struct CVecStoredSize<int> {
    static constexpr std::uint64_t value = 4;
};
template <>
struct CVecStoredSize<double> {
    static constexpr std::uint64_t value = 8;
};

// Element types that the archive reads and writes directly.
template <class T>
concept CVecArchivable = requires(CArchive& ar, T& v, const T& c) {
    ar << c;
    ar >> v;
};

template <class T>
class CVec {
public:
    CVec() = default;
    CVec(const T* source, int n, int step = 20) : m_step(step < 1 ? 1 : step) { Append(source, n); }
    CVec(const CVec& other) : m_step(other.m_step) { Append(other.m_data, other.m_count); }
    ~CVec() { delete[] m_data; }

    CVec& operator=(const CVec& other)
    {
        if (this == &other)
            return *this;
        delete[] m_data;
        m_data = nullptr;
        m_step = other.m_step;
        m_capacity = 0;
        m_count = 0;
        Append(other.m_data, other.m_count);
        return *this;
    }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetStep() const { return m_step; }
    bool IsEmpty() const { return m_count == 0; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    // Slot access without growth; the caller keeps within the block.
    T& operator[](int i) { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }

    // Slot i, growing the block first when i is beyond the capacity; the
    // count never changes. Throws std::bad_alloc (after the message) when the
    // block cannot grow, since there is no slot to give.
    T& ElementAt(int i)
    {
        if (i >= m_capacity && !Grow(static_cast<std::int64_t>(i) + 1))
            throw std::bad_alloc();
        return m_data[i];
    }

    // Index of the new element; -1 when the block could not grow.
    int Add(const T& value)
    {
        if (m_count >= m_capacity) {
            T copy(value); // value may live in the block about to be released
            if (!Grow(static_cast<std::int64_t>(m_count) + 1))
                return -1;
            m_data[m_count] = std::move(copy);
        } else {
            m_data[m_count] = value;
        }
        return m_count++;
    }

    // Appends n elements copied from source; a null source only makes room.
    // False when the block could not grow (nothing appended).
    bool Append(const T* source, int n)
    {
        if (n < 1)
            return true;
        const std::int64_t needed = static_cast<std::int64_t>(m_count) + n;
        if (needed > m_capacity && source != nullptr && LiesInBlock(source)) {
            const CVec copy(source, n, m_step);
            return Append(copy.m_data, n);
        }
        if (needed > m_capacity && !Grow(needed))
            return false;
        if (source != nullptr) {
            for (int i = 0; i < n; ++i)
                m_data[m_count + i] = source[i];
            m_count = static_cast<int>(needed);
        }
        return true;
    }

    void RemoveAll()
    {
        if (m_data == nullptr)
            Append(nullptr, 1);
        m_count = 0;
    }

    // Index of the first element equal to value, -1 when none.
    int IndexOf(const T& value) const
        requires std::equality_comparable<T>
    {
        for (int i = 0; i < m_count; ++i)
            if (m_data[i] == value)
                return i;
        return -1;
    }

    // Index of the first element equal to value; appended when none.
    int AddUnique(const T& value)
        requires std::equality_comparable<T>
    {
        const int found = IndexOf(value);
        return found >= 0 ? found : Add(value);
    }

    void AppendAll(const CVec& other) { Append(other.m_data, other.m_count); }

    // The first element equal to oldValue becomes newValue.
    bool ReplaceFirst(const T& oldValue, const T& newValue)
        requires std::equality_comparable<T>
    {
        const int found = IndexOf(oldValue);
        if (found < 0)
            return false;
        m_data[found] = newValue;
        return true;
    }

    // An int32 count, then each element in its archive form.
    void Store(CArchive& ar) const
        requires CVecArchivable<T>
    {
        ar << m_count;
        for (int i = 0; i < m_count; ++i)
            ar << m_data[i];
    }

    // Reads an int32 count and that many elements, appending each. The count
    // is checked against the bytes the archive still holds.
    void Load(CArchive& ar)
        requires CVecArchivable<T>
    {
        int n = 0;
        ar >> n;
        if (n < 1)
            return;
        ar.RequireRemaining(static_cast<std::uint64_t>(n), CVecStoredSize<T>::value, "array count");
        for (int i = 0; i < n; ++i) {
            T value{};
            ar >> value;
            if (Add(value) < 0)
                throw std::bad_alloc();
        }
    }

protected:
    // The fields, in their order: capacity, step, block, count.
    int m_capacity = 0;
    int m_step = 20;
    T* m_data = nullptr;
    int m_count = 0;

private:
    bool LiesInBlock(const T* p) const
    {
        return m_data != nullptr && !std::less<const T*>()(p, m_data) &&
               std::less<const T*>()(p, m_data + m_capacity);
    }

    // Makes room for needed elements; false (message shown, state kept) when
    // the new block cannot be made.
    bool Grow(std::int64_t needed)
    {
        std::int64_t capacity = (needed / m_step + 1) * m_step;
        const std::int64_t doubled = 2 * static_cast<std::int64_t>(m_capacity);
        if (doubled > capacity && doubled <= INT_MAX)
            capacity = doubled;
        T* block = nullptr;
        if (capacity <= INT_MAX) {
            try {
                block = new T[static_cast<size_t>(capacity)]();
            } catch (const std::bad_alloc&) {
                block = nullptr;
            }
        }
        if (block == nullptr) {
            ErrorOutOfMemory(kVecOutOfMemoryText);
            return false;
        }
        for (int i = 0; i < m_count; ++i)
            block[i] = std::move(m_data[i]);
        delete[] m_data;
        m_data = block;
        m_capacity = static_cast<int>(capacity);
        return true;
    }
};

// Object pointers that the array never owns; whole pointers are kept.
template <class T>
class CPtrVec : public CVec<T*> {
    using Base = CVec<T*>;

public:
    using Base::Append;

    // The pointer at i, null outside 0 .. count - 1.
    T* GetAt(int i) const { return i < 0 || i >= this->m_count ? nullptr : this->m_data[i]; }

    // Appends every pointer of other; the last pointer appended, null when
    // other is empty.
    T* Append(const CPtrVec& other)
    {
        if (other.m_count < 1)
            return nullptr;
        if (!Base::Append(other.m_data, other.m_count))
            return nullptr;
        return this->m_data[this->m_count - 1];
    }

    // Deletes every pointed object, then releases the block.
    void DeleteAll()
    {
        for (int i = 0; i < this->m_count; ++i)
            delete this->m_data[i];
        delete[] this->m_data;
        this->m_data = nullptr;
        this->m_capacity = 0;
        this->m_count = 0;
    }
};

// A pointer list whose records are loaded and saved through an archive. The
// record type provides these members by explicit specialisation.
template <class T>
class CPtrVecList : public CPtrVec<T> {
public:
    void Load(CArchive& ar);
    void Save(CArchive& ar) const;
    bool LoadFile(const CString& folder, const CString& fileName);
    bool SaveFile(const CString& path) const;
};

struct intPair {
    int first = 0;
    int second = 0;
};

// Appends the n ints that follow n; nothing when n <= 0.
void AppendInts(CVec<int>& v, int n, ...);
// The sum of the inner counts.
int CountAllElements(const CVec<CVec<int>>& v);
// Bisection over ascending values: lo with a[lo] <= x < a[lo + 1]; 0 below
// a[0] or for fewer than three values, count - 2 at or above the last.
int IndexInSortedDoubles(const CVec<double>& a, double x);
// Nearest by the max-norm; the first wins ties; 0 for a single point.
int IndexOfNearestPoint(const CVec<Ccmplx>& points, const Ccmplx& p);
bool EqualIntPairs(const intPair& p, const intPair& q);

// Every a[i] equals some b[j] (i, j < n); repeats are not counted.
template <class T>
bool SameElements(const T* a, const T* b, int n)
{
    for (int i = 0; i < n; ++i) {
        bool found = false;
        for (int j = 0; j < n && !found; ++j)
            found = a[i] == b[j];
        if (!found)
            return false;
    }
    return true;
}
