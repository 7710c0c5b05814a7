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

# Unity build: a target's sources are compiled in batches, each batch one
# translation unit that includes its files, so the headers they share are
# parsed and their templates instantiated once per batch instead of once per
# file. Files are batched in name order; any file may meet any other as
# files come and go, so every file of a target must compile beside every
# other: no two may define the same name at file scope, anonymous namespace
# and static functions included (name a file's helpers after what they do
# there, or share one definition in a header). A file that cannot be made so
# is named in MV_UNITY_EXCLUDED (cmake/mvunityexcluded.cmake) and batched
# apart, with the target's other such files; one that clashes among those
# too is named in MV_UNITY_ALONE instead and compiled alone. The test
# programs and the test and fuzz support are built so too. On by default: a
# build with an empty cache spent most of its time parsing the same headers
# and instantiating the same templates file after file.
option(MV_UNITY_BUILD "Compile each folder's and test program's sources in a few large translation units" OFF)
set(MV_UNITY_BATCH_SIZE 32 CACHE STRING "Source files per unity translation unit")
include(${CMAKE_CURRENT_LIST_DIR}/mvunityexcluded.cmake)

# Builds the target in unity batches (when MV_UNITY_BUILD is on): its files
# in batches of MV_UNITY_BATCH_SIZE in name order, those of MV_UNITY_EXCLUDED
# in batches of their own, those of MV_UNITY_ALONE alone.
function(mv_unity target)
  if(NOT MV_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  set(batch_count 0)
  set(apart_count 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    if(relative IN_LIST MV_UNITY_ALONE)
      continue()
    endif()
    set(kind batch)
    if(relative IN_LIST MV_UNITY_EXCLUDED)
      set(kind apart)
    endif()
    math(EXPR group "${${kind}_count} / ${MV_UNITY_BATCH_SIZE}")
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${kind}${group}")
    math(EXPR ${kind}_count "${${kind}_count} + 1")
  endforeach()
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
      mv_unity(${target})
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
