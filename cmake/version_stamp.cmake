# Writes the header that app/tessarin.rc takes the version from: the text of VERSION, and on the product
# version "-dirty" while tracked files differ from the last commit, so that such an exe never passes for the
# release. Run at every build (cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> -P version_stamp.cmake); the header
# is rewritten only when its text changes, so an unchanged tree relinks nothing.

file(READ "${SOURCE_DIR}/VERSION" version)
string(STRIP "${version}" version)
# Three numbers as the resource's FILEVERSION takes them: each at most 65535, no leading zeros (windres would
# read 010 as octal).
set(number "(0|[1-9][0-9]?[0-9]?[0-9]?[0-9]?)")
if(NOT version MATCHES "^${number}\\.${number}\\.${number}$")
  message(FATAL_ERROR "VERSION holds \"${version}\"; it must be three numbers such as 0.9.0")
endif()
set(numbers "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
foreach(n ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
  if(n GREATER 65535)
    message(FATAL_ERROR "VERSION holds \"${version}\"; each number must be at most 65535")
  endif()
endforeach()

# Untracked files do not count: the build takes only files that tracked files name.
set(product_version "${version}")
if(EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND git --no-optional-locks status --porcelain --untracked-files=no
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE git_result OUTPUT_VARIABLE changes ERROR_VARIABLE git_error)
  if(NOT git_result EQUAL 0)
    message(FATAL_ERROR "git cannot tell whether the tree differs from the last commit: ${git_error}")
  endif()
  if(NOT changes STREQUAL "")
    string(APPEND product_version "-dirty")
  endif()
endif()

set(header "#define TESSARIN_VERSION_NUMBERS ${numbers}
#define TESSARIN_FILE_VERSION \"${version}\"
#define TESSARIN_PRODUCT_VERSION \"${product_version}\"
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
