# The library's own resources: resources/*.rc compiled by rcgen into a
# generated source of libmvantaax that registers them as the library loads.
file(GLOB MV_RESOURCE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*.rc")
set(MV_RESOURCE_OUTPUT "${CMAKE_BINARY_DIR}/generated/mvresources.cpp")
add_custom_command(
  OUTPUT "${MV_RESOURCE_OUTPUT}"
  COMMAND rcgen --cpp "${MV_RESOURCE_OUTPUT}" --name mvantaax ${MV_RESOURCE_SOURCES}
  DEPENDS rcgen ${MV_RESOURCE_SOURCES}
  COMMENT "Compiling the text resources"
  VERBATIM)
target_sources(mvantaax PRIVATE "${MV_RESOURCE_OUTPUT}")
