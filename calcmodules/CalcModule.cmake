# zeth_calc_module(<module name> <library> <entry source>)
# A calculation module: a shared library in the staged Dll folder, built from its own static
# copy of <library> and everything below it (object store, project document, catalogs), with
# hidden visibility and a version script, so that it exports `calc` and its interface version
# and nothing else, and its globals stay its own.
function(zeth_calc_module name library entry)
  add_library(${name} MODULE "${entry}" "${PROJECT_SOURCE_DIR}/calcmodules/ModuleAbi.cpp")
  target_link_libraries(${name} PRIVATE ${library})
  target_compile_options(${name} PRIVATE -Wconversion)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${ZETH_STAGE_DLL}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/calcmodules/CalcModule.map")
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${PROJECT_SOURCE_DIR}/calcmodules/CalcModule.map"
    "LINKER:--exclude-libs,ALL")
  install(TARGETS ${name} LIBRARY DESTINATION "share/${ZETH_SHARED_NAME}/Dll")
  set_property(GLOBAL APPEND PROPERTY ZETH_CORE_TARGETS ${name})
  zeth_stage(${name})
endfunction()
