// Every routine the four kind routine tables hold after start-up, by kind:
// which function serves it and what the table file names it. The list is
// kept in KindRoutineBindings.txt; a change of any binding (a kind losing
// or gaining a routine, or served by another function) shows as a line of
// difference. The functions are named by the program's own symbol table,
// so that routines private to their files are named too.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/KindNames.h"
#include "objects/KindRoutines.h"

namespace {

constexpr int kHighestKindId = 10001;

// The functions of the running program by address, from the symbol table of
// its file. Empty when the file has none (stripped).
class ProgramFunctionNames {
public:
    ProgramFunctionNames()
    {
        std::ifstream file("/proc/self/exe", std::ios::binary);
        Elf64_Ehdr header{};
        if (!file.read(reinterpret_cast<char*>(&header), sizeof header) || header.e_ident[EI_CLASS] != ELFCLASS64)
            return;
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        file.seekg(static_cast<std::streamoff>(header.e_shoff));
        file.read(reinterpret_cast<char*>(sections.data()),
                  static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr)));
        for (const Elf64_Shdr& section : sections) {
            if (section.sh_type != SHT_SYMTAB || section.sh_link >= sections.size())
                continue;
            const std::vector<char> strings = Read(file, sections[section.sh_link]);
            const std::vector<char> raw = Read(file, section);
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(raw.data());
            for (size_t i = 0; i < raw.size() / sizeof(Elf64_Sym); ++i) {
                const Elf64_Sym& symbol = symbols[i];
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 ||
                    symbol.st_name >= strings.size())
                    continue;
                // Of several names at one address the smallest, so that the choice is stable.
                const std::string name = Readable(&strings[symbol.st_name]);
                auto [at, added] = m_names.try_emplace(symbol.st_value, name);
                if (!added && name < at->second)
                    at->second = name;
            }
        }
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* bias) {
                *static_cast<std::uintptr_t*>(bias) = info->dlpi_addr;
                return 1; // the program itself comes first
            },
            &m_loadBias);
    }

    bool Known() const { return !m_names.empty(); }

    template <class Fn>
    std::string Of(Fn fn) const
    {
        if (fn == nullptr)
            return "-";
        const auto found = m_names.find(reinterpret_cast<std::uintptr_t>(fn) - m_loadBias);
        return found == m_names.end() ? "?" : found->second;
    }

private:
    static std::vector<char> Read(std::ifstream& file, const Elf64_Shdr& section)
    {
        std::vector<char> bytes(section.sh_size + 1, '\0');
        file.seekg(static_cast<std::streamoff>(section.sh_offset));
        file.read(bytes.data(), static_cast<std::streamsize>(section.sh_size));
        return bytes;
    }

    // The demangled name without the unnamed namespace and, for a plain
    // function, without its parameters: where a routine is declared does not
    // matter, only which one it is.
    static std::string Readable(const char* mangled)
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
        std::free(demangled);
        const std::string anonymous = "(anonymous namespace)::";
        for (size_t at; (at = name.find(anonymous)) != std::string::npos;)
            name.erase(at, anonymous.size());
        const size_t open = name.find('(');
        if (open != std::string::npos && open > 0 && name.find(' ') > open && name.back() == ')')
            name.erase(open);
        return name;
    }

    std::map<std::uintptr_t, std::string> m_names;
    std::uintptr_t m_loadBias = 0;
};

std::string KindLabel(int kind)
{
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> byId;
        for (int i = 0; i < s_kindTableSize; ++i)
            byId.emplace(s_kindTable[i].id, s_kindTable[i].name);
        return byId;
    }();
    const auto found = names.find(kind);
    return std::to_string(kind) + " " + (found == names.end() ? "?" : found->second);
}

// One line per table and kind that the table file names or that has a
// routine: "<table> <id> <kind> <name in the table file> <function>", a
// forwarding update marked so.
std::string BindingList(const ProgramFunctionNames& functions)
{
    const struct {
        RoutineTable table;
        const char* label;
    } tables[] = {{RoutineTable::Build, "Build"},
                  {RoutineTable::Update, "Update"},
                  {RoutineTable::Drag, "Drag"},
                  {RoutineTable::Drag2, "Drag2"}};
    const auto noOp = static_cast<UpdateFunction>(&KindNoOp);
    std::ostringstream out;
    for (const auto& t : tables) {
        for (int kind = 0; kind <= kHighestKindId; ++kind) {
            std::string bound;
            bool forwards = false;
            switch (t.table) {
            case RoutineTable::Build:
                bound = functions.Of(LookupBuildFunction(kind));
                break;
            case RoutineTable::Update: {
                const UpdateFunction fn = LookupUpdateFunction(kind);
                bound = functions.Of(fn);
                forwards = fn != nullptr && fn != noOp && ResolveUpdateFunction(kind, kind) == noOp;
                break;
            }
            case RoutineTable::Drag:
                bound = functions.Of(LookupDragFunction(kind));
                break;
            case RoutineTable::Drag2:
                bound = functions.Of(LookupDrag2Function(kind));
                break;
            }
            const char* named = RoutineName(t.table, kind);
            if (named == nullptr && bound == "-")
                continue;
            out << t.label << ' ' << KindLabel(kind) << ' ' << (named != nullptr ? named : "-") << ' ' << bound
                << (forwards ? " forwarding" : "") << '\n';
        }
    }
    return out.str();
}

TEST(KindRoutineBindingsTest, StartUpBindsEveryKindToTheRoutinesListed)
{
    const ProgramFunctionNames functions;
    if (!functions.Known())
        GTEST_SKIP() << "the test program has no symbol table";
    const std::string actual = BindingList(functions);
    const std::filesystem::path listPath = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "kinds/KindRoutineBindings.txt";
    std::ifstream listFile(listPath);
    ASSERT_TRUE(listFile) << listPath;
    const std::string expected((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
    if (actual != expected) {
        const std::filesystem::path written = std::filesystem::current_path() / "KindRoutineBindings.actual.txt";
        std::ofstream(written) << actual;
        std::istringstream present(actual), listed(expected);
        std::string now, before;
        while (std::getline(present, now) && std::getline(listed, before) && now == before) {
        }
        ADD_FAILURE() << "the bindings differ from " << listPath << " first at\n  listed:  " << before
                      << "\n  present: " << now << "\nthe present ones are in " << written;
    }
}

// A kind that a table does not name has no routine of that table: a tool
// stage of such a kind names the routine of the kind that builds it, and a
// user tool of such a kind builds nothing.
TEST(KindRoutineBindingsTest, OnlyTheKindsATableNamesHaveItsRoutine)
{
    for (int kind = 0; kind <= kHighestKindId; ++kind) {
        if (RoutineName(RoutineTable::Build, kind) == nullptr)
            EXPECT_EQ(LookupBuildFunction(kind), nullptr) << KindLabel(kind);
        if (RoutineName(RoutineTable::Update, kind) == nullptr)
            EXPECT_EQ(LookupUpdateFunction(kind), nullptr) << KindLabel(kind);
        if (RoutineName(RoutineTable::Drag, kind) == nullptr)
            EXPECT_EQ(LookupDragFunction(kind), nullptr) << KindLabel(kind);
        if (RoutineName(RoutineTable::Drag2, kind) == nullptr)
            EXPECT_EQ(LookupDrag2Function(kind), nullptr) << KindLabel(kind);
    }
}

} // namespace
