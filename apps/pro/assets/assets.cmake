# Resources of the application module, compiled into App (never fetched at run time).
# Fonts: DM Sans (body), Instrument Serif (titles), DM Mono (figures and labels), Latin subsets
# from the @fontsource packages, under the SIL Open Font License (OFL-*.txt beside them).
file(GLOB app_font_files CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/*.woff")
qt_add_resources(App "app_fonts" PREFIX "/fonts" BASE "assets/fonts" FILES ${app_font_files})
