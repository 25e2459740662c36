// The stored record of a tagged value: an int32 type code, then the payload.
#include "core/KindNames.h"
#include "core/Matrix.h"
#include "core/Vnt.h"
#include "core/VntLinks.h"
#include "platform/NonCopyable.h"

namespace {

// Lists inside lists are read and written by recursion; a file (or a list
// that holds itself) cannot take them deeper than this.
constexpr int kMaxListDepth = 100;
int s_listDepth = 0;

class ListDepthGuard : private CNonCopyable {
public:
    ListDepthGuard()
    {
        if (s_listDepth >= kMaxListDepth)
            throw CArchiveException(CArchiveException::generic,
                                    "archive: value lists nested more than " + std::to_string(kMaxListDepth) +
                                        " deep");
        ++s_listDepth;
    }
    ~ListDepthGuard() { --s_listDepth; }
};

} // namespace

CArchive& operator<<(CArchive& ar, const CVnt& v)
{
    switch (v.m_type) {
    case vntEmpty:
        ar << static_cast<int>(vntEmpty);
        break;
    case vntInt:
    case vntRational:
        ar << v.m_type << v.Read<int>(0);
        if (v.m_type == vntRational)
            ar << v.Read<int>(4);
        break;
    case vntDouble:
        ar << v.m_type << v.Read<double>(0);
        break;
    case vntPoint:
        ar << v.m_type << v.Read<double>(0) << v.Read<double>(8);
        break;
    case vntObject: {
        // A reference to nothing is written as the number that names no
        // object: 0 would read back as the first object of the file.
        WORD number = kNoObjectNumber;
        if (v.IsObjectNumberPending())
            number = static_cast<WORD>(v.GetPendingObjectNumber());
        else if (v.GetObject() != nullptr)
            number = VntObjectNumber(v.GetObject());
        ar << v.m_type << number;
        break;
    }
    case vntString:
        ar << v.m_type << (v.GetString() != nullptr ? *v.GetString() : CString());
        break;
    case vntMatrix:
        ar << v.m_type;
        if (v.GetMatrix() != nullptr)
            v.GetMatrix()->Store(ar);
        else
            TMatrix<double>().Store(ar);
        break;
    case vntList: {
        const ListDepthGuard guard;
        ar << v.m_type;
        if (v.GetList() != nullptr)
            v.GetList()->Store(ar);
        else
            ar << 0;
        break;
    }
    case vntSymbolic:
        ar << v.m_type << GetKindNameOrNotFound(v.Read<int>(0));
        break;
    default:
        // Tool stages, tools and unknown codes hold nothing a file can
        // keep; the empty value keeps the file readable.
        ar << static_cast<int>(vntEmpty);
        break;
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, CVnt& v)
{
    int type = 0;
    ar >> type;
    // Read into a new value, so that a failed read leaves v as it was.
    CVnt read;
    read.m_type = type;
    // count numbers of zero's type into the value, one after another from its start.
    const auto readNumbers = [&ar, &read](auto zero, int count) {
        for (int i = 0; i < count; ++i) {
            auto x = zero;
            ar >> x;
            read.Write(i * static_cast<int>(sizeof(x)), x);
        }
    };
    switch (type) {
    case vntEmpty:
        break;
    case vntInt:
        readNumbers(0, 1);
        break;
    case vntDouble:
        readNumbers(0.0, 1);
        break;
    case vntPoint:
        readNumbers(0.0, 2);
        break;
    case vntObject: {
        // The number stands in for the object until the objects are
        // numbered again (ResolveObject).
        WORD number = 0;
        ar >> number;
        read.Write(CVnt::kNumberOffset, static_cast<int>(number));
        read.Write(CVnt::kPendingOffset, 1);
        break;
    }
    case vntString: {
        auto text = std::make_shared<CString>();
        ar >> *text;
        read.m_heap = std::move(text);
        break;
    }
    case vntMatrix: {
        auto matrix = std::make_shared<TMatrix<double>>();
        matrix->Load(ar);
        read.m_heap = std::move(matrix);
        break;
    }
    case vntList: {
        const ListDepthGuard guard;
        auto list = std::make_shared<CVec<CVnt>>();
        list->Load(ar);
        read.m_heap = std::move(list);
        break;
    }
    case vntSymbolic: {
        CString name;
        ar >> name;
        read.Write(0, GetKindFromName(name));
        break;
    }
    case vntRational:
        readNumbers(0, 2);
        break;
    case vntStage:
    case vntTool:
        throw CArchiveException(CArchiveException::generic,
                                std::string("archive: a stored value of type ") + std::to_string(type) +
                                    (type == vntStage ? " (tool stage)" : " (tool)") +
                                    " holds a pointer of the program that wrote it and cannot be read");
    default:
        throw CArchiveException(CArchiveException::generic,
                                "archive: a stored value has the unknown type code " + std::to_string(type));
    }
    v = read;
    return ar;
}
