#pragma once
// The tagged value: the value of every program variable and expression, the
// parameter of every dependency record, the entry of value listings.
//
// Copies share the heap string, matrix or list of a value: an in-place
// operation on one copy (string +=, matrix +=, *=, /=) is seen by all of them.
// The heap object is freed with the last value that refers to it. Object,
// tool stage and tool values only point; they never own.
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "platform/Archive.h"
#include "platform/CString.h"

class CMyObj;
class CToolStage;
class CMyTool;
template <class T>
class TMatrix;
class CVnt;

// A stored value takes at least its int32 type code.
template <>
struct CVecStoredSize<CVnt> {
    static constexpr std::uint64_t value = 4;
};

enum CVntType {
    vntEmpty = -1,
    vntInt = 0,
    vntDouble = 1,
    vntPoint = 2,
    vntObject = 3,
    vntString = 4,
    vntMatrix = 5,
    vntList = 14,
    vntStage = 20,
    vntTool = 21,
    vntSymbolic = 25,
    vntRational = 33,
};

class CVnt {
public:
    CVnt() = default;
    CVnt(const CVnt&) = default;
    CVnt& operator=(const CVnt&) = default;

    explicit CVnt(int value);
    explicit CVnt(double value);
    explicit CVnt(const Ccmplx& point);
    explicit CVnt(const CString& text);             // a new heap copy
    explicit CVnt(const TMatrix<double>& matrix);   // a new heap copy
    explicit CVnt(const CVec<CVnt>& list);          // a new heap copy

    static CVnt MakeRational(int numerator, int denominator);
    static CVnt MakeKind(int kind);
    static CVnt MakeObject(CMyObj* obj);
    static CVnt MakeStage(CToolStage* stage);
    static CVnt MakeTool(CMyTool* tool);
    static CVnt MakeList(); // a new empty list

    int GetType() const { return m_type; }
    // Gives the value the type with a cleared payload: zero numbers, null
    // pointers, and a new empty string, matrix or list for those types.
    // Nothing happens when the type is already the value's.
    void SetType(int type);

    // The payload read as the type says; numbers read whatever the type.
    int GetInt() const { return Read<int>(0); } // int, kind id
    double GetDouble() const { return Read<double>(0); }
    // The payload as a point, whatever the type.
    Ccmplx GetPoint() const { return {Read<double>(0), Read<double>(8)}; }
    int GetNumerator() const { return Read<int>(0); }
    int GetDenominator() const { return Read<int>(4); }
    // Null unless the value is of that type.
    CMyObj* GetObject() const;
    CToolStage* GetStage() const;
    CMyTool* GetTool() const;
    CString* GetString() const;
    TMatrix<double>* GetMatrix() const;
    CVec<CVnt>* GetList() const;

    // An object value read from a file holds the object's number until the
    // objects are numbered again; GetObject gives null meanwhile.
    bool IsObjectNumberPending() const;
    int GetPendingObjectNumber() const;
    // Puts obj (possibly null) in the place of the pending number.
    void ResolveObject(CMyObj* obj);

    // The value becomes the number given; a string, matrix or list it held
    // is let go. Inline, for the executor's arithmetic.
    void SetIntValue(int value)
    {
        ClearHeapInline(vntInt);
        StoreWords(static_cast<std::uint32_t>(value), 0);
    }
    void SetDoubleValue(double value)
    {
        ClearHeapInline(vntDouble);
        StoreWords(Bits(value), 0);
    }
    void SetPointValue(double x, double y)
    {
        ClearHeapInline(vntPoint);
        StoreWords(Bits(x), Bits(y));
    }
    // Whether a string, matrix or list is attached.
    bool HasHeap() const { return m_heap != nullptr; }
    // The same as assignment, cheaper when neither value has a heap part.
    void CopyFrom(const CVnt& other)
    {
        if (m_heap == nullptr && other.m_heap == nullptr) {
            // Word by word, as the setters store them.
            m_type = other.m_type;
            std::uint64_t low, high;
            std::memcpy(&low, other.m_payload, 8);
            std::memcpy(&high, other.m_payload + 8, 8);
            std::memcpy(m_payload, &low, 8);
            std::memcpy(m_payload + 8, &high, 8);
        } else {
            CopyWithHeap(other);
        }
    }

    double GetReal() const;
    CVnt ToIntValue() const;
    CVnt Negate() const;
    CVnt Reciprocal() const;
    CVnt Power(const CVnt& exponent) const;
    // The power, taking at most maxProducts products one after another:
    // false (out untouched) when it would take more. Powers that have a
    // closed form take none; products := those taken.
    bool PowerWithin(const CVnt& exponent, std::int64_t maxProducts, CVnt& out, std::int64_t& products) const;
    CVnt PowerRational(int numerator, int denominator) const;
    // n/d reduced by their gcd; an int when |d| becomes 1.
    void Normalize(int numerator, int denominator);

    CVnt operator+(const CVnt& other) const;
    CVnt operator-(const CVnt& other) const;
    CVnt operator*(const CVnt& other) const;
    CVnt operator/(const CVnt& other) const;
    CVnt& operator+=(const CVnt& other);
    CVnt& operator*=(const CVnt& other);
    CVnt& operator/=(const CVnt& other);

    // GetReal of both sides compared: 1 or 0.
    int operator<(const CVnt& other) const;
    int operator<=(const CVnt& other) const;
    int operator>(const CVnt& other) const;
    int operator>=(const CVnt& other) const;

    // The equality of value lists: same type and the same number, point,
    // rational or referenced object (the identity of a string, matrix or
    // list, not its content). Empty values are all equal.
    bool operator==(const CVnt& other) const;

    CString ToText() const;
    void ToText(CString& out) const { out = ToText(); }
    // The form written into program text; out unchanged for the types that
    // have none.
    void ToShortText(CString& out, int decimals) const;
    // The type name and the program-text form.
    void ToTypedText(CString& typeName, CString& text, int decimals) const;

private:
    // Pointer payloads take the first 8 bytes; an object value read from a
    // file keeps its number and a pending flag after them.
    static constexpr int kNumberOffset = 8;
    static constexpr int kPendingOffset = 12;

    template <class V>
    V Read(int offset) const
    {
        V v;
        std::memcpy(&v, m_payload + offset, sizeof(V));
        return v;
    }
    template <class V>
    void Write(int offset, const V& v)
    {
        std::memcpy(m_payload + offset, &v, sizeof(V));
    }
    void Clear(int type);
    void ClearHeapInline(int type)
    {
        m_type = type;
        if (m_heap != nullptr)
            ReleaseHeap();
    }
    // The payload as two words, the way CopyFrom reads them, so that a copy
    // made right after is served from these stores.
    void StoreWords(std::uint64_t low, std::uint64_t high)
    {
        std::memcpy(m_payload, &low, 8);
        std::memcpy(m_payload + 8, &high, 8);
    }
    static std::uint64_t Bits(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof(bits));
        return bits;
    }
    void ReleaseHeap();
    void CopyWithHeap(const CVnt& other);
    // A value of the type whose payload starts with payload.
    template <class V>
    static CVnt Tagged(int type, const V& payload);
    void SetRational(int numerator, int denominator);
    void SetDouble(double value);
    void SetPoint(double x, double y);
    void MultiplyRationalBy(int numerator, int denominator);

    friend CArchive& operator<<(CArchive& ar, const CVnt& v);
    friend CArchive& operator>>(CArchive& ar, CVnt& v);
    // The rules of the compound operators (core/VntArithmetic.cpp).
    friend struct CVntArithmeticRules;

    int m_type = vntEmpty;
    // Numbers and the pointers of types 3, 20 and 21: int, double, point x
    // then y, numerator then denominator, pointer; for an object value read
    // from a file, the number and a pending flag after the pointer.
    alignas(8) unsigned char m_payload[16] = {};
    // The string, matrix or list of types 4, 5 and 14.
    std::shared_ptr<void> m_heap;
};

// The stored record: an int32 type code, then the payload of the type.
// Tool stages, tools and codes outside the value types cannot live in a file
// and are written as the empty value; reading such a code, or a list nested
// too deeply, throws CArchiveException.
CArchive& operator<<(CArchive& ar, const CVnt& v);
CArchive& operator>>(CArchive& ar, CVnt& v);
