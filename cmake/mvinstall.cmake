# The installation (cmake --install, any prefix, DESTDIR for packages), in
# the Debian places: the two programs in bin/, the libraries (with the
# modules they load) in a private folder lib/<arch>/mirovanta/, the
# read-only data in share/mirovanta/, and the desktop's entry, page types
# and icons in share/applications, share/mime and share/icons. Installed
# programs find the libraries, and the libraries their data, from their own
# place (mvinstallplaces.h), never from the source or build folders. The
# disc launcher (Brenholt) belongs to an installation disc and is not
# installed.
include(GNUInstallDirs)

set(MV_INSTALL_LIBRARY_DIR "${CMAKE_INSTALL_LIBDIR}/mirovanta")
set(MV_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/mirovanta")
file(RELATIVE_PATH MV_DATA_FROM_LIBRARY "${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_LIBRARY_DIR}"
     "${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_DATA_DIR}")
file(RELATIVE_PATH MV_LIBRARY_FROM_PROGRAM "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_LIBRARY_DIR}")
configure_file("${CMAKE_SOURCE_DIR}/cmake/mvinstallplaces.h.in" "${CMAKE_BINARY_DIR}/generated/mvinstallplaces.h"
               @ONLY)

# The build's own run path names the build folder; the installed one the
# private library folder, relative to the file.
set_target_properties(mirovanta mvantaview PROPERTIES INSTALL_RPATH "$ORIGIN/${MV_LIBRARY_FROM_PROGRAM}")
set_target_properties(mvantaax mvplatform mvwebkit mvalgebra PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS mirovanta mvantaview RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS mvantaax mvplatform mvwebkit mvalgebra LIBRARY DESTINATION "${MV_INSTALL_LIBRARY_DIR}")

# The data that the build copies beside the library (resources/resources.cmake).
install(FILES ${MV_LAYOUT_SOURCES} DESTINATION "${MV_INSTALL_DATA_DIR}")
install(FILES ${MV_TEMPLATE_SOURCES} DESTINATION "${MV_INSTALL_DATA_DIR}/Templates")
install(FILES ${MV_HELP_SOURCES} DESTINATION "${MV_INSTALL_DATA_DIR}/EN/WebHelp")
install(DIRECTORY "${CMAKE_BINARY_DIR}/fonts/" DESTINATION "${MV_INSTALL_DATA_DIR}/fonts"
        FILES_MATCHING PATTERN "*.ttf")
file(GLOB MV_EXAMPLE_PAGES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/examples/*.mvg*")
install(FILES ${MV_EXAMPLE_PAGES} DESTINATION "${MV_INSTALL_DATA_DIR}/examples")

# The desktop: the menu entry, the page types and the icons.
set(MV_DESKTOP_DIR "${CMAKE_SOURCE_DIR}/resources/desktop")
install(FILES "${MV_DESKTOP_DIR}/org.mirovanta.Mirovanta.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${MV_DESKTOP_DIR}/mirovanta.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
# The application's icon drawn at the usual sizes (from its picture in
# resources/images/icons), and the page types' icons as pictures.
set(MV_ICON_DIR "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(DIRECTORY "${MV_DESKTOP_DIR}/icons/" DESTINATION "${MV_ICON_DIR}")
set(MV_ICON_PICTURES "${CMAKE_SOURCE_DIR}/resources/images/icons")
install(FILES "${MV_ICON_PICTURES}/app.svg" DESTINATION "${MV_ICON_DIR}/scalable/apps" RENAME mirovanta.svg)
foreach(pair 2dgraphpage=page2d 1dstatisticspage=statistics 3dgraphpage=page3d complexnumberspage=complex)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 type)
  list(GET pair 1 picture)
  install(FILES "${MV_ICON_PICTURES}/${picture}.svg" DESTINATION "${MV_ICON_DIR}/scalable/mimetypes"
          RENAME "application-x-mirovanta-${type}.svg")
endforeach()

# The Debian package of the installation (scripts/package): its dependencies
# come from the libraries' own (dpkg-shlibdeps), the private library folder
# searched for ours; Mesa's off-screen rasteriser, which the platform
# library loads when the first 3D page is drawn, and gio, which opens web
# addresses and folders, are named by hand. The
# desktop's caches (page types, menu, icons) follow by the dpkg triggers of
# shared-mime-info, desktop-file-utils and the icon theme.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirovanta)
set(CPACK_PACKAGE_VERSION 4.0)
set(CPACK_PACKAGE_CONTACT "Mirovanta developers <developers@mirovanta.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive mathematics pages for teaching")
set(CPACK_PACKAGE_DESCRIPTION
    "On a page (a 2D graph, statistics, complex numbers or a 3D graph) the user types equations and builds
points, lines, circles, areas, loci, data sets, distributions, surfaces and solids that depend on one
another; dragging an object or changing a constant recomputes everything built on it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_LIBRARY_DIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libosmesa6, libglib2.0-bin")
# The function calculator's algebra server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yacas")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
