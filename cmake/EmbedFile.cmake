# Writes OUTPUT, a C++ file holding the bytes of INPUT as kvlStringTableData.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from resources/strings.txt; do not edit.\n#include <cstddef>\nextern const unsigned char kvlStringTableData[];\nextern const std::size_t kvlStringTableSize;\nconst unsigned char kvlStringTableData[] = {\n${bytes}0x00};\nconst std::size_t kvlStringTableSize = ${size};\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
