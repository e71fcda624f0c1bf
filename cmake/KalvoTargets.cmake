# kalvo_library(name dir deps...): one static library per folder, built from every
# source file and Designer form in it, so adding a form needs no edit here.
function(kalvo_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  # A form x.ui in src/<module> is compiled to <module>/ui_x.h, on the public include path: a
  # window's header includes it, and so does everyone who includes the window's header.
  file(GLOB _forms CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.ui)
  string(REGEX REPLACE "^src/" "" _module ${dir})
  foreach(_form IN LISTS _forms)
    get_filename_component(_base ${_form} NAME_WE)
    set(_header ${CMAKE_BINARY_DIR}/forms/${_module}/ui_${_base}.h)
    add_custom_command(OUTPUT ${_header}
      COMMAND Qt6::uic ${_form} -o ${_header}
      DEPENDS ${_form} Qt6::uic
      COMMENT "Compiling form ${_module}/${_base}.ui")
    list(APPEND _src ${_header})
  endforeach()
  add_library(kalvo_${name} STATIC ${_src})
  target_include_directories(kalvo_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(_forms)
    target_include_directories(kalvo_${name} PUBLIC ${CMAKE_BINARY_DIR}/forms)
  endif()
  target_link_libraries(kalvo_${name} PUBLIC ${ARGN})
endfunction()

# kalvo_test(name dir libs...): one test program per test folder, run by CTest on
# Qt's offscreen platform.
function(kalvo_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} kalvo_testmain GTest::gtest Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    KALVO_FIXTURES="${CMAKE_SOURCE_DIR}/${dir}/fixtures"
    KALVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KALVO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KALVO_VERSION="${PROJECT_VERSION}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALVO_RESOURCES=${CMAKE_SOURCE_DIR}/resources;KALVO_SCHEMA=${CMAKE_SOURCE_DIR}/schema"
    TIMEOUT 3600)
  if(KALVO_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${KALVO_SANITIZER_ENV})
  endif()
endfunction()
