# SPDX-License-Identifier: GPL-3.0-or-later
# The install manifest: res/manifest.txt names every shipped file with its size, so that start-up
# can tell a damaged install (a file missing, emptied or cut short) from a whole one by stat
# alone. Made after every other file of res/ and installed with them.
set(NUMBOLO_MANIFEST ${NUMBOLO_RES_DIR}/manifest.txt)
set(manifest_inputs ${NUMBOLO_RES_DIR}/images/plan.json ${NUMBOLO_DEFAULT_PICTURES}
    ${NUMBOLO_RES_DIR}/fonts/ComicNeue-Bold.otf)
if(DEFINED NUMBOLO_ASSET_OUTPUTS)
    list(APPEND manifest_inputs ${NUMBOLO_ASSET_OUTPUTS})
endif()
add_custom_command(
    OUTPUT ${NUMBOLO_MANIFEST}
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${NUMBOLO_RES_DIR} -DOUT=${NUMBOLO_MANIFEST}
            -P ${CMAKE_SOURCE_DIR}/cmake/write_manifest.cmake
    DEPENDS ${manifest_inputs} ${CMAKE_SOURCE_DIR}/cmake/write_manifest.cmake
    COMMENT "Listing the shipped files"
    VERBATIM)
add_custom_target(numbolo_manifest ALL DEPENDS ${NUMBOLO_MANIFEST})
foreach(target numbolo_assets numbolo_runtime_data numbolo_default_pictures)
    if(TARGET ${target})
        add_dependencies(numbolo_manifest ${target})
    endif()
endforeach()
