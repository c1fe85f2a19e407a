# Resources of libraries built on the framework, compiled by zkrc (see docs/resources.md).
#
# zelkor_add_resources(target source.zkr...)
#   Compiles the resource sources into one C++ source carrying the library's resources (the
#   resource image, strings, bitmaps, icons, data) and adds it to the target. Files the sources
#   name (PNG images, data files) are dependencies: changing one recompiles the resources.
#
# zelkor_framework_resources(target)
#   The same for the framework's own library, from resources/framework.zkr of the framework's
#   source tree; its table is not exported, so that modules never see it as theirs.

# Where this file lies: the source tree, the build tree or the installed package.
set(_ZELKOR_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

# The zkrc command: the project's own target, or the program installed beside the package
# (lib/cmake/Zelkor -> bin) or built beside the build tree's package files (bin).
function(_zelkor_zkrc_command out_command out_depends)
    if(TARGET zkrc)
        set(${out_command} $<TARGET_FILE:zkrc> PARENT_SCOPE)
        set(${out_depends} zkrc PARENT_SCOPE)
        return()
    endif()
    if(NOT ZELKOR_ZKRC)
        find_program(ZELKOR_ZKRC zkrc
            HINTS ${_ZELKOR_RESOURCES_DIR}/../../../bin ${_ZELKOR_RESOURCES_DIR}/bin
            NO_DEFAULT_PATH)
        find_program(ZELKOR_ZKRC zkrc)
    endif()
    if(NOT ZELKOR_ZKRC)
        message(FATAL_ERROR "zkrc, the Zelkor resource compiler, was not found; "
            "set ZELKOR_ZKRC to its path")
    endif()
    set(${out_command} ${ZELKOR_ZKRC} PARENT_SCOPE)
    set(${out_depends} ${ZELKOR_ZKRC} PARENT_SCOPE)
endfunction()

function(_zelkor_compile_resources target output extra_args)
    set(sources)
    foreach(source ${ARGN})
        get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND sources ${absolute})
    endforeach()
    if(NOT sources)
        message(FATAL_ERROR "${target}: no resource sources given")
    endif()
    _zelkor_zkrc_command(zkrc_command zkrc_depends)
    get_filename_component(output_dir ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${output_dir})
    add_custom_command(OUTPUT ${output}
        COMMAND ${zkrc_command} ${extra_args} --depfile ${output}.d -o ${output} ${sources}
        DEPENDS ${sources} ${zkrc_depends}
        DEPFILE ${output}.d
        COMMENT "Compiling the resources of ${target}"
        VERBATIM)
    # Generated plain C++: nothing for Qt's code generators to look at.
    set_source_files_properties(${output} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${output})
endfunction()

function(zelkor_add_resources target)
    _zelkor_compile_resources(${target}
        ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp "" ${ARGN})
endfunction()

function(zelkor_framework_resources target)
    _zelkor_compile_resources(${target}
        ${CMAKE_CURRENT_BINARY_DIR}/resources/${target}_framework_resources.cpp
        "--symbol;zelkor_framework_resources;--hidden"
        ${PROJECT_SOURCE_DIR}/resources/framework.zkr)
endfunction()
