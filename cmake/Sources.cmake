# Each source folder adds its own .cpp files to its layer's library; a back-end subfolder has a
# CMakeLists of its own and calls this too.
function(ivorak_add_folder_sources target)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  target_sources(${target} PRIVATE ${srcs})
endfunction()
