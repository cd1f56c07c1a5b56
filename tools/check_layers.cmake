# Fails on any include that runs up the layers of the source tree, and on any Qt Gui or Widgets
# header in the core's files. Run as:
#   cmake -DSOURCE_DIR=<tree> -DQT_GUI_DIRS="<QtGui dir>|<QtWidgets dir>" -P tools/check_layers.cmake
#
# The layers, ground up. A file may include its own folder and folders of a lower rank; folders of
# one rank (separated by commas) are independent of each other. Folders not named here (tests,
# fuzz, bench) are not checked.
set(LAYERS
  "res"
  "app"
  "link"
  "net"
  "control"
  "phonebook"
  "calls,sharing"
  "params,settings,download,metrics"
  "frame,sim"
  "ui,server"
  "programs,tools")
# Folders whose files make up the core library (no Qt Gui or Widgets).
set(CORE_FOLDERS res app link net control phonebook calls params settings download sharing frame)
# The unattended server links the core only: no Qt Gui or Widgets either.
set(WIDGET_FREE_FOLDERS ${CORE_FOLDERS} server)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
# A list given on a test's command line comes with | between its items.
string(REPLACE "|" ";" QT_GUI_DIRS "${QT_GUI_DIRS}")

set(rank 0)
set(FOLDERS "")
foreach(layer IN LISTS LAYERS)
  string(REPLACE "," ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(RANK_${folder} ${rank})
    list(APPEND FOLDERS ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# Header names of Qt Gui and Widgets (QWidget, QPainter, QtWidgets/QWidget, ...), from the
# modules' own include folders only (their interface also names Qt's common include folder).
set(GUI_HEADERS "")
foreach(dir IN LISTS QT_GUI_DIRS)
  get_filename_component(module ${dir} NAME)
  if(NOT module MATCHES "^Qt(Gui|Widgets)$")
    continue()
  endif()
  file(GLOB names RELATIVE ${dir} ${dir}/Q*)
  foreach(name IN LISTS names)
    if(NOT IS_DIRECTORY ${dir}/${name})
      list(APPEND GUI_HEADERS "${name}" "${module}/${name}")
    endif()
  endforeach()
  list(APPEND GUI_HEADERS "${module}")
endforeach()

set(failures 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(FIND WIDGET_FREE_FOLDERS ${folder} core_index)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/[^\"]+\"")
        set(target ${CMAKE_MATCH_1})
        if(NOT target STREQUAL folder AND DEFINED RANK_${target})
          if(NOT RANK_${target} LESS RANK_${folder})
            message("${shown}: ${line}  (${folder}/ may not include ${target}/)")
            math(EXPR failures "${failures} + 1")
          endif()
        endif()
      elseif(core_index GREATER_EQUAL 0 AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        list(FIND GUI_HEADERS "${CMAKE_MATCH_1}" gui_index)
        if(gui_index GREATER_EQUAL 0)
          message("${shown}: ${line}  (the core includes no Qt Gui or Widgets header)")
          math(EXPR failures "${failures} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
message("layers: every include goes down")
