# Read by CTest after a test program's Wine tests were discovered (kelvorunda_wine_tests):
# they share one Wine prefix, and they may open windows on an X server of their own.
foreach(test IN LISTS kelvorunda_wine_tests)
  set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK "wine_prefix;x_server")
endforeach()
