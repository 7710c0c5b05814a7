# The installation (cmake --install, any prefix, DESTDIR for packages), in
# the Debian places: the two programs in bin/, the libraries (with the
# modules they load) in a private folder lib/<arch>/mirovanta/ (GNUInstallDirs
# gives lib/mirovanta/ when the build's prefix is not /usr), the read-only
# data in share/mirovanta/, the desktop's entry, page types and icons in
# share/applications, share/mime and share/icons, the manual pages in
# share/man and the copyright and changelog in share/doc/mirovanta. Installed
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

# The copyright (machine-readable: the project's own licence and the
# font's) and the changelog, compressed as Debian keeps them.
set(MV_DEBIAN_DIR "${CMAKE_SOURCE_DIR}/resources/debian")
set(MV_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/mirovanta")
set(MV_CHANGELOG "${CMAKE_BINARY_DIR}/generated/changelog.gz")
add_custom_command(OUTPUT "${MV_CHANGELOG}"
                   COMMAND gzip -9nc "${MV_DEBIAN_DIR}/changelog" > "${MV_CHANGELOG}"
                   DEPENDS "${MV_DEBIAN_DIR}/changelog")
add_custom_target(mvchangelog ALL DEPENDS "${MV_CHANGELOG}")
# Made with the program, so that a build of the programs alone installs.
add_dependencies(mirovanta mvchangelog)
install(FILES "${MV_DEBIAN_DIR}/copyright" "${MV_CHANGELOG}" DESTINATION "${MV_DOC_DIR}")

# The manual pages (section 1) of both programs, made by help2man from
# their own --help and --version. Not in the sanitizer build, which is not
# shipped (its programs would report the leaks of an early exit).
find_program(MV_HELP2MAN help2man)
if(MV_HELP2MAN AND NOT MV_SANITIZE)
  set(MV_MAN_DIR "${CMAKE_BINARY_DIR}/man")
  set(MV_MAN_PAGES)
  foreach(entry "mirovanta|interactive mathematics pages for teaching"
                "mvantaview|show one Mirovanta page in a window of its own")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 summary)
    add_custom_command(
      OUTPUT "${MV_MAN_DIR}/${program}.1.gz"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${MV_MAN_DIR}"
      COMMAND "${CMAKE_COMMAND}" -E env MV_DISPLAY=headless "${MV_HELP2MAN}" --locale=C.UTF-8 --no-info --section=1
              "--name=${summary}" "--output=${MV_MAN_DIR}/${program}.1" "$<TARGET_FILE:${program}>"
      COMMAND gzip -9nf "${MV_MAN_DIR}/${program}.1"
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND MV_MAN_PAGES "${MV_MAN_DIR}/${program}.1.gz")
  endforeach()
  add_custom_target(mvmanpages ALL DEPENDS ${MV_MAN_PAGES})
  install(FILES ${MV_MAN_PAGES} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

# The Debian package of the installation (scripts/package): its dependencies
# come from the libraries' own (dpkg-shlibdeps), the private library folder
# searched for ours; Mesa's off-screen rasteriser, which the platform
# library loads when the first 3D page is drawn, and gio, which opens web
# addresses and folders, are named by hand. The
# desktop's caches (page types, menu, icons) follow by the dpkg triggers of
# shared-mime-info, desktop-file-utils and the icon theme.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirovanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Mirovanta developers <developers@mirovanta.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive mathematics pages for teaching")
# The description's lines are kept within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "On a page (a 2D graph, statistics, complex numbers or a 3D graph) the user
types equations and builds points, lines, circles, areas, loci, data sets,
distributions, surfaces and solids that depend on one another; dragging an
object or changing a constant recomputes everything built on it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_LIBRARY_DIR}")
# Besides the libraries found by shlibdeps: the fonts that "Arial" and the dialog font
# map to, and the desktop icons the toolbars take their pictures from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libosmesa6, libglib2.0-bin, fonts-liberation, adwaita-icon-theme")
# The function calculator's algebra server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yacas")
# Debug symbols are left out of the package.
set(CPACK_STRIP_FILES ON)
# The package lands in the build folder itself (build/package/mirovanta_*.deb).
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
include(CPack)
