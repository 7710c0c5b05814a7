# Every source folder of the layout is one OBJECT library; a shared library
# is the union of its folders' objects. Folders that hold no source yet are
# skipped, so a folder joins the build by receiving its first .cpp file.

# The standard headers nearly every translation unit parses; precompiled
# once per target, they save about a second of each compile.
set(MV_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <vector>)

# Gives a target the precompiled standard headers, plus the headers named.
function(mv_precompile target)
  if(MV_PCH)
    target_precompile_headers(${target} PRIVATE ${MV_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

function(mv_folder_sources out folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

function(mv_shared_library name folders)
  set(objects)
  set(folder_targets)
  foreach(folder IN LISTS folders)
    mv_folder_sources(sources "${folder}")
    if(sources)
      string(REPLACE "/" "_" target "${name}_${folder}")
      add_library(${target} OBJECT ${sources})
      target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
      target_compile_options(${target} PRIVATE ${MV_FUZZ_COMPILE_OPTIONS})
      mv_precompile(${target})
      list(APPEND objects $<TARGET_OBJECTS:${target}>)
      list(APPEND folder_targets ${target})
    endif()
  endforeach()
  if(NOT objects)
    # A library none of whose folders holds source yet still links.
    set(empty "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
    file(WRITE "${empty}" "// ${name} has no sources yet.\n")
    list(APPEND objects "${empty}")
  endif()
  add_library(${name} SHARED ${objects})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
  set_property(GLOBAL APPEND PROPERTY MV_FOLDER_TARGETS_${name} ${folder_targets})
  # Folder objects see the include paths and compile definitions of the
  # libraries their shared library links (cairo, pango, ...).
  foreach(target IN LISTS folder_targets)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${name},INTERFACE_LINK_LIBRARIES>)
  endforeach()
endfunction()
