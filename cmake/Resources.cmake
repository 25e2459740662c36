# The program's Qt resources: the tool pictures of resources/icons and the
# Greek translation of Qt's own texts, resources/qt_el.ts, compiled by
# lrelease (Debian qt6-l10n-tools) at build time. Gives KVL_RESOURCES_CPP,
# the source that rcc makes of them.
find_program(KVL_LRELEASE lrelease PATHS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin NO_DEFAULT_PATH)
find_program(KVL_LRELEASE lrelease)
if(NOT KVL_LRELEASE)
  message(FATAL_ERROR "lrelease not found (scripts/install-deps.sh installs qt6-l10n-tools)")
endif()

set(kvl_qt_ts ${CMAKE_SOURCE_DIR}/resources/qt_el.ts)
set(kvl_qt_qm ${CMAKE_BINARY_DIR}/generated/qt_el.qm)
add_custom_command(
  OUTPUT ${kvl_qt_qm}
  COMMAND ${KVL_LRELEASE} -silent ${kvl_qt_ts} -qm ${kvl_qt_qm}
  DEPENDS ${kvl_qt_ts}
  COMMENT "Compiling the Greek texts of Qt's dialogs")

file(GLOB kvl_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icons/*.svg)
set(kvl_qrc_files "")
foreach(icon IN LISTS kvl_icons)
  get_filename_component(name ${icon} NAME)
  string(APPEND kvl_qrc_files "    <file alias=\"icons/${name}\">${icon}</file>\n")
endforeach()
string(APPEND kvl_qrc_files "    <file alias=\"translations/qt_el.qm\">${kvl_qt_qm}</file>\n")
set(kvl_qrc ${CMAKE_BINARY_DIR}/generated/korvaline.qrc)
file(CONFIGURE OUTPUT ${kvl_qrc} CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${kvl_qrc_files}  </qresource>\n</RCC>\n" @ONLY)
qt6_add_resources(KVL_RESOURCES_CPP ${kvl_qrc})
