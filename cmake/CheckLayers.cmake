# The window classes reach Qt only through runtime and platform: fails, naming each file and line,
# when a source under src/sheet, src/frame, src/editing, src/dialogs, src/printing or src/app (but
# src/app/main.cpp, which starts Qt) includes a Qt header.
#   cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: SOURCE_DIR is not set")
endif()

set(found)
foreach(layer sheet frame editing dialogs printing app)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${layer}/*.cpp ${SOURCE_DIR}/src/${layer}/*.h)
  foreach(source ${sources})
    if(source STREQUAL "${SOURCE_DIR}/src/app/main.cpp")
      continue()
    endif()
    # <QWidget>, <QtCore/QString>, "QImage", <qstring.h>, <qt6/...>
    file(STRINGS ${source} includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt6/|q[a-z0-9_]*\\.h[>\"])")
    foreach(line ${includes})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      string(STRIP "${line}" line)
      list(APPEND found "  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "Qt is reached only through src/runtime and src/platform; these window-class "
                      "sources include Qt headers:\n${text}")
endif()
