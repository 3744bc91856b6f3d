# Layers, enforced by the build.
#
# Every header is included by its path from the project root ("shelf/shelf.h"),
# but no library is given the project root. Each library has an include root
# of its own in the build folder, holding a link named after its folder to
# that folder (include_roots/shelf/shelf -> <source>/shelf). A library's
# sources see its own include root and those of the libraries in its row of
# the table below, and no others: an include of a layer it may not use fails
# to compile, and linking a library it may not see fails at configure.
# Libraries pass no include folders on to what links them.

set(QUIRELTA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# What each library may see and link. The model and the drawing never see
# the window system; nothing but the real program sees its GTK backend.
# ui_boxes is the part of ui that backup and services may use (the message
# and progress boxes); services also read the help document compiled in.
set(quirelta_platform platform_text platform_fs platform_sys platform_gfx platform_shell platform_win)
set(quirelta_sees_platform_text "")
set(quirelta_sees_platform_fs platform_text)
set(quirelta_sees_platform_sys platform_fs platform_text)
set(quirelta_sees_platform_gfx platform_fs platform_text)
set(quirelta_sees_platform_shell platform_sys platform_gfx platform_fs platform_text)
set(quirelta_sees_platform_win platform_shell platform_sys platform_gfx platform_fs platform_text)
set(quirelta_sees_platform_gtk ${quirelta_platform})
set(quirelta_sees_embedded_resources "")
set(quirelta_sees_store platform_text platform_fs platform_sys)
set(quirelta_sees_shelf store platform_text platform_fs platform_sys platform_gfx platform_shell)
set(quirelta_sees_render shelf store embedded_resources
    platform_text platform_fs platform_sys platform_gfx platform_shell)
set(quirelta_sees_controls render store ${quirelta_platform})
set(quirelta_sees_ui_boxes controls render shelf store ${quirelta_platform})
set(quirelta_sees_ui ui_boxes controls render shelf store embedded_resources ${quirelta_platform})
set(quirelta_sees_backup ui_boxes store ${quirelta_platform})
set(quirelta_sees_services ui_boxes embedded_resources ${quirelta_platform})
set(quirelta_sees_tools_drive services backup ui ui_boxes controls render shelf store embedded_resources
    ${quirelta_platform})

# The include folders of a row of the table.
function(quirelta_roots out)
  set(roots "")
  foreach(lib ${ARGN})
    list(APPEND roots ${QUIRELTA_INCLUDE_ROOTS}/${lib})
  endforeach()
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# The entries to link for ENTRY (a folder or file relative to the project
# root): the entry itself, or, where a HIDDEN path lies below it, its
# children except the hidden ones (the GTK backend below platform/win).
function(_quirelta_expand_entry entry hidden out)
  set(result "")
  set(inside FALSE)
  foreach(h ${hidden})
    string(FIND "${h}" "${entry}/" at)
    if(at EQUAL 0)
      set(inside TRUE)
    endif()
  endforeach()
  if(NOT inside)
    set(result ${entry})
  else()
    file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true
         RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${entry}/*)
    foreach(child ${children})
      if(NOT child IN_LIST hidden)
        _quirelta_expand_entry(${child} "${hidden}" below)
        list(APPEND result ${below})
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# quirelta_include_root(ROOT entry... [HIDE path...])
# Makes ${QUIRELTA_INCLUDE_ROOTS}/ROOT hold a link to each entry (a folder or
# a file relative to the project root) under the entry's own path, leaving
# out the HIDE paths below them. Links left from an earlier configuration
# are removed (the links only, never what they point to).
function(quirelta_include_root root)
  cmake_parse_arguments(R "" "" "HIDE" ${ARGN})
  set(base ${QUIRELTA_INCLUDE_ROOTS}/${root})
  set(wanted "")
  foreach(entry ${R_UNPARSED_ARGUMENTS})
    _quirelta_expand_entry(${entry} "${R_HIDE}" expanded)
    list(APPEND wanted ${expanded})
  endforeach()

  file(MAKE_DIRECTORY ${base})
  file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE ${base} ${base}/*)
  foreach(entry ${present})
    if(IS_SYMLINK ${base}/${entry} AND NOT entry IN_LIST wanted)
      file(REMOVE ${base}/${entry})
    endif()
  endforeach()

  foreach(entry ${wanted})
    # Folders and links are only ever made inside the include root, never
    # through a link into the sources.
    string(REPLACE "/" ";" parts ${entry})
    list(POP_BACK parts)
    set(walk ${base})
    foreach(part ${parts})
      set(walk ${walk}/${part})
      if(IS_SYMLINK ${walk})
        message(FATAL_ERROR "include root ${root}: ${entry} lies inside the link ${walk}")
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${walk})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${entry} ${base}/${entry} SYMBOLIC)
  endforeach()
endfunction()

# quirelta_layer(NAME [DIRS dir...] [SOURCES file...] [EXCLUDE regex]
#                [SHOWS entry...] [HIDE path...] [DEPS target...] [PRIVATE_DEPS target...])
# One static library per layer (or piece of a layer), built from SOURCES or
# from every .cpp below the listed folders (default: the calling folder). A
# layer without sources yet is an interface library, so later layers can
# already name it. NAME needs a row in the table above.
#   SHOWS  what its include root holds, relative to the project root
#          (default: the DIRS, else the calling folder); HIDE leaves paths out
#   DEPS   the libraries of its row that it links
#   PRIVATE_DEPS  system libraries it links
function(quirelta_layer name)
  cmake_parse_arguments(L "" "EXCLUDE" "DIRS;SOURCES;SHOWS;HIDE;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT DEFINED quirelta_sees_${name})
    message(FATAL_ERROR "${name}: no row for it in the table of cmake/Layer.cmake")
  endif()
  set(sees ${quirelta_sees_${name}})
  set(used ${L_DEPS})
  if("platform" IN_LIST used)  # the bundle of every piece but the GTK backend
    list(APPEND used ${quirelta_platform})
  endif()
  foreach(dep ${used})
    if(DEFINED quirelta_sees_${dep} AND NOT dep IN_LIST sees)
      message(FATAL_ERROR "${name} may not use ${dep}; it may use: ${sees}")
    endif()
  endforeach()

  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT L_SHOWS)
    set(L_SHOWS ${here})
    if(L_DIRS)
      set(L_SHOWS "")
      foreach(dir ${L_DIRS})
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${dir})
        list(APPEND L_SHOWS ${shown})
      endforeach()
    endif()
  endif()
  quirelta_include_root(${name} ${L_SHOWS} HIDE ${L_HIDE})

  if(NOT L_DIRS AND NOT L_SOURCES)
    set(L_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(srcs ${L_SOURCES})
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    quirelta_roots(roots ${name} ${sees})
    target_include_directories(${name} PRIVATE ${roots})
    target_link_libraries(${name} PRIVATE ${L_DEPS} ${L_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    foreach(dep ${L_DEPS})
      target_link_libraries(${name} INTERFACE $<LINK_ONLY:${dep}>)
    endforeach()
  endif()
endfunction()
