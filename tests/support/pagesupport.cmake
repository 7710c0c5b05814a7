# Test support that the test programs, the fuzz harnesses and the seed
# writer all use: pages of every kind built as a user builds them, fixtures,
# and the test language module. Free of GoogleTest, compiled once (without
# optimisation, as the test code) and linked into both support libraries.
# Included from tests/ and from tests/fuzz/, whichever comes first.
set(MV_PAGE_SUPPORT_SOURCES
    core/mvtestlanguagemodule.cpp
    support/mvtypedequation.cpp
    support/mvpointspage.cpp
    support/mvpointsonobjectspage.cpp
    support/mvconstructionspage.cpp
    support/mvcurvesthroughpointspage.cpp
    support/mvareapage.cpp
    support/mvtransformationspage.cpp
    support/mvshapetransformationspage.cpp
    support/mvvectorspage.cpp
    support/mvlocipage.cpp
    support/mvcalculuspage.cpp
    support/mvconicspage.cpp
    support/mvmetafilefixtures.cpp
    support/mvpicturespage.cpp
    support/mvtestdib.cpp
    support/mvbivariatepage.cpp
    support/mvstatisticspage.cpp)
list(TRANSFORM MV_PAGE_SUPPORT_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/tests/")
if(TARGET mvpagesupport)
  return()
endif()
add_library(mvpagesupport OBJECT ${MV_PAGE_SUPPORT_SOURCES})
target_include_directories(mvpagesupport PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(mvpagesupport PUBLIC mvantaaxinternals mvplatform ${UEMF_LIBRARY})
# Metafile fixtures are written with libuemf's own writer.
target_include_directories(mvpagesupport PRIVATE ${UEMF_INCLUDE_DIR})
target_compile_options(mvpagesupport PRIVATE -O0)
mv_precompile(mvpagesupport)
mv_unity(mvpagesupport)
