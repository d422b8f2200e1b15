# Ends the Wine server of the tests' prefix; a server that already ended is fine.
execute_process(COMMAND ${WINESERVER} -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
