# The folders of src/ the intro itself is made of, on every platform. The
# desktop build adds its tools to them, the web build its page.
set(ORV_INTRO_PARTS facts sync assets scene overlay driver)

