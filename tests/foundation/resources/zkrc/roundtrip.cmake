# Compiles SOURCE into an image, dumps the image, compiles the dump, and checks that both images
# are the same bytes and that dumping is stable. Run with -DZKRC=... -DSOURCE=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(zkrc_run)
    execute_process(COMMAND ${ZKRC} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "zkrc ${ARGN} failed (${rc}): ${err}")
    endif()
endfunction()

zkrc_run(--image ${WORK}/first.img -o ${WORK}/first.cpp ${SOURCE})
zkrc_run(--dump ${WORK}/first.img -o ${WORK}/first.zkr)
zkrc_run(--image ${WORK}/second.img ${WORK}/first.zkr)
zkrc_run(--dump ${WORK}/second.img -o ${WORK}/second.zkr)

foreach(pair "first.img;second.img" "first.zkr;second.zkr")
    list(GET pair 0 a)
    list(GET pair 1 b)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${a} ${WORK}/${b}
        RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${a} and ${b} differ (in ${WORK})")
    endif()
endforeach()
file(SIZE ${WORK}/first.img size)
message(STATUS "round trip of ${SOURCE}: ${size} bytes")
