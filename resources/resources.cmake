# The library's own resources: resources/*.rc compiled by rcgen into a
# generated source of libmvantaax that registers them as the library loads.
file(GLOB MV_RESOURCE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*.rc")
# Images the sources name (BITMAP, ICON, CURSOR).
file(GLOB MV_RESOURCE_IMAGES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/images/*.png"
     "${CMAKE_SOURCE_DIR}/resources/images/icons/*.png" "${CMAKE_SOURCE_DIR}/resources/images/cursors/*.png")
set(MV_RESOURCE_OUTPUT "${CMAKE_BINARY_DIR}/generated/mvresources.cpp")
add_custom_command(
  OUTPUT "${MV_RESOURCE_OUTPUT}"
  COMMAND rcgen --cpp "${MV_RESOURCE_OUTPUT}" --name mvantaax ${MV_RESOURCE_SOURCES}
  DEPENDS rcgen ${MV_RESOURCE_SOURCES} ${MV_RESOURCE_IMAGES}
  COMMENT "Compiling the text resources"
  VERBATIM)
target_sources(mvantaax PRIVATE "${MV_RESOURCE_OUTPUT}")

# The control's command-bar layout and the full application's designer
# files (one per level) and the default docking layout live beside the
# library, where they are read.
set(MV_LAYOUT_FILES toolbar.xml junior.xml advanced.xml instructions.xml layout.xml)
list(TRANSFORM MV_LAYOUT_FILES PREPEND "${CMAKE_SOURCE_DIR}/resources/" OUTPUT_VARIABLE MV_LAYOUT_SOURCES)
add_custom_target(mvtoolbarlayout ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MV_LAYOUT_SOURCES} "$<TARGET_FILE_DIR:mvantaax>/"
  DEPENDS ${MV_LAYOUT_SOURCES}
  COMMENT "Copying the command-bar layouts beside the library"
  VERBATIM)
add_dependencies(mvantaax mvtoolbarlayout)

# The web export's template and themes live in "Templates" beside the
# library, where the exporter reads them.
file(GLOB MV_TEMPLATE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/Templates/*")
add_custom_target(mvwebtemplates ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:mvantaax>/Templates"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MV_TEMPLATE_SOURCES} "$<TARGET_FILE_DIR:mvantaax>/Templates/"
  DEPENDS ${MV_TEMPLATE_SOURCES}
  COMMENT "Copying the web export's template and themes beside the library"
  VERBATIM)
add_dependencies(mvantaax mvwebtemplates)

# The help pages live in "<language>/WebHelp" beside the library, where the
# help window looks for them.
file(GLOB MV_HELP_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/Help/EN/WebHelp/*")
add_custom_target(mvhelppages ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:mvantaax>/EN/WebHelp"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MV_HELP_SOURCES} "$<TARGET_FILE_DIR:mvantaax>/EN/WebHelp/"
  DEPENDS ${MV_HELP_SOURCES}
  COMMENT "Copying the help pages beside the library"
  VERBATIM)
add_dependencies(mvantaax mvhelppages)
