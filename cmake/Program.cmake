# merlo_program(NAME <exe> UNITS <library> MAIN <file.cpp> FORMS_PREFIX <prefix> LINKS <libs...>)
# In the calling folder: every *.cpp but MAIN forms the units library, with
# each form description *.dfm compiled in as the text `<prefix>_<name>_dfm`; MAIN is the
# program block of the executable, which links the units and the Qt toolkit. The units
# see the class library only, never Qt.
function(merlo_program)
  cmake_parse_arguments(P "" "NAME;UNITS;MAIN;FORMS_PREFIX" "LINKS" ${ARGN})
  file(GLOB SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${P_MAIN})
  file(GLOB FORMS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.dfm)
  set(EMBEDDED)
  foreach(F ${FORMS})
    get_filename_component(N ${F} NAME_WE)
    merlo_embed_text(EMBEDDED ${P_FORMS_PREFIX}_${N}_dfm ${F})
  endforeach()
  add_library(${P_UNITS} STATIC ${SOURCES} ${EMBEDDED})
  target_include_directories(${P_UNITS} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${P_UNITS} PUBLIC ${P_LINKS})
  add_executable(${P_NAME} ${P_MAIN})
  target_link_libraries(${P_NAME} PRIVATE ${P_UNITS} platform_qt)
endfunction()
