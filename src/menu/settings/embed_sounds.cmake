# Writes OUT: every DIR/*.ogg as bytes, registered with the clip library
# under its file name without ".ogg", in name order.
file(GLOB files ${DIR}/*.ogg)
list(SORT files)
set(body "")
set(registrations "")
set(index 0)
foreach(path IN LISTS files)
  get_filename_component(name ${path} NAME_WE)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kFile${index}[] = {\n${bytes}};\n")
  string(APPEND registrations "        AudioClips::RegisterOgg(\"${name}\", kFile${index});\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.tmp
"// Written by embed_sounds.cmake from data/audio/; do not edit.
#include \"platform/audio/audio_clip.h\"

namespace td {
namespace {

${body}
const bool registered = [] {
${registrations}        return true;
}();

}  // namespace
}  // namespace td
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
