# The asset plan travels with the images: the level loader reads its rows at run time.
add_custom_command(
    OUTPUT ${NUMBOLO_RES_DIR}/images/plan.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/art/plan.json
            ${NUMBOLO_RES_DIR}/images/plan.json
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/plan.json
    COMMENT "Copying the asset plan")
add_custom_target(numbolo_runtime_data ALL DEPENDS ${NUMBOLO_RES_DIR}/images/plan.json)
