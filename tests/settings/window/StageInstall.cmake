# Stages the built package as `cmake --install` lays it out, afresh, readable
# by every account (the window test runs as an ordinary one).
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" RESULT_VARIABLE _status OUTPUT_QUIET)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${STAGE} failed: ${_status}")
endif()
execute_process(COMMAND chmod -R a+rX "${STAGE}")
# Screenshots of the last run only; each run is another account.
file(REMOVE_RECURSE "${SHOTS}")
file(MAKE_DIRECTORY "${SHOTS}")
execute_process(COMMAND chmod 1777 "${SHOTS}")
# The application's test build under the editions' names, and the folder its
# sudo and su come from, which the test (another account each run) fills.
file(REMOVE_RECURSE "${APPS}" "${FAKES}")
file(MAKE_DIRECTORY "${APPS}" "${FAKES}")
foreach(_edition orvdialog4 jx_mevo_dialog4 dalmorin_dialog4)
  file(CREATE_LINK "${TEST_APP}" "${APPS}/${_edition}" COPY_ON_ERROR)
endforeach()
execute_process(COMMAND chmod -R a+rX "${APPS}")
execute_process(COMMAND chmod 0777 "${FAKES}")
