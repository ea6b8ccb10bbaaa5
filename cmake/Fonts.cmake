# The Debian fonts that the pictures and the models' lettering are drawn with.
set(ORV_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu Sans fonts")
set(ORV_BOLD_FONT ${ORV_FONT_DIR}/DejaVuSans-Bold.ttf)
set(ORV_REGULAR_FONT ${ORV_FONT_DIR}/DejaVuSans.ttf)
