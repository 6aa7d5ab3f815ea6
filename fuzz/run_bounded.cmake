# Runs the fuzzer for SECONDS over a fresh copy of CORPUS in WORK_DIR; any crash fails.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${CORPUS}/" DESTINATION "${WORK_DIR}/corpus")
set(dictionary_option)
if(DICTIONARY)
    set(dictionary_option -dict=${DICTIONARY})
endif()
execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} ${dictionary_option}
        -artifact_prefix=${WORK_DIR}/ -print_final_stats=1 "${WORK_DIR}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fuzzer failed (${result}); the input that broke it is in ${WORK_DIR}")
endif()
