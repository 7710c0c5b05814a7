# Every source folder of the layout is one OBJECT library; a shared library
# is the union of its folders' objects. Folders that hold no source yet are
# skipped, so a folder joins the build by receiving its first .cpp file.

# The standard headers nearly every translation unit parses; precompiled,
# they save about a second of each compile.
set(MV_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <vector>)

# One precompiled header serves every target compiled with the same flags:
# clang refuses a header made with another optimisation level, PIC or PIE,
# threads or sanitizers, but accepts added definitions and include folders.
# Made once per target, the same headers cost a sixth of a build's CPU.
# mv_precompiled_header makes NAME, an object library of one empty file
# whose header (the standard headers plus those named) the targets of its
# flags reuse; the caller gives it their flags.
set(MV_PCH_SOURCE "${CMAKE_BINARY_DIR}/generated/mvprecompiled.cpp")
file(CONFIGURE OUTPUT "${MV_PCH_SOURCE}" CONTENT "// Only its precompiled header is used.\n")
function(mv_precompiled_header name)
  if(MV_PCH)
    add_library(${name} OBJECT "${MV_PCH_SOURCE}")
    target_precompile_headers(${name} PRIVATE ${MV_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Gives a target the precompiled header of the donor made with its flags,
# or, with no donor named, one of its own.
function(mv_precompile target)
  if(NOT MV_PCH)
    return()
  endif()
  if(ARGC GREATER 1)
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  else()
    target_precompile_headers(${target} PRIVATE ${MV_PCH_HEADERS})
  endif()
endfunction()

# Unity build: a target's sources are compiled in batches, each batch one
# translation unit that includes its files, so the headers they share are
# parsed and their templates instantiated once per batch instead of once per
# file. Files are batched in name order; any file may meet any other as
# files come and go, so no two files of one batch group may define the same
# name at file scope, anonymous namespace and static functions included
# (name a file's helpers after what they do there, or share one definition
# in a header). Files that do are put in different groups by
# scripts/unity-groups (cmake/mvunitygroups.cmake), and each group is
# batched apart: run it when a unity build reports a name as redefined.
# The test programs and the test and fuzz support are built so too. On by
# default: a build with an empty cache spent most of its time parsing the
# same headers and instantiating the same templates file after file.
option(MV_UNITY_BUILD "Compile each folder's and test program's sources in a few large translation units" ON)
set(MV_UNITY_BATCH_SIZE 32 CACHE STRING "Source files per unity translation unit")
include(${CMAKE_CURRENT_LIST_DIR}/mvunitygroups.cmake)
foreach(group RANGE 1 ${MV_UNITY_GROUP_COUNT})
  foreach(source IN LISTS MV_UNITY_GROUP_${group})
    set("MV_UNITY_GROUP_OF_${source}" ${group})
  endforeach()
endforeach()

# Builds the target in unity batches (when MV_UNITY_BUILD is on): the files
# of each group of cmake/mvunitygroups.cmake in batches of
# MV_UNITY_BATCH_SIZE in name order, apart from the other groups.
function(mv_unity target)
  if(NOT MV_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    set(group 0)
    if(DEFINED "MV_UNITY_GROUP_OF_${relative}")
      set(group ${MV_UNITY_GROUP_OF_${relative}})
    endif()
    if(NOT DEFINED count_${group})
      set(count_${group} 0)
    endif()
    math(EXPR batch "${count_${group}} / ${MV_UNITY_BATCH_SIZE}")
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "group${group}_${batch}")
    math(EXPR count_${group} "${count_${group}} + 1")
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
      mv_precompile(${target} mvpch_library)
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
