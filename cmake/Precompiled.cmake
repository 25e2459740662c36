# Precompiled headers: most of a file's compile time went into parsing the
# same standard, Qt and platform headers again. Three sets, each compiled once
# and shared by every target of its kind (the targets of one kind have the same
# flags and definitions, which a shared precompiled header needs):
#   base    the standard library and the platform layer's plain headers;
#   widgets base with the Qt Widgets headers, for the folders where windows live;
#   tests   widgets with GoogleTest and Qt Test.
# A precompiled header only spares parsing: every file still includes what it
# uses, and the layer check reads the files' own includes.
option(KVL_PRECOMPILED_HEADERS "Compile the common headers once" ON)

set(KVL_PCH_BASE
  <algorithm> <array> <climits> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <functional> <initializer_list> <limits> <map> <memory> <new> <span> <stdexcept>
  <string> <string_view> <system_error> <type_traits> <unordered_map> <unordered_set> <utility>
  <vector>
  [["platform/Types.h"]] [["platform/CString.h"]] [["platform/Messages.h"]] [["platform/Archive.h"]]
  [["platform/Rect.h"]] [["platform/ObList.h"]] [["platform/DC.h"]])

set(KVL_PCH_WIDGETS ${KVL_PCH_BASE}
  <QAction> <QApplication> <QDialog> <QEvent> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QMainWindow> <QMenu> <QMouseEvent> <QPainter> <QPointer> <QPushButton> <QString> <QTimer>
  <QToolBar> <QWidget>)

set(KVL_PCH_TESTS ${KVL_PCH_WIDGETS} <gtest/gtest.h> <QTest>)

# The first target of a kind compiles the header set; the others reuse it.
set_property(GLOBAL PROPERTY kvl_pch_base_owner "")
set_property(GLOBAL PROPERTY kvl_pch_widgets_owner "")
set_property(GLOBAL PROPERTY kvl_pch_tests_owner "")

#   kvl_precompile(<target> BASE|WIDGETS|TESTS)
function(kvl_precompile target kind)
  if(NOT KVL_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOLOWER ${kind} lower)
  get_property(owner GLOBAL PROPERTY kvl_pch_${lower}_owner)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${KVL_PCH_${kind}})
    set_property(GLOBAL PROPERTY kvl_pch_${lower}_owner ${target})
  endif()
endfunction()
