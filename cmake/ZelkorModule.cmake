# zelkor_add_module(NAME SOURCES src... [RESOURCES res...] [DESTINATION folder])
#
# Builds the module library NAME.zkx into a tool folder (by default ZELKOR_TOOL_FOLDER when
# set, else TOOLS in the current binary directory). The module links against the framework.
function(zelkor_add_module name)
    cmake_parse_arguments(ARG "" "DESTINATION" "SOURCES;RESOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "zelkor_add_module(${name}): no SOURCES given")
    endif()
    set(folder ${ARG_DESTINATION})
    if(NOT folder)
        if(ZELKOR_TOOL_FOLDER)
            set(folder ${ZELKOR_TOOL_FOLDER})
        else()
            set(folder ${CMAKE_CURRENT_BINARY_DIR}/TOOLS)
        endif()
    endif()
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        SUFFIX ".zkx"
        LIBRARY_OUTPUT_DIRECTORY ${folder}
        CXX_STANDARD 17
        CXX_STANDARD_REQUIRED ON)
    # Unique symbols would pin the library in memory: the framework really unloads modules.
    # GCC makes them for the static locals of inline functions; Clang never does and has no
    # such option.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    target_link_libraries(${name} PRIVATE Zelkor::zelkor)
    if(ARG_RESOURCES)
        if(NOT COMMAND zelkor_add_resources)
            message(FATAL_ERROR "zelkor_add_module(${name}): this framework has no resource compiler")
        endif()
        zelkor_add_resources(${name} ${ARG_RESOURCES})
    endif()
endfunction()
