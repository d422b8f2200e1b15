# Makes the tests' Wine prefix while the rest of the build compiles, so the fixture that
# makes it before the Wine tests (WinePrefixSetup) finds it made and is quick. A prefix that
# could not be made here is the fixture's to make and to report: the build goes on.
# Set by the caller: WINEBOOT, WINESERVER, PREFIX, and STAMP (the build's) or FIXTURE (the
# fixture's: a failed wineboot fails it). Either way the prefix's session has ended when
# this returns: Wine finds its server by TMPDIR, which each test program points into a
# folder of its own, so a server left running here could not be ended by the tests and
# would share the prefix with theirs.
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
# No menu entries or file types of Wine's in the builder's home.
set(ENV{WINEDLLOVERRIDES} "winemenubuilder.exe=d")
# No window of Wine's (the offer to install its .NET or HTML engine) on the builder's screen.
unset(ENV{DISPLAY})
execute_process(COMMAND "${WINEBOOT}" --init RESULT_VARIABLE booted OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
# Its session ends by itself once the setup is written out; wait for that.
execute_process(COMMAND "${WINESERVER}" -w RESULT_VARIABLE waited OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
if(NOT waited EQUAL 0)
  execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET)
endif()
if(FIXTURE AND NOT booted EQUAL 0)
  message(FATAL_ERROR "wineboot --init failed: ${booted}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
