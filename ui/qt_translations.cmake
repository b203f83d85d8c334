# Qt's own texts in Russian, loaded at start by the program and its tests.
find_package(Qt6 REQUIRED COMPONENTS Core)

add_library(orvane_qt_translations STATIC
  ${CMAKE_CURRENT_LIST_DIR}/QtTranslations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtTranslations.h
)
target_include_directories(orvane_qt_translations PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvane_qt_translations PUBLIC Qt6::Core)
