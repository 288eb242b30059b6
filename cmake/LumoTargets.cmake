# lumo_core_library(<name> DEPS <targets...>)
# Builds a static core library from every .cpp/.h in the calling folder and its
# subfolders. Core libraries may use Qt Core, Sql, Network and Concurrent only.
function(lumo_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES_EXTRA" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # An empty folder still gives a target, so that dependants link cleanly.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources} ${ARG_SOURCES_EXTRA})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
  target_compile_definitions(${name} PUBLIC LUMO_VERSION="${PROJECT_VERSION}")
endfunction()

# lumo_gtest(<name> [OWN_MAIN] DEPS <targets...>)
# One GoogleTest executable per tested library, built from every .cpp in the
# calling folder; CTest runs it as one test. OWN_MAIN: the folder brings its
# own main() (GUI tests need a QApplication instead of a QCoreApplication).
function(lumo_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE lumo_testsupport GTest::gtest ${ARG_DEPS})
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE lumo_testmain)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()

# Walks the link dependencies of the given core targets and stops the
# configuration when any of them reaches Qt Widgets.
function(lumo_check_core_headless)
  foreach(target IN LISTS ARGN)
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen OR NOT TARGET ${current})
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "Widgets")
        message(FATAL_ERROR "core library ${target} links ${current}; the core must stay headless")
      endif()
      get_target_property(deps ${current} INTERFACE_LINK_LIBRARIES)
      if(deps)
        list(APPEND pending ${deps})
      endif()
    endwhile()
  endforeach()
endfunction()

# lumo_gtest_entries(<prefix> <executable> "<name>:<gtest filter>"...)
# One CTest entry <prefix>_<name> per group of one test executable, so that
# slow fault and server groups run (and fail) on their own.
function(lumo_gtest_entries prefix executable)
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 filter)
    add_test(NAME ${prefix}_${name} COMMAND ${executable} --gtest_filter=${filter})
    set_tests_properties(${prefix}_${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      TIMEOUT 900)
  endforeach()
endfunction()
