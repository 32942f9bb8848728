file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n#include \"platform/system/Resources.h\"\n"
  "namespace {\nconst unsigned char data[${size}] = {\n${bytes}};\n"
  "const bool registered = platform::RegisterResource(\"${NAME}\", data, ${size});\n}\n"
  "// Referenced so that a static library keeps this object file.\n"
  "extern const bool resource_${IDENT} = registered;\n")
