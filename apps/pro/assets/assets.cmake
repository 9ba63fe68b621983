# Resources of the application module, compiled into App (never fetched at run time).
# Fonts: DM Sans (body), Instrument Serif (titles), DM Mono (figures and labels), Latin subsets
# from the @fontsource packages, under the SIL Open Font License (OFL-*.txt beside them); the
# Material Icons glyph font (the share card's glyphs), from Debian's
# fonts-material-design-icons-iconfont, under the Apache License 2.0 (LICENSE-Material-Icons.txt).
file(GLOB app_font_files CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/*.woff")
qt_add_resources(App "app_fonts" PREFIX "/fonts" BASE "assets/fonts" FILES ${app_font_files})

# Images and videos, under /images and /videos. The sign-in hero's still image is our own
# painting; a hero video (assets/videos/login_hero.mp4), when present, plays over it. The check
# marks are the style sheet's check-box ticks, one per theme.
file(GLOB app_image_files CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/assets/images/*.jpg"
  "${CMAKE_CURRENT_SOURCE_DIR}/assets/images/*.png" "${CMAKE_CURRENT_SOURCE_DIR}/assets/images/*.svg")
qt_add_resources(App "app_images" PREFIX "/images" BASE "assets/images" FILES ${app_image_files})
file(GLOB app_video_files CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/assets/videos/*.mp4")
if(app_video_files)
  qt_add_resources(App "app_videos" PREFIX "/videos" BASE "assets/videos" FILES ${app_video_files})
endif()
