cmake_minimum_required(VERSION 3.25)
# Fails the build, naming the file and the line, when code of one layer includes what the layer may
# not use. Run by `cmake -P` with:
#   DIR       the layer's folder
#   ROOT      the project's folder, for the names shown
#   LAYER     its name, for the message
#   ALLOWED   the folders of src/ its quoted includes may name, separated by |
#   WIDGETS   Qt Widgets' include folder, when the layer may not use Widgets
#   X11       true where X11 may be used
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
file(GLOB_RECURSE sources "${DIR}/*.h" "${DIR}/*.cpp")
set(failed FALSE)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
    set(why "")
    if(line MATCHES "\"" AND name MATCHES "/")
      string(REGEX REPLACE "/.*" "" top "${name}")
      if(top STREQUAL "platform")
        string(REGEX REPLACE "^([^/]+/[^/]+)/.*" "\\1" top "${name}")
      endif()
      if(NOT top IN_LIST ALLOWED)
        set(why "${top}/ is a higher layer, or one this library does not link")
      endif()
    elseif(line MATCHES "<")
      if(NOT X11 AND name MATCHES "^(xcb|X11)/")
        set(why "X11 belongs in src/platform/x11")
      elseif(WIDGETS AND (EXISTS "${WIDGETS}/${name}" OR name MATCHES "^QtWidgets"))
        set(why "Qt Widgets belongs in src/ui and src/platform")
      endif()
    endif()
    if(why)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      message(SEND_ERROR "${shown}: ${line}\n  ${LAYER} may not include this: ${why}.")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "The layer check failed: see the lines above.")
endif()
