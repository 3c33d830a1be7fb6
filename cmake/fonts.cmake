# SPDX-License-Identifier: GPL-3.0-or-later
# Both game fonts draw with Comic Neue Bold from the Debian package fonts-comic-neue. The build
# tree holds a copy; an install links to the system's file where it was found in a system font
# folder, and carries a copy only of a font found elsewhere (fontconfig: a user's own fonts).
find_file(NUMBOLO_FONT_FILE NAMES ComicNeue-Bold.otf ComicNeue-Bold.ttf
    PATHS /usr/share/fonts/opentype/comic-neue /usr/share/fonts/truetype/comic-neue
          /usr/local/share/fonts
    NO_DEFAULT_PATH)
if(NOT NUMBOLO_FONT_FILE)
    find_program(NUMBOLO_FC_MATCH fc-match)
    if(NUMBOLO_FC_MATCH)
        execute_process(COMMAND ${NUMBOLO_FC_MATCH} --format=%{file} "Comic Neue:style=Bold"
                        OUTPUT_VARIABLE matched OUTPUT_STRIP_TRAILING_WHITESPACE)
        # fontconfig always names some font; only Comic Neue Bold will do.
        if(matched MATCHES "/ComicNeue-Bold\\.(otf|ttf)$" AND EXISTS "${matched}")
            set(NUMBOLO_FONT_FILE ${matched} CACHE FILEPATH "Comic Neue Bold" FORCE)
        endif()
    endif()
endif()
if(NOT NUMBOLO_FONT_FILE)
    message(FATAL_ERROR "Comic Neue Bold not found: install the package fonts-comic-neue")
endif()
configure_file(${NUMBOLO_FONT_FILE} ${NUMBOLO_RES_DIR}/fonts/ComicNeue-Bold.otf COPYONLY)
if(NUMBOLO_FONT_FILE MATCHES "^/usr/share/fonts/")
    set(NUMBOLO_SYSTEM_FONT ${NUMBOLO_FONT_FILE})
else()
    set(NUMBOLO_SYSTEM_FONT "")
endif()
