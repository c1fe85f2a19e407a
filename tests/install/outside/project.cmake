# A module project of its own, built against an installed framework found by find_package.
# The tests copy it as the CMakeLists.txt of a scratch folder beside outside.cpp.
cmake_minimum_required(VERSION 3.22)
project(outside CXX)
find_package(Zelkor REQUIRED)
zelkor_add_module(ByCMake SOURCES outside.cpp RESOURCES outside.zkr
    DESTINATION ${CMAKE_BINARY_DIR}/modules)
target_compile_definitions(ByCMake PRIVATE OUTSIDE_NAME="ByCMake")
