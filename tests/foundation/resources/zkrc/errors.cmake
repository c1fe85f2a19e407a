# Sources the resource compiler must refuse, each with a message naming the place.
# Run with -DZKRC=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(cases
    "unknown_statement|frobnicate 1|:1: unknown statement"
    "unknown_kind|window 1 {\n    gadget at 0 0 1 1\n}|:2: unknown entry kind"
    "unknown_attribute|window 1 {\n    button colour 3\n}|unknown entry attribute"
    "duplicate_menu|menu 1 {\n}\nmenu 1 {\n}|already defined"
    "duplicate_string|string 1 \"a\"\nstring 1 \"b\"|already defined"
    "number_range|menu 70000 {\n}|out of range"
    "unterminated|string 1 \"abc|unterminated string"
    "bad_escape|string 1 \"\\q\"|unknown escape"
    "missing_brace|menu 1 {\n    item 1 \"a\"|missing '}'"
    "missing_file|bitmap 1 \"nowhere.png\"|cannot read"
    "trailer_on_button|window 1 {\n    button style 1\n}|belong to textedit"
    "font_in_version3|version 3\nwindow 1 {\n    document font 2\n}|no font field"
    "wide_flags_in_version3|version 3\nwindow 1 {\n    document flags 0x10000\n}|16 bits"
    "submenu_flag|menu 1 {\n    item 1 \"a\" flags 0x10\n}|sub-menu"
)
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 text)
    list(GET parts 2 expected)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${WORK}/${name}.zkr "${text}\n")
    execute_process(COMMAND ${ZKRC} -o ${WORK}/${name}.cpp ${WORK}/${name}.zkr
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${name}: zkrc accepted it")
    endif()
    string(FIND "${err}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${name}: expected '${expected}' in: ${err}")
    endif()
    if(EXISTS ${WORK}/${name}.cpp)
        message(FATAL_ERROR "${name}: zkrc wrote an output")
    endif()
endforeach()

# A damaged image is refused by --dump with a message, not a crash.
file(WRITE ${WORK}/short.img "ab")
execute_process(COMMAND ${ZKRC} --dump ${WORK}/short.img RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "shorter than its header")
    message(FATAL_ERROR "short image: ${rc} ${err}")
endif()
