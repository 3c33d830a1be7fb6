# Both game fonts draw with Comic Neue Bold from the Debian package fonts-comic-neue.
find_file(NUMBOLO_FONT_FILE NAMES ComicNeue-Bold.ttf ComicNeue-Bold.otf
    PATHS /usr/share/fonts/opentype/comic-neue /usr/share/fonts/truetype/comic-neue
          /usr/share/fonts/truetype/comic-neue /usr/local/share/fonts
    NO_DEFAULT_PATH)
if(NOT NUMBOLO_FONT_FILE)
    message(FATAL_ERROR "Comic Neue Bold not found: install the package fonts-comic-neue")
endif()
configure_file(${NUMBOLO_FONT_FILE} ${NUMBOLO_RES_DIR}/fonts/ComicNeue-Bold.otf COPYONLY)
