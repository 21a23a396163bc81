# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the reference pictures anew (the update-golden target). Both sets are drawn beside the
# old ones first; where the new set names other pictures than the old (a screen added, removed or
# moved, a check taken by another screen), nothing is replaced and the names are listed, so that
# no check is dropped or replaced unseen. Once each is looked at, run it again with
# QUIZ_GOLDEN_NEW_NAMES=1 in the environment to take the new set.
#
# The references are this Qt release's (REFERENCES, and beside it the same at 2 with -2x); another
# release's stay as they are.
#
# cmake -DRENDER=render-screens -DREFERENCES=tests/golden/qt6.4 -P update-golden.cmake

set(changed "")
foreach(set IN ITEMS "${REFERENCES};1" "${REFERENCES}-2x;2")
  list(GET set 0 folder)
  list(GET set 1 scale)
  set(old "${folder}")
  set(new "${folder}.new")
  file(REMOVE_RECURSE "${new}")
  if(scale STREQUAL "1")
    set(scaling "")
  else()
    set(scaling --scale ${scale})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${RENDER}" ${scaling} "${new}"
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${new}")
    message(FATAL_ERROR "update-golden: render-screens failed for ${folder}: ${status}")
  endif()
  file(GLOB before RELATIVE "${old}" "${old}/*.png")
  file(GLOB after RELATIVE "${new}" "${new}/*.png")
  set(dropped ${before})
  set(added ${after})
  if(after)
    list(REMOVE_ITEM dropped ${after})
  endif()
  if(before)
    list(REMOVE_ITEM added ${before})
  endif()
  foreach(name IN LISTS dropped)
    string(APPEND changed "\n  ${folder}/${name}: dropped, nothing draws it any more")
  endforeach()
  foreach(name IN LISTS added)
    string(APPEND changed "\n  ${folder}/${name}: new")
  endforeach()
endforeach()

# A release with no references yet takes its first set: nothing is dropped or renamed.
file(GLOB any "${REFERENCES}/*.png")
if(changed AND any AND NOT "$ENV{QUIZ_GOLDEN_NEW_NAMES}")
  foreach(folder IN ITEMS "${REFERENCES}" "${REFERENCES}-2x")
    file(REMOVE_RECURSE "${folder}.new")
  endforeach()
  message(FATAL_ERROR "update-golden: the new references name other pictures than the old:${changed}\n"
                      "Nothing was replaced. See that each check is still made where it should be "
                      "(docs/reference-screens.md), then run again with QUIZ_GOLDEN_NEW_NAMES=1 in the environment.")
endif()
foreach(folder IN ITEMS "${REFERENCES}" "${REFERENCES}-2x")
  file(REMOVE_RECURSE "${folder}")
  file(RENAME "${folder}.new" "${folder}")
endforeach()
if(changed)
  message(STATUS "update-golden: references renamed as asked:${changed}")
endif()
