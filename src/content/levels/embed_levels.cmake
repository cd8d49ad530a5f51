# Writes OUT: every DIR/*.json as a raw string, in name order.
file(GLOB files ${DIR}/*.json)
list(SORT files)
set(body "")
foreach(path IN LISTS files)
  get_filename_component(name ${path} NAME)
  file(READ ${path} text)
  string(APPEND body "        {\"${name}\", R\"level_file(${text})level_file\"},\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Written by embed_levels.cmake from data/levels/; do not edit.
#include \"content/levels/shipped_levels.h\"

namespace td::levels {

const std::vector<ShippedLevelFile>& ShippedLevelFiles() {
    static const std::vector<ShippedLevelFile> files = {
${body}    };
    return files;
}

}  // namespace td::levels
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
