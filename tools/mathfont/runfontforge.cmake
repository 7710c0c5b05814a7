# Runs the font script quietly (fontforge prints its banner on every run)
# and shows its output only when it fails.
execute_process(
    COMMAND "${FONTFORGE}" -quiet -lang=py -script "${SCRIPT}" "${BASE}" "${OUTPUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "Building ${OUTPUT} failed:\n${output}")
endif()
